// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddssimulation.h"

#include "aliastable.h"
#include "trialrandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

constexpr double Z95 = 1.959963984540054;

// The mean of values that lie in [low, high]: the normal interval of a sample widened by
// z^2 / 2 trials at each bound, as Agresti and Coull widen a share's. Rare values near a
// bound may not have shown up yet, and the sample alone would then give an interval of
// no width; the added trials keep it as wide as a share's at that bound, while a sample
// with spread is barely moved. The interval stays within the bounds.
Estimate mean(double sum, double sumSquared, double n, double low, double high)
{
    const double m = sum / n;
    const double added = Z95 * Z95 / 2;
    const double widened = n + 2 * added;
    const double centre = (sum + added * (low + high)) / widened;
    const double square = (sumSquared + added * (low * low + high * high)) / widened;
    const double half = Z95 * std::sqrt(std::max(0.0, square - centre * centre) / widened);
    return {m, std::min(std::max(centre - half, low), m),
            std::max(std::min(centre + half, high), m)};
}

// A share of trials, each a hit or not: for these the interval above is Agresti and
// Coull's, which holds its 95 % near 0 and 1 too. Wilson's leaves out the share of a
// hit rarer than one in five times the trials whenever that hit shows up once.
Estimate share(double hits, double n)
{
    return mean(hits, hits, n, 0, 1);
}

} // namespace

// One thread's trials: the walks of each, and the changes of its figures along the row,
// counted at the first length that sees them.
class TrialWalk
{
public:
    explicit TrialWalk(const OddsSimulation &simulation)
        : m_simulation(simulation)
        , m_rule(simulation.m_rule)
        , m_starts(m_rule.starts())
        , m_figures(simulation.figures())
        , m_values(m_rule.probabilities())
        , m_firstPosition(simulation.m_firstLength - m_rule.lengthOffset())
        , m_lastPosition(simulation.m_lastLength - m_rule.lengthOffset())
        , m_deck(simulation.m_deck)
        , m_swaps(m_deck.size())
        , m_changes((simulation.lengths() + 1) * m_figures, 0)
        , m_onePass(onePass(simulation))
        , m_row(m_onePass && m_deck.empty() ? std::size_t(m_lastPosition) : 0)
        , m_end(m_onePass ? std::size_t(std::max(m_lastPosition, m_starts)) + 1 : 0, 0)
        , m_together(m_end.size(), 0)
    { }

    void walk(std::uint32_t seed, std::uint64_t trial);
    // This thread's changes summed into each length's counts.
    void addTo(std::vector<std::int64_t> &sums) const;

private:
    // The walks that will land together on one position: how many, in how many groups,
    // the sum of the groups' squares, and whether walk 1 is among them.
    struct Arrival
    {
        int walks = 0, groups = 0, squares = 0;
        bool first = false;
    };
    // Positions ahead kept count of: more than any jump.
    static constexpr std::size_t Ahead = 32;
    static_assert(Ahead > std::size_t(RowRule::MaxValue));

    // A trial's figures at one length: how many ends, the walks ending together in
    // ordered pairs, and how many end with walk 1.
    struct State // small enough to come back in registers
    {
        int ends, pairs, first;
    };

    void record(int q, State before, State after, bool &written);
    static bool onePass(const OddsSimulation &simulation);
    void readOneLength(TrialRandom &random);
    int valueAt(int position, TrialRandom &random);
    void change(int position, State before, State after);
    void putBack();

    const OddsSimulation &m_simulation;
    const RowRule &m_rule;
    const int m_starts;
    const std::size_t m_figures;
    const AliasTable m_values;
    const int m_firstPosition;
    const int m_lastPosition;
    std::vector<int> m_deck;
    std::vector<std::uint32_t> m_swaps;      // the deck's swaps this trial, to put them back
    std::size_t m_dealt = 0;                 // cards of the deck shuffled into place
    std::array<Arrival, Ahead> m_arrivals{}; // by position modulo Ahead
    std::vector<std::int64_t> m_changes;     // by length - firstLength, the last for none
    const bool m_onePass;
    std::vector<int> m_row;      // readOneLength's values drawn one by one
    std::vector<int> m_end;      // readOneLength's: where a walk from each position ends
    std::vector<int> m_together; // readOneLength's: walks ending on each position
};

// A deck is shuffled front first, Fisher-Yates, only as far as the walks reach. Values
// drawn one by one come position by position too, those no walk lands on as well, so
// that a row is the same however far and however it is read.
int TrialWalk::valueAt(int position, TrialRandom &random)
{
    TrialRandom local = random; // kept in registers through the loops
    int value = 0;
    if (!m_deck.empty()) {
        const std::uint32_t n = std::uint32_t(m_deck.size());
        int *deck = m_deck.data();
        for (std::uint32_t i = std::uint32_t(m_dealt); i < std::uint32_t(position); ++i) {
            const std::uint32_t j = i + local.below(n - i);
            std::swap(deck[i], deck[j]);
            m_swaps[i] = j;
        }
        m_dealt = std::max(m_dealt, std::size_t(position));
        value = m_deck[std::size_t(position - 1)];
    } else {
        // Kept out of memory through the loop too: the count drawn and where to keep them.
        std::size_t dealt = m_dealt;
        int *row = m_row.empty() ? nullptr : m_row.data();
        const std::uint32_t sides = std::uint32_t(m_rule.sides());
        for (; dealt < std::size_t(position); ++dealt) {
            value = sides > 0 ? int(local.below(sides)) + 1 : m_values.draw(local.unit());
            if (row)
                row[dealt] = value;
        }
        m_dealt = dealt;
    }
    random = local;
    return value;
}

// Every trial deals from the same deck, whatever the thread ran before.
void TrialWalk::putBack()
{
    if (m_deck.empty()) {
        m_dealt = 0;
        return;
    }
    if (m_dealt > m_deck.size() / 2) {
        std::copy(m_simulation.m_deck.begin(), m_simulation.m_deck.end(), m_deck.begin());
    } else {
        for (std::size_t i = m_dealt; i-- > 0;)
            std::swap(m_deck[i], m_deck[m_swaps[i]]);
    }
    m_dealt = 0;
}

// A single length, of a deck or of a row not too long for the walks to merge on it as a
// rule, is read in one pass: the ends of every start backward from the last value.
bool TrialWalk::onePass(const OddsSimulation &simulation)
{
    constexpr int LongestDrawn = 4096;
    const int positions = simulation.m_lastLength - simulation.m_rule.lengthOffset();
    return simulation.m_firstLength == simulation.m_lastLength && !simulation.m_walkToTheEnd
        && (!simulation.m_deck.empty() || positions <= LongestDrawn);
}

// The row drawn or shuffled in full, then the ends of all starts in one backward pass:
// the same values, so the same figures, as the walks would find.
void TrialWalk::readOneLength(TrialRandom &random)
{
    const int n = m_lastPosition;
    if (n > 0)
        valueAt(n, random);
    const int *row = m_deck.empty() ? m_row.data() : m_deck.data();
    for (int p = n; p >= 1; --p) {
        const int next = p + row[std::size_t(p - 1)];
        m_end[std::size_t(p)] = next > n ? p : m_end[std::size_t(next)];
    }
    State state{0, 0, 0};
    for (int s = 1; s <= m_starts; ++s) {
        // A walk starting past the row ends off it, at 0.
        const int c = ++m_together[std::size_t(s <= n ? m_end[std::size_t(s)] : 0)];
        state.pairs += 2 * c - 1;
        state.ends += c == 1;
    }
    state.first = m_together[std::size_t(n > 0 ? m_end[1] : 0)];
    for (int s = 1; s <= m_starts; ++s)
        m_together[std::size_t(s <= n ? m_end[std::size_t(s)] : 0)] = 0;
    change(0, {0, 0, 0}, state);
    putBack();
}

void TrialWalk::change(int position, State before, State after)
{
    using F = OddsSimulation::Figure;
    const int length = position + m_rule.lengthOffset();
    const std::size_t at
        = std::size_t(std::max(0, length - m_simulation.m_firstLength)) * m_figures;
    std::int64_t *c = &m_changes[at];
    const auto square = [](int x) { return std::int64_t(x) * x; };
    c[F::All] += (after.ends == 1) - (before.ends == 1);
    c[F::Two] += after.pairs - before.pairs;
    c[F::TwoSquared] += square(after.pairs) - square(before.pairs);
    c[F::Ends] += after.ends - before.ends;
    c[F::EndsSquared] += square(after.ends) - square(before.ends);
    c[F::First] += after.first - before.first;
    c[F::FirstSquared] += square(after.first) - square(before.first);
    if (m_figures > F::Spread) {
        if (before.ends > 0)
            c[F::Spread + std::size_t(before.ends - 1)] -= 1;
        c[F::Spread + std::size_t(after.ends - 1)] += 1;
    }
}

// What the lengths up to the first see is written once, when a longer one sees more.
void TrialWalk::record(int q, State before, State after, bool &written)
{
    if (q <= m_firstPosition)
        return;
    if (!written)
        change(0, {0, 0, 0}, before);
    change(q, before, after);
    written = true;
}

// Walk s first stands on position s, then jumps by the value it stands on; walks that
// land together stay together. Before walk s starts it ends off the row, with all the
// others yet to start. Positions come in order, and each is landed on once at most: the
// groups jumping to one position are counted there before they land.
void TrialWalk::walk(std::uint32_t seed, std::uint64_t trial)
{
    TrialRandom random(seed, trial);
    if (m_onePass)
        return readOneLength(random);
    State state{1, m_starts * m_starts, m_starts}; // before the row: all off it, together
    bool written = false;
    int standing = 0; // groups standing on the row
    int waiting = m_starts;
    for (int q = 1; q <= m_lastPosition; ++q) {
        Arrival &here = m_arrivals[std::size_t(q) % Ahead];
        const bool starting = q <= m_starts;
        if (!starting && here.groups == 0)
            continue;
        const Arrival a = std::exchange(here, Arrival{});
        State after = state;
        int walks = a.walks;
        after.pairs -= a.squares;
        if (starting) {
            after.pairs += (waiting - 1) * (waiting - 1) - waiting * waiting;
            --waiting;
            ++walks;
        }
        after.pairs += walks * walks;
        standing += 1 - a.groups;
        after.ends = standing + (waiting > 0);
        const bool withFirst = a.first || q == 1;
        if (withFirst)
            after.first = walks;
        Arrival &there = m_arrivals[std::size_t(q + valueAt(q, random)) % Ahead];
        there.walks += walks;
        there.groups += 1;
        there.squares += walks * walks;
        there.first = there.first || withFirst;
        record(q, state, after, written);
        state = after;
        if (state.ends == 1 && waiting == 0 && !m_simulation.m_walkToTheEnd)
            break; // merged: every longer length ends where this one does
    }
    if (!written)
        change(0, {0, 0, 0}, state);
    m_arrivals.fill(Arrival{});
    putBack();
}

void TrialWalk::addTo(std::vector<std::int64_t> &sums) const
{
    std::vector<std::int64_t> running(m_figures, 0);
    for (std::size_t l = 0; l + 1 < m_changes.size() / m_figures; ++l) {
        for (std::size_t f = 0; f < m_figures; ++f) {
            running[f] += m_changes[l * m_figures + f];
            sums[l * m_figures + f] += running[f];
        }
    }
}

OddsSimulation::OddsSimulation(int sides, int firstLength, int lastLength, std::uint32_t seed)
    : OddsSimulation(RowRule::dice(sides), firstLength, lastLength, seed)
{ }

OddsSimulation::OddsSimulation(const RowRule &rule, int firstLength, int lastLength,
                               std::uint32_t seed, bool withSpread)
    : m_rule(rule)
    , m_firstLength(firstLength)
    , m_lastLength(lastLength)
    , m_seed(seed)
    , m_spread(withSpread)
    , m_threads(int(std::max(1u, std::thread::hardware_concurrency())))
    , m_sums(lengths() * figures(), 0)
{ }

void OddsSimulation::dealFrom(int decks)
{
    if (!m_rule.isCards())
        throw std::invalid_argument("only cards are dealt from decks");
    dealFromCards(RowRule::standardDeckCards(m_rule.court(), decks));
}

void OddsSimulation::dealFromCards(std::vector<int> deck)
{
    if (int(deck.size()) < m_lastLength - m_rule.lengthOffset())
        throw std::invalid_argument("the deck is shorter than the row");
    m_deck = std::move(deck);
}

void OddsSimulation::setThreads(int threads)
{
    m_threads = std::max(1, threads);
}

void OddsSimulation::run(std::int64_t trials, const std::function<void(double)> &progress)
{
    // Thread i walks batches i, i + threads and so on; which one walks a trial changes
    // nothing, as each trial's numbers are its own.
    constexpr std::int64_t Batch = 1024;
    // Each thread counts every length of the range apart: no more threads than batches,
    // nor than fit in a quarter of a gigabyte of such counts.
    constexpr std::size_t CountsBudget = std::size_t(1) << 28;
    const std::size_t perThread = (lengths() + 1) * figures() * sizeof(std::int64_t);
    const std::int64_t threads
        = std::max<std::int64_t>(1,
                                 std::min({std::int64_t(m_threads), (trials + Batch - 1) / Batch,
                                           std::int64_t(CountsBudget / perThread)}));
    const std::int64_t firstTrial = m_trials;
    const std::int64_t step = Batch * threads;
    std::vector<TrialWalk> walks;
    walks.reserve(std::size_t(threads));
    for (std::int64_t i = 0; i < threads; ++i)
        walks.emplace_back(*this);
    const auto work = [&](std::size_t thread) {
        for (std::int64_t from = std::int64_t(thread) * Batch; from < trials; from += step) {
            const std::int64_t to = std::min(trials, from + Batch);
            for (std::int64_t t = from; t < to; ++t)
                walks[thread].walk(m_seed, std::uint64_t(firstTrial + t));
            if (thread == 0 && progress)
                progress(double(std::min(trials, from + step)) / double(trials));
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < walks.size(); ++i)
        helpers.emplace_back(work, i);
    work(0);
    for (std::thread &helper : helpers)
        helper.join();
    for (const TrialWalk &walk : walks)
        walk.addTo(m_sums);
    m_trials += trials;
}

SimulatedOdds OddsSimulation::at(int length) const
{
    const std::int64_t *c = &m_sums.at(std::size_t(length - m_firstLength) * figures());
    const double n = double(m_trials);
    const double k = m_rule.starts();
    const auto d = [c](Figure f) { return double(c[f]); };
    SimulatedOdds odds{length,
                       share(d(All), n),
                       mean(d(Two) / (k * k), d(TwoSquared) / (k * k * k * k), n, 0, 1),
                       mean(d(Ends), d(EndsSquared), n, 1, k),
                       mean(d(First) / k, d(FirstSquared) / (k * k), n, 0, 1),
                       {}};
    for (std::size_t j = Spread; j < figures(); ++j)
        odds.spread.push_back(share(double(c[j]), n));
    return odds;
}

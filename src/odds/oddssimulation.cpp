// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddssimulation.h"

#include "chain/dieroller.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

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

// A uniform draw from 0..bound-1 with no bias: draws from the top of the engine's
// range, where fewer than `bound` values are left over, are thrown back.
std::uint64_t below(std::mt19937_64 &engine, std::uint64_t bound)
{
    const std::uint64_t usable = std::mt19937_64::max() - std::mt19937_64::max() % bound;
    std::uint64_t draw = engine();
    while (draw >= usable)
        draw = engine();
    return draw % bound;
}

} // namespace

// Where a trial's row comes from.
class RowSource
{
public:
    RowSource(const RowRule &rule, std::uint32_t seed)
        : m_dice(seed, rule.isDice() ? rule.sides() : 6)
        , m_engine(seed)
    {
        double total = 0;
        for (double p : rule.probabilities())
            m_cumulative.push_back(total += p);
    }

    int die() { return m_dice() + 1; }
    int drawn()
    {
        const double u = double(m_engine() >> 11) * 0x1.0p-53 * m_cumulative.back();
        const auto at = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), u);
        return int(std::min<std::ptrdiff_t>(at - m_cumulative.begin(),
                                            std::ptrdiff_t(m_cumulative.size()) - 1))
            + 1;
    }
    // Fisher-Yates: every order of the deck equally likely.
    void shuffle(std::vector<int> &deck)
    {
        for (std::size_t i = deck.size(); i > 1; --i)
            std::swap(deck[i - 1], deck[below(m_engine, i)]);
    }

private:
    DieRoller m_dice;
    std::mt19937_64 m_engine;
    std::vector<double> m_cumulative;
};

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
    , m_sums(std::size_t(lastLength - firstLength + 1))
{
    for (Sums &s : m_sums)
        s.spread.assign(withSpread ? std::size_t(rule.starts()) : 0, 0.0);
}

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

void OddsSimulation::fillRow(std::vector<int> &row, RowSource &source)
{
    const std::size_t positions = row.size() - 1; // row[0] is not a position
    if (!m_deck.empty()) {
        source.shuffle(m_deck);
        std::copy_n(m_deck.begin(), positions, row.begin() + 1);
    } else if (m_rule.isDice()) {
        for (std::size_t q = 1; q <= positions; ++q)
            row[q] = source.die();
    } else {
        for (std::size_t q = 1; q <= positions; ++q)
            row[q] = source.drawn();
    }
}

// Walk s first stands on position s, then jumps by the value it stands on.
void OddsSimulation::walkRow(const std::vector<int> &row,
                             std::vector<std::vector<int>> &landings) const
{
    const int positions = int(row.size()) - 1;
    for (int s = 1; s <= int(landings.size()); ++s) {
        std::vector<int> &walk = landings[std::size_t(s - 1)];
        walk.clear();
        for (int q = s; q <= positions; q += row[std::size_t(q)])
            walk.push_back(q);
    }
}

void OddsSimulation::tallyRow(const std::vector<std::vector<int>> &landings)
{
    const int k = int(landings.size());
    const int offset = m_rule.lengthOffset();
    std::vector<std::size_t> &reached = m_reached;
    std::vector<int> &ends = m_ends;
    reached.assign(landings.size(), 0);
    ends.resize(landings.size());
    for (int length = offset; length <= m_lastLength; ++length) {
        const int positions = length - offset;
        for (std::size_t s = 0; s < reached.size(); ++s) {
            while (reached[s] < landings[s].size() && landings[s][reached[s]] <= positions)
                ++reached[s];
        }
        if (length < m_firstLength)
            continue;
        // A walk that never landed ends off the row, with all the others like it.
        for (std::size_t s = 0; s < ends.size(); ++s)
            ends[s] = reached[s] ? landings[s][reached[s] - 1] : 0;
        const double first = double(std::count(ends.begin(), ends.end(), ends[0])) / k;
        std::sort(ends.begin(), ends.end());
        double sameOrdered = 0;
        int distinct = 0;
        for (int i = 0; i < k;) {
            int j = i;
            while (j < k && ends[std::size_t(j)] == ends[std::size_t(i)])
                ++j;
            sameOrdered += double(j - i) * (j - i);
            ++distinct;
            i = j;
        }
        const double two = sameOrdered / (double(k) * k);
        Sums &s = m_sums[std::size_t(length - m_firstLength)];
        s.all += distinct == 1;
        s.two += two;
        s.twoSquared += two * two;
        s.ends += distinct;
        s.endsSquared += double(distinct) * distinct;
        s.first += first;
        s.firstSquared += first * first;
        if (m_spread)
            s.spread[std::size_t(distinct - 1)] += 1;
    }
}

void OddsSimulation::run(std::int64_t trials, const std::function<void(double)> &progress)
{
    RowSource source(m_rule, m_seed);
    std::vector<int> row(std::size_t(m_lastLength - m_rule.lengthOffset()) + 1);
    std::vector<std::vector<int>> landings(std::size_t(m_rule.starts()));
    for (std::int64_t t = 0; t < trials; ++t) {
        fillRow(row, source);
        walkRow(row, landings);
        tallyRow(landings);
        ++m_trials;
        if (progress && (t & 255) == 0)
            progress(double(t) / double(trials));
    }
}

SimulatedOdds OddsSimulation::at(int length) const
{
    const Sums &s = m_sums.at(std::size_t(length - m_firstLength));
    const double n = double(m_trials);
    SimulatedOdds odds{length,
                       share(s.all, n),
                       mean(s.two, s.twoSquared, n, 0, 1),
                       mean(s.ends, s.endsSquared, n, 1, m_rule.starts()),
                       mean(s.first, s.firstSquared, n, 0, 1),
                       {}};
    for (double hits : s.spread)
        odds.spread.push_back(share(hits, n));
    return odds;
}

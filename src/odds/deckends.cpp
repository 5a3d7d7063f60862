// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deckends.h"

#include "levelmemory.h"
#include "workerthreads.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <memory>
#include <stdexcept>

namespace {

// Compositions whose sums are added up together, in rank order: the figures come out the
// same whichever thread takes which stretch.
constexpr std::size_t Stretch = 256;

double choose(int n, int k)
{
    double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

std::size_t evenStride(std::size_t states)
{
    return (states + 1) & ~std::size_t(1);
}

} // namespace

// The walks' states at one level: how many have run off the row, and the set of next
// landings of those still apart, two or more, as a mask of offsets.
struct DeckEnds::States
{
    int width;
    int mostRunOff;
    std::vector<std::uint32_t> keys; // runOff << 16 | mask, in index order
    std::vector<std::int32_t> index; // by runOff << width | mask; -1: no such state
    std::size_t stride;              // doubles a composition takes
    std::size_t ahead = 0;           // the first states: no walk on the next card

    States(int width, int mostRunOff, int starts)
        : width(width)
        , mostRunOff(mostRunOff)
        , index(std::size_t(mostRunOff + 1) << width, -1)
    {
        // Those whose walks all come one nearer whatever the card come first: their moves
        // are the same for every value.
        for (const unsigned onCard : {0u, 1u}) {
            for (int r = 0; r <= mostRunOff; ++r) {
                for (unsigned mask = onCard; mask < (1u << width); mask += 2) {
                    const int apart = std::popcount(mask);
                    if (apart < 2 || r + apart > starts)
                        continue;
                    index[(std::size_t(r) << width) | mask] = std::int32_t(keys.size());
                    keys.push_back(std::uint32_t(r) << 16 | mask);
                }
            }
            if (onCard == 0)
                ahead = keys.size();
        }
        stride = evenStride(keys.size());
    }
    std::int32_t find(int r, unsigned mask) const
    {
        return index[(std::size_t(r) << width) | mask];
    }
};

// Where each state goes when a card of each value is dealt, and which states meet under the
// card after it.
struct DeckEnds::Step
{
    // By digit: each source state's slot in a target's sums; past the target's states, the
    // walks that settle: all of them met (one slot a digit), or so many ends (one an ends).
    std::vector<std::vector<std::int32_t>> to;
    // By digit: the target's states that meet if the next card is of that digit's value.
    std::vector<std::vector<std::int32_t>> meets;
    std::size_t fullSlot;    // first slot of the met walks
    std::size_t settledSlot; // first slot of the settled ends, from 2
    std::size_t slots;
};

// One level's compositions, block by block by the top value's cards.
struct DeckEnds::Level
{
    int n = 0;
    std::vector<LevelMemory> blocks; // by the top value's cards
    std::vector<LevelMemory> spare;  // the last level's blocks, for the next one's
    std::vector<double> firstRanks;  // the rank each block starts at
    std::size_t stride = 0;
};

// What a stretch of targets adds to the figures.
struct DeckEnds::Sums
{
    std::vector<double> full;    // by digit: all walks met on its jump's landing
    std::vector<double> settled; // by ends - 1
    std::vector<double> meets;   // by digit: meetings under the next card

    Sums(std::size_t digits, std::size_t starts)
        : full(digits, 0.0)
        , settled(starts, 0.0)
        , meets(digits, 0.0)
    { }
};

// Every value with cards, the most frequent last, as the outermost digit.
std::vector<int> DeckEnds::digitValues(const std::vector<int> &counts)
{
    std::vector<int> values;
    for (int v = 1; v <= int(counts.size()); ++v) {
        if (counts[std::size_t(v - 1)] > 0)
            values.push_back(v);
    }
    if (values.empty())
        throw std::invalid_argument("a deck needs cards");
    const auto top = std::max_element(values.rbegin(), values.rend(), [&](int a, int b) {
        return counts[std::size_t(a - 1)] < counts[std::size_t(b - 1)];
    });
    std::rotate(top.base() - 1, top.base(), values.end());
    return values;
}

DeckEnds::DeckEnds(const std::vector<int> &counts, int starts, int length)
    : m_valueOf(digitValues(counts))
    , m_counts([&] {
        std::vector<int> byDigit;
        for (int v : m_valueOf)
            byDigit.push_back(counts[std::size_t(v - 1)]);
        return byDigit;
    }())
    , m_ranks(m_counts)
    , m_cards(m_ranks.cards())
    , m_starts(starts)
    , m_end(length)
    , m_highest(*std::max_element(m_valueOf.begin(), m_valueOf.end()))
{
    if (starts < 2 || starts > m_cards)
        throw std::invalid_argument("a deck needs at least as many cards as starts, and 2 starts");
    if (starts > 16 || length < 1 || length > m_cards)
        throw std::invalid_argument("a row of 1 to the deck's cards, at most 16 starts");
    // Compositions of the values below the top one, by their number of cards.
    m_lowWays.assign(std::size_t(m_cards) + 1, 0.0);
    m_lowWays[0] = 1;
    for (std::size_t d = 0; d + 1 < m_counts.size(); ++d) {
        std::vector<double> ways(m_lowWays.size(), 0.0);
        for (std::size_t s = 0; s < ways.size(); ++s) {
            for (int k = 0; k <= m_counts[d] && k <= int(s); ++k)
                ways[s] += m_lowWays[s - std::size_t(k)];
        }
        m_lowWays.swap(ways);
    }
}

DeckEnds::~DeckEnds() = default;

int DeckEnds::width(int n) const
{
    return std::max(0, std::min(m_end - n, std::max(m_highest, m_starts - n)));
}

// Walks run off the row only from the cards within the longest jump of its end, or at
// once, where the row is shorter than the starts.
int DeckEnds::mostRunOff(int n) const
{
    return m_end < m_starts || n + m_highest > m_end ? m_starts - 2 : 0;
}

double DeckEnds::stateCount(int n) const
{
    const int w = width(n);
    double states = 0;
    for (int r = 0; r <= mostRunOff(n); ++r) {
        for (int apart = 2; apart <= std::min(w, m_starts - r); ++apart)
            states += choose(w, apart);
    }
    return states;
}

double DeckEnds::blockSize(int n, int top) const
{
    const int low = n - top;
    if (top > m_counts.back() || low < 0 || low >= int(m_lowWays.size()))
        return 0;
    return m_lowWays[std::size_t(low)];
}

double DeckEnds::levelBytes() const
{
    double bytes = 0;
    for (int n = 0; n <= m_end && stateCount(n) > 0; ++n)
        bytes += m_ranks.levelSize(n) * double(evenStride(std::size_t(stateCount(n)))) * 8;
    return bytes;
}

double DeckEnds::estimatedBytes(int threads) const
{
    const int topCards = m_counts.back();
    double alive = 0, peak = 0;
    const auto bytes = [&](int n, int top) {
        return blockSize(n, top) * double(evenStride(std::size_t(stateCount(n)))) * 8;
    };
    for (int top = 0; top <= topCards; ++top)
        alive += bytes(0, top);
    for (int n = 0; n < m_end && stateCount(n) > 0; ++n) {
        for (int top = 0; top <= topCards; ++top) {
            alive += bytes(n + 1, top);
            peak = std::max(peak, alive);
            if (top > 0)
                alive -= bytes(n, top - 1);
        }
        alive -= bytes(n, topCards);
    }
    // The moves, two levels of them, and the ranks' tables.
    const double tables = 2 * stateCount(0) * double(m_counts.size()) * 2 * 4
        + double(m_counts.size()) * m_cards * m_counts.back() * 4;
    const double threadBytes = (WorkerThreads::count(threads) - 1) * WorkerThreads::bytesEach();
    return peak + tables + 64e6 + threadBytes;
}

// One card dealt to every composition of a level: where each state goes by the card's
// value, and the sums of the next level's compositions gathered from the last's.
class DeckEnds::Dealer
{
public:
    Dealer(const DeckEnds &deck, const States &from, const States &to, int n)
        : m_deck(deck)
        , m_from(from)
        , m_to(to)
        , m_n(n)
    {
        const std::size_t digits = deck.m_counts.size();
        m_step.fullSlot = to.stride;
        m_step.settledSlot = to.stride + digits;
        m_step.slots = m_step.settledSlot + std::size_t(deck.m_starts) - 1;
        for (std::size_t d = 0; d < digits; ++d) {
            m_step.to.push_back(moves(deck.m_valueOf[d], d));
            m_step.meets.push_back(meetings(deck.m_valueOf[d]));
        }
    }

    // Room for a target's sums, and for the walks ahead of the card summed over the values.
    std::size_t slots() const { return m_step.slots + m_from.ahead; }
    std::size_t stride() const { return m_to.stride; }
    // Targets ranked first..last-1, all in block `top` of the next level.
    void gather(const Level &source, const Level &target, int top, double first, double last,
                Sums &sums, double *g) const;

private:
    std::vector<std::int32_t> moves(int value, std::size_t digit) const;
    std::vector<std::int32_t> meetings(int value) const;
    void settle(const CompositionRanks::Digits &k, double *g, Sums &sums) const;
    Sources sources(const CompositionRanks::Digits &k, const Level &source, int top) const;

    const DeckEnds &m_deck;
    const States &m_from;
    const States &m_to;
    int m_n;
    Step m_step;
};

// The walk on card n + 1 jumps by `value`: onto a walk heading there (they meet), to a
// landing of its own, or past the row's end (it has run off); the others come one nearer.
std::vector<std::int32_t> DeckEnds::Dealer::moves(int value, std::size_t digit) const
{
    std::vector<std::int32_t> to;
    to.reserve(m_from.keys.size());
    for (const std::uint32_t key : m_from.keys) {
        int r = int(key >> 16);
        const unsigned mask = key & 0xffff;
        unsigned next = mask >> 1;
        if ((mask & 1) != 0) {
            if (m_n + 1 + value > m_deck.m_end)
                ++r;
            else
                next |= 1u << (value - 1);
        }
        const int apart = std::popcount(next);
        if (apart >= 2)
            to.push_back(m_to.find(r, next));
        else if (r == 0) // the last two met on the landing
            to.push_back(std::int32_t(m_step.fullSlot + digit));
        else // ends: the walks run off and the one left
            to.push_back(std::int32_t(m_step.settledSlot) + r + apart - 2);
    }
    return to;
}

// The next level's states in which the walk on the next card meets another by `value`.
std::vector<std::int32_t> DeckEnds::Dealer::meetings(int value) const
{
    std::vector<std::int32_t> meet;
    for (std::size_t i = 0; i < m_to.keys.size(); ++i) {
        const unsigned mask = m_to.keys[i] & 0xffff;
        if ((mask & 1) != 0 && value < m_to.width && (mask >> value & 1) != 0)
            meet.push_back(std::int32_t(i));
    }
    return meet;
}

void DeckEnds::Dealer::settle(const CompositionRanks::Digits &k, double *g, Sums &sums) const
{
    const std::vector<int> &counts = m_deck.m_counts;
    for (std::size_t d = 0; d < counts.size(); ++d) {
        sums.full[d] += g[m_step.fullSlot + d];
        g[m_step.fullSlot + d] = 0;
    }
    for (std::size_t e = 1; e < sums.settled.size(); ++e) {
        sums.settled[e] += g[m_step.settledSlot + e - 1];
        g[m_step.settledSlot + e - 1] = 0;
    }
    // The meetings of the next card, by its chance given the cards dealt.
    const int next = m_n + 1;
    if (next >= m_deck.m_end)
        return;
    for (std::size_t d = 0; d < counts.size(); ++d) {
        const int left = counts[d] - k[d];
        if (left == 0 || m_step.meets[d].empty())
            continue;
        double met = 0;
        for (const std::int32_t i : m_step.meets[d])
            met += g[i];
        sums.meets[d] += double(left) / double(m_deck.m_cards - next) * met;
    }
}

// A target's sources, one card short, each with the chance of the card that was dealt.
struct DeckEnds::Sources
{
    std::size_t count = 0;
    std::array<const double *, CompositionRanks::MaxValues> from{};
    std::array<double, CompositionRanks::MaxValues> chance{};
    std::array<std::size_t, CompositionRanks::MaxValues> digit{};
};

DeckEnds::Sources DeckEnds::Dealer::sources(const CompositionRanks::Digits &k, const Level &source,
                                            int top) const
{
    const std::vector<int> &counts = m_deck.m_counts;
    const std::size_t digits = counts.size();
    const double left = double(m_deck.m_cards - m_n);
    CompositionRanks::Ranks ranks{};
    m_deck.m_ranks.ranksOneShort(k, m_n + 1, ranks);
    Sources s;
    for (std::size_t d = 0; d < digits; ++d) {
        if (k[d] == 0)
            continue;
        // This card was the k-th of its value; before it, count - (k - 1) were left.
        const auto block = std::size_t(d + 1 == digits ? top - 1 : top);
        s.from[s.count] = source.blocks[block].data()
            + (std::size_t(ranks[d]) - std::size_t(source.firstRanks[block])) * source.stride;
        s.chance[s.count] = double(counts[d] - (k[d] - 1)) / left;
        s.digit[s.count++] = d;
    }
    return s;
}

namespace {

void addScaled(double *__restrict to, const double *__restrict from, double p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        to[i] += p * from[i];
}

// The next target's sources lie all over the last level: asked for while this one is summed.
void prefetch(const double *from, std::size_t doubles)
{
    for (std::size_t i = 0; i < doubles; i += 8)
        __builtin_prefetch(from + i);
}

} // namespace

void DeckEnds::Dealer::gather(const Level &source, const Level &target, int top, double first,
                              double last, Sums &sums, double *g) const
{
    const CompositionRanks &ranks = m_deck.m_ranks;
    const std::size_t states = m_from.keys.size();
    CompositionRanks::Digits k = ranks.at(m_n + 1, first), following = k;
    Sources next = sources(k, source, top);
    double *out = target.blocks[std::size_t(top)].data()
        + std::size_t(first - target.firstRanks[std::size_t(top)]) * target.stride;
    // The walks ahead of the card come one nearer whatever it is: their sources are summed
    // first, in a room of their own past the target's, and moved once.
    const std::size_t ahead = m_from.ahead;
    double *const near = g + m_step.slots;
    const std::int32_t *const nearTo = m_step.to[0].data();
    for (double t = first; t < last; t += 1, out += target.stride) {
        const Sources now = next;
        k = following;
        if (t + 1 < last && ranks.advance(following)) {
            next = sources(following, source, top);
            for (std::size_t i = 0; i < next.count; ++i)
                prefetch(next.from[i], states);
        }
        for (std::size_t i = 0; i < now.count; ++i) {
            const double p = now.chance[i], *f = now.from[i];
            addScaled(near, f, p, ahead);
            const std::int32_t *to = m_step.to[now.digit[i]].data();
            for (std::size_t j = ahead; j < states; ++j)
                g[to[j]] += p * f[j];
        }
        for (std::size_t i = 0; i < ahead; ++i) {
            g[nearTo[i]] += near[i];
            near[i] = 0;
        }
        settle(k, g, sums);
        LevelMemory::writeThrough(out, g, target.stride);
    }
    LevelMemory::fenceWrites();
}

void DeckEnds::addSums(int n, const Sums &sums)
{
    for (std::size_t d = 0; d < m_counts.size(); ++d) {
        m_fullAt[std::size_t(n + 1 + m_valueOf[d])] += sums.full[d];
        m_metAt[std::size_t(n + 2 + m_valueOf[d])] += sums.meets[d];
    }
    for (std::size_t e = 0; e < sums.settled.size(); ++e)
        m_settled[e] += sums.settled[e];
}

void DeckEnds::run(const Progress &progress, int threads)
{
    if (!ranked())
        throw std::length_error("the deck is too large to deal exactly");
    threads = WorkerThreads::count(threads);
    m_fullAt.assign(std::size_t(m_end + m_highest) + 2, 0.0);
    m_metAt.assign(m_fullAt.size(), 0.0);
    m_settled.assign(std::size_t(m_starts), 0.0);
    m_heldBytes = m_peakBytes = 0;
    // Before the first card the walks head for positions 1..S; those past the row's end
    // share one end, off it.
    const int landed = std::min(m_starts, m_end);
    const int runOff = m_end < m_starts ? 1 : 0;
    if (landed < 2) {
        m_settled[std::size_t(runOff)] = 1;
        return;
    }
    auto from = std::make_unique<States>(width(0), mostRunOff(0), m_starts);
    Level level = firstLevel(*from, runOff, (1u << landed) - 1);
    for (int n = 0; n < m_end && !from->keys.empty(); ++n) {
        auto to = std::make_unique<States>(width(n + 1), mostRunOff(n + 1), m_starts);
        const Dealer dealer(*this, *from, *to, n);
        level = dealLevel(dealer, std::move(level), threads, progress);
        from = std::move(to);
    }
}

DeckEnds::Level DeckEnds::firstLevel(const States &states, int runOff, unsigned landings)
{
    Level level;
    level.stride = states.stride;
    level.blocks.emplace_back(states.stride);
    level.firstRanks.push_back(0);
    hold(double(level.blocks[0].bytes()));
    level.blocks[0].data()[states.find(runOff, landings)] = 1;
    // The first card's meetings, by its chance.
    for (std::size_t d = 0; d < m_counts.size(); ++d) {
        const int v = m_valueOf[d];
        if (v < states.width && (landings & 1) != 0 && (landings >> v & 1) != 0)
            m_metAt[std::size_t(1 + v)] += double(m_counts[d]) / double(m_cards);
    }
    return level;
}

void DeckEnds::hold(double bytes)
{
    m_heldBytes += bytes;
    m_peakBytes = std::max(m_peakBytes, m_heldBytes);
}

DeckEnds::Level DeckEnds::dealLevel(const Dealer &dealer, Level source, int threads,
                                    const Progress &progress)
{
    const int n = source.n, tops = m_counts.back() + 1;
    Level target;
    target.n = n + 1;
    target.stride = dealer.stride();
    target.blocks.resize(std::size_t(tops));
    double rank = 0;
    for (int top = 0; top < tops; ++top) {
        target.firstRanks.push_back(rank);
        rank += blockSize(n + 1, top);
    }
    source.blocks.resize(std::size_t(tops));
    std::vector<LevelMemory> spare = std::move(source.spare);
    for (int top = 0; top < tops; ++top) {
        const double size = blockSize(n + 1, top);
        if (size > 0) {
            LevelMemory &room = target.blocks[std::size_t(top)];
            if (!spare.empty()) {
                room = std::move(spare.back());
                spare.pop_back();
            }
            hold(-double(room.bytes()));
            room.resize(std::size_t(size) * target.stride);
            hold(double(room.bytes()));
            dealBlock(dealer, source, target, top, threads);
        }
        // Block top - 1 of the last level has given its last source.
        if (top > 0 && source.blocks[std::size_t(top - 1)].data())
            spare.push_back(std::move(source.blocks[std::size_t(top - 1)]));
        if (progress)
            progress(n + 1, m_heldBytes);
    }
    if (source.blocks.back().data())
        spare.push_back(std::move(source.blocks.back()));
    target.spare = std::move(spare);
    return target;
}

// The stretches of one block go to the threads as they come free; their sums are added
// in rank order.
void DeckEnds::dealBlock(const Dealer &dealer, const Level &source, const Level &target, int top,
                         int threads)
{
    const double first = target.firstRanks[std::size_t(top)];
    const double size = blockSize(target.n, top);
    const auto stretches = std::size_t((size + Stretch - 1) / Stretch);
    std::vector<Sums> sums(stretches, Sums(m_counts.size(), std::size_t(m_starts)));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::vector<double> g(dealer.slots() + 1, 0.0);
        for (std::size_t s = next++; s < stretches; s = next++) {
            const double from = first + double(s * Stretch);
            dealer.gather(source, target, top, from, std::min(first + size, from + Stretch),
                          sums[s], g.data());
        }
    };
    WorkerThreads::run(std::min(threads, int(stretches)), [&](int) { work(); });
    for (const Sums &s : sums)
        addSums(target.n - 1, s);
}

DeckEnds::Figures DeckEnds::at(int length) const
{
    if (length < 1 || length > m_end)
        throw std::invalid_argument("length beyond the row");
    double all = 0, met = 0;
    for (int position = 1; position <= length; ++position) {
        all += m_fullAt[std::size_t(position)];
        met += m_metAt[std::size_t(position)];
    }
    // Walks whose start lies beyond the row share one end, off it.
    const int unlanded = std::max(0, m_starts - length);
    const double ends = m_starts - met - std::max(0, unlanded - 1);
    return {length, all, ends};
}

std::vector<double> DeckEnds::spread() const
{
    std::vector<double> spread = m_settled;
    for (int position = 1; position <= m_end; ++position)
        spread[0] += m_fullAt[std::size_t(position)];
    return spread;
}

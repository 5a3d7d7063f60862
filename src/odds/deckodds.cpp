// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deckodds.h"

#include "chances.h"
#include "levelmemory.h"
#include "workerthreads.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr int Channels = 2; // all pairs, pairs with start 1

// A level's targets in stretches of this many, each with meetings of its own, added up in
// rank order: the figures come out the same to the bit whichever thread deals which
// stretch, on any number of threads. Long enough that starting one costs nothing beside it.
constexpr std::size_t Stretch = 1024;

// Values no card holds, at the top, are no part of the deck.
std::vector<int> withoutEmptyTop(std::vector<int> counts)
{
    while (!counts.empty() && counts.back() == 0)
        counts.pop_back();
    return counts;
}

// Pair (a, b), a < b, of next-landing offsets, as an index.
struct PairIndex
{
    int span;
    constexpr int operator()(int a, int b) const
    {
        return a * span - a * (a + 1) / 2 + (b - a - 1);
    }
};

// A source's moves for ten offsets, the standard deck's with ten starts, worked out by
// the compiler: every stretch of pairs has a known length, so no loop is left to count.
// The sums are those of RunMoves below, term by term in the same order.
struct TenOffsets
{
    static constexpr int Span = 10;
    static constexpr PairIndex pair{Span};

    // The walks ahead of the card: row a of pairs to the start of row a - 1.
    template<int A>
    static void nearer(double *__restrict g, const double *__restrict f, double p)
    {
        constexpr int from = pair(A, A + 1) * Channels, to = pair(A - 1, A) * Channels;
        constexpr int length = (Span - 1 - A) * Channels;
#pragma GCC unroll 16
        for (int i = 0; i < length; ++i)
            g[to + i] += p * f[from + i];
        if constexpr (A + 2 < Span)
            nearer<A + 1>(g, f, p);
    }

    // The walk on the card jumps to offset Jump, onto the other walk at B - 1 or not.
    template<int Jump, int B>
    static void jump(double *__restrict g, const double *__restrict f, double p, double *meet)
    {
        constexpr int other = B - 1, from = pair(0, B) * Channels;
        double *to = other == Jump
            ? meet
            : g + pair(std::min(Jump, other), std::max(Jump, other)) * Channels;
        to[0] += p * f[from];
        to[1] += p * f[from + 1];
        if constexpr (B + 1 < Span)
            jump<Jump, B + 1>(g, f, p, meet);
    }

    template<int Jump>
    static void add(double *__restrict g, const double *f, double p, double *meet)
    {
        nearer<1>(g, f, p);
        jump<Jump, 1>(g, f, p, meet);
    }

    using Add = void (*)(double *, const double *, double, double *);
    template<int... Jump>
    static constexpr std::array<Add, Span> table(std::integer_sequence<int, Jump...>)
    {
        return {&add<Jump>...};
    }

    // Value index v: the walk on the card jumps v + 1 cards, to offset v.
    void operator()(int v, double *g, const double *f, double p, double *meet) const
    {
        static constexpr std::array<Add, Span> adds
            = table(std::make_integer_sequence<int, Span>{});
        adds[std::size_t(v)](g, f, p, meet);
    }
};

// A pair's two sums side by side, one register where the processor has them.
using PairSums = double __attribute__((vector_size(Channels * sizeof(double))));

} // namespace

// Any offsets: the moves as runs of pairs and jumps, read from the table.
struct DeckOdds::RunMoves
{
    const Moves &moves;
    void operator()(int v, double *g, const double *f, double p, double *meet) const
    {
        const PairSums scale = {p, p};
        for (const Moves::Run &run : moves.nearer) {
            auto *to = reinterpret_cast<PairSums *>(g + run.to);
            const auto *from = reinterpret_cast<const PairSums *>(f + run.from);
            for (std::size_t i = 0, pairs = run.length / Channels; i < pairs; ++i)
                to[i] += scale * from[i];
        }
        for (const auto &[from, to] : moves.jumps[std::size_t(v)]) {
            auto *target = reinterpret_cast<PairSums *>(to == Moves::Meets ? meet : g + to);
            *target += scale * *reinterpret_cast<const PairSums *>(f + from);
        }
    }
};

DeckOdds::DeckOdds(std::vector<int> counts, int starts)
    : m_ranks(withoutEmptyTop(std::move(counts)))
    , m_starts(starts)
    , m_span(std::max(int(m_ranks.counts().size()), starts))
    , m_pairs(m_span * (m_span - 1) / 2)
{
    if (starts < 2 || starts > m_ranks.cards())
        throw std::invalid_argument("a deck needs at least as many cards as starts, and 2 starts");
}

double DeckOdds::roomBytes() const
{
    const double block = double(m_pairs) * Channels * sizeof(double);
    // Two levels of probabilities, with a level's counts to spare for what else it holds.
    return m_ranks.largestLevel() * (2 * block + sizeof(CompositionRanks::Digits));
}

double DeckOdds::estimatedBytes(int threads) const
{
    return roomBytes() + (WorkerThreads::count(threads) - 1) * WorkerThreads::bytesEach();
}

// Where each pair's probability goes when a card is dealt: walks ahead of it move one
// nearer; the walk on it jumps by its value, onto the other walk or past it.
DeckOdds::Moves DeckOdds::moves() const
{
    const PairIndex pair{m_span};
    Moves moves;
    // (a, b) to (a - 1, b - 1) for every b after a: neighbours onto neighbours.
    for (int a = 1; a + 1 < m_span; ++a)
        moves.nearer.push_back({std::size_t(pair(a, a + 1)) * Channels,
                                std::size_t(pair(a - 1, a)) * Channels,
                                std::size_t(m_span - 1 - a) * Channels});
    const int values = int(m_ranks.counts().size());
    moves.jumps.resize(std::size_t(values));
    for (int jump = 0; jump < values; ++jump) { // offset after the jump: value - 1
        for (int b = 1; b < m_span; ++b) {
            const int other = b - 1;
            moves.jumps[std::size_t(jump)].emplace_back(
                std::size_t(pair(0, b)) * Channels,
                other == jump
                    ? Moves::Meets
                    : std::size_t(pair(std::min(jump, other), std::max(jump, other))) * Channels);
        }
    }
    return moves;
}

// Gathers the compositions of n + 1 cards ranked from..to-1 from those one card short.
template<class Mover>
void DeckOdds::gather(const Level &level, std::size_t from, std::size_t to, Meetings *meet,
                      const Mover &mover) const
{
    const std::vector<int> &counts = m_ranks.counts();
    const int values = int(counts.size());
    const auto block = std::size_t(m_pairs) * Channels;
    const double left = double(m_ranks.cards() - level.n);
    const double *const current = level.current;
    double *const next = level.next;
    CompositionRanks::Ranks source{};
    // Each target is summed in a block of its own, in cache, and written out once.
    std::vector<double> sum(block, 0.0);
    double *const g = sum.data();
    // Each stretch is walked from its first composition.
    CompositionRanks::Digits k = m_ranks.at(level.n + 1, double(from));
    for (std::size_t t = from; t < to; ++t, m_ranks.advance(k)) {
        m_ranks.ranksOneShort(k, level.n + 1, source);
        for (int v = 0; v < values; ++v) {
            const int kv = k[std::size_t(v)];
            if (kv == 0)
                continue;
            // This card was the kv-th of its value; before it, count - (kv - 1) were left.
            const double p = double(counts[std::size_t(v)] - (kv - 1)) / left;
            mover(v, g, current + std::size_t(source[std::size_t(v)]) * block, p,
                  meet[std::size_t(v) + 1].data());
        }
        LevelMemory::writeThrough(next + t * block, g, block);
    }
    LevelMemory::fenceWrites();
}

// Card n + 1 dealt: the stretches of its level go to the threads as they come free, each
// with its own meetings, and those are added in rank order.
template<class Mover>
void DeckOdds::dealCard(const Level &level, int threads, const Mover &mover)
{
    const std::size_t targets = level.targets, ring = std::size_t(m_span) + 1;
    const std::size_t stretches = (targets + Stretch - 1) / Stretch;
    std::vector<Meetings> meets(stretches * ring, {0.0, 0.0});
    std::atomic<std::size_t> next{0};
    WorkerThreads::run(std::min(threads, int(stretches)), [&](int) {
        for (std::size_t s = next++; s < stretches; s = next++) {
            const std::size_t from = s * Stretch;
            gather(level, from, std::min(targets, from + Stretch), &meets[s * ring], mover);
        }
    });
    // A jump by v from this card lands on position + v.
    const int position = level.n + 1;
    for (std::size_t s = 0; s < stretches; ++s) {
        for (int v = 1; v <= m_span; ++v) {
            const Meetings &meet = meets[s * ring + std::size_t(v)];
            m_meetAt[std::size_t(position + v)][0] += meet[0];
            m_meetAt[std::size_t(position + v)][1] += meet[1];
        }
    }
}

void DeckOdds::run(const std::function<void(int)> &progress, int threads)
{
    if (roomBytes() > MemoryLimitBytes || !m_ranks.ranked())
        throw std::length_error("the deck is too large to deal exactly");
    threads = WorkerThreads::count(threads);
    const int cards = m_ranks.cards();
    const PairIndex pair{m_span};
    const auto block = std::size_t(m_pairs) * Channels;
    const Moves moves = this->moves();

    // Two levels' room, taken once: fresh memory for every card would spend the run in
    // page faults.
    LevelMemory current(std::size_t(m_ranks.largestLevel()) * block),
        next(std::size_t(m_ranks.largestLevel()) * block);
    // Before the first card: walk s heads for position s, offset s - 1.
    for (int a = 0; a < m_starts; ++a) {
        for (int b = a + 1; b < m_starts; ++b) {
            current[std::size_t(pair(a, b)) * Channels] = 1;
            if (a == 0)
                current[std::size_t(pair(a, b)) * Channels + 1] = 1;
        }
    }
    m_meetAt.assign(std::size_t(cards) + m_span + 2, {0.0, 0.0});

    for (int n = 0; n < cards; ++n) {
        if (progress)
            progress(n + 1);
        // Every target's block is written whole: nothing to clear first.
        const Level level{n, std::size_t(m_ranks.levelSize(n + 1)), current.data(), next.data()};
        if (m_span == TenOffsets::Span)
            dealCard(level, threads, TenOffsets{});
        else
            dealCard(level, threads, RunMoves{moves});
        std::swap(current, next);
    }
}

DeckOdds::Figures DeckOdds::at(int length) const
{
    if (length < 1 || length > m_ranks.cards())
        throw std::invalid_argument("length beyond the deck");
    double all = 0, first = 0;
    for (int position = 1; position <= length; ++position) {
        all += m_meetAt[std::size_t(position)][0];
        first += m_meetAt[std::size_t(position)][1];
    }
    // Walks whose start lies beyond the row end together, off it.
    const int unlanded = length < m_starts ? m_starts - length : 0;
    all += unlanded * (unlanded - 1) / 2.0;
    return {length, Chances::pFirst(first, m_starts), Chances::pTwo(all, m_starts)};
}

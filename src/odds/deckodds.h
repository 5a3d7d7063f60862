// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compositionranks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// p_first and p_two exactly for a deck dealt without replacement. The cards are dealt in
// order; the state is how many cards of each value are dealt so far, with the next
// landings of two walks. By linearity one run, started from every pair at once, gives
// the sum over the pairs: start 1 with each other start for p_first, all pairs for
// p_two. Each count of dealt cards has a compact rank within its number of cards dealt,
// so only two such levels are held at a time.
class DeckOdds
{
public:
    // The most its levels may take: past this it refuses rather than thrash.
    static constexpr double MemoryLimitBytes = 8e9;

    struct Figures
    {
        int length = 0;
        double pFirst = 0;
        double pTwo = 0;
    };

    // `counts[v - 1]`: the cards of value v in the deck. Throws std::invalid_argument.
    DeckOdds(std::vector<int> counts, int starts);

    int cards() const { return m_ranks.cards(); }
    // Distinct counts of dealt cards over the whole deal: 33.2 million for one deck.
    double compositions() const { return m_ranks.total(); }
    // The room of the two levels run() holds, from the counts alone.
    double roomBytes() const;
    // The memory run() takes on `threads` (0: one per core): the levels' room, and each
    // thread's stack and allocation arena.
    double estimatedBytes(int threads = 0) const;

    // `progress` hears each position as it is dealt; `threads` 0: one per core. The figures
    // are the same on any number of threads.
    void run(const std::function<void(int position)> &progress = {}, int threads = 0);
    // After run(): the figures for the first `length` cards of the deal.
    Figures at(int length) const;

private:
    // Pair moves as block offsets: the walks ahead of the card move one nearer in runs of
    // neighbouring pairs; a jump that meets the other walk has no target.
    struct Moves
    {
        static constexpr std::size_t Meets = ~std::size_t(0);
        struct Run
        {
            std::size_t from, to, length;
        };
        std::vector<Run> nearer;
        std::vector<std::vector<std::pair<std::size_t, std::size_t>>> jumps; // by value - 1
    };
    // Pairs meeting by the jump that brings them together, for the two sums: a ring of
    // span + 1 of them for each stretch of targets.
    using Meetings = std::array<double, 2>;
    // One card dealt: from the compositions of n cards to those of n + 1.
    struct Level
    {
        int n;
        std::size_t targets; // compositions of n + 1
        const double *current;
        double *next;
    };

    struct RunMoves;
    Moves moves() const;
    // `Mover` adds one source block, times its chance, into a target's block.
    template<class Mover>
    void gather(const Level &level, std::size_t from, std::size_t to, Meetings *meet,
                const Mover &mover) const;
    template<class Mover>
    void dealCard(const Level &level, int threads, const Mover &mover);

    CompositionRanks m_ranks;
    int m_starts;
    int m_span;  // next-landing offsets 0..span-1
    int m_pairs; // offset pairs a < b
    // Pairs meeting on each position, for the two sums: [position][0] all, [1] with start 1.
    std::vector<std::array<double, 2>> m_meetAt;
};

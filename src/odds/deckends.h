// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compositionranks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// p_all, ends and the spread exactly for a deck dealt without replacement. The cards are
// dealt in order; the state is how many cards of each value are dealt so far, with the
// set of next landings of the walks still apart (all within the next M positions), and,
// near the row's end, how many walks have run off it. A set that is down to one walk is
// settled, and so is every walk past the row's end. All walks meet for the first `length`
// cards if they meet on a card within them, and each meeting on a card within them takes
// one end away: so p_all and ends of every shorter row come from the same run, and the
// spread of the row itself from the walks settled.
//
// A level of compositions is held in blocks by how many cards of the deck's most
// frequent value are dealt: a block of the next level gathers from two blocks of the
// last, so the last level's blocks go as the next one's come.
class DeckEnds
{
public:
    struct Figures
    {
        int length = 0;
        double pAll = 0;
        double ends = 0;
    };
    // What a run hears: the position dealt, and the memory its levels hold.
    using Progress = std::function<void(int position, double bytesInUse)>;

    // `counts[v - 1]`: the cards of value v in the deck; the row is the deck's first
    // `length` cards. Throws std::invalid_argument.
    DeckEnds(const std::vector<int> &counts, int starts, int length);
    ~DeckEnds();

    int cards() const { return m_cards; }
    int length() const { return m_end; }
    bool ranked() const { return m_ranks.ranked(); }
    // The most a run on `threads` (0: one per core) will hold at once, from the counts
    // alone: its levels, and each thread's stack and allocation arena; and what a run held.
    double estimatedBytes(int threads = 0) const;
    double peakBytes() const { return m_peakBytes; }
    // The levels one after another: what a run writes, and reads at least once.
    double levelBytes() const;

    // `threads` 0: one per core. The figures are the same on any number of threads.
    void run(const Progress &progress = {}, int threads = 0);
    // After run(): the figures for the first `length` cards, up to the row's length.
    Figures at(int length) const;
    // After run(): index j - 1, the chance of exactly j different ends of the row.
    std::vector<double> spread() const;

private:
    struct States;
    struct Step;
    struct Level;
    struct Sums;
    struct Sources;
    class Dealer;

    // Walks that may still be apart at level n: next landings within `width` offsets.
    int width(int n) const;
    int mostRunOff(int n) const;
    double stateCount(int n) const;
    // Compositions of level n whose most frequent value has `top` cards dealt.
    double blockSize(int n, int top) const;
    Level firstLevel(const States &states, int runOff, unsigned landings);
    Level dealLevel(const Dealer &dealer, Level source, int threads, const Progress &progress);
    void dealBlock(const Dealer &dealer, const Level &source, const Level &target, int top,
                   int threads);
    void addSums(int n, const Sums &sums);
    void hold(double bytes);

    static std::vector<int> digitValues(const std::vector<int> &counts);

    std::vector<int> m_valueOf; // by digit: the values with cards, the most frequent last
    std::vector<int> m_counts;  // by digit
    CompositionRanks m_ranks;
    int m_cards;
    int m_starts;
    int m_end;
    int m_highest;                 // the longest jump
    std::vector<double> m_lowWays; // compositions of s cards of every value but the top one
    std::vector<double> m_fullAt;  // by position: all walks meet there
    std::vector<double> m_metAt;   // by position: meetings there
    std::vector<double> m_settled; // by ends - 1: walks settled with some run off the row
    double m_heldBytes = 0;
    double m_peakBytes = 0;
};

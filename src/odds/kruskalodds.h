// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// How likely the walks from the K first faces are to meet, for one chain length.
struct Odds
{
    int length = 0;
    double pAll = 0; // all K first faces end on the same die
    double pTwo = 0; // two first faces, drawn independently, end on the same die
    double ends = 0; // expected number of distinct end dice
};

// The exact odds for chains of length 1, 2, 3, ... in turn, by dynamic programming over
// the walks' next landings, which always lie within `sides` dice ahead of the scan.
// Walks heading for the same die are kept as one: they will land there together, unless
// the chain ends first, which the bookkeeping of those pending meetings accounts for.
class KruskalOdds
{
public:
    static constexpr int MinSides = 2;
    static constexpr int MaxSides = 12;

    explicit KruskalOdds(int sides);

    int sides() const { return m_sides; }
    // The odds for the current length, starting with 1.
    Odds current() const;
    // Reveal the next die: the chain grows by one.
    void grow();

private:
    int m_sides;
    int m_length = 1;
    // Probability of each set of occupied next-landing offsets (bit d: die length + 1 + d).
    std::vector<double> m_masks;
    // Two walks f < g summed over all pairs: index a * sides + b for offsets a < b.
    std::vector<double> m_pairs;
    // Meetings still to come, by the die where they happen (ring over sides + 1 dice).
    std::vector<double> m_allMeet;
    std::vector<double> m_pairsMeet;
    std::vector<double> m_extraWalks;
    double m_allMet = 0;
    double m_pairsMet = 0;
};

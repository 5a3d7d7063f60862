// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rowrule.h"

#include <cstdint>
#include <functional>
#include <vector>

// An estimate with its 95 % interval.
struct Estimate
{
    double value = 0;
    double low = 0;
    double high = 0;
};

struct SimulatedOdds
{
    int length = 0;
    Estimate pAll, pTwo, ends, pFirst;
    std::vector<Estimate> spread; // with spread asked for: index j - 1, exactly j ends
};

// The odds estimated from random rows, for every length of a range at once: each trial
// draws one row as long as the longest length and reads every shorter one from its start.
// Rows are drawn value by value from the rule, dice exactly as the window rolls them,
// or dealt from shuffled decks without replacement.
class OddsSimulation
{
public:
    OddsSimulation(int sides, int firstLength, int lastLength, std::uint32_t seed);
    OddsSimulation(const RowRule &rule, int firstLength, int lastLength, std::uint32_t seed,
                   bool withSpread = false);

    // Deal from this many shuffled decks of the rule's cards instead of drawing each card.
    void dealFrom(int decks);
    // A deck holding exactly these values; the row is dealt from it.
    void dealFromCards(std::vector<int> deck);

    // `progress` hears the fraction done now and then.
    void run(std::int64_t trials, const std::function<void(double)> &progress = {});
    SimulatedOdds at(int length) const;
    std::int64_t trials() const { return m_trials; }

private:
    struct Sums
    {
        double all = 0, two = 0, twoSquared = 0, ends = 0, endsSquared = 0;
        double first = 0, firstSquared = 0;
        std::vector<double> spread;
    };

    void fillRow(std::vector<int> &row, class RowSource &source);
    // Each walk's landings over the whole row; the row's position 0 is not a position.
    void walkRow(const std::vector<int> &row, std::vector<std::vector<int>> &landings) const;
    // One row's walks, read at every length of the range.
    void tallyRow(const std::vector<std::vector<int>> &landings);

    RowRule m_rule;
    int m_firstLength;
    int m_lastLength;
    std::uint32_t m_seed;
    bool m_spread;
    std::vector<int> m_deck; // empty: values drawn one by one
    std::int64_t m_trials = 0;
    std::vector<Sums> m_sums;           // by length - firstLength
    std::vector<std::size_t> m_reached; // tallyRow's own: landings reached by each walk
    std::vector<int> m_ends;
};

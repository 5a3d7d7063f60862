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
// walks all its starts together along one row, and every length reads the walks' ends
// where the row stops. Once the walks have merged, nothing further on the row changes any
// figure of that trial, so the trial stops there. Rows are drawn value by value from the
// rule, or dealt from a shuffled deck without replacement. Each trial has random numbers
// of its own, from the seed and its number, so the figures of a seed are the same on any
// number of threads.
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
    // How many threads run the trials; every core unless set.
    void setThreads(int threads);
    // Walk every trial landing by landing to the last length, even after its walks have
    // merged, where a single length of a deck would be read in one pass from the end.
    void setWalkToTheEnd(bool walk) { m_walkToTheEnd = walk; }

    // `progress` hears the fraction done now and then.
    void run(std::int64_t trials, const std::function<void(double)> &progress = {});
    SimulatedOdds at(int length) const;
    std::int64_t trials() const { return m_trials; }

private:
    // The counts for each length, laid out as the trial walks write them.
    std::size_t figures() const;
    std::size_t lengths() const { return std::size_t(m_lastLength - m_firstLength + 1); }

    RowRule m_rule;
    int m_firstLength;
    int m_lastLength;
    std::uint32_t m_seed;
    bool m_spread;
    bool m_walkToTheEnd = false;
    int m_threads;
    std::vector<int> m_deck; // empty: values drawn one by one
    std::int64_t m_trials = 0;
    std::vector<std::int64_t> m_sums; // figures() counts for each length - firstLength
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    Estimate pAll, pTwo, ends;
};

// The odds estimated from random chains, for every length of a range at once:
// each trial rolls one chain as long as the longest length and reads every shorter
// one from its start.
class OddsSimulation
{
public:
    OddsSimulation(int sides, int firstLength, int lastLength, std::uint32_t seed);

    // `progress` hears the fraction done now and then.
    void run(std::int64_t trials, const std::function<void(double)> &progress = {});
    SimulatedOdds at(int length) const;
    std::int64_t trials() const { return m_trials; }

private:
    struct Sums
    {
        double all = 0, two = 0, twoSquared = 0, ends = 0, endsSquared = 0;
    };

    int m_sides;
    int m_firstLength;
    int m_lastLength;
    std::uint32_t m_seed;
    std::int64_t m_trials = 0;
    std::vector<Sums> m_sums; // by length - firstLength
};

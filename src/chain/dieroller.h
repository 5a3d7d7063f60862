// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The one source of faces for a run: a uniform draw over 0..sides-1.
class DieRoller
{
public:
    explicit DieRoller(std::uint32_t seed = 0, int sides = 6);

    // A seed taken from the time of day, to the millisecond.
    static std::uint32_t clockSeed();

    void seed(std::uint32_t seed);
    int operator()();

private:
    std::mt19937 m_engine;
    std::uniform_int_distribution<int> m_draw;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/aliastable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

// Evenly spaced draws over all 64-bit words must meet every value as often as its weight says, to
// within the spacing, and never one that weighs nothing.
TEST(AliasTable, DrawsEachValueByItsWeight)
{
    const std::vector<std::vector<double>> cases = {
        {1},
        {1, 1, 1, 1, 1, 1},
        {4, 4, 4, 4, 4, 4, 4, 4, 4, 16}, // a deck's ranks, court cards counting 10
        {1, 0, 3, 0, 2},
        {0.5, 0.25, 0.25},
        {0, 0, 1},
        {1e-6, 1, 1e6},
    };
    constexpr int Draws = 200000;
    for (const std::vector<double> &weights : cases) {
        SCOPED_TRACE(std::to_string(weights.size()) + " values, the first weighing "
                     + std::to_string(weights[0]));
        const AliasTable table(weights);
        std::vector<int> met(weights.size(), 0);
        for (int i = 0; i < Draws; ++i) {
            const int value = table.draw(std::uint64_t(std::ldexp((i + 0.5) / Draws, 64)));
            ASSERT_GE(value, 1);
            ASSERT_LE(value, int(weights.size()));
            ++met[std::size_t(value - 1)];
        }
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (std::size_t v = 0; v < weights.size(); ++v) {
            if (weights[v] == 0) {
                EXPECT_EQ(met[v], 0) << "value " << v + 1 << " weighs nothing";
            }
            EXPECT_NEAR(double(met[v]) / Draws, weights[v] / total,
                        2.0 * double(weights.size()) / Draws)
                << "value " << v + 1;
        }
    }
}

TEST(AliasTable, RefusesWeightsThatAddToNothing)
{
    EXPECT_THROW(AliasTable({}), std::invalid_argument);
    EXPECT_THROW(AliasTable({0, 0}), std::invalid_argument);
}

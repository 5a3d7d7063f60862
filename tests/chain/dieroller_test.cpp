// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieroller.h"

#include <gtest/gtest.h>

#include <array>

TEST(DieRoller, DrawsEveryValueOfTheDieAndNothingElse)
{
    for (int sides : {2, 6, 10}) {
        DieRoller roller(12345, sides);
        std::array<int, 12> seen{};
        for (int i = 0; i < 6000; ++i) {
            const int draw = roller();
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, sides);
            ++seen[draw];
        }
        for (int v = 0; v < sides; ++v)
            EXPECT_GT(seen[v], 6000 / sides / 2) << sides << " sides, value " << v;
    }
}

TEST(DieRoller, TheSameSeedRepeatsTheSameRolls)
{
    DieRoller a(77), b(1);
    b.seed(77);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a(), b());
}

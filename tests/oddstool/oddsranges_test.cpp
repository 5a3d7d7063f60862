// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/oddsranges.h"

#include <gtest/gtest.h>

#include <string>

// Figures the engine gave for long rows, a few 1e-16 off their ranges, and what is printed.
TEST(OddsRanges, HoldsLongRowsWithinTheirRanges)
{
    // Each case pairs the figures handed to clamped with the ones expected back, in the aggregate
    // order length, pAll, pTwo, ends, pFirst, spread, as the checks below read them.
    struct Case
    {
        std::string what;
        Odds computed;
        Odds printed;
    };
    // In the third case pAll 0.99999999999999656 exceeds pTwo 0.99999999999999412, so the expected
    // pAll falls to pTwo's value, and ends 0.99999999999999245 rises to 1.0; ends of 4.5 in the
    // "below 0" case stays, so only ends under one is raised.
    const Case cases[] = {
        {"cards, court 10, 1407 cards: p_first past 1",
         {1407,
          0.99999999999999212,
          0.99999999999999334,
          1.000000000000022,
          1.0000000000000009,
          {}},
         {1407, 0.99999999999999212, 0.99999999999999334, 1.000000000000022, 1.0, {}}},
        {"six-sided dice, 10,000,000 dice: ends below one end",
         {10000000, 0.99999999999999922, 0.99999999999999944, 0.99999999999999345, 1.0, {}},
         {10000000, 0.99999999999999922, 0.99999999999999944, 1.0, 1.0, {}}},
        {"12-sided dice, 100,000 dice: p_all past p_two",
         {100000,
          0.99999999999999656,
          0.99999999999999412,
          0.99999999999999245,
          0.99999999999999722,
          {}},
         {100000, 0.99999999999999412, 0.99999999999999412, 1.0, 0.99999999999999722, {}}},
        {"p_all past p_first, p_two past 1",
         {30, 0.9000000000000006, 1.0000000000000004, 1.1, 0.9, {}},
         {30, 0.9, 1.0, 1.1, 0.9, {}}},
        {"chances below 0", {3, -1e-17, -2e-17, 4.5, -3e-17, {}}, {3, 0.0, 0.0, 4.5, 0.0, {}}},
        {"in range: untouched",
         {20, 0.54995560461842707, 0.8181, 1.4856, 0.8363, {}},
         {20, 0.54995560461842707, 0.8181, 1.4856, 0.8363, {}}},
    };
    for (const Case &c : cases) {
        // Every field is compared with exact equality: a held value is expected to land exactly on
        // its bound, not merely near it.
        const Odds printed = OddsRanges::clamped(c.computed);
        EXPECT_EQ(printed.length, c.printed.length) << c.what;
        EXPECT_EQ(printed.pAll, c.printed.pAll) << c.what;
        EXPECT_EQ(printed.pTwo, c.printed.pTwo) << c.what;
        EXPECT_EQ(printed.ends, c.printed.ends) << c.what;
        EXPECT_EQ(printed.pFirst, c.printed.pFirst) << c.what;
    }
}

// The same holding applies to each entry of the spread and to a dealt deck's pFirst and pTwo: each
// stays within zero and one.
TEST(OddsRanges, HoldsTheSpreadAndADealtDeckWithinZeroAndOne)
{
    Odds odds{52, 0.5, 0.8, 1.5, 0.85, {1.0000000000000002, -1e-18, 0.25}};
    EXPECT_EQ(OddsRanges::clamped(odds).spread, (std::vector<double>{1.0, 0.0, 0.25}));

    // The Figures are built as length, pFirst, pTwo, the order the checks below read them back in.
    const DeckOdds::Figures dealt
        = OddsRanges::clamped(DeckOdds::Figures{52, 1.0000000000000009, -1e-17});
    EXPECT_EQ(dealt.length, 52);
    EXPECT_EQ(dealt.pFirst, 1.0);
    EXPECT_EQ(dealt.pTwo, 0.0);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/dicewords.h"

#include <gtest/gtest.h>

TEST(DiceWords, TheBoardAndItsDice)
{
    EXPECT_EQ(DiceWords::dieName(7, "3"), "Würfel 7: 3");
    EXPECT_EQ(DiceWords::colourName(DieColour::Yellow), "gelb");
    EXPECT_EQ(DiceWords::colourName(DieColour::Red), "rot");
    EXPECT_EQ(DiceWords::boardSummary(0, 0), "Keine Würfel");
    EXPECT_EQ(DiceWords::boardSummary(60, 0), "60 Würfel");
    EXPECT_EQ(DiceWords::boardSummary(57, 55), "57 Würfel, letzter roter Würfel: 55");
}

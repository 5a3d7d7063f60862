// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/chainreport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

TEST(ChainReport, SaysWhereTheWalksEnd)
{
    struct Case
    {
        RowRule rule;
        std::vector<int> values;
        std::string text;
    };
    const Case cases[] = {
        {RowRule::dice(2),
         {2, 1, 1, 1},
         "A chain of 4 2-sided dice, die 1 showing 2.\n"
         "face 1: dice 2 3 4, ends on die 4\n"
         "face 2: dice 3 4, ends on die 4  <- die 1's face\n"
         "All 2 walks end on die 4.\n"},
        {RowRule::dice(3),
         {1, 2, 2},
         "A chain of 3 3-sided dice, die 1 showing 1.\n"
         "face 1: dice 2, ends on die 2  <- die 1's face\n"
         "face 2: dice 3, ends on die 3\n"
         "face 3: never lands, stays on die 1\n"
         "The walks end in 3 places: die 1 (face 3); die 2 (face 1); die 3 (face 2).\n"},
        {RowRule::weighted({1, 1}, 3),
         {2, 1},
         "A row of 2 positions, weights 1,1, 3 starts.\n"
         "start 1: positions 1, ends on position 1\n"
         "start 2: positions 2, ends on position 2\n"
         "start 3: never lands, the row is too short\n"
         "The walks end in 3 places: off the row (start 3); position 1 (start 1); position 2 "
         "(start 2).\n"},
        {RowRule::dice(2),
         {2},
         "A chain of 1 2-sided die, die 1 showing 2.\n"
         "face 1: never lands, stays on die 1\n"
         "face 2: never lands, stays on die 1  <- die 1's face\n"
         "All 2 walks end on die 1.\n"},
        {RowRule::deckCards({0, 1}, 5, 2),
         {2},
         "A row of 1 card, court cards 5.\n"
         "start 1: cards 1, ends on card 1\n"
         "start 2: never lands, the row is too short\n"
         "The walks end in 2 places: off the row (start 2); card 1 (start 1).\n"},
        {RowRule::weighted({1, 1}, 2),
         {1},
         "A row of 1 position, weights 1,1, 2 starts.\n"
         "start 1: positions 1, ends on position 1\n"
         "start 2: never lands, the row is too short\n"
         "The walks end in 2 places: off the row (start 2); position 1 (start 1).\n"},
    };
    for (const Case &c : cases) {
        std::ostringstream out;
        const ChainCheck check(c.rule, c.values);
        ChainReport(check).print(out);
        EXPECT_EQ(out.str(), c.text);
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/chaincheck.h"
#include "support/facesdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The walks over a chain read off the board are the board's own walks, face by face.
TEST(ChainCheck, WalksAsTheBoardDoes)
{
    const std::string faces = "361524613254166235412365421364512563412354126354612345612345";
    for (int length : {1, 4, 17, 60}) {
        DiceChain chain = chainFromFaces(faces, length);
        std::vector<int> values;
        for (int d = 1; d <= length; ++d)
            values.push_back(d == 1 ? 3 : chain.Dice(d));
        const ChainCheck check(RowRule::dice(6), values);
        ASSERT_EQ(check.walks().size(), 6u);
        for (int f = 1; f <= 6; ++f) {
            chain.SetFirstFace(f);
            const std::vector<int> board = chain.WalkLandings();
            const ChainCheck::Walk &walk = check.walks()[std::size_t(f - 1)];
            SCOPED_TRACE("L = " + std::to_string(length) + ", face " + std::to_string(f));
            EXPECT_EQ(walk.landings, board);
            EXPECT_EQ(walk.end, board.empty() ? 0 : board.back());
        }
    }
}

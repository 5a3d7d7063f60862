// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dicechain.h"
#include "chain/dieroller.h"
#include "support/facesdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Landings = std::vector<int>;

TEST(DiceChain, StartsEmptyAndStartUpSetsTheFullLength)
{
    DiceChain chain(FacesDraw{"1"});
    EXPECT_EQ(chain.DieCount(), 0);
    chain.StartUp();
    EXPECT_EQ(chain.DieCount(), 60);
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(chain.Dice(n), 0) << "die " << n;
    // No chain yet: zero faces must not leave the walk standing on die 1 for ever.
    EXPECT_EQ(chain.WalkLandings(), Landings{});
}

TEST(DiceChain, NewChainDealsSixtyFacesInDieOrder)
{
    std::string faces;
    for (int n = 0; n < 60; ++n)
        faces += char('1' + (n * 7 + n / 6) % 6);
    FacesDraw draw{faces};
    DiceChain chain(draw);
    chain.DropLastDie();
    chain.NewChain();

    EXPECT_EQ(*draw.draws, 60);
    EXPECT_EQ(chain.DieCount(), 60);
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(chain.Dice(n), faces[n - 1] - '0') << "die " << n;

    chain.NewChain();
    EXPECT_EQ(*draw.draws, 120);
}

TEST(DiceChain, NewChainWithTheRealRollerGivesFacesOneToSix)
{
    DieRoller roller(DieRoller::clockSeed());
    DiceChain chain(std::ref(roller));
    for (int round = 0; round < 50; ++round) {
        chain.NewChain();
        for (int n = 1; n <= 60; ++n) {
            EXPECT_GE(chain.Dice(n), 1);
            EXPECT_LE(chain.Dice(n), 6);
        }
    }
}

TEST(DiceChain, WalkLandings)
{
    struct Case
    {
        const char *what;
        std::string faces;
        int length;
        Landings landings;
    };
    Landings everyDie;
    for (int n = 2; n <= 60; ++n)
        everyDie.push_back(n);
    const Case cases[] = {
        {"all ones", "1", 60, everyDie},
        {"all sixes pass the end from 55", "6", 60, {7, 13, 19, 25, 31, 37, 43, 49, 55}},
        {"first jump past the end", "6", 5, {}},
        {"landing on the last die counts", "4111111", 6, {5, 6}},
        {"one die", "1", 1, {}},
        {"no dice", "1", 0, {}},
        {"below zero", "1", -2, {}},
        {"ends short of a long jump", "2316", 12, {3, 4, 10}},
    };
    for (const Case &c : cases) {
        const DiceChain chain = chainFromFaces(c.faces, c.length);
        EXPECT_EQ(chain.WalkLandings(), c.landings) << c.what;
    }
}

TEST(DiceChain, DropLastDieHasNoLowerBound)
{
    DiceChain chain = chainFromFaces("3");
    EXPECT_EQ(chain.DropLastDie(), 60);
    EXPECT_EQ(chain.DieCount(), 59);

    chain = chainFromFaces("3", 0);
    EXPECT_EQ(chain.DropLastDie(), 0);
    EXPECT_EQ(chain.DieCount(), -1);
    EXPECT_EQ(chain.DropLastDie(), -1);
    EXPECT_EQ(chain.DieCount(), -2);

    // Dropped dice keep their faces; a new chain brings the length back.
    EXPECT_EQ(chain.Dice(60), 3);
    chain.NewChain();
    EXPECT_EQ(chain.DieCount(), 60);
}

TEST(DiceChain, SetFirstFaceReachesDieOneWhateverTheLength)
{
    DiceChain chain = chainFromFaces("2", 0);
    chain.SetFirstFace(5);
    EXPECT_EQ(chain.Dice(1), 5);
    EXPECT_EQ(chain.Dice(2), 2);

    chain = chainFromFaces("1", 10);
    chain.SetFirstFace(4);
    EXPECT_EQ(chain.WalkLandings(), (Landings{5, 6, 7, 8, 9, 10}));
}

TEST(DiceChain, DiceOutsideTheChainHaveNoFace)
{
    const DiceChain chain = chainFromFaces("6");
    EXPECT_EQ(chain.Dice(0), 0);
    EXPECT_EQ(chain.Dice(-1), 0);
    EXPECT_EQ(chain.Dice(61), 0);
}

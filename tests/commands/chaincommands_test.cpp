// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/boardface.h"
#include "commands/chaincommands.h"
#include "support/facesdraw.h"

#include "chain/dicechain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every stroke a command paints, in order: "Y7" die 7 yellow, "R13" red, "W2,5" a white cell.
struct StrokeBoard : BoardFace
{
    std::vector<std::string> strokes;

    void paintDie(int n, DieColour colour) override
    {
        strokes.push_back((colour == DieColour::Red ? "R" : "Y") + std::to_string(n));
    }
    void blankCell(int column, int row) override
    {
        strokes.push_back("W" + std::to_string(column) + "," + std::to_string(row));
    }
};

std::vector<std::string> yellowUpTo(int count)
{
    std::vector<std::string> strokes;
    for (int n = 1; n <= count; ++n)
        strokes.push_back("Y" + std::to_string(n));
    return strokes;
}

} // namespace

TEST(ChainCommands, NewChainPaintsEveryDieYellowInChainOrderAndTellsDieOne)
{
    DiceChain chain(FacesDraw{"4" + std::string(59, '2')});
    ChainCommands commands(chain);
    StrokeBoard board;
    const CommandOutcome outcome = commands.newChain(board);
    EXPECT_EQ(board.strokes, yellowUpTo(60));
    EXPECT_EQ(outcome.words, "60 neue Würfel, Würfel 1 zeigt 4");
    EXPECT_TRUE(outcome.forgetsWalk);
    EXPECT_TRUE(outcome.forgetsDrop);
    EXPECT_FALSE(outcome.forgetsNewChain);
}

TEST(ChainCommands, FaceChoiceRepaintsOnlyDieOneEvenWhenDropped)
{
    DiceChain chain(FacesDraw{"1"});
    ChainCommands commands(chain);
    StrokeBoard board;
    commands.newChain(board);
    for (int n = 0; n < 60; ++n)
        commands.dropLastDie(board);
    board.strokes.clear();
    const CommandOutcome outcome = commands.setFirstFace(board, 5);
    EXPECT_EQ(board.strokes, std::vector<std::string>{"Y1"});
    EXPECT_EQ(chain.Dice(1), 5);
    EXPECT_TRUE(outcome.words.empty()) << "the radio group speaks the face itself";
    EXPECT_TRUE(outcome.forgetsNewChain);
    EXPECT_TRUE(outcome.forgetsWalk) << "a told walk was walked from another face";
}

TEST(ChainCommands, WalkRepaintsTheChainThenTheLandingsRed)
{
    struct Case
    {
        std::string faces;
        int drops;
        int firstFace;
        std::vector<std::string> red;
        std::string words;
    };
    const Case cases[] = {
        {std::string(60, '6'),
         0,
         6,
         {"R7", "R13", "R19", "R25", "R31", "R37", "R43", "R49", "R55"},
         "1. Weg: landet auf 9 Würfeln und endet auf Würfel 55"},
        // The last jump lands exactly on the last die, which counts.
        {"4111" + std::string(56, '1'),
         54,
         4,
         {"R5", "R6"},
         "1. Weg: landet auf 2 Würfeln und endet auf Würfel 6"},
        {std::string(60, '3'), 55, 6, {}, "1. Weg: landet auf keinem Würfel"},
        {std::string(60, '3'),
         56,
         3,
         {"R4"},
         "1. Weg: landet auf einem Würfel und endet auf Würfel 4"},
    };
    for (const Case &c : cases) {
        DiceChain chain(FacesDraw{c.faces});
        ChainCommands commands(chain);
        StrokeBoard board;
        commands.newChain(board);
        for (int d = 0; d < c.drops; ++d)
            commands.dropLastDie(board);
        board.strokes.clear();
        const CommandOutcome outcome = commands.walk(board, c.firstFace);
        std::vector<std::string> expected = yellowUpTo(60 - c.drops);
        expected.insert(expected.end(), c.red.begin(), c.red.end());
        EXPECT_EQ(board.strokes, expected) << c.faces << " less " << c.drops;
        EXPECT_EQ(outcome.words, c.words);
    }
}

TEST(ChainCommands, DropsWhitenTheLastCellAndGoPastTheEmptyChain)
{
    DiceChain chain(FacesDraw{"2"});
    ChainCommands commands(chain);
    StrokeBoard board;
    commands.newChain(board);
    board.strokes.clear();
    EXPECT_EQ(commands.dropLastDie(board).words, "Noch 59 Würfel");
    for (int n = 0; n < 57; ++n)
        commands.dropLastDie(board);
    EXPECT_EQ(commands.dropLastDie(board).words, "Noch ein Würfel");
    EXPECT_EQ(commands.dropLastDie(board).words, "Keine Würfel mehr");
    // Past the empty chain the cell taken is the path's start, which no die uses.
    board.strokes.clear();
    EXPECT_EQ(commands.dropLastDie(board).words, "Keine Würfel mehr");
    EXPECT_EQ(board.strokes, std::vector<std::string>{"W1,1"});
    EXPECT_EQ(chain.DieCount(), -1);
    // Nothing is left to walk on, and nothing is painted.
    board.strokes.clear();
    commands.walk(board, 2);
    EXPECT_TRUE(board.strokes.empty());
}

TEST(ChainCommands, ADropForgetsTheWalkOnlyWhenItEndedOnADroppedDie)
{
    DiceChain chain(FacesDraw{std::string(60, '6')}); // the walk ends on 55
    ChainCommands commands(chain);
    StrokeBoard board;
    commands.newChain(board);
    commands.walk(board, 6);
    for (int n = 60; n > 55; --n) {
        const CommandOutcome kept = commands.dropLastDie(board);
        EXPECT_TRUE(kept.forgetsNewChain);
        EXPECT_FALSE(kept.forgetsWalk) << "die " << n << " dropped";
    }
    EXPECT_TRUE(commands.dropLastDie(board).forgetsWalk) << "die 55 dropped";
    EXPECT_FALSE(commands.dropLastDie(board).forgetsWalk) << "told once is enough";
}

TEST(ChainCommands, WalksAreNumberedWithinTheirChain)
{
    // A repeat within a chain is new words; a new chain's first walk is its first.
    DiceChain chain(FacesDraw{std::string(60, '6')});
    ChainCommands commands(chain);
    StrokeBoard board;
    commands.newChain(board);
    EXPECT_EQ(commands.walk(board, 6).words.substr(0, 8), "1. Weg: ");
    EXPECT_EQ(commands.walk(board, 6).words.substr(0, 8), "2. Weg: ");
    commands.setFirstFace(board, 5);
    commands.dropLastDie(board);
    EXPECT_EQ(commands.walk(board, 6).words.substr(0, 8), "3. Weg: ");
    commands.newChain(board);
    EXPECT_EQ(commands.walk(board, 6).words.substr(0, 8), "1. Weg: ");
}

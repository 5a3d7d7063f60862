// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardcanvas.h"
#include "board/boardcolours.h"
#include "board/boardrecord.h"
#include "commands/chaincommands.h"
#include "support/facesdraw.h"

#include "chain/dicechain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every call a face's canvas gets, as text: "fill 30,30 30x30 ffff00",
// "text 45,33 '5' 14pt 000000 on ffff00".
struct CallCanvas : BoardCanvas
{
    std::vector<std::string> calls;

    static std::string hex(unsigned rgb)
    {
        char out[8];
        std::snprintf(out, sizeof out, "%06x", rgb);
        return out;
    }
    void fillRect(int left, int top, int width, int height, unsigned rgb) override
    {
        calls.push_back("fill " + std::to_string(left) + "," + std::to_string(top) + " "
                        + std::to_string(width) + "x" + std::to_string(height) + " " + hex(rgb));
    }
    void textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                 unsigned background) override
    {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "' "
                        + std::to_string(pointSize) + "pt " + hex(rgb) + " on " + hex(background));
    }
};

struct Board : testing::Test
{
    DiceChain chain{FacesDraw{"5" + std::string(58, '2') + "6"}};
    CallCanvas canvas;
    BoardRecord record{chain, canvas};
    ChainCommands commands{chain};
};

} // namespace

TEST_F(Board, PaintDieFillsTheCellAndWritesTheFaceFivePixelsLeftOfItsMiddle)
{
    chain.NewChain();
    struct Case
    {
        int die;
        unsigned rgb;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, clYellow, {"fill 60,60 30x30 ffff00", "text 70,63 '5' 14pt 000000 on ffff00"}},
        {60, clRed, {"fill 210,420 30x30 ff0000", "text 220,423 '6' 14pt 000000 on ff0000"}},
        // No die: the path's start, and no face on it.
        {0, clYellow, {"fill 30,30 30x30 ffff00", "text 40,33 '0' 14pt 000000 on ffff00"}},
    };
    for (const Case &c : cases) {
        canvas.calls.clear();
        record.PaintDie(c.die, c.rgb);
        EXPECT_EQ(canvas.calls, c.calls) << "die " << c.die;
    }
    canvas.calls.clear();
    record.BlankCell(3, 5);
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"fill 90,150 30x30 ffffff"});
}

TEST_F(Board, TheRecordTellsWhatIsPaintedNotWhatTheChainHolds)
{
    EXPECT_EQ(record.summary(), "Keine Würfel");
    EXPECT_TRUE(record.diceShown().empty());
    commands.newChain(record);
    EXPECT_EQ(record.diceShown().size(), 60u);
    EXPECT_EQ(record.summary(), "60 Würfel");
    EXPECT_EQ(record.dieName(1), "Würfel 1: 5");
    EXPECT_EQ(record.colourName(1), "gelb");

    commands.walk(record, 5); // 1 -> 6 -> 8 -> ... on faces of 2, then the last die's 6
    const std::vector<int> landings = chain.WalkLandings();
    EXPECT_EQ(record.colourName(landings.front()), "rot");
    EXPECT_EQ(record.summary(),
              "60 Würfel, letzter roter Würfel: " + std::to_string(landings.back()));

    // A face change repaints die 1 alone: the walk's red dice stay red on the board.
    commands.setFirstFace(record, 2);
    EXPECT_EQ(record.dieName(1), "Würfel 1: 2");
    EXPECT_EQ(record.colourName(landings.front()), "rot");

    commands.dropLastDie(record);
    EXPECT_FALSE(record.showsDie(60));
    EXPECT_EQ(record.colourName(60), "");
    EXPECT_EQ(record.diceShown().size(), 59u);
    EXPECT_EQ(record.diceShown().back(), 59);
}

TEST_F(Board, DieOneIsReadAgainWhenAFaceIsChosenAfterItWasDropped)
{
    commands.newChain(record);
    for (int n = 0; n < 60; ++n)
        commands.dropLastDie(record);
    EXPECT_EQ(record.summary(), "Keine Würfel");
    commands.setFirstFace(record, 3);
    EXPECT_EQ(record.diceShown(), std::vector<int>{1});
    EXPECT_EQ(record.dieName(1), "Würfel 1: 3");
}

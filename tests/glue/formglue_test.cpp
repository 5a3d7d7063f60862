// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/boardface.h"
#include "glue/formglue.h"
#include "glue/windowface.h"
#include "support/facesdraw.h"

#include "chain/dicechain.h"
#include "chain/dieroller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct NoBoard : BoardFace
{
    void paintDie(int, DieColour) override { }
    void blankCell(int, int) override { }
};

// A window that keeps what the glue made of it: which controls show, the radio group's
// index, each control's kept outcome, and every announcement in order.
struct FakeWindow : WindowFace
{
    std::map<std::string, bool> shown{{"DrawGrid1", true}, {"B_Tolvane", true},
                                      {"BitBtn2", true},   {"Label1", true},
                                      {"B_walk", true},    {"RadioGroup1", true}};
    int itemIndex = -1;
    std::map<std::string, std::string> kept;
    std::vector<std::string> told;
    FormGlue *glue = nullptr;

    void showControl(std::string_view name, bool visible) override
    {
        shown.at(std::string(name)) = visible;
    }
    void setItemIndex(int index) override
    {
        if (index == itemIndex)
            return;
        itemIndex = index;
        glue->RadioGroup1Click(index + 1, false);
    }
    void keepOutcome(std::string_view control, const std::string &words) override
    {
        kept[std::string(control)] = words;
    }
    void forgetOutcome(std::string_view control) override { kept.erase(std::string(control)); }
    void announce(std::string_view control, const std::string &words) override
    {
        told.push_back(std::string(control) + ": " + words);
    }
    std::vector<std::string> showing() const
    {
        std::vector<std::string> names;
        for (const auto &[name, visible] : shown) {
            if (visible)
                names.push_back(name);
        }
        return names;
    }
};

struct Glue : testing::Test
{
    // Die 1 shows 3, the rest 2: the walk from 3 ends on die 60, from 2 on die 59.
    DiceChain chain{FacesDraw{"3" + std::string(59, '2')}};
    DieRoller roller;
    NoBoard board;
    FakeWindow window;
    FormGlue glue{chain, roller, board, window};

    void SetUp() override { window.glue = &glue; }
};

} // namespace

TEST_F(Glue, StartUpShowsTheBoardAndNewChainAlone)
{
    glue.FormCreate();
    EXPECT_EQ(window.showing(), (std::vector<std::string>{"B_Tolvane", "DrawGrid1"}));
    EXPECT_TRUE(window.told.empty());
}

TEST_F(Glue, ANewChainShowsDieOnesFaceAndEveryControlAndKeepsItsOutcome)
{
    glue.FormCreate();
    glue.B_TolvaneClick();
    EXPECT_EQ(window.itemIndex, 2);
    EXPECT_EQ(window.showing().size(), 6u);
    EXPECT_EQ(
        window.kept,
        (std::map<std::string, std::string>{{"B_Tolvane", "60 neue Würfel, Würfel 1 zeigt 3"}}));
    // The radio group's face change, run by the index, tells nothing of its own.
    EXPECT_EQ(window.told, std::vector<std::string>{"B_Tolvane: 60 neue Würfel, Würfel 1 zeigt 3"});
}

TEST_F(Glue, EachOutcomeIsKeptWhileItIsTrue)
{
    glue.FormCreate();
    glue.B_TolvaneClick();
    glue.B_walkClick(3);
    ASSERT_EQ(window.kept.count("B_walk"), 1u);
    EXPECT_EQ(window.kept.at("B_walk").substr(0, 8), "1. Weg: ");
    EXPECT_EQ(window.kept.count("B_Tolvane"), 1u);

    // The walk ended on die 60: dropping it forgets the walk and the new chain.
    glue.BitBtn2Click();
    EXPECT_EQ(window.kept, (std::map<std::string, std::string>{{"BitBtn2", "Noch 59 Würfel"}}));

    // A face chosen by the keyboard tells nothing (the radio group speaks it) and forgets
    // the walk of the earlier face; one chosen with the mouse is told.
    glue.B_walkClick(2);
    glue.RadioGroup1Click(4, false);
    EXPECT_EQ(window.kept.count("B_walk"), 0u);
    const std::size_t toldBefore = window.told.size();
    glue.RadioGroup1Click(5, true);
    ASSERT_EQ(window.told.size(), toldBefore + 1);
    EXPECT_EQ(window.told.back(), ": Würfel 1 zeigt 5");
    EXPECT_EQ(window.kept, (std::map<std::string, std::string>{{"BitBtn2", "Noch 59 Würfel"}}));

    // A new chain forgets the drop and the walk, and its walks are counted anew.
    glue.B_TolvaneClick();
    EXPECT_EQ(window.kept.count("BitBtn2"), 0u);
    glue.B_walkClick(3);
    EXPECT_EQ(window.kept.at("B_walk").substr(0, 8), "1. Weg: ");
}

TEST_F(Glue, ADropForgetsAWalkOnlyOnceItsEndIsGone)
{
    glue.FormCreate();
    glue.B_TolvaneClick();
    glue.BitBtn2Click();
    glue.B_walkClick(3); // from 3 over 59 dice: 4, 6, ..., ends on die 58
    ASSERT_EQ(window.kept.at("B_walk").substr(window.kept.at("B_walk").size() - 2), "58");
    glue.BitBtn2Click(); // 58 left: the walk's end is still there
    EXPECT_EQ(window.kept.count("B_walk"), 1u);
    glue.BitBtn2Click(); // 57 left: it is gone
    EXPECT_EQ(window.kept.count("B_walk"), 0u);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formglue.h"

#include "windowface.h"

#include "chain/dicechain.h"
#include "chain/dieroller.h"
#include "commands/dicewords.h"

namespace {

// The controls that appear with the first chain.
constexpr std::string_view ChainControls[] = {"RadioGroup1", "B_walk", "Label1", "BitBtn2"};

} // namespace

FormGlue::FormGlue(DiceChain &chain, DieRoller &roller, BoardFace &board, WindowFace &window)
    : m_chain(chain)
    , m_roller(roller)
    , m_board(board)
    , m_window(window)
    , m_commands(chain)
{ }

void FormGlue::FormCreate()
{
    m_chain.StartUp();
    m_roller.seed(DieRoller::clockSeed());
    for (std::string_view name : ChainControls)
        m_window.showControl(name, false);
}

void FormGlue::B_TolvaneClick()
{
    const CommandOutcome outcome = m_commands.newChain(m_board);
    // Changing the index runs RadioGroup1Click here and now; it repaints die 1 as it is.
    m_window.setItemIndex(m_chain.Dice(1) - 1);
    for (std::string_view name : ChainControls)
        m_window.showControl(name, true);
    apply("B_Tolvane", outcome);
}

void FormGlue::RadioGroup1Click(int face, bool withMouse)
{
    CommandOutcome outcome = m_commands.setFirstFace(m_board, face);
    if (withMouse)
        outcome.words = DiceWords::firstFace(face);
    apply({}, outcome);
}

void FormGlue::B_walkClick(int face)
{
    apply("B_walk", m_commands.walk(m_board, face));
}

void FormGlue::BitBtn2Click()
{
    apply("BitBtn2", m_commands.dropLastDie(m_board));
}

void FormGlue::apply(std::string_view control, const CommandOutcome &outcome)
{
    if (outcome.forgetsNewChain)
        m_window.forgetOutcome("B_Tolvane");
    if (outcome.forgetsWalk)
        m_window.forgetOutcome("B_walk");
    if (outcome.forgetsDrop)
        m_window.forgetOutcome("BitBtn2");
    if (outcome.words.empty())
        return;
    if (!control.empty())
        m_window.keepOutcome(control, outcome.words);
    m_window.announce(control, outcome.words);
}

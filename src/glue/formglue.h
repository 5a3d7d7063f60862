// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/chaincommands.h"

#include <string_view>

class BoardFace;
class DiceChain;
class DieRoller;
class WindowFace;

// The window's events, the same on every face: start-up, the four commands, what each
// shows or hides, and which outcome each control keeps and when it is forgotten.
class FormGlue
{
public:
    FormGlue(DiceChain &chain, DieRoller &roller, BoardFace &board, WindowFace &window);

    // The chain at its length, the dice seeded from the clock, and only the board and
    // "Tolvane erzeugen" shown.
    void FormCreate();
    // A new chain; the radio group shows die 1's face, and the four controls appear.
    void B_TolvaneClick();
    // Die 1 takes `face`. A face chosen with the mouse is told; one the keyboard moves to,
    // the radio group speaks itself.
    void RadioGroup1Click(int face, bool withMouse);
    void B_walkClick(int face);
    void BitBtn2Click();

private:
    // Forgets the outcomes `outcome` makes untrue, then keeps and tells its words.
    void apply(std::string_view control, const CommandOutcome &outcome);

    DiceChain &m_chain;
    DieRoller &m_roller;
    BoardFace &m_board;
    WindowFace &m_window;
    ChainCommands m_commands;
};

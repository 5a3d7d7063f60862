// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaincommands.h"

#include "boardface.h"
#include "dicewords.h"

#include "chain/dicechain.h"
#include "chain/dieposition.h"

ChainCommands::ChainCommands(DiceChain &chain)
    : m_chain(chain)
{ }

CommandOutcome ChainCommands::newChain(BoardFace &board)
{
    m_chain.NewChain();
    for (int n = 1; n <= DiceChain::ChainLength; ++n)
        board.paintDie(n, DieColour::Yellow);
    // The earlier walk and drops told of a chain that is gone; its walks are counted anew.
    m_walkEnd = 0;
    m_walks = 0;
    CommandOutcome outcome{DiceWords::newChain(m_chain.DieCount(), m_chain.Dice(1))};
    outcome.forgetsWalk = true;
    outcome.forgetsDrop = true;
    return outcome;
}

CommandOutcome ChainCommands::setFirstFace(BoardFace &board, int face)
{
    m_chain.SetFirstFace(face);
    board.paintDie(1, DieColour::Yellow);
    // Die 1 no longer shows the face the new chain was told with, and the told walk was
    // walked from another face; the radio group speaks the face itself.
    m_walkEnd = 0;
    CommandOutcome outcome;
    outcome.forgetsNewChain = true;
    outcome.forgetsWalk = true;
    return outcome;
}

CommandOutcome ChainCommands::walk(BoardFace &board, int face)
{
    m_chain.SetFirstFace(face);
    const int count = m_chain.DieCount();
    for (int n = 1; n <= count; ++n)
        board.paintDie(n, DieColour::Yellow);
    const std::vector<int> landings = m_chain.WalkLandings();
    for (int landing : landings)
        board.paintDie(landing, DieColour::Red);
    m_walkEnd = landings.empty() ? 0 : landings.back();
    return CommandOutcome{DiceWords::walkOutcome(++m_walks, landings)};
}

CommandOutcome ChainCommands::dropLastDie(BoardFace &board)
{
    const BoardCell cell = DiePosition(m_chain.DropLastDie());
    board.blankCell(cell.column, cell.row);
    const int count = m_chain.DieCount();
    CommandOutcome outcome{DiceWords::diceLeft(count)};
    // The chain is no longer the new one, and the walk may have ended on the dropped die.
    outcome.forgetsNewChain = true;
    if (m_walkEnd > count) {
        m_walkEnd = 0;
        outcome.forgetsWalk = true;
    }
    return outcome;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandoutcome.h"

class BoardFace;
class DiceChain;

// The four commands on the one chain: what each does to the chain, which cells it paints
// in which order and colour, and its outcome in words. The window only wires them to its
// controls.
class ChainCommands
{
public:
    explicit ChainCommands(DiceChain &chain);

    // 60 fresh dice, each painted yellow as it is drawn. The window then shows die 1's
    // face in its radio group, which runs setFirstFace.
    CommandOutcome newChain(BoardFace &board);
    // Die 1 takes the face and is repainted, even when it has been dropped.
    CommandOutcome setFirstFace(BoardFace &board, int face);
    // Die 1 takes the face, the chain is repainted yellow and the landings red.
    CommandOutcome walk(BoardFace &board, int face);
    // The last die's cell turns white and the chain is one shorter; no lower bound.
    CommandOutcome dropLastDie(BoardFace &board);

private:
    DiceChain &m_chain;
    int m_walks = 0;   // this chain's walks: a repeat is new words
    int m_walkEnd = 0; // the die the told walk ended on; 0 when none is told
};

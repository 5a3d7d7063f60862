// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chain/dicechain.h"

#include <memory>
#include <string>

// A draw that deals the faces of a string in order ("4111..." deals 4, 1, 1, 1),
// starting over at its end, and counts how often it was asked.
struct FacesDraw
{
    std::string faces;
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    int operator()() const { return faces[(*draws)++ % faces.size()] - '1'; }
};

// A board from a string of faces, cut down to `length` dice by dropping from the end.
inline DiceChain chainFromFaces(const std::string &faces, int length = DiceChain::ChainLength)
{
    DiceChain chain(FacesDraw{faces});
    chain.NewChain();
    while (chain.DieCount() > length)
        chain.DropLastDie();
    return chain;
}

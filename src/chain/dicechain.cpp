// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dicechain.h"

#include <utility>

DiceChain::DiceChain(Draw draw)
    : m_draw(std::move(draw))
{ }

void DiceChain::setDraw(Draw draw)
{
    m_draw = std::move(draw);
}

void DiceChain::StartUp()
{
    m_dieCount = ChainLength;
}

void DiceChain::NewChain()
{
    m_dieCount = ChainLength;
    for (int n = 1; n <= ChainLength; ++n)
        m_dice[n] = m_draw() + 1;
}

void DiceChain::SetFirstFace(int face)
{
    m_dice[1] = face;
}

int DiceChain::DropLastDie()
{
    return m_dieCount--;
}

std::vector<int> DiceChain::WalkLandings() const
{
    std::vector<int> landings;
    // DieCount never exceeds 60, so the walk reads only dice 1..59.
    const int length = m_dieCount;
    int d = 1;
    while (d < length) {
        const int b = d + m_dice[d];
        // Before the first chain the faces are zero and a jump would stand still.
        if (b > length || b <= d)
            break;
        landings.push_back(b);
        d = b;
    }
    return landings;
}

int DiceChain::Dice(int n) const
{
    return n >= 1 && n <= ChainLength ? m_dice[n] : 0;
}

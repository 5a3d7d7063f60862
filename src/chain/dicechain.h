// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <vector>

// The chain of dice and its walk. Dice are numbered 1..ChainLength; the chain's
// length may drop to zero and below, and the faces of dropped dice are kept.
class DiceChain
{
public:
    static constexpr int ChainLength = 60;

    // Yields a draw uniform over 0..5; a face is draw + 1.
    using Draw = std::function<int()>;

    explicit DiceChain(Draw draw);

    // Where the next chains take their faces from.
    void setDraw(Draw draw);

    // The state the window starts in: full length, faces still zero.
    void StartUp();
    // 60 fresh faces, drawn in die order.
    void NewChain();
    // Die 1 takes the face whatever the length, even when it has been dropped.
    void SetFirstFace(int face);
    // Yields the die that leaves the chain (DieCount before the drop); no lower bound.
    int DropLastDie();
    // The dice the walk from die 1 lands on, in order; die 1 is never one of them.
    std::vector<int> WalkLandings() const;

    int DieCount() const { return m_dieCount; }
    // The face of die n; 0 for a number that is no die of the chain.
    int Dice(int n) const;

private:
    Draw m_draw;
    std::array<int, ChainLength + 1> m_dice{}; // index 0 unused, so die n sits at [n]
    int m_dieCount = 0;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diecolour.h"

// The board as a window shows it: the commands paint through these two, die by die.
class BoardFace
{
public:
    virtual ~BoardFace() = default;

    // Die n's cell filled in the colour, with the die's face written on it in black.
    virtual void paintDie(int n, DieColour colour) = 0;
    // Cell (column, row) filled white, without text.
    virtual void blankCell(int column, int row) = 0;
};

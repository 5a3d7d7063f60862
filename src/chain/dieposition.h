// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boardcell.h"

// The cell of die n on the zigzag path. Dice 1..60 lie in columns 1..10, rows 2..14;
// n < 1 gives the path's start (1, 1), and n > 60 goes on zigzagging below the board.
BoardCell DiePosition(int n);

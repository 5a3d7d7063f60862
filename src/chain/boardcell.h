// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A cell of the board: columns 0..10 left to right, rows 0..14 top to bottom.
struct BoardCell
{
    int column = 0;
    int row = 0;

    friend bool operator==(const BoardCell &, const BoardCell &) = default;
};

// The board the chain lies on.
inline constexpr int BoardColumns = 11;
inline constexpr int BoardRows = 15;

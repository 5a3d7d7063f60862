// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dieposition.h"

namespace {

// One lap of the zigzag: 8 dice rightwards, one in the right edge column,
// 8 leftwards, one in the left edge column; 4 rows in all.
constexpr int LapLength = 18;
constexpr int LapRows = 4;

} // namespace

BoardCell DiePosition(int n)
{
    if (n < 1)
        return {1, 1};

    const int m = (n - 1) % LapLength;
    const int top = 2 + LapRows * ((n - 1) / LapLength);
    if (m <= 7)
        return {2 + m, top};
    if (m == 8)
        return {10, top + 1};
    if (m <= 16)
        return {18 - m, top + 2};
    return {1, top + 3};
}

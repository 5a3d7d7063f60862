// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieposition.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The path walked one step at a time, as the board's zigzag is drawn by hand.
BoardCell stepwise(int n)
{
    int row = 1, column = 1, direction = +1;
    for (int i = 0; i < n; ++i) {
        if (column == 9 && direction == +1)
            row += 1;
        if (column == 10) {
            row += 1;
            direction = -1;
        }
        if (column == 2 && direction == -1)
            row += 1;
        if (column == 1) {
            row += 1;
            direction = +1;
        }
        column += direction;
    }
    return {column, row};
}

// Which dice lie on each row of the board, and from which column to which.
struct RowRun
{
    int row, firstDie, lastDie, firstColumn, lastColumn;
};

constexpr RowRun boardRows[] = {
    {2, 1, 8, 2, 9},    {3, 9, 9, 10, 10},    {4, 10, 17, 9, 2},  {5, 18, 18, 1, 1},
    {6, 19, 26, 2, 9},  {7, 27, 27, 10, 10},  {8, 28, 35, 9, 2},  {9, 36, 36, 1, 1},
    {10, 37, 44, 2, 9}, {11, 45, 45, 10, 10}, {12, 46, 53, 9, 2}, {13, 54, 54, 1, 1},
    {14, 55, 60, 2, 7},
};

} // namespace

TEST(DiePosition, LaysTheSixtyDiceRowByRow)
{
    for (const RowRun &run : boardRows) {
        const int step = run.lastColumn >= run.firstColumn ? 1 : -1;
        for (int n = run.firstDie; n <= run.lastDie; ++n) {
            const BoardCell expected{run.firstColumn + step * (n - run.firstDie), run.row};
            EXPECT_EQ(DiePosition(n), expected) << "die " << n;
        }
    }
}

TEST(DiePosition, GivesEveryDieItsOwnCellInsideThePathArea)
{
    std::set<std::pair<int, int>> cells;
    for (int n = 1; n <= 60; ++n) {
        const BoardCell c = DiePosition(n);
        EXPECT_GE(c.column, 1);
        EXPECT_LT(c.column, BoardColumns);
        EXPECT_GE(c.row, 2);
        EXPECT_LT(c.row, BoardRows);
        cells.insert({c.column, c.row});
    }
    EXPECT_EQ(cells.size(), 60u);
}

TEST(DiePosition, AgreesWithTheStepwiseWalkBeyondBothEnds)
{
    for (int n = -40; n <= 400; ++n)
        EXPECT_EQ(DiePosition(n), stepwise(n)) << "die " << n;
}

TEST(DiePosition, EdgeValues)
{
    struct Case
    {
        int n;
        BoardCell cell;
    };
    const Case cases[] = {
        {1, {2, 2}},  {9, {10, 3}},       {18, {1, 5}},   {60, {7, 14}}, {0, {1, 1}},
        {-1, {1, 1}}, {-1000000, {1, 1}}, {63, {10, 15}}, // below the board: the zigzag goes on
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiePosition(c.n), c.cell) << "die " << c.n;
}

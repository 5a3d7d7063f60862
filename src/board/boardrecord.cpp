// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardrecord.h"

#include "boardcanvas.h"
#include "boardcolours.h"

#include "chain/dicechain.h"
#include "chain/dieposition.h"
#include "commands/dicewords.h"

BoardRecord::BoardRecord(const DiceChain &chain, BoardCanvas &canvas)
    : m_chain(chain)
    , m_canvas(canvas)
{ }

void BoardRecord::PaintDie(int n, unsigned rgb)
{
    const BoardCell cell = DiePosition(n);
    const int left = cell.column * CellSize;
    const int top = cell.row * CellSize;
    m_canvas.fillRect(left, top, CellSize, CellSize, rgb);
    // The face sits 5 pixels left of the cell's middle, 3 below its top.
    const std::string face = std::to_string(m_chain.Dice(n));
    m_canvas.textOut(left + CellSize / 2 - 5, top + 3, face, FacePointSize, clBlack, rgb);
    const int index = recordIndex(cell.column, cell.row);
    if (index >= 0)
        m_cells[std::size_t(index)] = {true, rgb, face};
}

void BoardRecord::BlankCell(int column, int row)
{
    m_canvas.fillRect(column * CellSize, row * CellSize, CellSize, CellSize, clWhite);
    const int index = recordIndex(column, row);
    if (index >= 0)
        m_cells[std::size_t(index)] = {true, clWhite, {}};
}

void BoardRecord::paintDie(int n, DieColour colour)
{
    PaintDie(n, dieRgb(colour));
}

void BoardRecord::blankCell(int column, int row)
{
    BlankCell(column, row);
}

BoardRecord::CellShow BoardRecord::cellShow(int column, int row) const
{
    const int index = recordIndex(column, row);
    return index < 0 ? CellShow() : m_cells[std::size_t(index)];
}

BoardRecord::CellShow BoardRecord::dieShow(int die) const
{
    const BoardCell cell = DiePosition(die);
    return cellShow(cell.column, cell.row);
}

bool BoardRecord::showsDie(int die) const
{
    const CellShow show = dieShow(die);
    return show.filled && (show.colour == clYellow || show.colour == clRed);
}

std::vector<int> BoardRecord::diceShown() const
{
    std::vector<int> dice;
    for (int n = 1; n <= DiceChain::ChainLength; ++n) {
        if (showsDie(n))
            dice.push_back(n);
    }
    return dice;
}

std::string BoardRecord::dieName(int die) const
{
    return DiceWords::dieName(die, dieShow(die).text);
}

std::string BoardRecord::colourName(int die) const
{
    if (!showsDie(die))
        return {};
    return DiceWords::colourName(dieShow(die).colour == clRed ? DieColour::Red : DieColour::Yellow);
}

std::string BoardRecord::summary() const
{
    const std::vector<int> dice = diceShown();
    int lastRed = 0;
    for (int n : dice) {
        if (dieShow(n).colour == clRed)
            lastRed = n;
    }
    return DiceWords::boardSummary(int(dice.size()), lastRed);
}

int BoardRecord::recordIndex(int column, int row)
{
    if (column < 0 || column >= BoardColumns || row < 0 || row >= BoardRows)
        return -1;
    return row * BoardColumns + column;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardwords.h"

#include "controls/boardcolours.h"

#include "chain/dieposition.h"
#include "commands/dicewords.h"

namespace BoardWords {

TDrawGrid::CellShow dieShow(const TDrawGrid &board, int die)
{
    const BoardCell cell = DiePosition(die);
    return board.cellShow(cell.column, cell.row);
}

bool isDie(const TDrawGrid::CellShow &show)
{
    return show.colour == clYellow || show.colour == clRed;
}

QString colourName(const QColor &colour)
{
    if (colour == clYellow)
        return QString::fromStdString(DiceWords::colourName(DieColour::Yellow));
    if (colour == clRed)
        return QString::fromStdString(DiceWords::colourName(DieColour::Red));
    return {};
}

QString dieName(int die, const TDrawGrid::CellShow &show)
{
    return QString::fromStdString(DiceWords::dieName(die, show.text.toStdString()));
}

QString boardSummary(int dice, int lastRed)
{
    return QString::fromStdString(DiceWords::boardSummary(dice, lastRed));
}

} // namespace BoardWords

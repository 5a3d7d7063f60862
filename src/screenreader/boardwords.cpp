// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardwords.h"

#include "controls/boardcolours.h"

#include "chain/dieposition.h"

namespace BoardWords {

namespace {

// "einem Würfel", "2 Würfeln" after "auf": German declines both here.
QString onDice(int count)
{
    return count == 1 ? QStringLiteral("einem Würfel") : QStringLiteral("%1 Würfeln").arg(count);
}

} // namespace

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
        return QStringLiteral("gelb");
    if (colour == clRed)
        return QStringLiteral("rot");
    return {};
}

QString dieName(int die, const TDrawGrid::CellShow &show)
{
    return QStringLiteral("Würfel %1: %2").arg(die).arg(show.text);
}

QString boardSummary(int dice, int lastRed)
{
    if (dice == 0)
        return QStringLiteral("Keine Würfel");
    const QString count = QStringLiteral("%1 Würfel").arg(dice);
    if (lastRed == 0)
        return count;
    return QStringLiteral("%1, letzter roter Würfel: %2").arg(count).arg(lastRed);
}

QString walkOutcome(int walk, const std::vector<int> &landings)
{
    // The number makes each walk's words new, so a screen reader speaks a repeat too.
    if (landings.empty())
        return QStringLiteral("%1. Weg: landet auf keinem Würfel").arg(walk);
    return QStringLiteral("%1. Weg: landet auf %2 und endet auf Würfel %3")
        .arg(walk)
        .arg(onDice(int(landings.size())))
        .arg(landings.back());
}

QString diceLeft(int count)
{
    if (count <= 0)
        return QStringLiteral("Keine Würfel mehr");
    return count == 1 ? QStringLiteral("Noch ein Würfel")
                      : QStringLiteral("Noch %1 Würfel").arg(count);
}

QString newChain(int count, int firstFace)
{
    return QStringLiteral("%1 neue Würfel, ").arg(count) + BoardWords::firstFace(firstFace);
}

QString firstFace(int face)
{
    return QStringLiteral("Würfel 1 zeigt %1").arg(face);
}

} // namespace BoardWords

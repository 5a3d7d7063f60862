// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/tdrawgrid.h"

#include <QString>

// The board in the window's own German words, for screen readers.
namespace BoardWords {

// What the cell of die n shows on the board.
TDrawGrid::CellShow dieShow(const TDrawGrid &board, int die);
// A cell shows a die when it is yellow or red; white and background cells show none.
bool isDie(const TDrawGrid::CellShow &show);
// "gelb", "rot", or nothing for any other colour.
QString colourName(const QColor &colour);
// "Würfel 7: 3"
QString dieName(int die, const TDrawGrid::CellShow &show);
// The board as a whole: how many dice it shows, and the last red one.
QString boardSummary(int dice, int lastRed);

} // namespace BoardWords

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/boardface.h"

#include "chain/boardcell.h"

#include <array>
#include <string>
#include <vector>

class BoardCanvas;
class DiceChain;

// The board as every face paints it, die by die through its canvas, and beside the
// picture a record of what each cell shows, written by the same calls: those who read
// the board rather than see it read this, and so hear what is painted, not what the
// chain holds (after a face change the earlier walk's red dice stay red here too).
class BoardRecord : public BoardFace
{
public:
    static constexpr int CellSize = 30;
    static constexpr int FacePointSize = 14;

    // What a cell shows: the colour it was filled with, if any, and the text on it.
    struct CellShow
    {
        bool filled = false;
        unsigned colour = 0;
        std::string text;
        friend bool operator==(const CellShow &, const CellShow &) = default;
    };

    BoardRecord(const DiceChain &chain, BoardCanvas &canvas);

    // Die n's cell filled in `rgb`, with the die's face written on it in black; die 0
    // and those past the chain have the path's cells and no face.
    void PaintDie(int n, unsigned rgb);
    // Cell (column, row) filled white, without text.
    void BlankCell(int column, int row);
    void paintDie(int n, DieColour colour) override;
    void blankCell(int column, int row) override;

    CellShow cellShow(int column, int row) const;
    CellShow dieShow(int die) const;
    // A cell shows a die when it is yellow or red; white and background cells show none.
    bool showsDie(int die) const;
    // The dice the board shows, in chain order.
    std::vector<int> diceShown() const;
    // "Würfel 7: 3", with the face as written on the board.
    std::string dieName(int die) const;
    // "gelb", "rot", or nothing for a cell that shows no die.
    std::string colourName(int die) const;
    // "60 Würfel, letzter roter Würfel: 55", or "Keine Würfel".
    std::string summary() const;

private:
    static int recordIndex(int column, int row);

    const DiceChain &m_chain;
    BoardCanvas &m_canvas;
    std::array<CellShow, BoardColumns * BoardRows> m_cells;
};

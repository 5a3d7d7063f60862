// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The board as the user sees it, read from a grab of the window. Cell (c, r)
// starts at window client pixel (45 + 30c, 15 + 30r).
class BoardPixels
{
public:
    static constexpr QPoint BoardClientOrigin{45, 15};
    static constexpr int Cell = 30;

    // `origin`: where the board's client area starts in the image, the window's by default.
    explicit BoardPixels(const QImage &window, QPoint origin = BoardClientOrigin);
    // A grab of the board itself, inside its 2-pixel frame.
    static BoardPixels ofBoard(const QImage &board) { return BoardPixels(board, QPoint(2, 2)); }

    QImage cell(int column, int row) const;
    QColor at(int boardX, int boardY) const;
    // Every pixel of the cell is this colour.
    bool isPlain(int column, int row, const QColor &colour) const;
    // The cell is a die of this colour showing this face, pixel for pixel.
    bool showsFace(int column, int row, const QColor &colour, int face) const;
    // Which die picture the cell shows: 0 for none of yellow or red with a face 1..6.
    struct Die
    {
        QColor colour;
        int face = 0;
    };
    Die readDie(int column, int row) const;

    // A die drawn independently of the window code: the cell filled, the face in black
    // 19-pixel "MS Sans Serif" with its top-left corner 10 pixels in and 3 down.
    static QImage referenceDie(const QColor &colour, int face);

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    QPoint m_origin;
};

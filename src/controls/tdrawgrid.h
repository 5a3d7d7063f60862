// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chain/boardcell.h"

#include <QFrame>
#include <QImage>

#include <array>

// The board: an 11 x 15 raster of 30-pixel cells with no grid lines, used only as a
// drawing surface. What is painted on it is kept in a picture, so the dice survive
// whenever the window system asks the board to repaint. Beside the picture it keeps a
// record of what each cell shows, for those who read the board rather than see it.
class TDrawGrid : public QFrame
{
    Q_OBJECT

public:
    static constexpr int CellSize = 30;
    static constexpr int Columns = BoardColumns;
    static constexpr int Rows = BoardRows;

    // What a cell shows: the colour it was filled with (invalid while it shows the
    // background) and the text written on it.
    struct CellShow
    {
        QColor colour;
        QString text;
        friend bool operator==(const CellShow &, const CellShow &) = default;
    };

    explicit TDrawGrid(QWidget *parent = nullptr);

    // Cell (column, row) in client pixels: (30c, 30r) to (30c + 29, 30r + 29).
    QRect cellRect(int column, int row) const;

    // The drawing surface, in client pixels.
    void fillRect(const QRect &rect, const QColor &colour);
    // Text with its top-left corner at `at`, unclipped, on an opaque box of `background`.
    void textOut(const QPoint &at, const QString &text, int pointSize, const QColor &colour,
                 const QColor &background);

    // Written by the same calls that paint: a fill covering a whole cell sets its colour
    // and wipes its text, a text starting in a cell is that cell's text.
    CellShow cellShow(int column, int row) const;

signals:
    // Once after a run of painting, when the event loop is back: the record has changed.
    void cellsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The system's window colour, as on an empty board.
    QColor background() const;
    QImage &canvas();
    // Where cell (column, row) sits in the record; -1 off the board.
    static int recordIndex(int column, int row);
    void noteChange();

    QImage m_picture;
    QFont m_canvasFont; // the surface's own, never the board's or the window's
    std::array<CellShow, Columns * Rows> m_record;
    bool m_changePending = false;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>

// The board: an 11 x 15 raster of 30-pixel cells with no grid lines, used only as a
// drawing surface. What is painted on it is kept in a picture, so the dice survive
// whenever the window system asks the board to repaint.
class TDrawGrid : public QFrame
{
    Q_OBJECT

public:
    static constexpr int CellSize = 30;

    explicit TDrawGrid(QWidget *parent = nullptr);

    // Cell (column, row) in client pixels: (30c, 30r) to (30c + 29, 30r + 29).
    QRect cellRect(int column, int row) const;

    // The drawing surface, in client pixels.
    void fillRect(const QRect &rect, const QColor &colour);
    // Text with its top-left corner at `at`, unclipped, on an opaque box of `background`.
    void textOut(const QPoint &at, const QString &text, int pointSize, const QColor &colour,
                 const QColor &background);


protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The system's window colour, as on an empty board.
    QColor background() const;
    QImage &canvas();

    QImage m_picture;
    QFont m_canvasFont; // the surface's own, never the board's or the window's
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/boardcanvas.h"
#include "board/boardrecord.h"

#include "chain/boardcell.h"

#include <QFrame>
#include <QImage>

// The board: an 11 x 15 raster of 30-pixel cells with no grid lines, used only as a
// drawing surface. What is painted on it is kept in a picture, so the dice survive
// whenever the window system asks the board to repaint. The record of what each cell
// shows, written by the same calls that paint it, is the window's; the board carries it
// for those who read the board rather than see it.
class TDrawGrid : public QFrame, public BoardCanvas
{
    Q_OBJECT

public:
    static constexpr int CellSize = BoardRecord::CellSize;
    static constexpr int Columns = BoardColumns;
    static constexpr int Rows = BoardRows;

    explicit TDrawGrid(QWidget *parent = nullptr);

    // Cell (column, row) in client pixels: (30c, 30r) to (30c + 29, 30r + 29).
    QRect cellRect(int column, int row) const;

    // The drawing surface, in client pixels.
    void fillRect(const QRect &rect, const QColor &colour);
    // Text with its top-left corner at `at`, unclipped, on an opaque box of `background`.
    void textOut(const QPoint &at, const QString &text, int pointSize, const QColor &colour,
                 const QColor &background);

    // The canvas the board's record paints through.
    void fillRect(int left, int top, int width, int height, unsigned rgb) override;
    void textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                 unsigned background) override;

    const BoardRecord *record() const { return m_record; }
    void setRecord(const BoardRecord *record) { m_record = record; }

signals:
    // Once after a run of painting, when the event loop is back: the picture and the
    // record have changed.
    void cellsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The system's window colour, as on an empty board.
    QColor background() const;
    QImage &canvas();
    void noteChange();

    QImage m_picture;
    QFont m_canvasFont; // the surface's own, never the board's or the window's
    const BoardRecord *m_record = nullptr;
    bool m_changePending = false;
};

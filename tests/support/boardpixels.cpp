// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/boardpixels.h"

#include <QFont>
#include <QPainter>

#include <map>
#include <utility>

BoardPixels::BoardPixels(const QImage &window, QPoint origin)
    : m_image(window.format() == QImage::Format_RGB32
                  ? window
                  : window.convertToFormat(QImage::Format_RGB32))
    , m_origin(origin)
{ }

QImage BoardPixels::cell(int column, int row) const
{
    return m_image.copy(m_origin.x() + Cell * column, m_origin.y() + Cell * row, Cell, Cell);
}

QColor BoardPixels::at(int boardX, int boardY) const
{
    return m_image.pixelColor(m_origin.x() + boardX, m_origin.y() + boardY);
}

bool BoardPixels::isPlain(int column, int row, const QColor &colour) const
{
    const QRgb want = colour.rgb();
    const int left = m_origin.x() + Cell * column;
    const int top = m_origin.y() + Cell * row;
    for (int y = top; y < top + Cell; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(y)) + left;
        for (int x = 0; x < Cell; ++x) {
            if (line[x] != want)
                return false;
        }
    }
    return true;
}

bool BoardPixels::showsFace(int column, int row, const QColor &colour, int face) const
{
    return cell(column, row) == referenceDie(colour, face);
}

BoardPixels::Die BoardPixels::readDie(int column, int row) const
{
    const QImage image = cell(column, row);
    for (const QColor &colour : {QColor(Qt::yellow), QColor(Qt::red)}) {
        for (int face = 1; face <= 6; ++face) {
            if (image == referenceDie(colour, face))
                return {colour, face};
        }
    }
    return {image.pixelColor(0, 0), 0};
}

QImage BoardPixels::referenceDie(const QColor &colour, int face)
{
    static std::map<std::pair<QRgb, int>, QImage> cache;
    QImage &die = cache[{colour.rgb(), face}];
    if (die.isNull()) {
        die = QImage(Cell, Cell, QImage::Format_RGB32);
        die.fill(colour);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(19);
        QPainter painter(&die);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(10, 3, 40, 40), Qt::AlignLeft | Qt::AlignTop, QString::number(face));
    }
    return die;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tbitbtn.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int GlyphSize = 18;

QPixmap checkMark(const QColor &colour)
{
    QPixmap glyph(GlyphSize, GlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 9.5);
    tick.lineTo(7, 14);
    tick.lineTo(15.5, 3.5);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(tick);
    return glyph;
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent)
    : TButton(parent)
{ }

void TBitBtn::setKind(Kind kind)
{
    m_kind = kind;
    if (kind != bkOK)
        return;
    setText(QStringLiteral("OK"));
    QIcon icon;
    icon.addPixmap(checkMark(QColor(0, 128, 0)), QIcon::Normal);
    icon.addPixmap(checkMark(QColor(128, 128, 128)), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(GlyphSize, GlyphSize));
    setDefault(true);
}

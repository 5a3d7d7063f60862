// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsplot.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

const QSize ChartSize(PlotData::Width, PlotData::Height);
const QMargins Frame(PlotData::FrameLeft, PlotData::FrameTop, PlotData::FrameRight,
                     PlotData::FrameBottom);
constexpr int LabelPixels = PlotData::LabelPixels;
constexpr int TitlePixels = PlotData::TitlePixels;
constexpr double EdgeGap = PlotData::EdgeGap;

QColor colourOf(std::uint32_t rgb)
{
    return QColor(int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

} // namespace

OddsPlot::OddsPlot(const RowRule &rule, int firstLength, int lastLength, int deckCards)
    : m_data(rule, firstLength, lastLength, deckCards)
{ }

void OddsPlot::add(const Odds &odds)
{
    m_data.add(odds);
}

QImage OddsPlot::image() const
{
    QImage image(ChartSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, ChartSize);
    return image;
}

// Encoded in memory, where it cannot fail half-way; the file gets the bytes whole.
QByteArray OddsPlot::png() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image().save(&buffer, "PNG");
    return bytes;
}

QByteArray OddsPlot::svg() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(ChartSize);
    svg.setViewBox(QRect(QPoint(0, 0), ChartSize));
    svg.setTitle(QString::fromStdString(m_data.documentTitle()));
    QPainter painter(&svg);
    draw(painter, ChartSize);
    painter.end();
    return bytes;
}

OddsPlot::Axes OddsPlot::axes(const QSize &size) const
{
    Axes axes;
    axes.area = QRectF(QPointF(0, 0), QSizeF(size)).marginsRemoved(Frame.toMarginsF());
    axes.xFirst = m_data.xFirst();
    axes.xLast = m_data.xLast();
    return axes;
}

QPointF OddsPlot::Axes::at(double length, double p) const
{
    return QPointF(area.left() + (length - xFirst) / (xLast - xFirst) * area.width(),
                   area.bottom() - p * area.height());
}

void OddsPlot::draw(QPainter &painter, const QSize &size) const
{
    const Axes axes = this->axes(size);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(LabelPixels);
    painter.setFont(font);
    drawGrid(painter, axes, size);
    drawTitle(painter, size);
    painter.setFont(font);
    for (const PlotData::Curve &curve : m_data.curves())
        drawCurve(painter, axes, curve.figure, colourOf(curve.colour));
    drawLegend(painter, axes);
}

QString OddsPlot::title() const
{
    return QString::fromStdString(m_data.title());
}

// A long list of weights makes a long title: smaller type, and past that the middle left out.
void OddsPlot::drawTitle(QPainter &painter, const QSize &size) const
{
    const QString title = this->title();
    const double width = size.width() - 2 * EdgeGap;
    QFont font = painter.font();
    int pixels = TitlePixels;
    font.setPixelSize(pixels);
    while (pixels > LabelPixels && QFontMetricsF(font).horizontalAdvance(title) > width)
        font.setPixelSize(--pixels);
    painter.setFont(font);
    painter.drawText(QRectF(EdgeGap, 12, width, 24), Qt::AlignHCenter,
                     QFontMetricsF(font).elidedText(title, Qt::ElideMiddle, width));
}

// The percentages up the side, the lengths along the bottom, and the frame.
void OddsPlot::drawGrid(QPainter &painter, const Axes &axes, const QSize &size) const
{
    painter.setPen(QColor(0xdd, 0xdd, 0xdd));
    for (int percent = 0; percent <= 100; percent += 10)
        painter.drawLine(axes.at(axes.xFirst, percent / 100.0),
                         axes.at(axes.xLast, percent / 100.0));
    painter.setPen(Qt::black);
    for (int percent = 0; percent <= 100; percent += 20) {
        const QPointF at = axes.at(axes.xFirst, percent / 100.0);
        painter.drawText(QRectF(at.x() - 60, at.y() - 10, 52, 20),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    }
    drawLengths(painter, axes, size);
    const QRectF &area = axes.area;
    painter.drawRect(area);
    painter.drawText(QRectF(area.left(), area.bottom() + 26, area.width(), 20), Qt::AlignHCenter,
                     QString::fromStdString(m_data.lengthLabel()));
}

// Whole lengths only, each under its tick, moved in from the edge where it would not fit.
void OddsPlot::drawLengths(QPainter &painter, const Axes &axes, const QSize &size) const
{
    const double step = std::max(1.0, PlotData::tickStep(axes.xLast - axes.xFirst, 8));
    const QFontMetricsF metrics(painter.font());
    for (double x = std::ceil(axes.xFirst / step) * step; x <= axes.xLast + 1e-9; x += step) {
        const QPointF at = axes.at(x, 0);
        painter.drawLine(at, at + QPointF(0, 5));
        const QString label = QString::number(x, 'f', 0);
        const double width = metrics.horizontalAdvance(label);
        const double left = std::clamp(at.x() - width / 2, EdgeGap, size.width() - EdgeGap - width);
        painter.drawText(QRectF(left, at.y() + 6, width, 20), Qt::AlignHCenter | Qt::AlignTop,
                         label);
    }
}

// One figure against the length; a lone length is a dot.
void OddsPlot::drawCurve(QPainter &painter, const Axes &axes, double Odds::*figure,
                         const QColor &colour) const
{
    painter.setPen(QPen(colour, 2));
    painter.setBrush(colour);
    const std::vector<Odds> &points = m_data.points();
    if (points.size() == 1) {
        painter.drawEllipse(axes.at(points[0].length, points[0].*figure), 3, 3);
        return;
    }
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = axes.at(points[i].length, points[i].*figure);
        i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// Bottom right, where the curves have left the corner free.
void OddsPlot::drawLegend(QPainter &painter, const Axes &axes) const
{
    const QRectF legend(axes.area.right() - 314, axes.area.bottom() - 86, 300, 74);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    int row = 0;
    for (const PlotData::Curve &curve : m_data.curves()) {
        const double y = legend.top() + 16 + 22 * row++;
        painter.setPen(QPen(colourOf(curve.colour), 2));
        painter.drawLine(QPointF(legend.left() + 10, y), QPointF(legend.left() + 34, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legend.left() + 42, y + 5), QString::fromStdString(curve.label));
    }
}

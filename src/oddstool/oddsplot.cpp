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

const QSize ChartSize(800, 500);
const QMargins Frame(72, 48, 24, 56);
const QColor AllColour(0xc0, 0x1c, 0x28);
const QColor TwoColour(0x1c, 0x71, 0xd8);
const QColor FirstColour(0x26, 0xa2, 0x69);
constexpr int LabelPixels = 13;
constexpr int TitlePixels = 16;
// Nothing is drawn closer than this to the image's edge.
constexpr double EdgeGap = 4;

// A round step for about `ticks` ticks over `span`.
double tickStep(double span, int ticks)
{
    const double raw = span / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * magnitude)
            return m * magnitude;
    }
    return 10 * magnitude;
}

} // namespace

OddsPlot::OddsPlot(const RowRule &rule, int firstLength, int lastLength, int deckCards)
    : m_rule(rule)
    , m_deckCards(deckCards)
    , m_firstLength(firstLength)
    , m_lastLength(lastLength)
    , m_stride(std::max(1, (lastLength - firstLength + 1) / MaxPoints))
{ }

void OddsPlot::add(const Odds &odds)
{
    if ((odds.length - m_firstLength) % m_stride == 0 || odds.length == m_lastLength)
        m_points.push_back(odds);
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
    svg.setTitle(m_rule.isDice() ? QStringLiteral("Kruskal count with dice")
                                 : QStringLiteral("Kruskal count"));
    QPainter painter(&svg);
    draw(painter, ChartSize);
    painter.end();
    return bytes;
}

OddsPlot::Axes OddsPlot::axes(const QSize &size) const
{
    Axes axes;
    axes.area = QRectF(QPointF(0, 0), QSizeF(size)).marginsRemoved(Frame.toMarginsF());
    axes.xFirst = m_firstLength;
    axes.xLast = m_lastLength;
    if (axes.xFirst == axes.xLast) {
        axes.xFirst -= 1;
        axes.xLast += 1;
    }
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
    drawCurve(painter, axes, &Odds::pAll, AllColour);
    drawCurve(painter, axes, &Odds::pTwo, TwoColour);
    drawCurve(painter, axes, &Odds::pFirst, FirstColour);
    drawLegend(painter, axes);
}

// A long list of weights makes a long title: smaller type, and past that the middle left out.
// The curves of a deck of one's own are the exact odds of its cards drawn with
// replacement, as the table's exact values are: the title says which deck, and so.
QString OddsPlot::title() const
{
    if (m_deckCards > 0)
        return QStringLiteral("Kruskal count with the %1 cards given, %2 secret numbers: exact "
                              "odds for cards drawn from them with replacement")
            .arg(m_deckCards)
            .arg(m_rule.starts());
    return QStringLiteral("Kruskal count with %1: exact odds that the walks meet")
        .arg(QString::fromStdString(m_rule.describe()));
}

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
                     m_rule.isDice()        ? QStringLiteral("chain length L")
                         : m_rule.isCards() ? QStringLiteral("cards in the row N")
                                            : QStringLiteral("row length N"));
}

// Whole lengths only, each under its tick, moved in from the edge where it would not fit.
void OddsPlot::drawLengths(QPainter &painter, const Axes &axes, const QSize &size) const
{
    const double step = std::max(1.0, tickStep(axes.xLast - axes.xFirst, 8));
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
    if (m_points.size() == 1) {
        painter.drawEllipse(axes.at(m_points[0].length, m_points[0].*figure), 3, 3);
        return;
    }
    QPainterPath path;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const QPointF at = axes.at(m_points[i].length, m_points[i].*figure);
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
    const bool dice = m_rule.isDice();
    const auto entries = {std::pair{dice ? QStringLiteral("p_all: all faces end on one die")
                                         : QStringLiteral("p_all: all starts end in one place"),
                                    AllColour},
                          std::pair{dice ? QStringLiteral("p_two: two random faces meet")
                                         : QStringLiteral("p_two: two random starts meet"),
                                    TwoColour},
                          std::pair{dice ? QStringLiteral("p_first: face 1 meets a random face")
                                         : QStringLiteral("p_first: start 1 meets a random start"),
                                    FirstColour}};
    for (const auto &[label, colour] : entries) {
        const double y = legend.top() + 16 + 22 * row++;
        painter.setPen(QPen(colour, 2));
        painter.drawLine(QPointF(legend.left() + 10, y), QPointF(legend.left() + 34, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legend.left() + 42, y + 5), label);
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"
#include "odds/rowrule.h"
#include "plotdata.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

// A chart of p_all, p_two and p_first against the length (PlotData), drawn with Qt as PNG
// or SVG bytes. Drawing text needs a QGuiApplication.
class OddsPlot
{
public:
    static constexpr int MaxPoints = PlotData::MaxPoints;

    // `deckCards`: how many cards a deck of the user's own holds, 0 for none.
    OddsPlot(const RowRule &rule, int firstLength, int lastLength, int deckCards = 0);

    // Keeps every length for short ranges, an even spread of them for long ones.
    void add(const Odds &odds);
    QImage image() const;
    QByteArray png() const;
    QByteArray svg() const;
    // What the curves are of, above them.
    QString title() const;

private:
    // Where a length and a chance lie on the chart.
    struct Axes
    {
        QRectF area;
        double xFirst = 0;
        double xLast = 0;
        QPointF at(double length, double p) const;
    };

    Axes axes(const QSize &size) const;
    void draw(QPainter &painter, const QSize &size) const;
    void drawTitle(QPainter &painter, const QSize &size) const;
    void drawGrid(QPainter &painter, const Axes &axes, const QSize &size) const;
    void drawLengths(QPainter &painter, const Axes &axes, const QSize &size) const;
    void drawCurve(QPainter &painter, const Axes &axes, double Odds::*figure,
                   const QColor &colour) const;
    void drawLegend(QPainter &painter, const Axes &axes) const;

    PlotData m_data;
};

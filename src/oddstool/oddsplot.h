// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"
#include "odds/rowrule.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSaveFile>
#include <QString>

#include <vector>

// A chart of p_all, p_two and p_first against the length, written as PNG or SVG. The file
// is opened before the work starts, so a path that cannot be written fails at once, and
// it replaces the old file only once the chart is complete.
class OddsPlot
{
public:
    static constexpr int MaxPoints = 2000;

    OddsPlot(const RowRule &rule, int firstLength, int lastLength);

    bool open(const QString &path, QString *error);
    // Keeps every length for short ranges, an even spread of them for long ones.
    void add(const Odds &odds);
    bool save(QString *error);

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
    void drawGrid(QPainter &painter, const Axes &axes) const;
    void drawCurve(QPainter &painter, const Axes &axes, double Odds::*figure,
                   const QColor &colour) const;
    void drawLegend(QPainter &painter, const Axes &axes) const;

    RowRule m_rule;
    int m_firstLength;
    int m_lastLength;
    int m_stride;
    QSaveFile m_file;
    std::vector<Odds> m_points;
};

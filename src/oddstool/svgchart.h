// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plotdata.h"

#include <string>

// A chart (PlotData) written as SVG text in standard C++, laid out as OddsPlot draws it.
// No font is measured here: the text's widths are estimated, and the viewer sets the type.
class SvgChart
{
public:
    explicit SvgChart(const PlotData &data);

    std::string text() const;

private:
    struct Point
    {
        double x;
        double y;
    };

    Point at(double length, double p) const;
    std::string grid() const;
    std::string lengths() const;
    std::string title() const;
    std::string curve(const PlotData::Curve &curve) const;
    std::string legend() const;

    const PlotData &m_data;
    double m_left, m_top, m_right, m_bottom;
};

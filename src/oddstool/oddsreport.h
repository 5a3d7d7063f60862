// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"

#include <iosfwd>
#include <string>
#include <vector>

// Writes the odds as an aligned table (percentages, two decimals) or as CSV at full
// precision, with the simulated estimates beside the exact values when there are any.
// Columns: length, p_all, p_two, ends, then p_first, then the spread when asked for.
class OddsReport
{
public:
    struct Layout
    {
        bool csv = false;
        bool simulated = false;
        int lastLength = 0;
        int spreadStarts = 0; // 0: no spread columns
        std::string estimateTitle = "simulated (95 %)";
    };

    OddsReport(std::ostream &out, const Layout &layout);

    // The CSV's columns after length, as header() names them and row() fills them.
    static std::vector<std::string> csvColumns(bool simulated, int spreadStarts);

    void header();
    // The exact figures are printed within their ranges (OddsRanges).
    void row(const Odds &exact, const SimulatedOdds *simulated = nullptr);

private:
    std::ostream &m_out;
    Layout m_layout;
    int m_lengthWidth;
};

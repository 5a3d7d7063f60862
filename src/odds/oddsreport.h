// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kruskalodds.h"
#include "oddssimulation.h"

#include <iosfwd>

// Writes the odds as an aligned table (percentages, two decimals) or as CSV at full
// precision, with the simulated estimates beside the exact values when there are any.
class OddsReport
{
public:
    OddsReport(std::ostream &out, bool csv, bool simulated, int lastLength);

    void header();
    void row(const Odds &exact, const SimulatedOdds *simulated = nullptr);

private:
    std::ostream &m_out;
    bool m_csv;
    bool m_simulated;
    int m_lengthWidth;
};

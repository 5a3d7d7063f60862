// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"

#include <iosfwd>
#include <string>
#include <vector>

// A dealt deck's exact figures beside the same cards drawn with replacement: an aligned
// table (five decimals for the dealt deck) or CSV at full precision.
class DeckReport
{
public:
    struct Columns
    {
        bool ends = true;     // p_all and ends beside p_first and p_two
        int spreadStarts = 0; // the spread's columns, 0: none
    };

    DeckReport(std::ostream &out, bool csv, int lastLength, Columns columns);

    // The CSV's columns after length, as header() names them and each row fills them.
    static std::vector<std::string> csvColumns(Columns columns);

    void header();
    // `ends` and `spread` are read only where their columns are printed.
    void row(const DeckOdds::Figures &dealt, const DeckEnds::Figures &ends,
             const std::vector<double> &spread, const Odds &drawn);
    // What the figures are, under the aligned table.
    void footer(int cards, int starts);

private:
    void csvRow(const DeckOdds::Figures &dealt, const DeckEnds::Figures &ends,
                const std::vector<double> &spread, const Odds &drawn);

    std::ostream &m_out;
    bool m_csv;
    int m_lengthWidth;
    Columns m_columns;
};

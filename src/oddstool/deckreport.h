// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/deckodds.h"
#include "odds/kruskalodds.h"

#include <iosfwd>

// A dealt deck's exact p_first and p_two beside the same cards drawn with replacement:
// an aligned table (five decimals for the dealt deck) or CSV at full precision.
class DeckReport
{
public:
    DeckReport(std::ostream &out, bool csv, int lastLength);

    void header();
    void row(const DeckOdds::Figures &dealt, const Odds &drawn);
    // What the figures are, under the aligned table.
    void footer(int cards, int starts);

private:
    std::ostream &m_out;
    bool m_csv;
    int m_lengthWidth;
};

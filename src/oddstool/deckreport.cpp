// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deckreport.h"

#include "oddsranges.h"
#include "tabletext.h"

#include <cstdio>
#include <ostream>
#include <string>

DeckReport::DeckReport(std::ostream &out, bool csv, int lastLength)
    : m_out(out)
    , m_csv(csv)
    , m_lengthWidth(TableText::lengthWidth(lastLength))
{ }

void DeckReport::header()
{
    if (m_csv)
        m_out << "length,p_first,p_two,p_first_drawn,p_two_drawn\n";
    else
        m_out << std::string(std::size_t(m_lengthWidth - 6), ' ')
              << "length     p_first    drawn       p_two    drawn\n";
}

void DeckReport::row(const DeckOdds::Figures &dealtComputed, const Odds &drawnComputed)
{
    const DeckOdds::Figures dealt = OddsRanges::clamped(dealtComputed);
    const Odds drawn = OddsRanges::clamped(drawnComputed);
    const std::string length = std::to_string(dealt.length);
    if (m_csv) {
        char line[160];
        std::snprintf(line, sizeof line, "%s,%.17g,%.17g,%.17g,%.17g\n", length.c_str(),
                      dealt.pFirst, dealt.pTwo, drawn.pFirst, drawn.pTwo);
        m_out << line;
        return;
    }
    // One space more before each figure than the main table leaves.
    m_out << std::string(std::size_t(m_lengthWidth) - length.size(), ' ') << length << "   "
          << TableText::percent(dealt.pFirst, 5) << "   " << TableText::percent(drawn.pFirst)
          << "   " << TableText::percent(dealt.pTwo, 5) << "   " << TableText::percent(drawn.pTwo)
          << '\n';
}

void DeckReport::footer(int cards, int starts)
{
    if (m_csv)
        return;
    m_out << "exact for the " << cards << " cards dealt without replacement, " << starts
          << " secret numbers; drawn: each card drawn on its own from the same cards.\n"
          << "p_all, ends and the spread of a dealt deck are not computed exactly (their state is\n"
          << "a thousand times larger): --simulate estimates them.\n";
}

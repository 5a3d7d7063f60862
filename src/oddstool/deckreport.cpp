// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deckreport.h"

#include "oddsranges.h"
#include "tabletext.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Right-aligned over a dealt figure and over a drawn one, three spaces before each.
constexpr std::size_t DealtWidth = 13, DrawnWidth = 11;

std::string aligned(const std::string &text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string endsText(double ends, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, ends);
    return text;
}

std::string full(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, ",%.17g", x);
    return text;
}

} // namespace

DeckReport::DeckReport(std::ostream &out, bool csv, int lastLength, Columns columns)
    : m_out(out)
    , m_csv(csv)
    , m_lengthWidth(TableText::lengthWidth(lastLength))
    , m_columns(columns)
{ }

void DeckReport::header()
{
    if (m_csv) {
        m_out << "length,p_first,p_two,p_first_drawn,p_two_drawn";
        if (m_columns.ends)
            m_out << ",p_all,ends,p_all_drawn,ends_drawn";
        for (int j = 1; j <= m_columns.spreadStarts; ++j)
            m_out << ",spread_" << j;
        m_out << '\n';
        return;
    }
    m_out << aligned("length", std::size_t(m_lengthWidth));
    for (const char *name : {"p_first", "p_two", "p_all", "ends"}) {
        if (!m_columns.ends && (name == std::string("p_all") || name == std::string("ends")))
            continue;
        m_out << aligned(name, DealtWidth) << aligned("drawn", DrawnWidth);
    }
    for (int j = 1; j <= m_columns.spreadStarts; ++j)
        m_out << aligned(std::to_string(j) + (j == 1 ? " end" : " ends"), DealtWidth);
    m_out << '\n';
}

void DeckReport::row(const DeckOdds::Figures &dealtComputed, const DeckEnds::Figures &endsComputed,
                     const std::vector<double> &spreadComputed, const Odds &drawnComputed)
{
    const DeckOdds::Figures dealt = OddsRanges::clamped(dealtComputed);
    const DeckEnds::Figures ends = OddsRanges::clamped(endsComputed);
    const std::vector<double> spread = OddsRanges::clamped(spreadComputed);
    const Odds drawn = OddsRanges::clamped(drawnComputed);
    if (m_csv)
        return csvRow(dealt, ends, spread, drawn);
    const auto figure = [this](const std::string &dealtText, const std::string &drawnText) {
        m_out << aligned(dealtText, DealtWidth) << aligned(drawnText, DrawnWidth);
    };
    m_out << aligned(std::to_string(dealt.length), std::size_t(m_lengthWidth));
    figure(TableText::percent(dealt.pFirst, 5), TableText::percent(drawn.pFirst));
    figure(TableText::percent(dealt.pTwo, 5), TableText::percent(drawn.pTwo));
    if (m_columns.ends) {
        figure(TableText::percent(ends.pAll, 5), TableText::percent(drawn.pAll));
        figure(endsText(ends.ends, 6), endsText(drawn.ends, 4));
    }
    for (int j = 0; j < m_columns.spreadStarts; ++j)
        m_out << aligned(TableText::percent(spread[std::size_t(j)], 5), DealtWidth);
    m_out << '\n';
}

void DeckReport::csvRow(const DeckOdds::Figures &dealt, const DeckEnds::Figures &ends,
                        const std::vector<double> &spread, const Odds &drawn)
{
    m_out << dealt.length << full(dealt.pFirst) << full(dealt.pTwo) << full(drawn.pFirst)
          << full(drawn.pTwo);
    if (m_columns.ends)
        m_out << full(ends.pAll) << full(ends.ends) << full(drawn.pAll) << full(drawn.ends);
    for (int j = 0; j < m_columns.spreadStarts; ++j)
        m_out << full(spread[std::size_t(j)]);
    m_out << '\n';
}

void DeckReport::footer(int cards, int starts)
{
    if (m_csv)
        return;
    m_out << "exact for the " << cards << " cards dealt without replacement, " << starts
          << " secret numbers; drawn: each card drawn on its own from the same cards.\n";
    if (!m_columns.ends)
        m_out << "p_all, ends and the spread of the dealt deck: --exact without --pairs.\n";
}

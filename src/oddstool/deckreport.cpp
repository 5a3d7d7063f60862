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

// One dealt row's figures, as the CSV's columns read them.
struct Dealt
{
    const DeckOdds::Figures &pairs;
    const DeckEnds::Figures &ends;
    const Odds &drawn;
};

struct CsvColumn
{
    const char *name;
    bool ofEnds; // printed only with p_all and ends
    double (*value)(const Dealt &);
};

// The CSV's order, the one place it is kept; the spread's columns come after these.
const CsvColumn CsvColumns[] = {
    {"p_first", false, [](const Dealt &d) { return d.pairs.pFirst; }},
    {"p_two", false, [](const Dealt &d) { return d.pairs.pTwo; }},
    {"p_first_drawn", false, [](const Dealt &d) { return d.drawn.pFirst; }},
    {"p_two_drawn", false, [](const Dealt &d) { return d.drawn.pTwo; }},
    {"p_all", true, [](const Dealt &d) { return d.ends.pAll; }},
    {"ends", true, [](const Dealt &d) { return d.ends.ends; }},
    {"p_all_drawn", true, [](const Dealt &d) { return d.drawn.pAll; }},
    {"ends_drawn", true, [](const Dealt &d) { return d.drawn.ends; }},
};

} // namespace

std::vector<std::string> DeckReport::csvColumns(Columns columns)
{
    std::vector<std::string> names;
    for (const CsvColumn &column : CsvColumns) {
        if (columns.ends || !column.ofEnds)
            names.push_back(column.name);
    }
    for (int j = 1; j <= columns.spreadStarts; ++j)
        names.push_back("spread_" + std::to_string(j));
    return names;
}

DeckReport::DeckReport(std::ostream &out, bool csv, int lastLength, Columns columns)
    : m_out(out)
    , m_csv(csv)
    , m_lengthWidth(TableText::lengthWidth(lastLength))
    , m_columns(columns)
{ }

void DeckReport::header()
{
    if (m_csv) {
        m_out << "length";
        for (const std::string &name : csvColumns(m_columns))
            m_out << ',' << name;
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
    m_out << dealt.length;
    const Dealt figures{dealt, ends, drawn};
    for (const CsvColumn &column : CsvColumns) {
        if (m_columns.ends || !column.ofEnds)
            m_out << full(column.value(figures));
    }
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

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plotdata.h"

#include <algorithm>
#include <cmath>

PlotData::PlotData(const RowRule &rule, int firstLength, int lastLength, int deckCards)
    : m_rule(rule)
    , m_deckCards(deckCards)
    , m_firstLength(firstLength)
    , m_lastLength(lastLength)
    , m_stride(std::max(1, (lastLength - firstLength + 1) / MaxPoints))
{ }

void PlotData::add(const Odds &odds)
{
    if ((odds.length - m_firstLength) % m_stride == 0 || odds.length == m_lastLength)
        m_points.push_back(odds);
}

double PlotData::xFirst() const
{
    return m_firstLength == m_lastLength ? m_firstLength - 1.0 : m_firstLength;
}

double PlotData::xLast() const
{
    return m_firstLength == m_lastLength ? m_lastLength + 1.0 : m_lastLength;
}

// The curves of a deck of one's own are the exact odds of its cards drawn with
// replacement, as the table's exact values are: the title says which deck, and so.
std::string PlotData::title() const
{
    if (m_deckCards > 0)
        return "Kruskal count with the " + std::to_string(m_deckCards) + " cards given, "
            + std::to_string(m_rule.starts())
            + " secret numbers: exact odds for cards drawn from them with replacement";
    return "Kruskal count with " + m_rule.describe() + ": exact odds that the walks meet";
}

std::string PlotData::documentTitle() const
{
    return m_rule.isDice() ? "Kruskal count with dice" : "Kruskal count";
}

std::string PlotData::lengthLabel() const
{
    return m_rule.isDice() ? "chain length L"
        : m_rule.isCards() ? "cards in the row N"
                           : "row length N";
}

std::array<PlotData::Curve, 3> PlotData::curves() const
{
    const bool dice = m_rule.isDice();
    return {Curve{&Odds::pAll, AllColour,
                  dice ? "p_all: all faces end on one die" : "p_all: all starts end in one place"},
            Curve{&Odds::pTwo, TwoColour,
                  dice ? "p_two: two random faces meet" : "p_two: two random starts meet"},
            Curve{&Odds::pFirst, FirstColour,
                  dice ? "p_first: face 1 meets a random face"
                       : "p_first: start 1 meets a random start"}};
}

double PlotData::tickStep(double span, int ticks)
{
    const double raw = span / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * magnitude)
            return m * magnitude;
    }
    return 10 * magnitude;
}

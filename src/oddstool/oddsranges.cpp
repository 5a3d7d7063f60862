// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsranges.h"

#include <algorithm>

namespace {

// Pins one chance into [0, 1], so a sum that strays a few 1e-16 past either end lands on it.
double chance(double p)
{
    return std::clamp(p, 0.0, 1.0);
}

} // namespace

namespace OddsRanges {

Odds clamped(Odds odds)
{
    odds.pTwo = chance(odds.pTwo);
    odds.pFirst = chance(odds.pFirst);
    // p_two and p_first are pinned first, so the upper bound is never below 0, as std::clamp
    // needs. For example, p_two 1.0000000000000002 and p_first 0.3 give a bound of 0.3.
    odds.pAll = std::clamp(odds.pAll, 0.0, std::min(odds.pTwo, odds.pFirst));
    // Only a lower bound is applied here: the expected count of ends has no upper bound.
    odds.ends = std::max(odds.ends, 1.0);
    for (double &p : odds.spread)
        p = chance(p);
    return odds;
}

DeckOdds::Figures clamped(DeckOdds::Figures figures)
{
    figures.pFirst = chance(figures.pFirst);
    figures.pTwo = chance(figures.pTwo);
    return figures;
}

DeckEnds::Figures clamped(DeckEnds::Figures figures)
{
    figures.pAll = chance(figures.pAll);
    figures.ends = std::max(figures.ends, 1.0);
    return figures;
}

std::vector<double> clamped(std::vector<double> spread)
{
    for (double &p : spread)
        p = chance(p);
    return spread;
}

} // namespace OddsRanges

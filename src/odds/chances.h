// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <limits>
#include <vector>

// Small sums shared by the exact odds of a row and of a dealt deck.
namespace Chances {

// Chances below a double's normal range change no figure, only slow the sums down.
inline double flushedTiny(double p)
{
    return p < std::numeric_limits<double>::min() ? 0.0 : p;
}

void flushTiny(std::vector<double> &chances);

// With S starts: start 1 meets a random start, given the expected number of other
// starts that meet it.
double pFirst(double firstPairsMet, int starts);
// Two random starts meet, given the expected number of pairs a < b that meet.
double pTwo(double pairsMet, int starts);

} // namespace Chances

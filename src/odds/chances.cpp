// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chances.h"

namespace Chances {

void flushTiny(std::vector<double> &chances)
{
    for (double &p : chances)
        p = flushedTiny(p);
}

double pFirst(double firstPairsMet, int starts)
{
    // Start 1 always meets itself, which is the 1 added to the others it meets.
    return (1 + firstPairsMet) / double(starts);
}

double pTwo(double pairsMet, int starts)
{
    const double s = starts;
    // Of the S² ordered pairs, S pair a start with itself and each meeting pair a < b counts
    // twice: S = 4 with one pair gives 6/16.
    return (s + 2 * pairsMet) / (s * s);
}

} // namespace Chances

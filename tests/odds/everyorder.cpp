// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"

#include <algorithm>
#include <set>

void countEnds(Odds &odds, const std::vector<int> &ends)
{
    // A 0 in `ends` marks a start beyond the row that never landed; it counts as one more distinct
    // end like any other, so the size lies in 1..starts and indexes `spread` in range.
    const std::set<int> distinct(ends.begin(), ends.end());
    odds.pAll += distinct.size() == 1;
    odds.ends += double(distinct.size());
    odds.spread[distinct.size() - 1] += 1;
    for (int a : ends) {
        // Both counts include `a` matched with itself, so a row of all-equal ends adds `starts`
        // here and `starts * starts` to pTwo; divideCounts divides by those same factors.
        odds.pFirst += a == ends[0];
        for (int b : ends)
            odds.pTwo += a == b;
    }
}

void divideCounts(Odds &odds, double rows, int starts)
{
    odds.pAll /= rows;
    odds.ends /= rows;
    odds.pFirst /= rows * starts;
    odds.pTwo /= rows * starts * starts;
    for (double &p : odds.spread)
        p /= rows;
}

std::vector<Odds> everyOrderCounted(std::vector<int> deck, int starts)
{
    const int n = int(deck.size());
    std::vector<Odds> odds(static_cast<std::size_t>(n));
    for (Odds &o : odds)
        o.spread.assign(std::size_t(starts), 0.0);
    // next_permutation steps in lexicographic order and stops after the last order, so starting
    // from the sorted deck visits each distinct order exactly once, repeated cards included.
    std::sort(deck.begin(), deck.end());
    double orders = 0;
    do {
        orders += 1;
        for (int length = 1; length <= n; ++length) {
            std::vector<int> end(std::size_t(starts), 0);
            for (int s = 1; s <= starts; ++s) {
                // Start s walks by the card it stands on; the last place within the first `length`
                // cards is its end. With {1, 2, 3} and length 3, start 1 goes 1, 2, 4 and ends on
                // 2.
                for (int q = s; q <= length; q += deck[std::size_t(q - 1)])
                    end[std::size_t(s - 1)] = q;
            }
            countEnds(odds[std::size_t(length - 1)], end);
        }
    } while (std::next_permutation(deck.begin(), deck.end()));
    for (int length = 1; length <= n; ++length) {
        odds[std::size_t(length - 1)].length = length;
        divideCounts(odds[std::size_t(length - 1)], orders, starts);
    }
    return odds;
}

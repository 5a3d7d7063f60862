// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"

#include <vector>

// Adds one row's ends, the place each start's walk ends on, to whole counts in `odds`:
// p_all, ends, the spread, p_first and p_two before their one division at the end.
void countEnds(Odds &odds, const std::vector<int> &ends);
// Those counts over `rows` rows, each as likely, made into the odds.
void divideCounts(Odds &odds, double rows, int starts);

// The odds of a small deck dealt without replacement, counted over every distinct order
// of it, each as likely as any other: the oracle for the exact deck and the shuffles.
// Index length - 1 holds the odds of the first `length` cards, spread included.
std::vector<Odds> everyOrderCounted(std::vector<int> deck, int starts);

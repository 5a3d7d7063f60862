// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"

#include <vector>

// The exact figures as printed: a long row's sums may stray a few 1e-16 past what
// the dice allow, so each chance is held within [0, 1], p_all at most p_two and
// p_first (all walks meeting is the rarer event), and ends at least one end.
namespace OddsRanges {

Odds clamped(Odds odds);
DeckOdds::Figures clamped(DeckOdds::Figures figures);
DeckEnds::Figures clamped(DeckEnds::Figures figures);
std::vector<double> clamped(std::vector<double> spread);

} // namespace OddsRanges

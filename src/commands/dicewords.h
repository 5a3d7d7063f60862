// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diecolour.h"

#include <string>
#include <string_view>
#include <vector>

// The board and the commands' outcomes in the window's own German words, as UTF-8, for
// screen readers on every system.
namespace DiceWords {

// "gelb" or "rot".
std::string colourName(DieColour colour);
// "Würfel 7: 3", with the face as the board writes it.
std::string dieName(int die, std::string_view face);
// The board as a whole: how many dice it shows, and the last red one (0 for none).
std::string boardSummary(int dice, int lastRed);
// The outcome of walk number `walk` from its landings: where it ended, on how many dice.
std::string walkOutcome(int walk, const std::vector<int> &landings);
// After a drop: how many dice are left.
std::string diceLeft(int count);
// After a new chain: its length and die 1's face.
std::string newChain(int count, int firstFace);
// After a face chosen for die 1.
std::string firstFace(int face);

} // namespace DiceWords

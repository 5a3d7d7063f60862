// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The pieces of the printed words: figures as percentages, the length column, memory.
namespace TableText {

// "  57.16%" with `decimals` places, right-aligned as the tables align it.
std::string percent(double p, int decimals = 2);
// Wide enough for "length" and for the longest length printed.
int lengthWidth(int lastLength);
// "3.3 GB", "560 MB", "312 kB": a unit in which the figure shows.
std::string amount(double bytes);

} // namespace TableText

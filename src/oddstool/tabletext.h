// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The pieces of the printed tables: figures as percentages, the length column.
namespace TableText {

// "  57.16%" with `decimals` places, right-aligned as the tables align it.
std::string percent(double p, int decimals = 2);
// Wide enough for "length" and for the longest length printed.
int lengthWidth(int lastLength);

} // namespace TableText

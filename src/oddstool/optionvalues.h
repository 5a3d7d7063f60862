// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OddsOptions;

// The options' values read from their text; each refusal throws OptionError in the
// option's words.
namespace OptionValues {

// "2..12".
std::string range(std::int64_t low, std::int64_t high);
// A whole number in low..high, read wide, so that a seed of -1 is told the range as a
// length of -1 is.
std::int64_t number(const std::string &text, const std::string &option, std::int64_t low,
                    std::int64_t high);
// Numbers of 0 or more whose sum a double holds, separated by commas; how many and
// whether one is above 0 are the rule's to judge.
std::vector<double> weights(const std::string &text);
// --length N or --length A..B, within 1..most, into the options' lengths.
void readLength(const std::string &value, int most, OddsOptions &o);
// A deck's cards by value, as many as a deck may hold.
std::vector<int> deckCards(const std::string &value, int court);
// A plot's file name: one ending in .png or .svg, in any case, with a name before it.
void checkPlotName(const std::string &value);

} // namespace OptionValues

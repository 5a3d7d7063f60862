// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>

struct OddsOptions;

// The rules that join several options: which go together, which exclude each other, and
// what the options given leave to their defaults. Each refusal throws OptionError.
namespace OptionRules {

// The options given, by their long names.
using Given = std::set<std::string>;

// Before any value is read: the mixes refused whatever their values, in the order checked.
void checkMix(const Given &g);
// Once the values are read: the rules on them, then the lengths and shuffles a row or a
// deck takes unless --length and --simulate say. `length`: --length's value, if given.
void settle(const Given &g, const std::string &length, OddsOptions &o);

} // namespace OptionRules

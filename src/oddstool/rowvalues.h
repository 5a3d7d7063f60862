// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/rowrule.h"

#include <string>
#include <vector>

// The values of a chain or deck as a person types them.
class RowValues
{
public:
    // Digits or comma-separated numbers; for cards A, 2..10, J, Q, K by commas or spaces.
    // Throws std::invalid_argument with a one-line message naming `option`.
    static std::vector<int> parse(const std::string &text, const RowRule &rule,
                                  const std::string &option = "--chain");
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// A command line refused, in the one line the tool says for it.
class OptionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

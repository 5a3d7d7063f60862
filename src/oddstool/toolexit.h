// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How tolvane-odds ends: 0, 1 when its output cannot be written, 2 on bad input;
// each failure says so in one line on stderr.
namespace ToolExit {

constexpr int Success = 0;
constexpr int OutputFailed = 1;
constexpr int BadInput = 2;

// One line on stderr; returns BadInput.
int fail(const std::string &message);
// One line on stderr; returns OutputFailed.
int failOutput(const std::string &message);
// Remembers why standard output first failed, if it has.
void noteOutputError();
bool outputFailed();
// Flushes standard output: Success, or OutputFailed with its line said.
int finishOutput();

} // namespace ToolExit

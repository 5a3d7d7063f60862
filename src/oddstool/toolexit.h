// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How tolvane-odds ends: 0, 1 when its output cannot be written, 2 on bad input, 3 when
// the memory runs out; each failure says so in one line on stderr.
namespace ToolExit {

constexpr int Success = 0;
constexpr int OutputFailed = 1;
constexpr int BadInput = 2;
constexpr int OutOfMemory = 3;
// The most of a value a refusal echoes.
constexpr std::size_t EchoLimit = 40;

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, before any file is
// opened: a plot's file must never become standard output. A closed standard output
// gets it read-only, so that the table written there still fails.
void openStandardStreams();
// A value as a refusal shows it: control characters escaped, at most EchoLimit
// characters and an ellipsis past them.
std::string echoed(const std::string &value);
// One line on stderr, control characters escaped; returns BadInput.
int fail(const std::string &message);
// One line on stderr; returns OutputFailed.
int failOutput(const std::string &message);
// One line on stderr; returns OutOfMemory.
int failMemory(const std::string &message);
// Remembers why standard output first failed, if it has.
void noteOutputError();
bool outputFailed();
// Flushes standard output: Success, or OutputFailed with its line said.
int finishOutput();

} // namespace ToolExit

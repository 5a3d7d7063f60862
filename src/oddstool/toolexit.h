// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

// How tolvane-odds ends: 0, 1 when its output cannot be written, 2 on bad input, 3 when
// the memory runs out; each failure says so in one line on its error stream.
namespace ToolExit {

constexpr int Success = 0;
constexpr int OutputFailed = 1;
constexpr int BadInput = 2;
constexpr int OutOfMemory = 3;
// The most of a value a refusal echoes.
constexpr std::size_t EchoLimit = 40;

// Readies the standard streams before any file is opened. On POSIX, opens /dev/null on
// any of descriptors 0, 1 and 2 that is closed: a plot's file must never become standard
// output. A closed standard output gets it read-only, so that the table written there
// still fails. On Windows, the console takes the UTF-8 written.
void openStandardStreams();
// errno just after a write failed, as the POSIX build names it: on Windows the C runtime
// tells a closed pipe as EINVAL, where the system's own error says it was the pipe.
int writeError();
// A value as a refusal shows it: control characters escaped, at most EchoLimit
// characters and an ellipsis past them.
std::string echoed(const std::string &value);
// One line on `err`, control characters escaped; returns BadInput.
int fail(std::ostream &err, const std::string &message);
// One line on `err`; returns OutputFailed.
int failOutput(std::ostream &err, const std::string &message);
// One line on `err`; returns OutOfMemory.
int failMemory(std::ostream &err, const std::string &message);

} // namespace ToolExit

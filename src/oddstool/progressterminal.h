// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// The terminal a progress line stands on: whether stderr is one that takes the line's
// escape sequence, and the line wiped when the user interrupts the program or it is told
// to end, before it ends of that.
class ProgressTerminal
{
public:
    // The sequence that takes the cursor back and wipes the line.
    static constexpr char Wipe[] = "\r\033[K";

    static bool isTerminal();
    // Whether a line stands now: the interruption wipes it only then.
    static void setLineShown(bool shown);

    // While one lives, an interruption wipes a line shown first.
    ProgressTerminal();
    ~ProgressTerminal();
    ProgressTerminal(const ProgressTerminal &) = delete;
    ProgressTerminal &operator=(const ProgressTerminal &) = delete;

private:
    struct Saved; // the handlers there were before
    std::unique_ptr<Saved> m_saved;
};

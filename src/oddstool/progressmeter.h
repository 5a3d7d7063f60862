// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progressterminal.h"

#include <chrono>
#include <optional>
#include <string>

// A percentage and the time left on stderr for long runs, shown only when stderr is a
// terminal and the run has taken longer than a moment; finish() wipes it, and so does a
// Ctrl-C or a SIGTERM before the program dies of it.
class ProgressMeter
{
public:
    explicit ProgressMeter(std::string label);
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter &) = delete;
    ProgressMeter &operator=(const ProgressMeter &) = delete;

    // A first step that calls no update() until it is done, shown at once:
    // "dealing setting up 2.7 GB".
    void begin(const std::string &detail);
    // The percentage done, and once it can tell, about how long the rest will take.
    void update(double fraction);
    // The label and a word of its own instead of a percentage: "dealing card 27 of 52".
    void update(const std::string &detail);
    void finish();
    // Whether the line stands on the terminal now.
    bool shown() const { return m_shown; }

private:
    bool due() const;
    std::string timeLeft(double fraction) const;
    void show(const std::string &detail);

    std::string m_label;
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
    std::optional<ProgressTerminal> m_interrupts; // on a terminal only
};

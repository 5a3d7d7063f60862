// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// A percentage on stderr for long runs, shown only when stderr is a terminal and the
// run has taken longer than a moment; finish() wipes it.
class ProgressMeter
{
public:
    explicit ProgressMeter(std::string label);
    ~ProgressMeter();

    void update(double fraction);
    // The label and a word of its own instead of a percentage: "dealing card 27 of 52".
    void update(const std::string &detail);
    void finish();

private:
    std::string m_label;
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
};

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
    void finish();

private:
    std::string m_label;
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
};

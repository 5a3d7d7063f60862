// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oddsform.h"

#include <functional>
#include <string>

// What the odds page asked for, worked out by the engine and written by the tool's own
// reports: "table" and the CSV as tolvane-odds --csv prints it, or "chain" and the chain's
// lines, or "refused" and one line. The second line is a note under the table, the seed
// of a run that shuffled; the third the title of the chart of a table of exact odds.
class OddsAnswer
{
public:
    using Progress = std::function<void(double done)>;

    // `memoryBytes`: what a deal dealt exactly may still take. The work runs on one thread.
    OddsAnswer(double memoryBytes, Progress progress);

    std::string answer(const std::string &fields) const;

private:
    std::string table(const OddsOptions &o) const;
    std::string chain(const OddsOptions &o) const;
    std::string dealExactly(const OddsOptions &o, int shares) const;

    double m_memoryBytes;
    Progress m_progress;
};

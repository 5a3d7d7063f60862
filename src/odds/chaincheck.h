// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rowrule.h"

#include <vector>

// One chain or deck laid out by hand: every start's walk over it, and where they end.
// For dice the first value is die 1's own face and the walks are one per face of it;
// for a row the values are positions 1..N and the walks one per start.
class ChainCheck
{
public:
    struct Walk
    {
        int start = 0;
        std::vector<int> landings; // dice or positions, in the user's numbering
        int end = 0;               // 0: never landed, off the row
    };

    ChainCheck(const RowRule &rule, std::vector<int> values);

    const RowRule &rule() const { return m_rule; }
    const std::vector<int> &values() const { return m_values; }
    const std::vector<Walk> &walks() const { return m_walks; }
    bool allMeet() const;

private:
    RowRule m_rule;
    std::vector<int> m_values;
    std::vector<Walk> m_walks;
};

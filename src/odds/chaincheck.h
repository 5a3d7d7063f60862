// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rowrule.h"

#include <iosfwd>
#include <string>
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
        int end = 0; // 0: never landed, off the row
    };

    // Digits or comma-separated numbers; for cards A, 2..10, J, Q, K by commas or spaces.
    // Throws std::invalid_argument with a one-line message.
    static std::vector<int> parseValues(const std::string &text, const RowRule &rule,
                                        const std::string &option = "--chain");

    ChainCheck(const RowRule &rule, std::vector<int> values);

    const std::vector<Walk> &walks() const { return m_walks; }
    bool allMeet() const;
    void print(std::ostream &out) const;

private:
    std::string place(int at) const;

    RowRule m_rule;
    std::vector<int> m_values;
    std::vector<Walk> m_walks;
};

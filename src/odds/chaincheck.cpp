// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaincheck.h"

#include <algorithm>

ChainCheck::ChainCheck(const RowRule &rule, std::vector<int> values)
    : m_rule(rule)
    , m_values(std::move(values))
{
    // Position q of the row is value index q - 1 + offset: dice start behind die 1.
    const int offset = rule.lengthOffset();
    const int positions = int(m_values.size()) - offset;
    for (int s = 1; s <= rule.starts(); ++s) {
        Walk walk;
        walk.start = s;
        for (int q = s; q <= positions; q += m_values[std::size_t(q - 1 + offset)])
            walk.landings.push_back(q + offset);
        walk.end = walk.landings.empty() ? 0 : walk.landings.back();
        m_walks.push_back(walk);
    }
}

bool ChainCheck::allMeet() const
{
    return std::all_of(m_walks.begin(), m_walks.end(),
                       [this](const Walk &w) { return w.end == m_walks.front().end; });
}

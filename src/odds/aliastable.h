// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Values 1..M drawn with given weights in constant time, Walker's alias method as Vose
// builds it: a fair pick of one of M columns, then a toss between the column's own value
// and its alias, so a deck's ten ranks cost no more than a die's faces.
class AliasTable
{
public:
    explicit AliasTable(const std::vector<double> &weights);

    // The value for a uniform `u` in [0, 1).
    int draw(double u) const
    {
        const double scaled = u * double(m_keep.size());
        const std::size_t column = std::min(std::size_t(scaled), m_keep.size() - 1);
        // A sum, not a branch: which way the toss falls is as unforeseeable as the dice.
        const int alias = m_alias[column];
        const int own = int(column);
        const int away = scaled - double(column) >= m_keep[column];
        return own + away * (alias - own) + 1;
    }

private:
    std::vector<double> m_keep; // the share of each column its own value keeps
    std::vector<int> m_alias;   // the value, less 1, that fills the rest of the column
};

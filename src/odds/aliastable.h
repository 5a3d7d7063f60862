// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Values 1..M drawn with given weights in constant time, Walker's alias method as Vose
// builds it: a fair pick of one of M columns, then a toss between the column's own value
// and its alias, so a deck's ten ranks cost no more than a die's faces.
class AliasTable
{
public:
    explicit AliasTable(const std::vector<double> &weights);

    // The value for 64 uniform random bits, read as a fraction of [0, 1) in fixed point:
    // M times it, its whole part picks the column and what is left over tosses.
    int draw(std::uint64_t bits) const
    {
        const auto [column, left] = timesColumns(bits);
        // A sum, not a branch: which way the toss falls is as unforeseeable as the dice.
        const int alias = m_alias[column];
        const int own = int(column);
        const int away = left >= m_keep[column];
        return own + away * (alias - own) + 1;
    }

private:
    // bits * M as a whole part below M and 64 bits of fraction.
    std::pair<std::size_t, std::uint64_t> timesColumns(std::uint64_t bits) const
    {
#if defined(__SIZEOF_INT128__)
        __extension__ using Wide = unsigned __int128;
        const Wide product = Wide(bits) * m_columns;
        return {std::size_t(product >> 64), std::uint64_t(product)};
#else
        const std::uint64_t low = (bits & 0xffffffffu) * m_columns;
        const std::uint64_t high = (bits >> 32) * m_columns + (low >> 32);
        return {std::size_t(high >> 32), high << 32 | (low & 0xffffffffu)};
#endif
    }

    std::uint64_t m_columns;
    std::vector<std::uint64_t> m_keep; // the share of each column its own value keeps, of 2^64
    std::vector<int> m_alias;          // the value, less 1, that fills the rest of the column
};

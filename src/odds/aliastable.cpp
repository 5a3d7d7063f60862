// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aliastable.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

AliasTable::AliasTable(const std::vector<double> &weights)
    : m_columns(weights.size())
    , m_alias(weights.size(), 0)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (weights.empty() || !(total > 0))
        throw std::invalid_argument("no value has any weight");
    const double m = double(weights.size());
    std::vector<double> scaled, keep(weights.size(), 1.0);
    std::vector<int> small, large;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        scaled.push_back(weights[i] * m / total);
        (scaled.back() < 1 ? small : large).push_back(int(i));
    }
    // Each short column is topped up from a tall one, which may then fall short itself.
    while (!small.empty() && !large.empty()) {
        const int s = small.back(), l = large.back();
        small.pop_back();
        keep[std::size_t(s)] = scaled[std::size_t(s)];
        m_alias[std::size_t(s)] = l;
        scaled[std::size_t(l)] -= 1 - scaled[std::size_t(s)];
        if (scaled[std::size_t(l)] < 1) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What rounding leaves over keeps its own value whole: its alias is itself.
    for (const std::vector<int> *whole : {&small, &large}) {
        for (int i : *whole) {
            keep[std::size_t(i)] = 1.0;
            m_alias[std::size_t(i)] = i;
        }
    }
    for (double share : keep) {
        m_keep.push_back(share >= 1 ? std::numeric_limits<std::uint64_t>::max()
                                    : std::uint64_t(std::ldexp(share, 64)));
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kruskalodds.h"

#include <bit>
#include <numeric>
#include <stdexcept>

KruskalOdds::KruskalOdds(int sides)
    : m_sides(sides)
{
    if (sides < MinSides || sides > MaxSides)
        throw std::invalid_argument("sides out of range");
    // Before die 2: walk f heads for die 1 + f, at offset f - 1. All K offsets taken.
    m_masks.assign(std::size_t(1) << sides, 0.0);
    m_masks.back() = 1.0;
    m_pairs.assign(std::size_t(sides * sides), 0.0);
    for (int a = 0; a < sides; ++a) {
        for (int b = a + 1; b < sides; ++b)
            m_pairs[a * sides + b] = 1.0;
    }
    m_allMeet.assign(sides + 1, 0.0);
    m_pairsMeet.assign(sides + 1, 0.0);
    m_extraWalks.assign(sides + 1, 0.0);
}

Odds KruskalOdds::current() const
{
    const int k = m_sides;
    const double K = k;
    // Walks that never landed all end on die 1 together.
    const int unlanded = m_length - 1 < k ? k - (m_length - 1) : 0;

    double ends = 0;
    for (std::size_t mask = 0; mask < m_masks.size(); ++mask)
        ends += m_masks[mask] * std::popcount(mask);
    // Walks that share a next landing beyond the end did not meet.
    ends += std::accumulate(m_extraWalks.begin(), m_extraWalks.end(), 0.0);
    if (unlanded > 0)
        ends += 1 - unlanded;

    const double pairsSame = m_pairsMet + unlanded * (unlanded - 1) / 2.0;
    Odds odds;
    odds.length = m_length;
    odds.pAll = unlanded == k ? 1.0 : m_allMet;
    odds.pTwo = (K + 2 * pairsSame) / (K * K);
    odds.ends = ends;
    return odds;
}

void KruskalOdds::grow()
{
    const int k = m_sides;
    const double share = 1.0 / k;
    const int die = m_length + 1; // the die revealed now
    // Ring slots: die q lives at q mod (k + 1); the slot of `die` is read and cleared first.
    const auto slot = [k](int q) { return std::size_t(q % (k + 1)); };

    // Walks landing on this die now meet for good.
    m_allMet += m_allMeet[slot(die)];
    m_pairsMet += m_pairsMeet[slot(die)];
    m_allMeet[slot(die)] = 0;
    m_pairsMeet[slot(die)] = 0;
    m_extraWalks[slot(die)] = 0;

    std::vector<double> masks(m_masks.size(), 0.0);
    for (std::size_t mask = 0; mask < m_masks.size(); ++mask) {
        const double p = m_masks[mask];
        if (p == 0)
            continue;
        const std::size_t rest = mask >> 1;
        if (!(mask & 1)) {
            masks[rest] += p;
            continue;
        }
        // The walks on this die jump on together by its face.
        for (int j = 0; j < k; ++j) {
            const std::size_t target = rest | (std::size_t(1) << j);
            masks[target] += p * share;
            if (rest & (std::size_t(1) << j)) {
                const int landing = die + 1 + j;
                m_extraWalks[slot(landing)] += p * share;
                if (std::popcount(target) == 1)
                    m_allMeet[slot(landing)] += p * share;
            }
        }
    }
    m_masks.swap(masks);

    std::vector<double> pairs(m_pairs.size(), 0.0);
    for (int a = 0; a < k; ++a) {
        for (int b = a + 1; b < k; ++b) {
            const double p = m_pairs[a * k + b];
            if (p == 0)
                continue;
            if (a > 0) {
                pairs[(a - 1) * k + (b - 1)] += p;
                continue;
            }
            for (int j = 0; j < k; ++j) {
                const int other = b - 1;
                if (j == other)
                    m_pairsMeet[slot(die + 1 + j)] += p * share;
                else if (j < other)
                    pairs[j * k + other] += p * share;
                else
                    pairs[other * k + j] += p * share;
            }
        }
    }
    m_pairs.swap(pairs);
    ++m_length;
}

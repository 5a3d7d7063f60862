// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compositionranks.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>

CompositionRanks::CompositionRanks(std::vector<int> counts)
    : m_counts(std::move(counts))
{
    if (m_counts.empty() || m_counts.size() > MaxValues)
        throw std::invalid_argument("a deck holds 1 to " + std::to_string(MaxValues) + " values");
    m_cards = std::accumulate(m_counts.begin(), m_counts.end(), 0);
    // Digit v runs from 0 to its count, so m_below's innermost index needs the largest count plus
    // one places.
    m_widest = *std::max_element(m_counts.begin(), m_counts.end()) + 1;
    const int values = int(m_counts.size());

    // ways[v][s]: the ways values below v can hold s cards.
    std::vector<std::vector<double>> ways(std::size_t(values) + 1,
                                          std::vector<double>(std::size_t(m_cards) + 1, 0.0));
    ways[0][0] = 1;
    // Each value adds 0 to its count of cards to every sum. For counts {2, 1} and 3 cards, ways[1]
    // is 1, 1, 1, 0 and ways[2] is 1, 2, 2, 1, which totals the 3 × 2 compositions.
    for (int v = 0; v < values; ++v) {
        for (int sum = 0; sum <= m_cards; ++sum) {
            for (int k = 0; k <= m_counts[std::size_t(v)] && k <= sum; ++k)
                ways[std::size_t(v) + 1][std::size_t(sum)]
                    += ways[std::size_t(v)][std::size_t(sum - k)];
        }
    }
    m_levelSizes = ways.back();
    m_total = std::accumulate(m_levelSizes.begin(), m_levelSizes.end(), 0.0);
    // Past this point m_below stays empty, so at, ranksOneShort and advance are only for a ranked
    // deck.
    if (!ranked())
        return; // nobody will deal it
    m_below.assign(std::size_t(values) * std::size_t(m_cards + 1) * std::size_t(m_widest), 0);
    for (int v = 0; v < values; ++v) {
        for (int sum = 0; sum <= m_cards; ++sum) {
            double under = 0;
            for (int k = 0; k <= m_counts[std::size_t(v)]; ++k) {
                // The running sum is stored before digit k's own term is added. Entry k therefore
                // counts only smaller digits: for {2, 1}, v = 1 and sum = 2 it holds 0, then 1.
                m_below[(std::size_t(v) * std::size_t(m_cards + 1) + std::size_t(sum))
                            * std::size_t(m_widest)
                        + std::size_t(k)]
                    = std::uint32_t(under);
                if (k <= sum)
                    under += ways[std::size_t(v)][std::size_t(sum - k)];
            }
        }
    }
}

double CompositionRanks::largestLevel() const
{
    return *std::max_element(m_levelSizes.begin(), m_levelSizes.end());
}

std::vector<CompositionRanks::Digits> CompositionRanks::level(int n) const
{
    const int values = int(m_counts.size());
    std::vector<Digits> list;
    list.reserve(std::size_t(levelSize(n)));
    std::vector<int> room(std::size_t(values) + 1, 0); // cards the values below v can take
    for (int v = 0; v < values; ++v)
        room[std::size_t(v) + 1] = room[std::size_t(v)] + m_counts[std::size_t(v)];
    Digits digits{};
    const std::function<void(int, int)> fill = [&](int v, int left) {
        if (v < 0) {
            list.push_back(digits);
            return;
        }
        // Digit v may not leave more cards than the digits below it can hold.
        const int low = std::max(0, left - room[std::size_t(v)]);
        const int high = std::min(left, m_counts[std::size_t(v)]);
        for (int k = low; k <= high; ++k) {
            digits[std::size_t(v)] = std::uint16_t(k);
            fill(v - 1, left - k);
        }
    };
    // The highest digit is outermost and each digit counts upward, so the list comes out in rank
    // order. For {2, 1} and n = 2 that order is (2, 0), then (1, 1).
    fill(values - 1, n);
    return list;
}

void CompositionRanks::ranksOneShort(const Digits &k, int n, Ranks &ranks) const
{
    const int values = int(m_counts.size());
    // The cards held by digit v and those below it.
    std::array<int, MaxValues> held{};
    int left = n;
    // Digits are walked from the top down, so each digit sees the cards still left for it and
    // those below.
    for (int v = values - 1; v >= 0; --v) {
        held[std::size_t(v)] = left;
        left -= k[std::size_t(v)];
    }
    // One card fewer of value v changes digit v; the digits below keep their terms, and
    // every digit above sees one card fewer held from it down.
    std::array<std::uint32_t, MaxValues + 1> lower{}, higher{};
    for (int v = 0; v < values; ++v)
        lower[std::size_t(v) + 1]
            = lower[std::size_t(v)] + below(v, held[std::size_t(v)], k[std::size_t(v)]);
    for (int v = values - 1; v >= 0; --v) {
        // If digit v holds no cards from itself down, the smaller composition has nothing there,
        // and the term is 0.
        const int fewer = held[std::size_t(v)] - 1;
        higher[std::size_t(v)]
            = higher[std::size_t(v) + 1] + (fewer >= 0 ? below(v, fewer, k[std::size_t(v)]) : 0);
    }
    for (int v = 0; v < values; ++v) {
        if (k[std::size_t(v)] > 0)
            ranks[std::size_t(v)] = lower[std::size_t(v)]
                + below(v, held[std::size_t(v)] - 1, k[std::size_t(v)] - 1)
                + higher[std::size_t(v) + 1];
    }
}

CompositionRanks::Digits CompositionRanks::at(int n, double rank) const
{
    Digits digits{};
    int left = n;
    for (int v = int(m_counts.size()) - 1; v >= 0; --v) {
        // Each digit takes the largest k whose count of smaller compositions still fits in the
        // rank that is left. Rank must be below levelSize(n).
        int k = std::min(left, m_counts[std::size_t(v)]);
        while (k > 0 && below(v, left, k) > rank)
            --k;
        rank -= below(v, left, k);
        digits[std::size_t(v)] = std::uint16_t(k);
        left -= k;
    }
    return digits;
}

// The lowest digit that can take one more card from the digits below it takes it, and
// those below start again from their first: as many cards as they hold, lowest first.
bool CompositionRanks::advance(Digits &k) const
{
    const int values = int(m_counts.size());
    // lower counts the cards of the digits below v, which are the ones that can be moved up.
    int lower = k[0];
    for (int v = 1; v < values; ++v) {
        if (lower > 0 && k[std::size_t(v)] < m_counts[std::size_t(v)]) {
            ++k[std::size_t(v)];
            // The card moved up comes out of the lower digits, and the rest are packed lowest
            // digit first, which is the smallest rank they can take.
            int left = lower - 1;
            for (int u = 0; u < v; ++u) {
                const int take = std::min(left, m_counts[std::size_t(u)]);
                k[std::size_t(u)] = std::uint16_t(take);
                left -= take;
            }
            return true;
        }
        lower += k[std::size_t(v)];
    }
    // Nothing can move up, so k was the level's last composition.
    return false;
}

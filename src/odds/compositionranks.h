// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rowrule.h"

#include <array>
#include <cstdint>
#include <vector>

// The ways to have dealt n cards from a deck (how many of each value: a composition of
// n), each ranked within its n by a combinatorial number system over the counts, in the
// order of its digits with the highest value first. No table of the whole space is kept.
class CompositionRanks
{
public:
    static constexpr std::size_t MaxValues = RowRule::MaxValue;
    using Digits = std::array<std::uint16_t, MaxValues>; // cards dealt of value v at index v - 1
    using Ranks = std::array<std::uint32_t, MaxValues>;
    // Ranks are 32-bit: a deck with a level this large is not ranked.
    static constexpr double MaxLevel = 4e9;

    // `counts[v - 1]`: the cards of value v in the deck, at most MaxValues values.
    explicit CompositionRanks(std::vector<int> counts);

    const std::vector<int> &counts() const { return m_counts; }
    int cards() const { return m_cards; }
    // Compositions of n, and of every n together.
    double levelSize(int n) const { return m_levelSizes[std::size_t(n)]; }
    double total() const { return m_total; }
    double largestLevel() const;
    bool ranked() const { return largestLevel() < MaxLevel; }

    // The compositions of n in rank order.
    std::vector<Digits> level(int n) const;
    // The composition of n at `rank`, and the one after k in rank order (false past the last).
    Digits at(int n, double rank) const;
    bool advance(Digits &k) const;
    // For a composition k of n: at index v, the rank within n - 1 of k less one card of
    // value v + 1, wherever k holds one.
    void ranksOneShort(const Digits &k, int n, Ranks &ranks) const;

private:
    // Compositions with the same digits above v whose digit v is under k, where the
    // digits from v down hold `sum` cards.
    std::uint32_t below(int v, int sum, int k) const
    {
        return m_below[(std::size_t(v) * std::size_t(m_cards + 1) + std::size_t(sum))
                           * std::size_t(m_widest)
                       + std::size_t(k)];
    }

    std::vector<int> m_counts;
    int m_cards = 0;
    int m_widest = 0;
    double m_total = 0;
    std::vector<double> m_levelSizes;
    std::vector<std::uint32_t> m_below;
};

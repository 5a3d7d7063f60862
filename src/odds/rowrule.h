// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What the walks run over: a row of positions 1..N whose values are drawn independently
// from 1..M, and S starts, walk s first standing on position s.
// A chain of dice is such a row: dice 2..L are positions 1..L-1, and die 1's face picks
// the start, so a chain's length counts one more than its row.
class RowRule
{
public:
    static constexpr int MaxValue = 16;
    static constexpr int MaxStarts = 16;
    static constexpr int Ranks = 13;
    static constexpr int SecretNumbers = 10;

    // K-sided dice, each face 1/K.
    static RowRule dice(int sides);
    // A deck's thirteen ranks, each 1/13: A = 1, 2..10, J, Q, K worth `court` each.
    static RowRule cards(int court);
    // Cards drawn one by one from a deck of these counts (`counts[v - 1]` of value v),
    // with `starts` secret numbers: the deck's own odds with replacement.
    static RowRule deckCards(const std::vector<int> &counts, int court, int starts);
    // Values 1..M with these relative weights. Throws std::invalid_argument.
    static RowRule weighted(const std::vector<double> &weights, int starts);

    // The chance of value v at index v - 1.
    const std::vector<double> &probabilities() const { return m_probabilities; }
    int values() const { return int(m_probabilities.size()); }
    int starts() const { return m_starts; }
    // Added to the row's length to give the length the user counts.
    int lengthOffset() const { return m_lengthOffset; }
    bool isDice() const { return m_sides > 0; }
    int sides() const { return m_sides; }
    bool isCards() const { return m_court > 0; }
    int court() const { return m_court; }
    // "6-sided dice", "cards, court cards 5", "weights 1,2,1".
    std::string describe() const;

private:
    RowRule() = default;

    std::vector<double> m_probabilities;
    int m_starts = 0;
    int m_lengthOffset = 0;
    int m_sides = 0;
    int m_court = 0;
    std::string m_weightsText;
};

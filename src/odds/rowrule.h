// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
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
    static constexpr int MinSides = 2;
    static constexpr int MaxSides = 12;
    static constexpr int Ranks = 13;
    static constexpr int Suits = 4;
    static constexpr int CardsPerDeck = Ranks * Suits;
    static constexpr int CardValues = 10; // A = 1, 2..10; the court cards take one of them
    static constexpr int SecretNumbers = 10;

    // What is wrong with a rule asked for; what() says it in the rule's own terms.
    class Error : public std::invalid_argument
    {
    public:
        enum class Problem { Sides, Court, WeightCount, NegativeWeight, NoWeight, Starts };

        // `value`: the number out of range (sides, court, values or starts), else 0.
        Error(Problem problem, const std::string &what, int value = 0);
        Problem problem() const { return m_problem; }
        int value() const { return m_value; }

    private:
        Problem m_problem;
        int m_value;
    };

    // K-sided dice, each face 1/K, K in MinSides..MaxSides. Throws Error.
    static RowRule dice(int sides);
    // A deck's thirteen ranks, each 1/13: A = 1, 2..10, J, Q, K worth `court` each.
    static RowRule cards(int court);
    // The cards of `decks` standard decks by value, rank by rank (A, 2..10, J, Q, K),
    // each rank's suits together, the court cards worth `court`.
    static std::vector<int> standardDeckCards(int court, int decks = 1);
    // The same decks as counts by value (index v - 1).
    static std::vector<int> standardDeck(int court, int decks = 1);
    // Cards drawn one by one from a deck of these counts (`counts[v - 1]` of value v),
    // with `starts` secret numbers: the deck's own odds with replacement.
    static RowRule deckCards(const std::vector<int> &counts, int court, int starts);
    // Values 1..M with these relative weights, M up to MaxValue. Throws Error.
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

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/rowrule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

// A standard deck: four suits of A, 2..10, J, Q, K, the court cards at the court value.
TEST(RowRule, StandardDecksHoldFourOfEachRank)
{
    for (int court : {1, 5, 10}) {
        for (int decks : {1, 2, 8}) {
            SCOPED_TRACE("court " + std::to_string(court) + ", " + std::to_string(decks)
                         + " decks");
            const std::vector<int> cards = RowRule::standardDeckCards(court, decks);
            ASSERT_EQ(int(cards.size()), RowRule::CardsPerDeck * decks);
            const std::vector<int> counts = RowRule::standardDeck(court, decks);
            ASSERT_EQ(counts.size(), 10u);
            for (int v = 1; v <= 10; ++v) {
                EXPECT_EQ(counts[std::size_t(v - 1)], (v == court ? 16 : 4) * decks)
                    << "value " << v;
                EXPECT_EQ(std::count(cards.begin(), cards.end(), v), counts[std::size_t(v - 1)]);
            }
            // Rank by rank, as a new deck lies: the court cards last.
            EXPECT_EQ(std::vector<int>(cards.begin(), cards.begin() + 4), std::vector<int>(4, 1));
            EXPECT_EQ(cards[RowRule::CardsPerDeck - 1], court);
            // Drawn one by one, each card its count's share of the deck.
            const RowRule rule = RowRule::cards(court);
            for (int v = 1; v <= 10; ++v)
                EXPECT_DOUBLE_EQ(rule.probabilities()[std::size_t(v - 1)],
                                 double(counts[std::size_t(v - 1)]) / double(cards.size()));
        }
    }
}

// Each refusal names its problem and the number at fault, for the tool to word.
TEST(RowRule, RefusesWhatItCannotWalk)
{
    using Problem = RowRule::Error::Problem;
    struct Case
    {
        std::function<RowRule()> make;
        Problem problem;
        int value;
    };
    const Case cases[] = {
        {[] { return RowRule::dice(1); }, Problem::Sides, 1},
        {[] { return RowRule::dice(13); }, Problem::Sides, 13},
        {[] { return RowRule::cards(0); }, Problem::Court, 0},
        {[] { return RowRule::cards(11); }, Problem::Court, 11},
        {[] { return RowRule::weighted({}, 2); }, Problem::WeightCount, 0},
        {[] { return RowRule::weighted(std::vector<double>(17, 1.0), 2); }, Problem::WeightCount,
         17},
        {[] { return RowRule::weighted({1, -1}, 2); }, Problem::NegativeWeight, 0},
        {[] { return RowRule::weighted({0, 0}, 2); }, Problem::NoWeight, 0},
        {[] { return RowRule::weighted({1e308, 1e308}, 2); }, Problem::NoWeight, 0},
        {[] { return RowRule::weighted({1, 1}, 1); }, Problem::Starts, 1},
        {[] { return RowRule::weighted({1, 1}, 17); }, Problem::Starts, 17},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        try {
            cases[i].make();
            ADD_FAILURE() << "accepted";
        } catch (const RowRule::Error &e) {
            EXPECT_EQ(e.problem(), cases[i].problem);
            EXPECT_EQ(e.value(), cases[i].value);
            // The engine's own words: no option of the tool.
            EXPECT_EQ(std::string(e.what()).find("--"), std::string::npos) << e.what();
        }
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"
#include "odds/deckends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<int> countsOf(const std::vector<int> &deck)
{
    std::vector<int> counts(std::size_t(*std::max_element(deck.begin(), deck.end())), 0);
    for (int v : deck)
        ++counts[std::size_t(v - 1)];
    return counts;
}

struct Case
{
    std::vector<int> deck;
    int starts;
};

// Rows shorter than the starts, walks running off the end, a value missing between the
// others, a most frequent value that is not the highest, and ten starts over ten values.
const Case Cases[] = {
    {{1, 1, 2, 2, 3, 3, 4, 5}, 3},       {{1, 1, 1, 2, 2, 5, 5, 5, 10}, 4},
    {{2, 2, 2, 3, 3, 4, 4, 6, 6, 1}, 4}, {{1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, 3},
    {{4, 4, 1, 7, 7, 2, 2, 2}, 4},       {{1, 1, 1, 2, 2, 3, 3, 4, 5, 6}, 10},
    {{3, 3, 3, 3, 1, 9, 2, 5, 10}, 6},   {{1, 2, 3, 5, 7, 8, 9, 10}, 2},
};

std::string named(const Case &c, int length)
{
    return std::to_string(c.deck.size()) + " cards, " + std::to_string(c.starts)
        + " starts, length " + std::to_string(length);
}

} // namespace

// One run for the whole deck gives p_all and ends of every shorter row too; the spread is
// each row's own, from a run whose walks run off at that row's end.
TEST(DeckEnds, AgreesWithEveryOrderCountedOut)
{
    for (const Case &c : Cases) {
        DeckEnds whole(countsOf(c.deck), c.starts, int(c.deck.size()));
        whole.run({}, 2);
        for (const Odds &counted : everyOrderCounted(c.deck, c.starts)) {
            SCOPED_TRACE(named(c, counted.length));
            EXPECT_NEAR(whole.at(counted.length).pAll, counted.pAll, 1e-12);
            EXPECT_NEAR(whole.at(counted.length).ends, counted.ends, 1e-12);
            DeckEnds row(countsOf(c.deck), c.starts, counted.length);
            row.run({}, 2);
            const std::vector<double> spread = row.spread();
            ASSERT_EQ(spread.size(), counted.spread.size());
            for (std::size_t j = 0; j < spread.size(); ++j)
                EXPECT_NEAR(spread[j], counted.spread[j], 1e-12) << j + 1 << " ends";
            EXPECT_NEAR(row.at(counted.length).pAll, counted.pAll, 1e-12);
            EXPECT_NEAR(row.at(counted.length).ends, counted.ends, 1e-12);
        }
    }
}

// One thread or many, the same figures to the last bit: each stretch of a level is summed
// on its own and the stretches in rank order. Rows of the whole deck and shorter ones.
TEST(DeckEnds, SameFiguresOnAnyNumberOfThreads)
{
    struct Case
    {
        std::vector<int> counts;
        int starts, length;
    };
    const Case cases[] = {
        {{3, 3, 2, 2, 6, 2, 1, 1, 1, 1}, 10, 22},
        {{1, 1, 1, 1, 4, 1, 1, 1, 1, 1}, 10, 13}, // a suit, court 5
        {{2, 1, 2, 1, 2, 0, 0, 0, 0, 1}, 4, 9},   // A A 2 3 3 5 K 10 4
        {{2, 2, 2, 2, 8, 2, 2, 2, 2, 2}, 10, 12}, // half a deck, its first 12 cards
        {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, 4, 14},
    };
    for (const Case &c : cases) {
        DeckEnds one(c.counts, c.starts, c.length);
        one.run({}, 1);
        EXPECT_GT(one.peakBytes(), 0);
        EXPECT_LE(one.peakBytes(), one.estimatedBytes());
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(one.cards()) + " cards, " + std::to_string(c.starts)
                         + " starts, " + std::to_string(threads) + " threads");
            DeckEnds many(c.counts, c.starts, c.length);
            many.run({}, threads);
            for (int length = 1; length <= c.length; ++length) {
                EXPECT_EQ(many.at(length).pAll, one.at(length).pAll) << "length " << length;
                EXPECT_EQ(many.at(length).ends, one.at(length).ends) << "length " << length;
            }
            EXPECT_EQ(many.spread(), one.spread());
        }
    }
}

TEST(DeckEnds, RefusesWhatItCannotDeal)
{
    EXPECT_THROW(DeckEnds({2}, 3, 2), std::invalid_argument);    // fewer cards than starts
    EXPECT_THROW(DeckEnds({3, 3}, 2, 7), std::invalid_argument); // a row past the deck
    EXPECT_THROW(DeckEnds({3, 3}, 2, 0), std::invalid_argument);
}

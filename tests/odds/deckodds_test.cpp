// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"
#include "odds/deckodds.h"
#include "odds/oddssimulation.h"
#include "odds/rowrule.h"
#include "odds/workerthreads.h"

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

} // namespace

TEST(DeckOdds, AgreesWithEveryOrderCountedOut)
{
    struct Case
    {
        std::vector<int> deck;
        int starts;
    };
    const Case cases[] = {
        {{1, 1, 2, 2, 3, 3, 4, 5}, 3},        {{1, 1, 1, 2, 2, 5, 5, 5, 10}, 4},
        {{2, 2, 2, 3, 3, 4, 4, 6, 6, 1}, 4},  {{1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, 3},
        {{4, 4, 1, 7, 7, 2, 2, 2}, 4},        // a value missing between the others
        {{1, 1, 1, 2, 2, 3, 3, 4, 5, 6}, 10}, // ten starts: the standard deck's offsets
    };
    for (const Case &c : cases) {
        DeckOdds exact(countsOf(c.deck), c.starts);
        exact.run({}, 2);
        for (const Odds &counted : everyOrderCounted(c.deck, c.starts)) {
            SCOPED_TRACE(std::to_string(c.deck.size()) + " cards, " + std::to_string(c.starts)
                         + " starts, length " + std::to_string(counted.length));
            const DeckOdds::Figures computed = exact.at(counted.length);
            EXPECT_NEAR(computed.pFirst, counted.pFirst, 1e-12);
            EXPECT_NEAR(computed.pTwo, counted.pTwo, 1e-12);
        }
    }
}

// One thread or many, the same figures to the last bit: the split of a level among the
// threads loses none of it, nor changes the order its meetings are added in. Small decks
// and decks whose levels hold many stretches of targets, with ten offsets and others.
TEST(DeckOdds, SameFiguresOnAnyNumberOfThreads)
{
    struct Case
    {
        std::vector<int> counts;
        int starts;
    };
    const Case cases[] = {
        {{3, 3, 2, 2, 4, 1}, 5},
        {{1, 1, 1, 1, 4, 1, 1, 1, 1, 1}, 10}, // a suit, court 5
        {{2, 1, 2, 1, 2, 0, 0, 0, 0, 1}, 4},  // A A 2 3 3 5 K 10 4
        {{3, 3, 2, 2, 6, 2, 1, 1, 1, 1}, 10},
        {{2, 2, 2, 2, 8, 2, 2, 2, 2, 2}, 10}, // half a deck
        {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, 4},
    };
    for (const Case &c : cases) {
        DeckOdds one(c.counts, c.starts);
        one.run({}, 1);
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(one.cards()) + " cards, " + std::to_string(c.starts)
                         + " starts, " + std::to_string(threads) + " threads");
            DeckOdds many(c.counts, c.starts);
            many.run({}, threads);
            for (int length = 1; length <= one.cards(); ++length) {
                EXPECT_EQ(many.at(length).pFirst, one.at(length).pFirst) << "length " << length;
                EXPECT_EQ(many.at(length).pTwo, one.at(length).pTwo) << "length " << length;
            }
        }
    }
}

TEST(DeckOdds, KnowsItsSizeBeforeItStarts)
{
    const DeckOdds deck(RowRule::standardDeck(5), 10);
    EXPECT_EQ(deck.cards(), 52);
    EXPECT_DOUBLE_EQ(deck.compositions(), 1953125.0 * 17); // 5^9 * 17
    // Its two levels, and on two threads the second one's stack and arena, where there are
    // threads; where not, the shares take turns on the one.
    EXPECT_LT(deck.estimatedBytes(2), 4e9);
    if (WorkerThreads::available())
        EXPECT_GT(deck.estimatedBytes(2), deck.roomBytes());
    else
        EXPECT_EQ(deck.estimatedBytes(2), deck.roomBytes());

    const std::vector<int> twoDecks = RowRule::standardDeck(5, 2);
    const DeckOdds two(twoDecks, 10);
    EXPECT_GT(two.compositions(), 1.2e10);
    EXPECT_GT(two.estimatedBytes(), DeckOdds::MemoryLimitBytes);
    DeckOdds refused(twoDecks, 10);
    EXPECT_THROW(refused.run(), std::length_error);

    EXPECT_THROW(DeckOdds({2}, 3), std::invalid_argument); // fewer cards than starts
}

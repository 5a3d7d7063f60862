// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A 95 % interval misses now and then; twice its width must not.
void expectWithin(const Estimate &e, double truth)
{
    EXPECT_LE(e.low, e.value);
    EXPECT_LE(e.value, e.high);
    const double half = (e.high - e.low) / 2;
    EXPECT_NEAR(e.value, truth, 2 * half + 1e-12);
}

} // namespace

TEST(OddsSimulation, AgreesWithTheExactOddsWithinItsInterval)
{
    const int first = 5, last = 40;
    OddsSimulation simulation(6, first, last, 20261216);
    simulation.run(40000);
    EXPECT_EQ(simulation.trials(), 40000);

    KruskalOdds odds(6);
    for (int length = 1; length < first; ++length)
        odds.grow();
    for (int length = first; length <= last; ++length, odds.grow()) {
        const Odds exact = odds.current();
        const SimulatedOdds estimate = simulation.at(length);
        SCOPED_TRACE("L = " + std::to_string(length));
        const auto within = [](const Estimate &e, double truth) {
            EXPECT_LT(e.high - e.low, 0.03);
            expectWithin(e, truth);
        };
        within(estimate.pAll, exact.pAll);
        within(estimate.pTwo, exact.pTwo);
        within(estimate.ends, exact.ends);
    }
}

TEST(OddsSimulation, TheSameSeedRollsTheSameChains)
{
    OddsSimulation a(6, 30, 30, 99), b(6, 30, 30, 99), c(6, 30, 30, 100);
    a.run(500);
    b.run(500);
    c.run(500);
    EXPECT_EQ(a.at(30).pTwo.value, b.at(30).pTwo.value);
    EXPECT_NE(a.at(30).pTwo.value, c.at(30).pTwo.value);
}

// A small deck dealt without replacement: every distinct order of it is as likely as any
// other, so counting them all gives the exact odds the shuffles must find.
TEST(OddsSimulation, DealsSmallDecksAsEveryOrderCountedOut)
{
    const RowRule rule = RowRule::cards(5);
    std::vector<int> deck = {1, 1, 2, 3, 3, 5, 5, 10}; // A, A, 2, 3, 3, and 5s for the court
    const int n = int(deck.size());
    const Odds counted = everyOrderCounted(deck, rule.starts()).back();

    OddsSimulation simulation(rule, n, n, 4242, true);
    simulation.dealFromCards(deck);
    simulation.run(60000);
    const SimulatedOdds dealt = simulation.at(n);
    expectWithin(dealt.pAll, counted.pAll);
    expectWithin(dealt.pTwo, counted.pTwo);
    expectWithin(dealt.ends, counted.ends);
    expectWithin(dealt.pFirst, counted.pFirst);
    ASSERT_EQ(dealt.spread.size(), counted.spread.size());
    for (std::size_t j = 0; j < counted.spread.size(); ++j)
        expectWithin(dealt.spread[j], counted.spread[j]);
}

// Without replacement the odds differ from drawing each card: a real deck holds four of
// each rank, no more. The shuffles must see that, and agree with the draws where a row
// is short enough for the difference to vanish (one card).
TEST(OddsSimulation, DealingDiffersFromDrawing)
{
    const RowRule rule = RowRule::cards(5);
    OddsSimulation dealt(rule, 1, 52, 11), drawn(rule, 1, 52, 11);
    dealt.dealFrom(1);
    dealt.run(40000);
    drawn.run(40000);
    KruskalOdds exact(rule);
    for (int length = 1; length <= 52; ++length) {
        exact.grow();
        if (length == 1 || length == 52)
            expectWithin(drawn.at(length).pFirst, exact.current().pFirst);
    }
    expectWithin(dealt.at(1).pFirst, 0.1); // one card: start 1 alone lands
    EXPECT_GT(dealt.at(52).pFirst.low, drawn.at(52).pFirst.high)
        << "a real deck brings the counts together more often than cards drawn one by one";
}

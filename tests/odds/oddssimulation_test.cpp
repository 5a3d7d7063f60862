// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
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

// `check` on each figure of an estimate beside the same figure of `other`, exact or
// simulated, the spread too.
template<class Other, class Check>
void eachFigure(const SimulatedOdds &e, const Other &other, Check check)
{
    check(e.pAll, other.pAll);
    check(e.pTwo, other.pTwo);
    check(e.ends, other.ends);
    check(e.pFirst, other.pFirst);
    ASSERT_EQ(e.spread.size(), other.spread.size());
    for (std::size_t j = 0; j < e.spread.size(); ++j)
        check(e.spread[j], other.spread[j]);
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
    eachFigure(simulation.at(n), counted, expectWithin);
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

namespace {

// How often the 95 % intervals of many seeded runs hold the exact value, figure by
// figure and length by length.
struct Coverage
{
    std::string what;
    RowRule rule;
    std::vector<int> deck; // empty: values drawn one by one
    int lastLength;
    std::vector<Odds> exact; // index length - 1
};

void expectCoverage(const Coverage &c, int seeds, int trials)
{
    // A sound interval holds the value in at least 95 % of runs: the count of runs that
    // hold it is binomial, and falls 4 standard deviations short of 95 % with a chance
    // of 3e-5 in each of the figures counted here.
    const double least = 0.95 - 4 * std::sqrt(0.95 * 0.05 / seeds);
    const int figures = 4 + c.rule.starts();
    std::vector<int> held(std::size_t(c.lastLength * figures), 0);
    for (int seed = 1; seed <= seeds; ++seed) {
        OddsSimulation simulation(c.rule, 1, c.lastLength, std::uint32_t(seed), true);
        if (!c.deck.empty())
            simulation.dealFromCards(c.deck);
        simulation.run(trials);
        for (int length = 1; length <= c.lastLength; ++length) {
            const SimulatedOdds e = simulation.at(length);
            const Odds &x = c.exact[std::size_t(length - 1)];
            ASSERT_EQ(x.length, length);
            std::vector<std::pair<Estimate, double>> pairs
                = {{e.pAll, x.pAll}, {e.pTwo, x.pTwo}, {e.ends, x.ends}, {e.pFirst, x.pFirst}};
            for (std::size_t j = 0; j < e.spread.size(); ++j)
                pairs.push_back({e.spread[j], j < x.spread.size() ? x.spread[j] : 0.0});
            for (std::size_t f = 0; f < pairs.size(); ++f) {
                const auto &[estimate, truth] = pairs[f];
                // Within rounding of the exact value counts as held.
                const double slack = 1e-12;
                held[std::size_t((length - 1) * figures) + f]
                    += estimate.low <= truth + slack && truth - slack <= estimate.high;
            }
        }
    }
    const char *names[] = {"p_all", "p_two", "ends", "p_first"};
    for (int length = 1; length <= c.lastLength; ++length) {
        for (int f = 0; f < figures; ++f) {
            const double share = double(held[std::size_t((length - 1) * figures + f)]) / seeds;
            EXPECT_GE(share, least) << c.what << ", " << length << " long, "
                                    << (f < 4 ? names[f] : "spread_" + std::to_string(f - 3));
        }
    }
}

std::vector<Odds> exactByLength(const RowRule &rule, int lastLength)
{
    std::vector<Odds> rows;
    KruskalOdds odds(rule, true);
    for (int length = 1; length <= lastLength; ++length, odds.grow())
        rows.push_back(odds.current()); // dice: die 1 alone first
    return rows;
}

} // namespace

// Short runs of small cases, where some lengths show no spread at all in most runs (two
// walks of two-sided dice almost always meet within 20 dice) and some see a miss only
// now and then: the interval must still hold the exact value, and stay within its bounds.
TEST(OddsSimulation, IntervalsHoldTheExactValueAsOftenAsTheyPromise)
{
    const std::vector<int> deck = {1, 1, 2, 3, 3, 5, 5, 10};
    const Coverage cases[] = {
        {"two-sided dice", RowRule::dice(2), {}, 20, exactByLength(RowRule::dice(2), 20)},
        {"three-sided dice", RowRule::dice(3), {}, 16, exactByLength(RowRule::dice(3), 16)},
        {"a small deck dealt", RowRule::cards(5), deck, int(deck.size()),
         everyOrderCounted(deck, RowRule::cards(5).starts())},
    };
    for (const Coverage &c : cases)
        expectCoverage(c, 600, 400);
}

TEST(OddsSimulation, IntervalsStayWithinTheirBounds)
{
    for (const std::uint32_t seed : {3u, 4u}) {
        OddsSimulation simulation(RowRule::dice(2), 1, 40, seed);
        simulation.run(20000);
        for (int length = 1; length <= 40; ++length) {
            const SimulatedOdds e = simulation.at(length);
            SCOPED_TRACE(std::to_string(length) + " dice, seed " + std::to_string(seed));
            for (const Estimate &share : {e.pAll, e.pTwo, e.pFirst}) {
                EXPECT_GE(share.low, 0);
                EXPECT_LE(share.high, 1);
                EXPECT_LT(share.low, share.high) << "a sample with no spread still has an interval";
            }
            EXPECT_GE(e.ends.low, 1);
            EXPECT_LE(e.ends.high, 2);
            EXPECT_LT(e.ends.low, e.ends.high);
        }
    }
}

namespace {

// Runs of one seed that must print the same figures, down to the last bit.
struct Replay
{
    std::string what;
    RowRule rule;
    std::vector<int> deck; // empty: values drawn one by one
    int firstLength, lastLength;
};

OddsSimulation replayed(const Replay &r, int threads, bool walkToTheEnd)
{
    OddsSimulation simulation(r.rule, r.firstLength, r.lastLength, 77, true);
    if (!r.deck.empty())
        simulation.dealFromCards(r.deck);
    simulation.setThreads(threads);
    simulation.setWalkToTheEnd(walkToTheEnd);
    simulation.run(5000);
    return simulation;
}

void expectSameFigures(const Replay &r, const OddsSimulation &a, const OddsSimulation &b)
{
    const auto same = [](const Estimate &x, const Estimate &y) {
        EXPECT_EQ(x.value, y.value);
        EXPECT_EQ(x.low, y.low);
        EXPECT_EQ(x.high, y.high);
    };
    for (int length = r.firstLength; length <= r.lastLength; ++length) {
        SCOPED_TRACE(r.what + ", " + std::to_string(length) + " long");
        eachFigure(a.at(length), b.at(length), same);
    }
}

std::vector<Replay> replays()
{
    return {
        {"dice", RowRule::dice(6), {}, 1, 300},
        {"cards drawn", RowRule::cards(5), {}, 20, 200},
        {"dice, one length", RowRule::dice(6), {}, 40, 40},
        {"cards drawn, one length", RowRule::cards(5), {}, 52, 52},
        {"weights with zeros", RowRule::weighted({1, 0, 3, 0, 2}, 4), {}, 1, 120},
        {"two decks dealt", RowRule::cards(5), RowRule::standardDeckCards(5, 2), 1, 104},
        {"one deck dealt, one length", RowRule::cards(5), RowRule::standardDeckCards(5), 52, 52},
        {"a deck longer than the row", RowRule::cards(3), RowRule::standardDeckCards(3), 30, 30},
        {"a small deck", RowRule::cards(5), {1, 1, 2, 3, 3, 5, 5, 10}, 1, 8},
    };
}

} // namespace

// A seed names the same trials on any machine: the threads share them out, and the
// figures come out the same.
TEST(OddsSimulation, ASeedGivesTheSameFiguresOnAnyNumberOfThreads)
{
    for (const Replay &r : replays()) {
        const OddsSimulation one = replayed(r, 1, false);
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            expectSameFigures(r, one, replayed(r, threads, false));
        }
    }
}

// Once the walks of a trial have merged, the rest of the row changes none of its
// figures: stopping there must give what walking on to the last length gives.
TEST(OddsSimulation, StoppingWhereTheWalksMergeChangesNoFigure)
{
    for (const Replay &r : replays())
        expectSameFigures(r, replayed(r, 2, false), replayed(r, 2, true));
}

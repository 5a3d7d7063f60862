// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyorder.h"

#include "chain/dicechain.h"
#include "odds/kruskalodds.h"
#include "odds/rowrule.h"
#include "support/facesdraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The odds counted over every chain of faces for dice 2..L, each walk taken by the
// chain model itself.
Odds bruteForce(int sides, int length)
{
    const int free = length - 1;
    long chains = 1;
    for (int i = 0; i < free; ++i)
        chains *= sides;

    Odds odds;
    odds.length = length;
    odds.spread.assign(std::size_t(sides), 0.0);
    std::string faces(DiceChain::ChainLength, '1');
    for (long c = 0; c < chains; ++c) {
        long rest = c;
        for (int d = 2; d <= length; ++d, rest /= sides)
            faces[d - 1] = char('1' + rest % sides);
        DiceChain chain = chainFromFaces(faces, length);

        std::vector<int> end(sides);
        for (int f = 1; f <= sides; ++f) {
            chain.SetFirstFace(f);
            const std::vector<int> landings = chain.WalkLandings();
            end[f - 1] = landings.empty() ? 1 : landings.back();
        }
        // Whole counts, divided once at the end: no rounding piles up over the chains.
        countEnds(odds, end);
    }
    divideCounts(odds, double(chains), sides);
    return odds;
}

// The odds counted over every row of N values from 1..M, weighted by its chance, each
// walk stepped out by hand: the model in its plainest form. Whole-number weights keep
// the counting exact until the one division at the end.
Odds bruteForceRow(const std::vector<double> &weights, int starts, int positions)
{
    const int m = int(weights.size());
    std::int64_t total = 0;
    for (double w : weights)
        total += std::int64_t(w);
    std::int64_t all = 0, two = 0, ends = 0, first = 0, rows = 1, outOf = 1;
    std::vector<std::int64_t> spread(std::size_t(starts), 0);
    for (int i = 0; i < positions; ++i) {
        rows *= m;
        outOf *= total;
    }
    std::vector<int> row(std::size_t(positions) + 1, 1);
    for (std::int64_t r = 0; r < rows; ++r) {
        std::int64_t chance = 1;
        std::int64_t rest = r;
        for (int q = 1; q <= positions; ++q, rest /= m) {
            row[std::size_t(q)] = int(rest % m) + 1;
            chance *= std::int64_t(weights[std::size_t(row[std::size_t(q)] - 1)]);
        }
        if (chance == 0)
            continue;
        std::vector<int> end(std::size_t(starts), 0); // 0: off the row, never landed
        for (int s = 1; s <= starts; ++s) {
            for (int q = s; q <= positions; q += row[std::size_t(q)])
                end[std::size_t(s - 1)] = q;
        }
        const std::set<int> distinct(end.begin(), end.end());
        all += chance * (distinct.size() == 1);
        ends += chance * std::int64_t(distinct.size());
        spread[distinct.size() - 1] += chance;
        for (int a : end) {
            first += chance * (a == end[0]);
            for (int b : end)
                two += chance * (a == b);
        }
    }
    const double n = double(outOf);
    Odds odds;
    odds.length = positions;
    odds.pAll = double(all) / n;
    odds.pTwo = double(two) / (n * starts * starts);
    odds.ends = double(ends) / n;
    odds.pFirst = double(first) / (n * starts);
    for (std::int64_t count : spread)
        odds.spread.push_back(double(count) / n);
    return odds;
}

// Fatal on a spread of the wrong size: callers wrap it in ASSERT_NO_FATAL_FAILURE.
void expectSameOdds(const Odds &computed, const Odds &counted)
{
    EXPECT_EQ(computed.length, counted.length);
    EXPECT_NEAR(computed.pAll, counted.pAll, 1e-12);
    EXPECT_NEAR(computed.pTwo, counted.pTwo, 1e-12);
    EXPECT_NEAR(computed.ends, counted.ends, 1e-12);
    EXPECT_NEAR(computed.pFirst, counted.pFirst, 1e-12);
    ASSERT_EQ(computed.spread.size(), counted.spread.size());
    for (std::size_t j = 0; j < counted.spread.size(); ++j)
        EXPECT_NEAR(computed.spread[j], counted.spread[j], 1e-12) << "exactly " << j + 1 << " ends";
}

std::vector<Odds> exact(int sides, int upTo, bool spread = false)
{
    std::vector<Odds> table;
    KruskalOdds odds(RowRule::dice(sides), spread);
    for (int length = 1; length <= upTo; ++length, odds.grow())
        table.push_back(odds.current());
    return table;
}

} // namespace

TEST(KruskalOdds, AgreesWithEveryChainCountedOut)
{
    for (int sides : {3, 6}) {
        const std::vector<Odds> table = exact(sides, 8, true);
        for (int length = 1; length <= 8; ++length) {
            SCOPED_TRACE("K = " + std::to_string(sides) + ", L = " + std::to_string(length));
            ASSERT_NO_FATAL_FAILURE(expectSameOdds(table[length - 1], bruteForce(sides, length)));
        }
    }
}

TEST(KruskalOdds, AgreesWithEveryRowCountedOut)
{
    struct Case
    {
        std::vector<double> weights;
        int starts;
        int positions; // every row length from 1 up to this
    };
    const Case cases[] = {
        {{1, 1, 1}, 3, 8},       // uniform, as dice without the selector die
        {{1, 0, 2}, 3, 8},       // a value that never comes
        {{0, 1, 1, 2}, 4, 7},    // no 1s: walks can never step to the next position
        {{2, 1}, 5, 9},          // more starts than values; rows shorter than the starts
        {{1, 1, 1, 1, 1}, 2, 6}, // fewer starts than values
        {{3, 1, 0, 0, 1}, 4, 6}, // zeros in the middle, the largest value rare
    };
    for (const Case &c : cases) {
        KruskalOdds odds(RowRule::weighted(c.weights, c.starts), true);
        for (int n = 1; n <= c.positions; ++n) {
            odds.grow();
            SCOPED_TRACE("weights of " + std::to_string(c.weights.size()) + " values, S = "
                         + std::to_string(c.starts) + ", N = " + std::to_string(n));
            ASSERT_NO_FATAL_FAILURE(
                expectSameOdds(odds.current(), bruteForceRow(c.weights, c.starts, n)));
        }
    }
}

// The card rule is the 13 ranks at 1/13 each, court cards at the court value.
TEST(KruskalOdds, CardsAreThirteenRanks)
{
    for (int court : {1, 5, 10}) {
        std::vector<double> ranks(10, 0.0);
        for (int v = 1; v <= 10; ++v)
            ranks[std::size_t(v - 1)] += 1;
        ranks[std::size_t(court - 1)] += 3;
        KruskalOdds cards(RowRule::cards(court), true);
        for (int n = 1; n <= 5; ++n) {
            cards.grow();
            SCOPED_TRACE("court " + std::to_string(court) + ", N = " + std::to_string(n));
            ASSERT_NO_FATAL_FAILURE(expectSameOdds(cards.current(), bruteForceRow(ranks, 10, n)));
        }
    }
}

TEST(KruskalOdds, ReferenceValuesForDice)
{
    const std::vector<Odds> table = exact(6, 60);
    EXPECT_EQ(table[0].pAll, 1.0);
    for (int length = 2; length <= 6; ++length)
        EXPECT_EQ(table[length - 1].pAll, 0.0) << "L = " << length;
    EXPECT_NEAR(table[19].pAll, 0.549955604618, 1e-12);
    EXPECT_NEAR(table[59].pAll, 0.989995622122, 1e-12);
    EXPECT_NEAR(table[59].pTwo, 0.996109354814, 1e-12);
    EXPECT_NEAR(table[59].ends, 1.010004654508, 1e-12);
}

// A hundred random digits, 0 counted as 10, two starting places among the first ten:
// the two counts fail to meet less than 3 % of the time.
TEST(KruskalOdds, HundredDigitsFailToMeetUnderThreePercent)
{
    const std::vector<Odds> table = exact(10, 101);
    EXPECT_NEAR(1 - table[100].pTwo, 0.0283, 5e-5);
    EXPECT_LT(1 - table[100].pTwo, 0.03);
}

TEST(KruskalOdds, LongChainsStayProbabilities)
{
    KruskalOdds odds(12);
    for (int length = 1; length <= 2000; ++length, odds.grow()) {
        const Odds o = odds.current();
        ASSERT_GE(o.pAll, 0.0);
        ASSERT_LE(o.pAll, o.pTwo + 1e-12) << "all meeting implies any two meet, L = " << length;
        ASSERT_LE(o.pTwo, 1.0 + 1e-12);
        ASSERT_GE(o.ends, 1.0 - 1e-12);
    }
    EXPECT_GT(odds.current().pAll, 0.99);
}

TEST(KruskalOdds, RejectsDiceItCannotRoll)
{
    EXPECT_THROW(KruskalOdds(1), std::invalid_argument);
    EXPECT_THROW(KruskalOdds(13), std::invalid_argument);
}

// Once the odds settle, every later length prints the figures of the settled one. The
// odds with the spread never take that shortcut and grow on until the state stands
// still: they must end on the same figures to the last digit, or the odds settled while
// the walks still apart could move them.
TEST(KruskalOdds, SettledFiguresAreTheOnesGrowingOnGives)
{
    struct Case
    {
        const char *name;
        RowRule rule;
    };
    const std::vector<Case> cases{
        {"dice 2", RowRule::dice(2)},
        {"dice 3", RowRule::dice(3)},
        {"dice 6", RowRule::dice(6)},
        {"dice 12", RowRule::dice(12)},
        {"cards", RowRule::cards(5)},
        {"cards, court 1", RowRule::cards(1)},
        {"weights 1, 2, 3", RowRule::weighted({1, 2, 3}, 3)},
        {"twos and threes", RowRule::weighted({0, 1, 1}, 3)},
        {"mostly ones", RowRule::weighted({100, 1, 1, 1, 1, 1}, 6)},
        {"sixteen values, three starts", RowRule::weighted(std::vector<double>(16, 1.0), 3)},
    };
    constexpr int Longest = 10000, GrownOn = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KruskalOdds settling(c.rule), growing(c.rule, true);
        while (!settling.converged() && settling.current().length < Longest) {
            settling.grow();
            growing.grow();
        }
        ASSERT_TRUE(settling.converged());
        const Odds settled = settling.current();
        for (int more = 0; more < GrownOn && !growing.converged(); ++more)
            growing.grow();
        const Odds grown = growing.current();
        EXPECT_EQ(settled.pAll, grown.pAll);
        EXPECT_EQ(settled.pTwo, grown.pTwo);
        EXPECT_EQ(settled.ends, grown.ends);
        EXPECT_EQ(settled.pFirst, grown.pFirst);
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dicechain.h"
#include "support/facesdraw.h"
#include "odds/kruskalodds.h"

#include <gtest/gtest.h>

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

    double all = 0, two = 0, ends = 0;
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
        const std::set<int> distinct(end.begin(), end.end());
        all += distinct.size() == 1;
        ends += double(distinct.size());
        for (int a : end) {
            for (int b : end)
                two += a == b;
        }
    }
    return {length, all / chains, two / (double(chains) * sides * sides), ends / chains};
}

std::vector<Odds> exact(int sides, int upTo)
{
    std::vector<Odds> table;
    KruskalOdds odds(sides);
    for (int length = 1; length <= upTo; ++length, odds.grow())
        table.push_back(odds.current());
    return table;
}

} // namespace

TEST(KruskalOdds, AgreesWithEveryChainCountedOut)
{
    for (int sides : {3, 6}) {
        const std::vector<Odds> table = exact(sides, 8);
        for (int length = 1; length <= 8; ++length) {
            const Odds counted = bruteForce(sides, length);
            const Odds &computed = table[length - 1];
            SCOPED_TRACE("K = " + std::to_string(sides) + ", L = " + std::to_string(length));
            EXPECT_EQ(computed.length, length);
            EXPECT_NEAR(computed.pAll, counted.pAll, 1e-12);
            EXPECT_NEAR(computed.pTwo, counted.pTwo, 1e-12);
            EXPECT_NEAR(computed.ends, counted.ends, 1e-12);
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

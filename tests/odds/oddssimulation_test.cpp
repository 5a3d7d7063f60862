// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"

#include <gtest/gtest.h>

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
            EXPECT_LE(e.low, e.value);
            EXPECT_LE(e.value, e.high);
            EXPECT_LT(e.high - e.low, 0.03);
            // A 95 % interval misses now and then; twice its width must not.
            const double half = (e.high - e.low) / 2;
            EXPECT_NEAR(e.value, truth, 2 * half + 1e-12);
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

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/oddsoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Args = std::vector<std::string>;

TEST(OddsOptions, DefaultsToTheTableForDice)
{
    // Parsing no arguments at all must give no error and the dice table's defaults.
    const ParsedOptions p = parseOddsOptions({});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.firstLength, 10);
    EXPECT_EQ(p.options.lastLength, 60);
    EXPECT_EQ(p.options.lengthStep, 10);
    EXPECT_EQ(p.options.sides, 6);
    EXPECT_FALSE(p.options.csv);
    EXPECT_EQ(p.options.trials, 0);
}

TEST(OddsOptions, ReadsEveryOption)
{
    // The same call mixes an option and its value as two arguments with the `--sides=10` form; a
    // range with no step leaves lengthStep at 1.
    const ParsedOptions p = parseOddsOptions(
        {"--length", "3..90", "--sides=10", "--csv", "--simulate", "500", "--seed", "4294967295",
         "--plot", "odds.SVG"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.firstLength, 3);
    EXPECT_EQ(p.options.lastLength, 90);
    EXPECT_EQ(p.options.lengthStep, 1);
    EXPECT_EQ(p.options.sides, 10);
    EXPECT_TRUE(p.options.csv);
    EXPECT_EQ(p.options.trials, 500);
    // The largest 32-bit unsigned value is taken whole.
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.plotFile, "odds.SVG");

    // One number sets both ends of the range, and the upper limit itself is accepted.
    const ParsedOptions one = parseOddsOptions({"--length=10000000"});
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(one.options.firstLength, 10000000);
    EXPECT_EQ(one.options.lastLength, 10000000);
}

TEST(OddsOptions, RefusesBadInputWithOneClearLine)
{
    struct Case
    {
        Args args;
        std::string error;
    };
    // Out-of-range numbers are quoted as given, even one too large for any integer; `5..` fails on
    // its empty upper bound, and `--seed` without `--simulate` is refused.
    const Case cases[] = {
        {{"--length", "ten"}, "--length wants a whole number, not 'ten'"},
        {{"--length", "12x"}, "--length wants a whole number, not '12x'"},
        {{"--length", ""}, "--length wants a whole number, not ''"},
        {{"--length", "-3"}, "--length must lie in 1..10000000, not -3"},
        {{"--length", "60..10"}, "--length 60..10 runs backwards"},
        {{"--length", "0"}, "--length must lie in 1..10000000, not 0"},
        {{"--length", "10000001"}, "--length must lie in 1..10000000, not 10000001"},
        {{"--length", "99999999999999999999"}, "--length must lie in 1..10000000, not 99999999999999999999"},
        {{"--length", "5.."}, "--length wants a whole number, not ''"},
        {{"--sides", "1"}, "--sides must lie in 2..12, not 1"},
        {{"--sides", "13"}, "--sides must lie in 2..12, not 13"},
        {{"--simulate", "0"}, "--simulate must lie in 1..1000000000, not 0"},
        {{"--seed", "5"}, "--seed goes with --simulate"},
        {{"--plot", "odds.pdf"}, "--plot writes a .png or an .svg file, not 'odds.pdf'"},
        {{"--plot"}, "--plot needs a value"},
        {{"--csv=yes"}, "--csv takes no value"},
        {{"--colour"}, "unknown option --colour"},
        {{"-x"}, "unknown option -x"},
        {{"60"}, "unexpected argument '60'"},
    };
    for (const Case &c : cases) {
        const ParsedOptions p = parseOddsOptions(c.args);
        // The first argument names the case in the failure message.
        EXPECT_EQ(p.error, c.error) << c.args[0];
        // Each error must stay on a single line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

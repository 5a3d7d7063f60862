// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/oddsoptions.h"
#include "oddstool/oddsusage.h"
#include "oddstool/rowvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

namespace {

// The one line the tool says for a command line: the options' own, or the rule's.
std::string toolError(const ParsedOptions &p)
{
    if (!p.error.empty())
        return p.error;
    try {
        p.options.rule();
    } catch (const RowRule::Error &e) {
        return ruleError(e);
    }
    return {};
}

// What --help says of one option: its lines, from its name to the next option's.
std::string helpOf(const std::string &option)
{
    const std::string usage = oddsUsage();
    const std::size_t from = usage.find("\n  " + option + " ");
    EXPECT_NE(from, std::string::npos) << option;
    const std::size_t to = usage.find("\n  -", from + 1);
    return usage.substr(from, to - from);
}

// The first number --help gives for an option after `before`: "2..12" read after ", ".
long long helpNumber(const std::string &option, const std::string &pattern)
{
    std::smatch m;
    const std::string help = helpOf(option);
    if (!std::regex_search(help, m, std::regex(pattern))) {
        ADD_FAILURE() << option << ": no " << pattern << " in" << help;
        return 0;
    }
    return std::stoll(m[1].str());
}

// n cards, or n weights, to fill a list to a bound.
std::string repeated(const std::string &item, long long n, const std::string &between)
{
    std::string list = item;
    for (long long i = 1; i < n; ++i)
        list += between + item;
    return list;
}

} // namespace

TEST(OddsOptions, DefaultsToTheTableForDice)
{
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
    const ParsedOptions p
        = parseOddsOptions({"--length", "3..90", "--sides=10", "--csv", "--simulate", "500",
                            "--seed", "4294967295", "--plot", "odds.SVG"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.firstLength, 3);
    EXPECT_EQ(p.options.lastLength, 90);
    EXPECT_EQ(p.options.lengthStep, 1);
    EXPECT_EQ(p.options.sides, 10);
    EXPECT_TRUE(p.options.csv);
    EXPECT_EQ(p.options.trials, 500);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.plotFile, "odds.SVG");

    const ParsedOptions one = parseOddsOptions({"--length=10000000"});
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(one.options.firstLength, 10000000);
    EXPECT_EQ(one.options.lastLength, 10000000);
}

// A file's name is bytes, not text: none is read as UTF-8 and replaced.
TEST(OddsOptions, KeepsThePlotsNameByteForByte)
{
    struct Case
    {
        Args args;
        std::string name;
    };
    const Case cases[] = {
        {{"--plot", "caf\xe9.svg"}, "caf\xe9.svg"},
        {{"--plot=\xfe.png"}, "\xfe.png"},
        {{"--length", "5", "--plot", "\xff\xfe/\xef\xbf\xbd.SVG", "--csv"},
         "\xff\xfe/\xef\xbf\xbd.SVG"},
        {{"--simulate", "5", "--seed", "1", "--plot", "--plot\xe9.png"}, "--plot\xe9.png"},
    };
    for (const Case &c : cases) {
        const ParsedOptions p = parseOddsOptions(c.args);
        ASSERT_EQ(p.error, "") << ::testing::PrintToString(c.args);
        EXPECT_EQ(p.options.plotFile, c.name) << ::testing::PrintToString(c.args);
    }
}

TEST(OddsOptions, ReadsTheRowsAndTheirDefaults)
{
    const ParsedOptions cards = parseOddsOptions({"--cards", "--court", "10", "--spread"});
    ASSERT_EQ(cards.error, "");
    EXPECT_EQ(cards.options.row, OddsOptions::Row::Cards);
    EXPECT_EQ(cards.options.court, 10);
    EXPECT_TRUE(cards.options.spread);
    EXPECT_EQ(cards.options.firstLength, 26);
    EXPECT_EQ(cards.options.lastLength, 104);
    EXPECT_EQ(cards.options.lengthStep, 26);
    EXPECT_EQ(cards.options.rule().starts(), 10);

    const ParsedOptions deck = parseOddsOptions({"--cards", "--deck", "2", "--seed", "3"});
    ASSERT_EQ(deck.error, "");
    EXPECT_EQ(deck.options.decks, 2);
    EXPECT_EQ(deck.options.firstLength, 104);
    EXPECT_EQ(deck.options.lastLength, 104);
    EXPECT_EQ(deck.options.trials, OddsOptions::DeckTrials);
    EXPECT_EQ(deck.options.seed, 3u);

    const ParsedOptions weights = parseOddsOptions({"--weights", "1,0,2.5", "--starts", "5"});
    ASSERT_EQ(weights.error, "");
    const RowRule rule = weights.options.rule();
    EXPECT_EQ(rule.values(), 3);
    EXPECT_EQ(rule.starts(), 5);
    EXPECT_DOUBLE_EQ(rule.probabilities()[2], 2.5 / 3.5);
    EXPECT_EQ(parseOddsOptions({"--weights", "1,1,1,1"}).options.rule().starts(), 4);

    const ParsedOptions own = parseOddsOptions(
        {"--deck-cards", "A A K 3 10 J", "--court", "10", "--starts", "3", "--exact"});
    ASSERT_EQ(own.error, "");
    EXPECT_TRUE(own.options.exact);
    EXPECT_EQ(own.options.trials, 0);
    EXPECT_EQ(own.options.lastLength, 6);
    EXPECT_EQ(own.options.deckCounts(), (std::vector<int>{2, 0, 1, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(own.options.rule().starts(), 3);
    EXPECT_TRUE(own.options.rule().isCards());
    std::vector<int> oneDeck(10, 4);
    oneDeck[4] = 16;
    EXPECT_EQ(parseOddsOptions({"--cards", "--deck", "1"}).options.deckCounts(), oneDeck);

    const ParsedOptions chain = parseOddsOptions({"--chain", "4,1,6", "--sides", "6"});
    ASSERT_EQ(chain.error, "");
    EXPECT_EQ(chain.options.chain, "4,1,6");
}

TEST(OddsOptions, RefusesBadInputWithOneClearLine)
{
    struct Case
    {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{"--length", "ten"}, "--length wants a whole number, not 'ten'"},
        {{"--length", "12x"}, "--length wants a whole number, not '12x'"},
        {{"--length", ""}, "--length wants a whole number, not ''"},
        {{"--length", "-3"}, "--length must lie in 1..10000000, not -3"},
        {{"--length", "60..10"}, "--length 60..10 runs backwards"},
        {{"--length", "0"}, "--length must lie in 1..10000000, not 0"},
        {{"--length", "10000001"}, "--length must lie in 1..10000000, not 10000001"},
        {{"--length", "99999999999999999999"},
         "--length must lie in 1..10000000, not 99999999999999999999"},
        {{"--length", "5.."}, "--length 5.. wants a whole number after '..'"},
        {{"--length", "..5"}, "--length ..5 wants a whole number before '..'"},
        {{"--length", ".."}, "--length .. wants a whole number before '..'"},
        {{"--sides", "1"}, "--sides must lie in 2..12, not 1"},
        {{"--sides", "13"}, "--sides must lie in 2..12, not 13"},
        {{"--simulate", "0"}, "--simulate must lie in 1..1000000000, not 0"},
        {{"--seed", "5"}, "--seed goes with --simulate, --deck or --deck-cards"},
        {{"--plot", "odds.pdf"}, "--plot writes a .png or an .svg file, not 'odds.pdf'"},
        {{"--plot", ".png"}, "--plot '.png' names no file: give it a name before .png"},
        {{"--plot", "plots/.SVG"}, "--plot 'plots/.SVG' names no file: give it a name before .SVG"},
        {{"--plot"}, "missing value after '--plot'"},
        {{"--csv=yes"}, "unexpected value after '--csv'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"-x"}, "unknown option '-x'"},
        {{"60"}, "unexpected argument '60'"},
        {{"--weights", "1,x,2"}, "--weights wants numbers separated by commas, not 'x'"},
        {{"--weights", "1,,2"}, "--weights wants numbers separated by commas, not ''"},
        {{"--weights", "1,-2"}, "--weights must be 0 or more, not -2"},
        {{"--weights", "0,0,0"}, "--weights needs at least one weight above 0"},
        {{"--weights", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
         "--weights takes at most 16 weights, not 17"},
        {{"--weights", "inf,1"}, "--weights wants numbers separated by commas, not 'inf'"},
        {{"--weights", "1e308,1e308"},
         "--weights: their sum is too large for a double; give smaller weights in the same ratio"},
        {{"--weights", "1e-400,1"},
         "--weights: 1e-400 is too small to tell from 0: give 0 or a larger weight"},
        {{"--weights", "1,1e400"},
         "--weights: 1e400 is too large: give smaller weights in the same ratio"},
        {{"--weights", "-1e400,1"}, "--weights must be 0 or more, not -1e400"},
        {{"--weights", "0.0001e-330,1"},
         "--weights: 0.0001e-330 is too small to tell from 0: give 0 or a larger weight"},
        {{"--weights", "1e-99999999999999999999,1"},
         "--weights: 1e-99999999999999999999 is too small to tell from 0: give 0 or a larger "
         "weight"},
        {{"--weights", "1,1.5e-324"},
         "--weights: 1.5e-324 is too small to tell from 0: give 0 or a larger weight"},
        {{"--weights", "1,123.5e400"},
         "--weights: 123.5e400 is too large: give smaller weights in the same ratio"},
        {{"--weights", "1,0.000001e315"},
         "--weights: 0.000001e315 is too large: give smaller weights in the same ratio"},
        {{"--weights", "1,1e+400"},
         "--weights: 1e+400 is too large: give smaller weights in the same ratio"},
        {{"--weights", "1,1e99999999999999999999"},
         "--weights: 1e99999999999999999999 is too large: give smaller weights in the same "
         "ratio"},
        {{"--weights", "1,1", "--starts", "1"}, "--starts must lie in 2..16, not 1"},
        {{"--weights", "1,1", "--starts", "17"}, "--starts must lie in 2..16, not 17"},
        {{"--weights", "3"}, "--weights with one value has one start: give --starts 2 or more"},
        {{"--starts", "4"}, "--starts goes with --weights or --deck-cards"},
        {{"--court", "5"}, "--court goes with --cards"},
        {{"--cards", "--court", "11"}, "--court must lie in 1..10, not 11"},
        {{"--cards", "--sides", "6"},
         "--sides, --cards and --weights describe different rows: give one"},
        {{"--weights", "1", "--sides", "6"},
         "--sides, --cards and --weights describe different rows: give one"},
        {{"--deck", "1"}, "--deck goes with --cards"},
        {{"--cards", "--deck", "9"}, "--deck must lie in 1..8, not 9"},
        {{"--cards", "--deck", "1", "--length", "53"}, "--length must lie in 1..52, not 53"},
        {{"--chain", "123", "--length", "5"}, "--chain checks one chain: it takes no --length"},
        {{"--chain", "123", "--simulate", "5"}, "--chain checks one chain: it takes no --simulate"},
        {{"--cards", "--exact"}, "--exact goes with --deck or --deck-cards"},
        {{"--cards", "--deck", "1", "--exact", "--pairs", "--spread"},
         "--pairs gives p_first and p_two only: it takes no --spread"},
        {{"--cards", "--deck", "1", "--pairs"}, "--pairs goes with --exact"},
        {{"--cards", "--deck", "1", "--exact", "--spread", "--length", "26..52"},
         "--exact --spread gives the spread of one row: give --length N"},
        {{"--cards", "--deck", "1", "--exact", "--seed", "4"},
         "--exact shuffles nothing: it takes no --seed"},
        {{"--cards", "--deck", "1", "--deck-cards", "A"},
         "--deck and --deck-cards are two decks: give one"},
        {{"--deck-cards", "A 2 X"}, "--deck-cards: 'X' is not a card: use A, 2..10, J, Q or K"},
        {{"--deck-cards", "i 2"}, "--deck-cards: 'i' is not a card: use A, 2..10, J, Q or K"},
        {{"--deck-cards", "02 3 4"}, "--deck-cards: '02' is not a card: use A, 2..10, J, Q or K"},
        {{"--deck-cards", "A"}, "--deck-cards holds 1 card: a deck needs at least 2"},
        {{"--deck-cards", "K", "--starts", "2"},
         "--deck-cards holds 1 card: a deck needs at least 2"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"-hx"}, "unknown option '-hx'"},
        {{"--deck-cards", "A 2 3"},
         "--deck-cards has 3 cards, fewer than its 10 starts: give --starts"},
        {{"--deck-cards", "A 2 3", "--starts", "4"},
         "--deck-cards has 3 cards, fewer than its 4 starts: give --starts"},
        {{"--deck-cards", "A 2 3 4", "--starts", "3", "--length", "5"},
         "--length must lie in 1..4, not 5"},
        {{"--simulate", "5", "--seed", "-1"}, "--seed must lie in 0..4294967295, not -1"},
        {{"--length", "5\n6"}, "--length wants a whole number, not '5\\n6'"},
        {{"--weights", "1,\t2"}, "--weights wants numbers separated by commas, not '\\t2'"},
        {{"--length", std::string(5000, '9')},
         "--length must lie in 1..10000000, not " + std::string(40, '9') + "..."},
        {{"--deck-cards", "A 2 " + std::string(5000, 'Z')},
         "--deck-cards: '" + std::string(40, 'Z') + "...' is not a card: use A, 2..10, J, Q or K"},
    };
    for (const Case &c : cases) {
        const std::string error = toolError(parseOddsOptions(c.args));
        EXPECT_EQ(error, c.error) << c.args[0];
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Each mix is refused whichever order its options come in, by the rule that joins them.
TEST(OddsOptions, RefusesOptionsThatDoNotGoTogether)
{
    struct Case
    {
        Args args;
        std::string error;
    };
    const std::string aDeck = "A 2 3 4 5 6 7 8 9 10";
    const Case cases[] = {
        {{"--weights", "1,1", "--deck-cards", aDeck},
         "--deck-cards deals a deck of cards: it takes no --weights"},
        {{"--weights", "1,1", "--deck-cards", aDeck, "--starts", "2", "--exact"},
         "--deck-cards deals a deck of cards: it takes no --weights"},
        {{"--sides", "6", "--deck-cards", aDeck, "--exact"},
         "--deck-cards deals a deck of cards: it takes no --sides"},
        {{"--sides", "6", "--cards", "--deck-cards", aDeck},
         "--sides, --cards and --weights describe different rows: give one"},
        {{"--weights", "1,1", "--court", "3"}, "--court goes with --cards"},
        {{"--sides", "6", "--deck", "1"}, "--deck goes with --cards"},
        {{"--weights", "1,1", "--deck", "1"}, "--deck goes with --cards"},
        {{"--cards", "--starts", "3"}, "--starts goes with --weights or --deck-cards"},
        {{"--cards", "--deck", "1", "--deck-cards", aDeck},
         "--deck and --deck-cards are two decks: give one"},
        {{"--sides", "6", "--exact"}, "--exact goes with --deck or --deck-cards"},
        {{"--deck-cards", aDeck, "--exact", "--simulate", "9"},
         "--exact prints exact figures alone: it takes no --simulate"},
        {{"--deck-cards", aDeck, "--exact", "--plot", "x.png"},
         "--exact prints exact figures alone: it takes no --plot"},
        {{"--spread", "--deck-cards", aDeck, "--pairs", "--exact"},
         "--pairs gives p_first and p_two only: it takes no --spread"},
        {{"--seed", "4", "--deck-cards", aDeck, "--exact"},
         "--exact shuffles nothing: it takes no --seed"},
        {{"--cards", "--seed", "4"}, "--seed goes with --simulate, --deck or --deck-cards"},
        {{"--chain", "12", "--seed", "4"}, "--seed goes with --simulate, --deck or --deck-cards"},
        {{"--cards", "--chain", "A 2", "--deck-cards", aDeck},
         "--chain checks one chain: it takes no --deck-cards"},
        {{"--chain", "12", "--csv"}, "--chain checks one chain: it takes no --csv"},
        {{"--chain", "12", "--spread"}, "--chain checks one chain: it takes no --spread"},
        {{"--chain", "12", "--plot", "x.svg"}, "--chain checks one chain: it takes no --plot"},
        {{"--length", "5", "--length", "7"}, "--length is given more than once: give it once"},
        {{"--length=5", "--csv", "--length", "5"},
         "--length is given more than once: give it once"},
        {{"--csv", "--csv"}, "--csv is given more than once: give it once"},
        {{"--cards", "--cards"}, "--cards is given more than once: give it once"},
        {{"--weights", "1,1", "--weights", "1,2"},
         "--weights is given more than once: give it once"},
        {{"-h", "--help"}, "--help is given more than once: give it once"},
    };
    for (const Case &c : cases) {
        const std::string error = toolError(parseOddsOptions(c.args));
        EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.args);
    }
}

// Mixes that do go together stay accepted, and mean what they say.
TEST(OddsOptions, AcceptsTheMixesThatGoTogether)
{
    const Args cases[] = {
        {"--cards", "--deck-cards", "A 2 3 4 5 6 7 8 9 10"},
        {"--deck-cards", "A 2 K", "--court", "7", "--starts", "2", "--exact", "--csv"},
        {"--deck-cards", "A 2 K", "--starts", "3", "--simulate", "10", "--seed", "4", "--spread"},
        {"--cards", "--deck", "1", "--seed", "4", "--length", "10..20", "--plot", "x.png"},
        {"--cards", "--deck", "1", "--exact", "--length", "30", "--court", "10"},
        {"--cards", "--deck", "1", "--exact", "--spread", "--length", "30"},
        {"--deck-cards", "A 2 K", "--starts", "2", "--exact", "--pairs", "--length", "1..3"},
        {"--weights", "1,1", "--starts", "5", "--chain", "12"},
        {"--cards", "--court", "7", "--chain", "K 7 3"},
        {"--sides", "12", "--simulate", "100", "--seed", "0", "--spread", "--csv"},
    };
    for (const Args &args : cases) {
        const ParsedOptions p = parseOddsOptions(args);
        EXPECT_EQ(toolError(p), "") << ::testing::PrintToString(args);
    }
    const ParsedOptions own = parseOddsOptions({"--deck-cards", "A A K", "--starts", "2"});
    ASSERT_EQ(own.error, "");
    EXPECT_TRUE(own.options.rule().isCards());
}

// Each range --help states is the one the checks enforce: both bounds taken, one past
// either refused. A range typed into the help apart from the checks' constants fails here.
TEST(OddsOptions, HelpStatesTheRangesTheChecksEnforce)
{
    struct Ranged
    {
        std::string option;
        std::string low;  // the pattern of the low bound in the help; empty: none stated
        std::string high; // the pattern of the high bound
        std::function<Args(long long)> args;
    };
    const auto plain = [](const std::string &option, Args with = {}) {
        return [option, with](long long n) {
            Args args = with;
            args.insert(args.end(), {option, std::to_string(n)});
            return args;
        };
    };
    const Ranged ranged[] = {
        {"--sides", "([0-9]+)\\.\\.", "\\.\\.([0-9]+)", plain("--sides")},
        {"--court", "([0-9]+)\\.\\.", "\\.\\.([0-9]+)", plain("--court", {"--cards"})},
        {"--starts", "([0-9]+)\\.\\.", "\\.\\.([0-9]+)", plain("--starts", {"--weights", "1,1"})},
        {"--length", "\\(([0-9]+)\\.\\.", "\\.\\.([0-9]+)\\)", plain("--length")},
        {"--deck", "\\(([0-9]+)\\.\\.", "\\.\\.([0-9]+)\\)", plain("--deck", {"--cards"})},
        {"--weights", "", "M up to ([0-9]+)",
         [](long long n) { return Args{"--weights", repeated("1", n, ",")}; }},
        {"--deck-cards", "([0-9]+) to [0-9]+", "[0-9]+ to ([0-9]+)",
         [](long long n) { return Args{"--deck-cards", repeated("A", n, " "), "--starts", "2"}; }},
    };
    for (const Ranged &r : ranged) {
        std::vector<long long> bounds{helpNumber(r.option, r.high)};
        if (!r.low.empty())
            bounds.push_back(helpNumber(r.option, r.low));
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            const long long past = bounds[i] + (i == 0 ? 1 : -1);
            EXPECT_EQ(toolError(parseOddsOptions(r.args(bounds[i]))), "")
                << r.option << " " << bounds[i];
            EXPECT_NE(toolError(parseOddsOptions(r.args(past))), "") << r.option << " " << past;
        }
    }
}

// Each default --help states is the one a command line without the option gets.
TEST(OddsOptions, HelpStatesTheDefaultsGiven)
{
    struct Default
    {
        std::string option;
        std::string pattern;
        Args args;
        std::function<long long(const OddsOptions &)> value;
    };
    const Default defaults[] = {
        {"--sides", "\\(default ([0-9]+)\\)", {}, [](const OddsOptions &o) { return o.sides; }},
        {"--court",
         "\\(default ([0-9]+)\\)",
         {"--cards"},
         [](const OddsOptions &o) { return o.court; }},
        {"--deck",
         "default ([0-9]+)\\)",
         {"--cards", "--deck", "1"},
         [](const OddsOptions &o) { return o.trials; }},
        {"--starts",
         "\\(default ([0-9]+),",
         {"--deck-cards", "A 2 3 4 5 6 7 8 9 10 J"},
         [](const OddsOptions &o) { return o.rule().starts(); }},
        {"--deck-cards",
         "default ([0-9]+),",
         {"--deck-cards", "A 2 3 4 5 6 7 8 9 10 J"},
         [](const OddsOptions &o) { return o.rule().starts(); }},
    };
    for (const Default &d : defaults) {
        const ParsedOptions p = parseOddsOptions(d.args);
        ASSERT_EQ(toolError(p), "") << d.option;
        EXPECT_EQ(d.value(p.options), helpNumber(d.option, d.pattern)) << d.option;
    }
    // The tables without options: "L = 10, 20, ..., 60 and K = 6", "rows of 26, 52, 78 and 104".
    const std::string usage = oddsUsage();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        usage, m, std::regex("L = ([0-9]+), ([0-9]+), \\.\\.\\., ([0-9]+) and K = ([0-9]+)")));
    const OddsOptions dice = parseOddsOptions({}).options;
    EXPECT_EQ(std::stoi(m[1]), dice.firstLength);
    EXPECT_EQ(std::stoi(m[2]), dice.firstLength + dice.lengthStep);
    EXPECT_EQ(std::stoi(m[3]), dice.lastLength);
    EXPECT_EQ(std::stoi(m[4]), dice.sides);
    ASSERT_TRUE(std::regex_search(usage, m, std::regex("rows of ([0-9, ]+) and ([0-9]+) cards")));
    const OddsOptions cards = parseOddsOptions({"--cards"}).options;
    std::string rows;
    for (int n = cards.firstLength; n < cards.lastLength; n += cards.lengthStep)
        rows += (rows.empty() ? "" : ", ") + std::to_string(n);
    EXPECT_EQ(m[1].str(), rows);
    EXPECT_EQ(std::stoi(m[2]), cards.lastLength);
}

// The ways --help shows of typing a --chain are the ways it is read: digits one value
// each, and numbers with commas where a value has two digits, which digits cannot give.
TEST(OddsOptions, HelpShowsHowAChainIsTyped)
{
    struct Shown
    {
        std::string pattern; // the example, as --help gives it
        Args row;            // the row it is shown for
        bool twoDigits;      // whether it shows a value of two digits
    };
    const Shown shown[] = {
        {"digits, one value each \\(([0-9]+)\\)", {}, false},
        {"commas and no spaces, .*\\(([0-9,]+)\\)", {"--sides", "12"}, true},
        {"commas or spaces \\(([^)]+)\\)", {"--cards"}, false},
    };
    // The help's lines as one.
    const std::string help = std::regex_replace(helpOf("--chain"), std::regex("\n +"), " ");
    for (const Shown &s : shown) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(help, m, std::regex(s.pattern))) << s.pattern << help;
        const std::string example = m[1].str();
        const ParsedOptions p = parseOddsOptions(s.row);
        ASSERT_EQ(toolError(p), "") << example;
        const std::vector<int> values = RowValues::parse(example, p.options.rule());
        EXPECT_EQ(std::any_of(values.begin(), values.end(), [](int v) { return v >= 10; }),
                  s.twoDigits)
            << example;
        if (s.twoDigits) {
            const std::string digits = std::regex_replace(example, std::regex(","), "");
            EXPECT_ANY_THROW(RowValues::parse(digits, p.options.rule())) << digits;
        }
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddspage/oddsform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// The tool's one line for a command line: its options' own, or the rule's.
std::string toolError(const ParsedOptions &parsed)
{
    // A parse error from the options is returned as is, and the rule is built only when parsing
    // left none, so a command line never reports both.
    if (!parsed.error.empty())
        return parsed.error;
    try {
        // The rule is built only to see whether it throws; its value is dropped, and a
        // RowRule::Error is put into the tool's words through ruleError.
        parsed.options.rule();
    } catch (const RowRule::Error &error) {
        return ruleError(error);
    }
    // An empty line means the tool takes the command line; the test compares this with the form's
    // refusal, which is empty when the page takes its fields.
    return {};
}

// The options as the work reads them, the page's and the tool's alike; the lengths' step
// apart, which the page may set where the tool cannot.
void expectSameOptions(const OddsOptions &page, const OddsOptions &tool)
{
    // Each member is checked with its own EXPECT_EQ, so one mismatch is reported by name and the
    // rest are still compared.
    EXPECT_EQ(page.row, tool.row);
    EXPECT_EQ(page.sides, tool.sides);
    EXPECT_EQ(page.court, tool.court);
    EXPECT_EQ(page.weights, tool.weights);
    EXPECT_EQ(page.starts, tool.starts);
    EXPECT_EQ(page.firstLength, tool.firstLength);
    EXPECT_EQ(page.lastLength, tool.lastLength);
    EXPECT_EQ(page.spread, tool.spread);
    EXPECT_EQ(page.decks, tool.decks);
    EXPECT_EQ(page.deckValues, tool.deckValues);
    EXPECT_EQ(page.exact, tool.exact);
    EXPECT_EQ(page.pairsOnly, tool.pairsOnly);
    EXPECT_EQ(page.trials, tool.trials);
    EXPECT_EQ(page.seed, tool.seed);
    EXPECT_EQ(page.chain, tool.chain);
}

// Builds a line only for failure traces, with each argument in single quotes so that an empty one
// still shows: {"--length", "3..5"} gives tolvane-odds '--length' '3..5'.
std::string commandLine(const Args &args)
{
    std::string line = "tolvane-odds";
    for (const std::string &arg : args)
        line += " '" + arg + "'";
    return line;
}

// One question asked twice: as the page's fields and as the argument list the tool is given.
struct Case
{
    OddsForm::Fields fields;
    Args args;
};

// The table's fields as the page starts with them, for dice.
OddsForm::Fields table(OddsForm::Fields more)
{
    // With no further fields these must read as the tool reads an empty command line, as the first
    // case checks; an emptied first with last 30 likewise reads as the tool's 10..30.
    OddsForm::Fields fields
        = {{"task", "table"}, {"row", "dice"}, {"sides", "6"}, {"court", "5"},
           {"first", "10"},   {"last", "60"},  {"step", "10"}, {"weights", "1,1"}};
    // Later fields overwrite the defaults by name or add new names; an empty value stays in the
    // map as empty rather than removing the field.
    for (const auto &[name, value] : more)
        fields[name] = value;
    return fields;
}

OddsForm::Fields task(const std::string &name, OddsForm::Fields more)
{
    // The task is set in more before the merge, so it overwrites the "table" default while every
    // other field goes through table's defaults.
    more["task"] = name;
    return table(more);
}

// Each form beside the command line that asks the same: the page must take it as the tool
// takes that, or refuse it in the same words. Fields the task or the row does not use are
// left as a person left them; an empty field is the tool's default.
const Case Cases[] = {
    {table({}), {}},
    {table({{"sides", "12"}, {"first", "1"}, {"last", "9"}, {"step", "1"}}),
     {"--sides", "12", "--length", "1..9"}},
    {table({{"sides", "13"}}), {"--sides", "13"}},
    {table({{"sides", ""}, {"first", "3"}, {"last", "5"}, {"step", "1"}}), {"--length", "3..5"}},
    {table({{"first", "7"}, {"last", "7"}, {"step", "1"}, {"spread", "on"}}),
     {"--length", "7", "--spread"}},
    {table({{"first", ""}, {"last", "30"}, {"step", ""}}), {"--length", "10..30"}},
    {table({{"first", "40"}, {"last", ""}, {"step", ""}}), {"--length", "40..60"}},
    {table({{"first", "0"}, {"last", "5"}, {"step", "1"}}), {"--length", "0..5"}},
    {table({{"first", "9"}, {"last", "8"}, {"step", "1"}}), {"--length", "9..8"}},
    {table({{"first", "1"}, {"last", "99999999999"}, {"step", "1"}}),
     {"--length", "1..99999999999"}},
    {table({{"row", "cards"}, {"first", "26"}, {"last", "104"}, {"step", "26"}}), {"--cards"}},
    {table({{"row", "cards"}, {"first", ""}, {"last", ""}, {"step", ""}, {"court", ""}}),
     {"--cards"}},
    {table({{"row", "cards"}, {"first", ""}, {"last", "52"}, {"step", ""}}),
     {"--cards", "--length", "26..52"}},
    {table({{"row", "cards"}, {"court", "11"}}), {"--cards", "--court", "11"}},
    {table({{"row", "cards"},
            {"court", "9"},
            {"sides", "13"},
            {"first", "3"},
            {"last", "5"},
            {"step", "1"}}),
     {"--cards", "--court", "9", "--length", "3..5"}},
    {table({{"row", "weights"},
            {"weights", "1,0,2.5"},
            {"first", "3"},
            {"last", "3"},
            {"step", "1"}}),
     {"--weights", "1,0,2.5", "--length", "3"}},
    {table({{"row", "weights"},
            {"weights", "4"},
            {"starts", "3"},
            {"first", "5"},
            {"last", "5"},
            {"step", "1"}}),
     {"--weights", "4", "--starts", "3", "--length", "5"}},
    {table({{"row", "weights"}, {"weights", "4"}}), {"--weights", "4"}},
    {table({{"row", "weights"}, {"weights", ""}}), {"--weights", ""}},
    {table({{"row", "weights"}, {"weights", "1,x"}}), {"--weights", "1,x"}},
    {table({{"row", "weights"}, {"weights", "0,0,0"}}), {"--weights", "0,0,0"}},
    {table({{"row", "weights"}, {"starts", "17"}}), {"--weights", "1,1", "--starts", "17"}},
    {table({{"starts", "3"}, {"first", "2"}, {"last", "4"}, {"step", "1"}}), {"--length", "2..4"}},
    {table({{"deck", "1"}, {"simulate", "5"}, {"exact", "on"}, {"length", "3"}}), {}},
    {task("chain", {{"chain", "4146"}, {"spread", "on"}, {"first", "0"}}), {"--chain", "4146"}},
    {task("chain", {{"row", "cards"}, {"court", "9"}, {"chain", "K,Q"}}),
     {"--cards", "--court", "9", "--chain", "K,Q"}},
    {task("chain", {{"row", "weights"}, {"weights", "1,1,2"}, {"starts", "2"}, {"chain", "3,1"}}),
     {"--weights", "1,1,2", "--starts", "2", "--chain", "3,1"}},
    {task("chain", {{"row", "weights"}, {"weights", "0,0"}, {"chain", "1,2"}}),
     {"--weights", "0,0", "--chain", "1,2"}},
    {task("deal", {{"row", "cards"}, {"deck", "2"}}), {"--cards", "--deck", "2"}},
    {task("deal", {{"row", "cards"}, {"deck", "9"}}), {"--cards", "--deck", "9"}},
    {task("deal", {{"deck", "1"}}), {"--deck", "1"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"starts", "3"}}), {"--cards", "--deck", "1"}},
    {task("deal",
          {{"row", "cards"},
           {"deck", "1"},
           {"length", "40..52"},
           {"simulate", "30"},
           {"seed", "4294967295"},
           {"first", "0"}}),
     {"--cards", "--deck", "1", "--length", "40..52", "--simulate", "30", "--seed", "4294967295"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"length", "53"}}),
     {"--cards", "--deck", "1", "--length", "53"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"seed", "-1"}}),
     {"--cards", "--deck", "1", "--seed", "-1"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"simulate", "0"}}),
     {"--cards", "--deck", "1", "--simulate", "0"}},
    {task("deal",
          {{"simulate", "100"}, {"seed", "3"}, {"first", "2"}, {"last", "8"}, {"step", "1"}}),
     {"--simulate", "100", "--seed", "3", "--length", "2..8"}},
    {task("deal", {{"first", "2"}, {"last", "8"}, {"step", "1"}, {"length", "5"}}),
     {"--length", "2..8"}},
    {task("deal", {{"exact", "on"}}), {"--exact"}},
    {task("deal",
          {{"row", "cards"},
           {"deck", "cards"},
           {"deck-cards", "A 2 3 K Q J 10 9 8 7"},
           {"starts", "4"},
           {"exact", "on"},
           {"length", "6"},
           {"spread", "on"}}),
     {"--deck-cards", "A 2 3 K Q J 10 9 8 7", "--starts", "4", "--exact", "--length", "6",
      "--spread"}},
    {task("deal", {{"row", "cards"}, {"court", "3"}, {"deck", "cards"}, {"deck-cards", "A,K,Q,2"}}),
     {"--court", "3", "--deck-cards", "A,K,Q,2"}},
    {task("deal", {{"row", "cards"}, {"deck", "cards"}, {"deck-cards", "A,2,3"}}),
     {"--deck-cards", "A,2,3"}},
    {task("deal", {{"row", "cards"}, {"deck", "cards"}, {"deck-cards", ""}}), {"--deck-cards", ""}},
    {task("deal", {{"deck", "cards"}, {"deck-cards", "A,2"}}),
     {"--sides", "6", "--deck-cards", "A,2"}},
    {task("deal", {{"row", "weights"}, {"deck", "cards"}, {"deck-cards", "A,2"}}),
     {"--weights", "1,1", "--deck-cards", "A,2"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"seed", "5"}}),
     {"--cards", "--deck", "1", "--exact", "--seed", "5"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"pairs", "on"}}),
     {"--cards", "--deck", "1", "--pairs"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"pairs", "on"}}),
     {"--cards", "--deck", "1", "--exact", "--pairs"}},
};

TEST(OddsForm, AsksWhatTheToolIsAsked)
{
    // Every case runs the page and the tool side by side; their refusals must match word for word,
    // and an empty pair means both took it.
    for (const Case &c : Cases) {
        // The expected command line is traced first and the form's own arguments second, so a
        // failure shows both lines together.
        SCOPED_TRACE(commandLine(c.args));
        const OddsForm form(c.fields);
        SCOPED_TRACE("the form asked " + commandLine(form.arguments()));
        const ParsedOptions parsed = parseOddsOptions(c.args);
        EXPECT_EQ(form.refusal(), toolError(parsed));
        // Options are compared only when both sides took the case, since a refusal on either side
        // leaves nothing to compare.
        if (form.refusal().empty() && toolError(parsed).empty())
            expectSameOptions(form.options(), parsed.options);
    }
}

// The tool steps only the tables it gives unasked; the page steps any.
TEST(OddsForm, StepsTheTableByItsField)
{
    const struct
    {
        OddsForm::Fields fields;
        // The tool is given no step, because it cannot take one; the form alone carries it, and
        // the test checks it on its own.
        Args args; // the lengths from and to
        // The step the form must hold: its field where one is given, otherwise the default for the
        // row, and 1 when first and last are set but the step is left empty.
        int step;
    } steps[] = {
        {table({{"first", "1"}, {"last", "9"}, {"step", "4"}}), {"--length", "1..9"}, 4},
        {table({{"first", "3"}, {"last", "3"}, {"step", "7"}}), {"--length", "3"}, 7},
        {table({{"first", ""}, {"last", ""}, {"step", "5"}}), {}, 5},
        {table({{"first", ""}, {"last", ""}, {"step", ""}}), {}, OddsOptions::DefaultLengthStep},
        {table({{"row", "cards"}, {"first", ""}, {"last", ""}, {"step", ""}}),
         {"--cards"},
         OddsOptions::DefaultCardsStep},
        {table({{"first", "2"}, {"last", "20"}, {"step", ""}}), {"--length", "2..20"}, 1},
        {task("deal", {{"simulate", "9"}, {"first", "2"}, {"last", "20"}, {"step", "6"}}),
         {"--simulate", "9", "--length", "2..20"},
         6},
    };
    // ASSERT_EQ ends the whole test at the first refused row, because the options of a refused
    // form are not compared.
    for (const auto &s : steps) {
        SCOPED_TRACE(commandLine(s.args) + " by " + std::to_string(s.step));
        const OddsForm form(s.fields);
        ASSERT_EQ(form.refusal(), "");
        // expectSameOptions skips lengthStep, so the range is matched against the tool's parse of
        // the same lengths, and the step is then checked alone.
        expectSameOptions(form.options(), parseOddsOptions(s.args).options);
        EXPECT_EQ(form.options().lengthStep, s.step);
    }
    // Zero, a negative number, text that is not a number and 10000001 must each be refused with a
    // line that starts "the step ".
    for (const std::string step : {"0", "-1", "x", "10000001"}) {
        SCOPED_TRACE("by " + step);
        // Only the step is replaced, so the default lengths of 10 to 60 stay in place.
        const OddsForm form(table({{"step", step}}));
        // rfind from position 0 can only match at the very start, so it returns 0 exactly when the
        // refusal begins with the prefix, and npos otherwise.
        EXPECT_EQ(form.refusal().rfind("the step ", 0), 0u) << form.refusal();
    }
}

// The page's own bound, which the tool has not: a table it can hold, and no longer.
TEST(OddsForm, ShowsTablesOfAtMostItsRows)
{
    // A table from first to last by step has (last - first) / step + 1 rows: 1..most by 1 gives
    // most rows and is taken, and 1..most+1 gives one more and is refused.
    const int most = OddsForm::MaxRows;
    const struct
    {
        int first, last, step;
        // Whether the page is expected to take the range: true for the rows at or under the bound,
        // false for the ones just past it and for the whole length range by 1.
        bool taken;
    } rows[] = {
        {1, most, 1, true},
        {1, most + 1, 1, false},
        {5, 5 + 3 * (most - 1), 3, true},
        {5, 5 + 3 * most, 3, false},
        {1, OddsOptions::MaxLength, OddsOptions::MaxLength / most, true},
        {1, OddsOptions::MaxLength, 1, false},
    };
    for (const auto &r : rows) {
        // Both tasks are checked against the same bound, with simulate set to 1 alongside the
        // lengths.
        for (const std::string name : {"table", "deal"}) {
            SCOPED_TRACE(name + " " + std::to_string(r.first) + ".." + std::to_string(r.last)
                         + " by " + std::to_string(r.step));
            const OddsForm form(task(name,
                                     {{"first", std::to_string(r.first)},
                                      {"last", std::to_string(r.last)},
                                      {"step", std::to_string(r.step)},
                                      {"simulate", "1"}}));
            EXPECT_EQ(form.refusal().empty(), r.taken) << form.refusal();
        }
    }
}

// Shuffles with no seed given take the seed the page drew and shows; what shuffles
// nothing takes none.
TEST(OddsForm, SeedsShufflesWithTheSeedItDrew)
{
    const struct
    {
        OddsForm::Fields fields;
        // nullopt is for options that carry no seed at all.
        std::optional<std::uint32_t> seed;
    } seeds[] = {
        {task("deal", {{"row", "cards"}, {"deck", "1"}}), 77},
        {task("deal", {{"row", "cards"}, {"deck", "1"}, {"seed", "5"}}), 5},
        {task("deal", {{"simulate", "10"}}), 77},
        {task("deal", {}), std::nullopt},
        {task("deal", {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}}), std::nullopt},
        {table({{"simulate", "10"}}), std::nullopt},
    };
    for (const auto &s : seeds) {
        OddsForm::Fields fields = s.fields;
        // The drawn seed is 77, and it appears in the options only where a shuffle runs without a
        // seed of its own: a one-deck card deal, or dice dealt with simulate. A seed given as 5
        // wins over it. An exact deal, a deal with nothing to shuffle and a table with simulate
        // take no seed.
        fields["drawn-seed"] = "77";
        const OddsForm form(fields);
        ASSERT_EQ(form.refusal(), "");
        EXPECT_EQ(form.options().seed, s.seed) << commandLine(form.arguments());
    }
}

TEST(OddsForm, ReadsTheFieldsAsLines)
{
    // Each line is split at its first '=', so the value keeps any later '=' and spaces ("A, K=Q").
    // Blank lines and lines with no '=' are dropped, and "b=" gives an empty value.
    const OddsForm::Fields fields = OddsForm::parseFields("a=1\nchain=A, K=Q\n\nno value\nb=");
    const OddsForm::Fields expected = {{"a", "1"}, {"chain", "A, K=Q"}, {"b", ""}};
    EXPECT_EQ(fields, expected);
}

} // namespace

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddspage/oddsform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// The tool's one line for a command line: its options' own, or the rule's.
std::string toolError(const ParsedOptions &parsed)
{
    if (!parsed.error.empty())
        return parsed.error;
    try {
        parsed.options.rule();
    } catch (const RowRule::Error &error) {
        return ruleError(error);
    }
    return {};
}

// The options as the work reads them, the page's and the tool's alike.
void expectSameOptions(const OddsOptions &page, const OddsOptions &tool)
{
    EXPECT_EQ(page.row, tool.row);
    EXPECT_EQ(page.sides, tool.sides);
    EXPECT_EQ(page.court, tool.court);
    EXPECT_EQ(page.weights, tool.weights);
    EXPECT_EQ(page.starts, tool.starts);
    if (!tool.chain) { // a chain is as long as its values
        EXPECT_EQ(page.firstLength, tool.firstLength);
        EXPECT_EQ(page.lastLength, tool.lastLength);
        EXPECT_EQ(page.lengthStep, tool.lengthStep);
    }
    EXPECT_EQ(page.spread, tool.spread);
    EXPECT_EQ(page.decks, tool.decks);
    EXPECT_EQ(page.deckValues, tool.deckValues);
    EXPECT_EQ(page.exact, tool.exact);
    EXPECT_EQ(page.pairsOnly, tool.pairsOnly);
    EXPECT_EQ(page.trials, tool.trials);
    EXPECT_EQ(page.seed, tool.seed);
    EXPECT_EQ(page.chain, tool.chain);
    EXPECT_EQ(OddsForm::rule(page).probabilities(), tool.rule().probabilities());
    EXPECT_EQ(OddsForm::rule(page).starts(), tool.rule().starts());
    EXPECT_EQ(OddsForm::deckCounts(page), tool.deckCounts());
}

struct Case
{
    OddsForm::Fields fields;
    Args args;
};

// The table's fields as the page starts with them, for dice.
OddsForm::Fields table(OddsForm::Fields more)
{
    OddsForm::Fields fields
        = {{"task", "table"}, {"row", "dice"}, {"sides", "6"}, {"court", "5"},
           {"first", "10"},   {"last", "60"},  {"step", "10"}, {"weights", "1,1"}};
    for (const auto &[name, value] : more)
        fields[name] = value;
    return fields;
}

OddsForm::Fields task(const std::string &name, OddsForm::Fields more)
{
    more["task"] = name;
    return table(more);
}

// Each form beside the command line that asks the same; both must take it alike, or
// refuse it in the same words. Fields the task or the row does not use are left as a
// person left them.
const Case Cases[] = {
    {table({}), {}},
    {table({{"sides", "12"}, {"first", "1"}, {"last", "9"}, {"step", "1"}}),
     {"--sides", "12", "--length", "1..9"}},
    {table({{"sides", "1"}}), {"--sides", "1"}},
    {table({{"sides", "six"}}), {"--sides", "six"}},
    {table({{"sides", ""}}), {"--sides", ""}},
    {table({{"first", "7"}, {"last", "7"}, {"step", "1"}, {"spread", "on"}}),
     {"--length", "7", "--spread"}},
    {table({{"first", "0"}, {"last", "5"}, {"step", "1"}}), {"--length", "0..5"}},
    {table({{"first", "9"}, {"last", "8"}, {"step", "1"}}), {"--length", "9..8"}},
    {table({{"first", "1"}, {"last", "99999999999"}, {"step", "1"}}),
     {"--length", "1..99999999999"}},
    {table({{"row", "cards"}, {"first", "26"}, {"last", "104"}, {"step", "26"}}), {"--cards"}},
    {table({{"row", "cards"}, {"court", "11"}}), {"--cards", "--court", "11"}},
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
    {table({{"row", "weights"}, {"weights", "1,,2"}}), {"--weights", "1,,2"}},
    {table({{"row", "weights"}, {"weights", "1,-2"}}), {"--weights", "1,-2"}},
    {table({{"row", "weights"}, {"weights", "1,+2"}}), {"--weights", "1,+2"}},
    {table({{"row", "weights"}, {"weights", "1,0x2"}}), {"--weights", "1,0x2"}},
    {table({{"row", "weights"}, {"weights", "1,inf"}}), {"--weights", "1,inf"}},
    {table({{"row", "weights"}, {"weights", "1,1e999"}}), {"--weights", "1,1e999"}},
    {table({{"row", "weights"}, {"weights", "1,1e-999"}}), {"--weights", "1,1e-999"}},
    {table({{"row", "weights"}, {"weights", "1e308,1e308"}}), {"--weights", "1e308,1e308"}},
    {table({{"row", "weights"}, {"weights", "0,0,0"}}), {"--weights", "0,0,0"}},
    {table({{"row", "weights"}, {"weights", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}}),
     {"--weights", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}},
    {table({{"row", "weights"}, {"starts", "17"}}), {"--weights", "1,1", "--starts", "17"}},
    {task("chain", {{"chain", "4146"}}), {"--chain", "4146"}},
    {task("chain", {{"row", "cards"}, {"court", "9"}, {"chain", "K,Q"}}),
     {"--cards", "--court", "9", "--chain", "K,Q"}},
    {task("deal", {{"row", "cards"}, {"deck", "2"}}), {"--cards", "--deck", "2"}},
    {task("deal", {{"row", "cards"}, {"deck", "9"}}), {"--cards", "--deck", "9"}},
    {task("deal", {{"deck", "1"}}), {"--deck", "1"}},
    {task("deal",
          {{"row", "cards"},
           {"deck", "1"},
           {"length", "40..52"},
           {"simulate", "30"},
           {"seed", "4294967295"}}),
     {"--cards", "--deck", "1", "--length", "40..52", "--simulate", "30", "--seed", "4294967295"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"length", "..52"}}),
     {"--cards", "--deck", "1", "--length", "..52"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"length", "53"}}),
     {"--cards", "--deck", "1", "--length", "53"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"seed", "-1"}}),
     {"--cards", "--deck", "1", "--seed", "-1"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"simulate", "1000000001"}}),
     {"--cards", "--deck", "1", "--simulate", "1000000001"}},
    {task("deal",
          {{"simulate", "100"}, {"seed", "3"}, {"first", "2"}, {"last", "8"}, {"step", "1"}}),
     {"--simulate", "100", "--seed", "3", "--length", "2..8"}},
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
    {task("deal", {{"row", "cards"}, {"deck", "cards"}, {"deck-cards", "A,2,3"}}),
     {"--deck-cards", "A,2,3"}},
    {task("deal", {{"row", "cards"}, {"deck", "cards"}, {"deck-cards", "A"}, {"starts", "2"}}),
     {"--deck-cards", "A", "--starts", "2"}},
    {task("deal", {{"row", "cards"}, {"deck", "cards"}, {"deck-cards", "A,1"}}),
     {"--deck-cards", "A,1"}},
    {task("deal", {{"deck", "cards"}, {"deck-cards", "A,2"}}),
     {"--sides", "6", "--deck-cards", "A,2"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"simulate", "5"}}),
     {"--cards", "--deck", "1", "--exact", "--simulate", "5"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"seed", "5"}}),
     {"--cards", "--deck", "1", "--exact", "--seed", "5"}},
    {task("deal", {{"row", "cards"}, {"deck", "1"}, {"pairs", "on"}}),
     {"--cards", "--deck", "1", "--pairs"}},
    {task("deal",
          {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"pairs", "on"}, {"spread", "on"}}),
     {"--cards", "--deck", "1", "--exact", "--pairs", "--spread"}},
    {task("deal",
          {{"row", "cards"}, {"deck", "1"}, {"exact", "on"}, {"spread", "on"}, {"length", "3..4"}}),
     {"--cards", "--deck", "1", "--exact", "--spread", "--length", "3..4"}},
};

TEST(OddsForm, TakesAndRefusesAsTheToolDoes)
{
    for (const Case &c : Cases) {
        std::string asked;
        for (const std::string &arg : c.args)
            asked += " " + arg;
        SCOPED_TRACE("tolvane-odds" + asked);
        const OddsForm form(c.fields);
        const ParsedOptions parsed = parseOddsOptions(c.args);
        EXPECT_EQ(form.refusal(), toolError(parsed));
        if (form.refusal().empty() && toolError(parsed).empty())
            expectSameOptions(form.options(), parsed.options);
    }
}

// The page's own bound, which the tool has not: a table it can hold, and no longer.
TEST(OddsForm, ShowsTablesOfAtMostItsRows)
{
    const int most = OddsForm::MaxRows;
    const struct
    {
        int first, last, step;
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
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last) + " by "
                     + std::to_string(r.step));
        const OddsForm form(table({{"first", std::to_string(r.first)},
                                   {"last", std::to_string(r.last)},
                                   {"step", std::to_string(r.step)}}));
        EXPECT_EQ(form.refusal().empty(), r.taken) << form.refusal();
    }
}

TEST(OddsForm, ReadsTheFieldsAsLines)
{
    const OddsForm::Fields fields = OddsForm::parseFields("a=1\nchain=A, K=Q\n\nno value\nb=");
    const OddsForm::Fields expected = {{"a", "1"}, {"chain", "A, K=Q"}, {"b", ""}};
    EXPECT_EQ(fields, expected);
}

} // namespace

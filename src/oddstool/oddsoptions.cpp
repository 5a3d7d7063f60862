// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsoptions.h"

#include "commandline.h"
#include "oddsoptiontable.h"
#include "optionerror.h"
#include "optionrules.h"
#include "optionvalues.h"

#include <algorithm>

using OptionValues::range;

namespace {

// The command line the table declares: its options that read a value or set a switch.
CommandLine declaredCommandLine()
{
    std::vector<CommandLine::Option> options;
    for (const OddsOptionSpec &declared : OddsOptionSpec::all()) {
        if (declared.read)
            options.push_back(
                {declared.nameList(), declared.valueName != nullptr, declared.asGiven});
    }
    return CommandLine(options);
}

// The table's options that read, in the order the command line was declared with.
std::vector<const OddsOptionSpec *> readers()
{
    std::vector<const OddsOptionSpec *> list;
    for (const OddsOptionSpec &declared : OddsOptionSpec::all()) {
        if (declared.read)
            list.push_back(&declared);
    }
    return list;
}

} // namespace

std::vector<int> OddsOptions::deckCounts() const
{
    if (!deckValues.empty()) {
        std::vector<int> counts(RowRule::CardValues, 0);
        for (int v : deckValues)
            ++counts[std::size_t(v - 1)];
        return counts;
    }
    if (decks > 0)
        return RowRule::standardDeck(court, decks);
    return {};
}

RowRule OddsOptions::rule() const
{
    switch (row) {
    case Row::Cards:
        if (!deckValues.empty())
            return RowRule::deckCards(deckCounts(), court,
                                      starts ? starts : RowRule::SecretNumbers);
        return RowRule::cards(court);
    case Row::Weights:
        return RowRule::weighted(weights, starts ? starts : int(weights.size()));
    case Row::Dice:
        break;
    }
    return RowRule::dice(sides);
}

ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments)
{
    static const CommandLine commandLine = declaredCommandLine();
    static const std::vector<const OddsOptionSpec *> read = readers();
    ParsedOptions parsed;
    OddsOptions &o = parsed.options;
    try {
        std::vector<CommandLine::Given> given = commandLine.parse(arguments);
        OptionRules::Given names;
        for (const CommandLine::Given &option : given)
            names.insert(read[option.option]->longName());
        OptionRules::checkMix(names);
        // Each is given once: read in the table's order.
        std::sort(given.begin(), given.end(),
                  [](const auto &a, const auto &b) { return a.option < b.option; });
        std::string length;
        for (const CommandLine::Given &option : given) {
            const OddsOptionSpec &declared = *read[option.option];
            declared.read(option.value, o);
            if (declared.longName() == "length")
                length = option.value;
        }
        OptionRules::settle(names, length, o);
    } catch (const OptionError &bad) {
        parsed.error = bad.what();
    }
    return parsed;
}

std::string ruleError(const RowRule::Error &error)
{
    const std::string value = std::to_string(error.value());
    switch (error.problem()) {
    case RowRule::Error::Problem::Sides:
        return "--sides must lie in " + range(RowRule::MinSides, RowRule::MaxSides) + ", not "
            + value;
    case RowRule::Error::Problem::Court:
        return "--court must lie in " + range(OddsOptions::MinCourt, RowRule::CardValues) + ", not "
            + value;
    case RowRule::Error::Problem::WeightCount:
        return "--weights takes at most " + std::to_string(RowRule::MaxValue) + " weights, not "
            + value;
    case RowRule::Error::Problem::NegativeWeight:
        return "--weights must be numbers of 0 or more";
    case RowRule::Error::Problem::NoWeight:
        return "--weights needs at least one weight above 0";
    case RowRule::Error::Problem::Starts:
        return "--starts must lie in " + range(OddsOptions::MinStarts, RowRule::MaxStarts)
            + ", not " + value;
    }
    return error.what();
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsform.h"

#include "oddstool/optionerror.h"
#include "oddstool/optionvalues.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

using O = OddsOptions;

OddsForm::Fields OddsForm::parseFields(const std::string &text)
{
    Fields fields;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
        from = end + 1;
    }
    return fields;
}

OddsForm::OddsForm(const Fields &fields)
    : m_fields(fields)
{
    try {
        read();
    } catch (const OptionError &refused) {
        m_refusal = refused.what();
    } catch (const RowRule::Error &error) {
        m_refusal = ruleError(error);
    }
}

std::string OddsForm::field(const std::string &name) const
{
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? std::string() : found->second;
}

int OddsForm::shares() const
{
    constexpr int MostShares = 256;
    const std::string text = field("shares");
    int shares = 1;
    std::from_chars(text.data(), text.data() + text.size(), shares);
    return std::clamp(shares, 1, MostShares);
}

bool OddsForm::ticked(const std::string &name) const
{
    return field(name) == "on";
}

// The field's option with its value; an empty field leaves the tool's default.
void OddsForm::pass(const std::string &name)
{
    if (!field(name).empty())
        m_arguments.insert(m_arguments.end(), {"--" + name, field(name)});
}

void OddsForm::passSwitch(const std::string &name)
{
    if (ticked(name))
        m_arguments.push_back("--" + name);
}

void OddsForm::read()
{
    const std::string task = field("task");
    m_task = task == "chain" ? Task::Chain : task == "deal" ? Task::Deal : Task::Table;
    spellRow();
    // A chain is its values alone: the table's and the deal's fields are not its.
    if (m_task == Task::Chain)
        m_arguments.insert(m_arguments.end(), {"--chain", field("chain")});
    else
        passSwitch("spread");
    if (m_task == Task::Deal)
        spellDeal();
    const bool tableLengths
        = m_task == Task::Table || (m_task == Task::Deal && field("deck").empty());
    if (tableLengths)
        spellTableLengths();
    const ParsedOptions parsed = parseOddsOptions(m_arguments);
    if (!parsed.error.empty())
        throw OptionError(parsed.error);
    m_options = parsed.options;
    (void)m_options.rule(); // the rule's own refusals before any work, as the tool's run
    // What the page adds to the tool.
    if (tableLengths)
        stepTable();
    holdRows();
    seedShuffles();
}

// The row's kind as the tool's option for it. Starts are shown for every row, but only
// weights and a deck's own cards take them.
void OddsForm::spellRow()
{
    const std::string row = field("row");
    if (row == "cards") {
        m_arguments.push_back("--cards");
        pass("court");
    } else if (row == "weights") {
        // A weighted row is its weights, with no default: an empty list is the tool's to refuse.
        m_arguments.insert(m_arguments.end(), {"--weights", field("weights")});
    } else {
        pass("sides");
    }
    if (row == "weights" || (m_task == Task::Deal && field("deck") == "cards"))
        pass("starts");
}

// Which deck, and how it is dealt: shuffled T times, or exactly. With no deck, the row's
// values are drawn T times over the table's lengths.
void OddsForm::spellDeal()
{
    const std::string deck = field("deck");
    if (deck == "cards")
        m_arguments.insert(m_arguments.end(), {"--deck-cards", field("deck-cards")});
    else if (!deck.empty())
        m_arguments.insert(m_arguments.end(), {"--deck", deck});
    if (!deck.empty())
        pass("length");
    pass("simulate");
    pass("seed");
    passSwitch("exact");
    passSwitch("pairs");
}

// From and to as --length A..B, an empty end the tool's own for the row.
void OddsForm::spellTableLengths()
{
    std::string first = field("first"), last = field("last");
    if (first.empty() && last.empty())
        return;
    if (first.empty() || last.empty()) {
        // A form the tool refuses without lengths it refuses with any: then these go unused.
        const OddsOptions unasked = parseOddsOptions(m_arguments).options;
        if (first.empty())
            first = std::to_string(unasked.firstLength);
        if (last.empty())
            last = std::to_string(unasked.lastLength);
    }
    m_arguments.insert(m_arguments.end(), {"--length", first + ".." + last});
}

// The tool steps only the tables it gives unasked, by half decks for cards; the page
// steps any, by its own field when it is filled.
void OddsForm::stepTable()
{
    const std::string step = field("step");
    if (!step.empty())
        m_options.lengthStep
            = int(OptionValues::number(step, "the step", O::MinLength, O::MaxLength));
}

// The page's own bound on a table's lengths, MaxRows.
void OddsForm::holdRows() const
{
    if (m_options.chain)
        return;
    const auto rows
        = std::int64_t(m_options.lastLength - m_options.firstLength) / m_options.lengthStep + 1;
    if (rows > MaxRows)
        throw OptionError("the page shows at most " + std::to_string(MaxRows) + " lengths, not "
                          + std::to_string(rows) + ": give a larger step or fewer lengths");
}

// Shuffles without a seed take the one the page drew, which it shows under the table:
// the tool draws its own, and the page cannot ask it which.
void OddsForm::seedShuffles()
{
    const std::string drawn = field("drawn-seed");
    if (m_options.trials > 0 && !m_options.seed && !drawn.empty())
        m_options.seed = std::uint32_t(OptionValues::number(drawn, "seed", 0, UINT32_MAX));
}

std::string OddsForm::limitsJson()
{
    const std::pair<const char *, std::int64_t> limits[] = {
        {"minSides", RowRule::MinSides},
        {"maxSides", RowRule::MaxSides},
        {"defaultSides", O::DefaultSides},
        {"minCourt", O::MinCourt},
        {"maxCourt", RowRule::CardValues},
        {"defaultCourt", O::DefaultCourt},
        {"maxWeights", RowRule::MaxValue},
        {"minStarts", O::MinStarts},
        {"maxStarts", RowRule::MaxStarts},
        {"secretNumbers", RowRule::SecretNumbers},
        {"minLength", O::MinLength},
        {"maxLength", O::MaxLength},
        {"defaultFirstLength", O::DefaultFirstLength},
        {"defaultLastLength", O::DefaultLastLength},
        {"defaultLengthStep", O::DefaultLengthStep},
        {"defaultCardsStep", O::DefaultCardsStep},
        {"defaultLastCards", O::DefaultLastCards},
        {"minTrials", O::MinTrials},
        {"maxTrials", O::MaxTrials},
        {"deckTrials", O::DeckTrials},
        {"minDecks", O::MinDecks},
        {"maxDecks", O::MaxDecks},
        {"minDeckCards", O::MinDeckCards},
        {"maxDeckCards", O::MaxDeckCards},
        {"cardsPerDeck", RowRule::CardsPerDeck},
        {"maxSeed", UINT32_MAX},
        {"maxRows", MaxRows},
    };
    std::string json = "{";
    for (const auto &[name, value] : limits)
        json += std::string(json.size() > 1 ? "," : "") + "\"" + name
            + "\":" + std::to_string(value);
    return json + "}";
}

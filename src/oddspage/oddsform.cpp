// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsform.h"

#include "oddstool/rowvalues.h"
#include "oddstool/toolexit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

// What the form cannot take, in the tool's words.
struct Refusal : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

using ToolExit::echoed;
using O = OddsOptions;

std::string range(std::int64_t low, std::int64_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

// Read wide, so that a seed of -1 is told the range as a length of -1 is.
template<class T>
T number(const std::string &text, const std::string &option, T low, T high)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw Refusal(option + " wants a whole number, not '" + echoed(text) + "'");
    if (ec == std::errc::result_out_of_range || value < (long long)low || value > (long long)high)
        throw Refusal(option + " must lie in " + range(low, high) + ", not " + echoed(text));
    return T(value);
}

// One weight: a number of 0 or more that a double holds.
double weight(const std::string &item)
{
    // As the tool's from_chars reads it: no sign but '-', no space, no hexadecimal.
    double w = 0;
    bool whole = false, outside = false;
    if (!item.empty() && item[0] != '+' && !std::isspace(static_cast<unsigned char>(item[0]))
        && item.find_first_of("xX") == std::string::npos) {
        char *end = nullptr;
        errno = 0;
        w = std::strtod(item.c_str(), &end);
        whole = end == item.c_str() + item.size();
        outside = whole && errno == ERANGE;
    }
    if (outside && item[0] != '-')
        throw Refusal(std::abs(std::strtod(item.c_str(), nullptr)) < 1
                          ? "--weights: " + echoed(item)
                              + " is too small to tell from 0: give 0 or a larger weight"
                          : "--weights: " + echoed(item)
                              + " is too large: give smaller weights in the same ratio");
    if (!whole || !std::isfinite(w))
        throw Refusal("--weights wants numbers separated by commas, not '" + echoed(item) + "'");
    if (outside || w < 0)
        throw Refusal("--weights must be 0 or more, not " + echoed(item));
    return w;
}

std::vector<double> weightList(const std::string &text)
{
    std::vector<double> weights;
    double sum = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        weights.push_back(weight(
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        sum += weights.back();
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (!std::isfinite(sum))
        throw Refusal("--weights: their sum is too large for a double; give smaller weights "
                      "in the same ratio");
    return weights;
}

// N or A..B, within 1..most, as --length reads them.
void readLength(const std::string &value, int most, OddsOptions &o)
{
    const auto dots = value.find("..");
    o.lengthStep = 1;
    if (dots == std::string::npos) {
        o.firstLength = o.lastLength = number(value, "--length", O::MinLength, most);
        return;
    }
    const std::string first = value.substr(0, dots), last = value.substr(dots + 2);
    if (first.empty() || last.empty())
        throw Refusal("--length " + echoed(value) + " wants a whole number "
                      + (first.empty() ? "before" : "after") + " '..'");
    o.firstLength = number(first, "--length", O::MinLength, most);
    o.lastLength = number(last, "--length", O::MinLength, most);
    if (o.firstLength > o.lastLength)
        throw Refusal("--length " + echoed(value) + " runs backwards");
}

// The rule's own refusals that the form's ranges leave possible.
std::string ruleWords(const RowRule::Error &error)
{
    switch (error.problem()) {
    case RowRule::Error::Problem::WeightCount:
        return "--weights takes at most " + std::to_string(RowRule::MaxValue) + " weights, not "
            + std::to_string(error.value());
    case RowRule::Error::Problem::NoWeight:
        return "--weights needs at least one weight above 0";
    default:
        return error.what();
    }
}

} // namespace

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
    } catch (const Refusal &refusal) {
        m_refusal = refusal.what();
    } catch (const RowRule::Error &error) {
        m_refusal = ruleWords(error);
    } catch (const std::invalid_argument &bad) {
        m_refusal = bad.what(); // the cards of a deck that RowValues could not read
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

void OddsForm::read()
{
    const std::string task = field("task");
    m_task = task == "chain" ? Task::Chain : task == "deal" ? Task::Deal : Task::Table;
    readRow();
    if (m_task == Task::Chain) {
        m_options.chain = field("chain");
        return;
    }
    m_options.spread = ticked("spread");
    if (m_task == Task::Deal)
        readDeal();
    else
        readTableLengths();
    (void)rule(m_options); // the rule's own refusals before any work
}

void OddsForm::readRow()
{
    const std::string row = field("row");
    if (row == "cards") {
        m_options.row = O::Row::Cards;
        m_options.court = number(field("court"), "--court", O::MinCourt, RowRule::CardValues);
    } else if (row == "weights") {
        m_options.row = O::Row::Weights;
        m_options.weights = weightList(field("weights"));
    } else {
        m_options.sides = number(field("sides"), "--sides", RowRule::MinSides, RowRule::MaxSides);
    }
    const bool ownCards = m_task == Task::Deal && field("deck") == "cards";
    if (!field("starts").empty() && (m_options.row == O::Row::Weights || ownCards))
        m_options.starts = number(field("starts"), "--starts", O::MinStarts, RowRule::MaxStarts);
    if (m_options.row == O::Row::Weights && m_options.weights.size() < 2 && m_options.starts == 0)
        throw Refusal("--weights with one value has one start: give --starts 2 or more");
}

void OddsForm::readTableLengths()
{
    m_options.firstLength = number(field("first"), "--length", O::MinLength, O::MaxLength);
    m_options.lastLength = number(field("last"), "--length", O::MinLength, O::MaxLength);
    m_options.lengthStep = number(field("step"), "the step", O::MinLength, O::MaxLength);
    if (m_options.firstLength > m_options.lastLength)
        throw Refusal("--length " + field("first") + ".." + field("last") + " runs backwards");
    const auto rows
        = std::int64_t(m_options.lastLength - m_options.firstLength) / m_options.lengthStep + 1;
    if (rows > MaxRows)
        throw Refusal("the page shows at most " + std::to_string(MaxRows) + " lengths, not "
                      + std::to_string(rows) + ": give a larger step or fewer lengths");
}

// Which deck, and how it is dealt: shuffled T times, or exactly. With no deck, the row's
// values are drawn T times over the table's lengths.
void OddsForm::readDeal()
{
    const std::string deck = field("deck");
    const bool exact = ticked("exact"), pairs = ticked("pairs");
    const bool shuffles = !field("simulate").empty(), seeded = !field("seed").empty();
    if (deck.empty() && exact)
        throw Refusal("--exact goes with --deck or --deck-cards");
    if (deck == "cards" && m_options.row != O::Row::Cards)
        throw Refusal(std::string("--deck-cards deals a deck of cards: it takes no --")
                      + (m_options.row == O::Row::Dice ? "sides" : "weights"));
    if (!deck.empty() && deck != "cards" && m_options.row != O::Row::Cards)
        throw Refusal("--deck goes with --cards");
    if (exact && shuffles)
        throw Refusal("--exact prints exact figures alone: it takes no --simulate");
    if (exact && seeded)
        throw Refusal("--exact shuffles nothing: it takes no --seed");
    if (pairs && !exact)
        throw Refusal("--pairs goes with --exact");
    if (pairs && m_options.spread)
        throw Refusal("--pairs gives p_first and p_two only: it takes no --spread");
    if (shuffles || deck.empty())
        m_options.trials = number(field("simulate"), "--simulate", O::MinTrials, O::MaxTrials);
    if (seeded)
        m_options.seed = number<std::uint32_t>(field("seed"), "--seed", 0, UINT32_MAX);
    else if (!field("drawn-seed").empty())
        m_options.seed = number<std::uint32_t>(field("drawn-seed"), "seed", 0, UINT32_MAX);
    m_options.exact = exact;
    m_options.pairsOnly = pairs;
    if (deck.empty()) {
        readTableLengths();
        return;
    }
    if (deck == "cards")
        readDeckCards();
    else
        m_options.decks = number(deck, "--deck", O::MinDecks, O::MaxDecks);
    readDealLengths();
}

void OddsForm::readDeckCards()
{
    m_options.deckValues
        = RowValues::parse(field("deck-cards"), RowRule::cards(m_options.court), "--deck-cards");
    const std::size_t held = m_options.deckValues.size();
    // Two starts at the least, each on a card of its own.
    if (int(held) < O::MinDeckCards)
        throw Refusal("--deck-cards holds " + std::to_string(held)
                      + (held == 1 ? " card" : " cards") + ": a deck needs at least "
                      + std::to_string(O::MinDeckCards));
    if (int(held) > O::MaxDeckCards)
        throw Refusal("--deck-cards holds at most " + std::to_string(O::MaxDeckCards)
                      + " cards, not " + std::to_string(held));
    const int secrets = m_options.starts ? m_options.starts : RowRule::SecretNumbers;
    if (secrets > int(held))
        throw Refusal("--deck-cards has " + std::to_string(held) + " cards, fewer than its "
                      + std::to_string(secrets) + " starts: give --starts");
    m_options.decks = 1;
}

// A dealt deck's row is no longer than the deck, the whole deck unless --length says.
void OddsForm::readDealLengths()
{
    const int dealt = m_options.deckValues.empty() ? RowRule::CardsPerDeck * m_options.decks
                                                   : int(m_options.deckValues.size());
    if (field("length").empty())
        m_options.firstLength = m_options.lastLength = dealt;
    else
        readLength(field("length"), dealt, m_options);
    m_options.lengthStep = 1;
    if (m_options.trials == 0 && !m_options.exact)
        m_options.trials = O::DeckTrials;
    if (m_options.exact && m_options.spread && m_options.firstLength != m_options.lastLength)
        throw Refusal("--exact --spread gives the spread of one row: give --length N");
}

std::vector<int> OddsForm::deckCounts(const OddsOptions &o)
{
    if (!o.deckValues.empty()) {
        std::vector<int> counts(RowRule::CardValues, 0);
        for (int v : o.deckValues)
            ++counts[std::size_t(v - 1)];
        return counts;
    }
    if (o.decks > 0)
        return RowRule::standardDeck(o.court, o.decks);
    return {};
}

RowRule OddsForm::rule(const OddsOptions &o)
{
    switch (o.row) {
    case O::Row::Cards:
        if (!o.deckValues.empty())
            return RowRule::deckCards(deckCounts(o), o.court,
                                      o.starts ? o.starts : RowRule::SecretNumbers);
        return RowRule::cards(o.court);
    case O::Row::Weights:
        return RowRule::weighted(o.weights, o.starts ? o.starts : int(o.weights.size()));
    case O::Row::Dice:
        break;
    }
    return RowRule::dice(o.sides);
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

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowrule.h"

#include <cmath>
#include <sstream>

namespace {

void checkCourt(int court)
{
    if (court < 1 || court > RowRule::CardValues)
        throw RowRule::Error(RowRule::Error::Problem::Court, "court value out of range", court);
}

} // namespace

RowRule::Error::Error(Problem problem, const std::string &what, int value)
    : std::invalid_argument(what)
    , m_problem(problem)
    , m_value(value)
{ }

RowRule RowRule::dice(int sides)
{
    if (sides < MinSides || sides > MaxSides)
        throw Error(Error::Problem::Sides, "sides out of range", sides);
    RowRule rule;
    // Every face the same share, 1/K to the last bit.
    rule.m_probabilities.assign(std::size_t(sides), 1.0 / sides);
    rule.m_starts = sides;
    rule.m_lengthOffset = 1;
    rule.m_sides = sides;
    return rule;
}

std::vector<int> RowRule::standardDeckCards(int court, int decks)
{
    checkCourt(court);
    std::vector<int> cards;
    for (int d = 0; d < decks; ++d) {
        for (int rank = 1; rank <= Ranks; ++rank) {
            for (int suit = 0; suit < Suits; ++suit)
                cards.push_back(rank <= CardValues ? rank : court);
        }
    }
    return cards;
}

std::vector<int> RowRule::standardDeck(int court, int decks)
{
    std::vector<int> counts(CardValues, 0);
    for (int value : standardDeckCards(court, decks))
        ++counts[std::size_t(value - 1)];
    return counts;
}

RowRule RowRule::cards(int court)
{
    RowRule rule;
    for (int count : standardDeck(court))
        rule.m_probabilities.push_back(double(count / Suits) / Ranks);
    rule.m_starts = SecretNumbers;
    rule.m_court = court;
    return rule;
}

RowRule RowRule::deckCards(const std::vector<int> &counts, int court, int starts)
{
    std::vector<double> weights(counts.begin(), counts.end());
    RowRule rule = weighted(weights, starts);
    rule.m_court = court;
    return rule;
}

RowRule RowRule::weighted(const std::vector<double> &weights, int starts)
{
    if (weights.empty() || int(weights.size()) > MaxValue)
        throw Error(Error::Problem::WeightCount,
                    "a rule takes 1 to " + std::to_string(MaxValue) + " values",
                    int(weights.size()));
    double total = 0;
    for (double w : weights) {
        if (!std::isfinite(w) || w < 0)
            throw Error(Error::Problem::NegativeWeight,
                        "a value's weight is below 0 or not finite");
        total += w;
    }
    if (!(total > 0) || !std::isfinite(total))
        throw Error(Error::Problem::NoWeight, "the weights add up to no finite total above 0");
    if (starts < 2 || starts > MaxStarts)
        throw Error(Error::Problem::Starts,
                    "a rule takes 2 to " + std::to_string(MaxStarts) + " starts", starts);
    RowRule rule;
    for (double w : weights)
        rule.m_probabilities.push_back(w / total);
    rule.m_starts = starts;
    std::ostringstream text;
    for (std::size_t i = 0; i < weights.size(); ++i)
        text << (i ? "," : "") << weights[i];
    rule.m_weightsText = text.str();
    return rule;
}

std::string RowRule::describe() const
{
    if (isDice())
        return std::to_string(m_sides) + "-sided dice";
    if (isCards())
        return "cards, court cards " + std::to_string(m_court);
    return "weights " + m_weightsText + ", " + std::to_string(m_starts) + " starts";
}

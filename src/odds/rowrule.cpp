// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowrule.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

RowRule RowRule::dice(int sides)
{
    if (sides < 2 || sides > MaxValue)
        throw std::invalid_argument("sides out of range");
    RowRule rule;
    // The same share for every face as the exact odds always used, to the last bit.
    rule.m_probabilities.assign(std::size_t(sides), 1.0 / sides);
    rule.m_starts = sides;
    rule.m_lengthOffset = 1;
    rule.m_sides = sides;
    return rule;
}

RowRule RowRule::cards(int court)
{
    if (court < 1 || court > 10)
        throw std::invalid_argument("court value out of range");
    std::vector<double> counts(10, 0.0);
    for (int value = 1; value <= 10; ++value)
        counts[std::size_t(value - 1)] += 1; // A, 2..10
    counts[std::size_t(court - 1)] += 3; // J, Q, K
    RowRule rule;
    for (double count : counts)
        rule.m_probabilities.push_back(count / Ranks);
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
        throw std::invalid_argument("--weights takes 1 to 16 weights");
    double total = 0;
    for (double w : weights) {
        if (!std::isfinite(w) || w < 0)
            throw std::invalid_argument("--weights must be numbers of 0 or more");
        total += w;
    }
    if (!(total > 0) || !std::isfinite(total))
        throw std::invalid_argument("--weights needs at least one weight above 0");
    if (starts < 2 || starts > MaxStarts)
        throw std::invalid_argument("--starts must lie in 2..16");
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

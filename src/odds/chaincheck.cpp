// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaincheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <stdexcept>

namespace {

// Items separated by commas, or for cards by commas or spaces; an empty item between
// commas is kept, so that it is refused rather than skipped.
std::vector<std::string> split(const std::string &text, bool spaces)
{
    std::vector<std::string> items;
    std::string item;
    bool afterComma = true;
    for (const char c : text) {
        const bool space = spaces && std::isspace(static_cast<unsigned char>(c));
        if (c != ',' && !space) {
            item += c;
            continue;
        }
        if (!item.empty() || (c == ',' && afterComma))
            items.push_back(item);
        afterComma = c == ',' || (afterComma && item.empty());
        item.clear();
    }
    if (!item.empty() || afterComma)
        items.push_back(item);
    return items;
}

int cardValue(std::string name, int court, const std::string &option)
{
    for (char &c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (name == "A")
        return 1;
    if (name == "J" || name == "Q" || name == "K")
        return court;
    if (name.size() <= 2 && !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) {
        const int value = std::stoi(name);
        if (value >= 2 && value <= 10)
            return value;
    }
    throw std::invalid_argument(option + ": '" + name + "' is not a card: use A, 2..10, J, Q or K");
}

} // namespace

std::vector<int> ChainCheck::parseValues(const std::string &text, const RowRule &rule,
                                         const std::string &option)
{
    std::vector<int> values;
    if (text.find_first_not_of(" \t,") == std::string::npos)
        throw std::invalid_argument(option + " is empty");
    if (rule.isCards()) {
        for (const std::string &name : split(text, true))
            values.push_back(cardValue(name, rule.court(), option));
        return values;
    }
    const bool digits = std::all_of(text.begin(), text.end(), ::isdigit);
    const std::vector<std::string> items =
        digits ? std::vector<std::string>(text.size()) : split(text, false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = digits ? std::string(1, text[i]) : items[i];
        const bool number = !item.empty() && item.size() <= 3
            && std::all_of(item.begin(), item.end(), ::isdigit);
        const int value = number ? std::stoi(item) : 0;
        if (!number || value < 1 || value > rule.values())
            throw std::invalid_argument(option + ": '" + item + "' is not a value in 1.."
                                        + std::to_string(rule.values()));
        values.push_back(value);
    }
    return values;
}

ChainCheck::ChainCheck(const RowRule &rule, std::vector<int> values)
    : m_rule(rule)
    , m_values(std::move(values))
{
    // Position q of the row is value index q - 1 + offset: dice start behind die 1.
    const int offset = rule.lengthOffset();
    const int positions = int(m_values.size()) - offset;
    for (int s = 1; s <= rule.starts(); ++s) {
        Walk walk;
        walk.start = s;
        for (int q = s; q <= positions; q += m_values[std::size_t(q - 1 + offset)])
            walk.landings.push_back(q + offset);
        walk.end = walk.landings.empty() ? 0 : walk.landings.back();
        m_walks.push_back(walk);
    }
}

bool ChainCheck::allMeet() const
{
    return std::all_of(m_walks.begin(), m_walks.end(),
                       [this](const Walk &w) { return w.end == m_walks.front().end; });
}

std::string ChainCheck::place(int at) const
{
    if (at == 0)
        return m_rule.isDice() ? "die 1" : "off the row";
    const char *thing = m_rule.isDice() ? "die " : m_rule.isCards() ? "card " : "position ";
    return thing + std::to_string(at);
}

void ChainCheck::print(std::ostream &out) const
{
    const bool dice = m_rule.isDice();
    const std::string startName = dice ? "face" : "start";
    const int width = m_rule.starts() >= 10 ? 2 : 1;
    if (dice)
        out << "A chain of " << m_values.size() << " " << m_rule.describe() << ", die 1 showing "
            << m_values.front() << ".\n";
    else if (m_rule.isCards())
        out << "A row of " << m_values.size() << " cards, court cards " << m_rule.court() << ".\n";
    else
        out << "A row of " << m_values.size() << " positions, " << m_rule.describe() << ".\n";
    for (const Walk &w : m_walks) {
        std::string number = std::to_string(w.start);
        number.insert(0, std::size_t(width) - std::min<std::size_t>(number.size(), std::size_t(width)), ' ');
        out << startName << ' ' << number << ": ";
        if (w.landings.empty()) {
            out << "never lands, " << (dice ? "stays on die 1" : "the row is too short");
        } else {
            out << (dice ? "dice" : m_rule.isCards() ? "cards" : "positions");
            for (int at : w.landings)
                out << ' ' << at;
            out << ", ends on " << place(w.end);
        }
        if (dice && w.start == m_values.front())
            out << "  <- die 1's face";
        out << '\n';
    }
    if (allMeet()) {
        out << "All " << m_walks.size() << " walks end on " << place(m_walks.front().end) << ".\n";
        return;
    }
    // Ends in row order, each with the starts that reach it.
    std::map<int, std::vector<int>> byEnd;
    for (const Walk &w : m_walks)
        byEnd[w.end].push_back(w.start);
    out << "The walks end in " << byEnd.size() << " places:";
    bool first = true;
    for (const auto &[end, starts] : byEnd) {
        out << (first ? " " : "; ") << place(end) << " (" << startName << (starts.size() > 1 ? "s" : "");
        for (std::size_t i = 0; i < starts.size(); ++i)
            out << (i ? ", " : " ") << starts[i];
        out << ')';
        first = false;
    }
    out << ".\n";
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowvalues.h"

#include "toolexit.h"

#include <algorithm>
#include <cctype>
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

// A card's name as typed, in capitals by ASCII alone: under a Turkish locale toupper
// makes no 'I' of 'i', and a refusal echoes what was typed.
int cardValue(const std::string &typed, int court, const std::string &option)
{
    std::string name = typed;
    for (char &c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    if (name == "A")
        return 1;
    if (name == "J" || name == "Q" || name == "K")
        return court;
    // A card reads as it is printed: "02" is no card, as "1" is none.
    if (name.size() <= 2 && !name.empty() && name[0] != '0'
        && std::all_of(name.begin(), name.end(), ::isdigit)) {
        const int value = std::stoi(name);
        if (value >= 2 && value <= 10)
            return value;
    }
    throw std::invalid_argument(option + ": '" + ToolExit::echoed(typed)
                                + "' is not a card: use A, 2..10, J, Q or K");
}

} // namespace

std::vector<int> RowValues::parse(const std::string &text, const RowRule &rule,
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
    const std::vector<std::string> items
        = digits ? std::vector<std::string>(text.size()) : split(text, false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = digits ? std::string(1, text[i]) : items[i];
        const bool number
            = !item.empty() && item.size() <= 3 && std::all_of(item.begin(), item.end(), ::isdigit);
        const int value = number ? std::stoi(item) : 0;
        if (!number || value < 1 || value > rule.values())
            throw std::invalid_argument(option + ": '" + ToolExit::echoed(item)
                                        + "' is not a value in 1.."
                                        + std::to_string(rule.values()));
        values.push_back(value);
    }
    return values;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chainreport.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

ChainReport::ChainReport(const ChainCheck &check)
    : m_check(check)
{ }

std::string ChainReport::place(int at) const
{
    const RowRule &rule = m_check.rule();
    if (at == 0)
        return rule.isDice() ? "die 1" : "off the row";
    const char *thing = rule.isDice() ? "die " : rule.isCards() ? "card " : "position ";
    return thing + std::to_string(at);
}

void ChainReport::print(std::ostream &out) const
{
    const RowRule &rule = m_check.rule();
    const std::vector<int> &values = m_check.values();
    const std::size_t n = values.size();
    const char *const plural = n == 1 ? "" : "s";
    if (rule.isDice())
        out << "A chain of " << n << " " << rule.sides() << "-sided " << (n == 1 ? "die" : "dice")
            << ", die 1 showing " << values.front() << ".\n";
    else if (rule.isCards())
        out << "A row of " << n << " card" << plural << ", court cards " << rule.court() << ".\n";
    else
        out << "A row of " << n << " position" << plural << ", " << rule.describe() << ".\n";
    for (const ChainCheck::Walk &w : m_check.walks())
        printWalk(out, w);
    if (m_check.allMeet())
        out << "All " << m_check.walks().size() << " walks end on "
            << place(m_check.walks().front().end) << ".\n";
    else
        printEnds(out);
}

void ChainReport::printWalk(std::ostream &out, const ChainCheck::Walk &w) const
{
    const RowRule &rule = m_check.rule();
    const bool dice = rule.isDice();
    const std::size_t width = rule.starts() >= 10 ? 2 : 1;
    std::string number = std::to_string(w.start);
    number.insert(0, width - std::min(number.size(), width), ' ');
    out << (dice ? "face" : "start") << ' ' << number << ": ";
    if (w.landings.empty()) {
        out << "never lands, " << (dice ? "stays on die 1" : "the row is too short");
    } else {
        out << (dice ? "dice" : rule.isCards() ? "cards" : "positions");
        for (int at : w.landings)
            out << ' ' << at;
        out << ", ends on " << place(w.end);
    }
    if (dice && w.start == m_check.values().front())
        out << "  <- die 1's face";
    out << '\n';
}

// Ends in row order, each with the starts that reach it.
void ChainReport::printEnds(std::ostream &out) const
{
    const std::string startName = m_check.rule().isDice() ? "face" : "start";
    std::map<int, std::vector<int>> byEnd;
    for (const ChainCheck::Walk &w : m_check.walks())
        byEnd[w.end].push_back(w.start);
    out << "The walks end in " << byEnd.size() << " places:";
    bool first = true;
    for (const auto &[end, starts] : byEnd) {
        out << (first ? " " : "; ") << place(end) << " (" << startName
            << (starts.size() > 1 ? "s" : "");
        for (std::size_t i = 0; i < starts.size(); ++i)
            out << (i ? ", " : " ") << starts[i];
        out << ')';
        first = false;
    }
    out << ".\n";
}

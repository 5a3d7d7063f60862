// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints every exact figure of a few runs, one a line, in hexfloat: each platform's build
// prints the same lines, to the last bit, or its figures differ.
#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"
#include "odds/rowrule.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void print(const std::string &name, double figure)
{
    std::printf("%s %a\n", name.c_str(), figure);
}

void printOdds(const std::string &run, const Odds &odds)
{
    const std::string at = run + " length " + std::to_string(odds.length);
    print(at + " p_all", odds.pAll);
    print(at + " p_two", odds.pTwo);
    print(at + " ends", odds.ends);
    print(at + " p_first", odds.pFirst);
    for (std::size_t j = 0; j < odds.spread.size(); ++j)
        print(at + " spread_" + std::to_string(j + 1), odds.spread[j]);
}

// A row grown one value at a time, every length to `last`.
void rowFigures(const std::string &run, const RowRule &rule, bool withSpread, int last)
{
    KruskalOdds odds(rule, withSpread);
    for (int length = 1; length <= last; ++length) {
        printOdds(run, odds.current());
        odds.grow();
    }
}

// A small deck dealt exactly: its pairs on two threads, p_all, ends and the spread on three.
void deckFigures(const std::string &run, const std::vector<int> &counts, int starts)
{
    DeckOdds pairs(counts, starts);
    pairs.run({}, 2);
    DeckEnds ends(counts, starts, pairs.cards());
    ends.run({}, 3);
    for (int length = 1; length <= pairs.cards(); ++length) {
        const std::string at = run + " length " + std::to_string(length);
        print(at + " p_first", pairs.at(length).pFirst);
        print(at + " p_two", pairs.at(length).pTwo);
        print(at + " p_all", ends.at(length).pAll);
        print(at + " ends", ends.at(length).ends);
    }
    const std::vector<double> spread = ends.spread();
    for (std::size_t j = 0; j < spread.size(); ++j)
        print(run + " spread_" + std::to_string(j + 1), spread[j]);
}

} // namespace

int main()
{
    for (const int sides : {2, 6, 12})
        rowFigures("dice " + std::to_string(sides), RowRule::dice(sides), true, 80);
    rowFigures("cards", RowRule::cards(5), true, 120);
    rowFigures("weights", RowRule::weighted({1, 2, 0, 3.5, 1}, 4), false, 60);
    rowFigures("deck drawn", RowRule::deckCards(RowRule::standardDeck(5), 5, 10), false, 60);
    deckFigures("ten values", {2, 2, 2, 2, 2, 2, 2, 2, 2, 6}, 10);
    deckFigures("five values", {3, 1, 4, 1, 5}, 6);
    deckFigures("twelve values", {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, 4);
    return 0;
}

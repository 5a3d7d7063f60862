// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/rowrule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What tolvane-odds was asked for. Lengths run first, first + step, ..., last, counted
// as the user counts them: dice for a chain, positions for cards and weights.
struct OddsOptions
{
    // The bounds the checks enforce and --help states, and the defaults both give.
    static constexpr int MinLength = 1;
    static constexpr int MaxLength = 10'000'000;
    static constexpr std::int64_t MinTrials = 1;
    static constexpr std::int64_t MaxTrials = 1'000'000'000;
    static constexpr int MinDecks = 1;
    static constexpr int MaxDecks = 8;
    static constexpr int MinDeckCards = 2;
    static constexpr int MaxDeckCards = RowRule::CardsPerDeck * MaxDecks;
    static constexpr std::int64_t DeckTrials = 200'000;
    static constexpr int MinStarts = 2;
    static constexpr int MinCourt = 1;
    static constexpr int DefaultSides = 6;
    static constexpr int DefaultCourt = 5;
    static constexpr int DefaultFirstLength = 10, DefaultLastLength = 60, DefaultLengthStep = 10;
    // With --cards: half a deck to two decks, by half decks.
    static constexpr int DefaultCardsStep = RowRule::CardsPerDeck / 2;
    static constexpr int DefaultLastCards = 2 * RowRule::CardsPerDeck;

    enum class Row { Dice, Cards, Weights };

    Row row = Row::Dice;
    int sides = DefaultSides;
    int court = DefaultCourt;
    std::vector<double> weights;
    int starts = 0; // with weights or --deck-cards: 0 means the default

    int firstLength = DefaultFirstLength;
    int lastLength = DefaultLastLength;
    int lengthStep = DefaultLengthStep;
    bool csv = false;
    bool spread = false;
    int decks = 0;               // 0: values drawn independently
    std::vector<int> deckValues; // --deck-cards: the deck's own cards, by value
    bool exact = false;          // a dealt deck's figures exactly
    bool pairsOnly = false;      // with exact: p_first and p_two alone
    std::int64_t trials = 0;     // 0: no simulation
    std::optional<std::uint32_t> seed;
    std::string plotFile;
    std::optional<std::string> chain;
    bool help = false;
    bool version = false;

    // Throws RowRule::Error; ruleError() says it as this tool's one line.
    RowRule rule() const;
    // The cards of the deck dealt, by value (index v - 1); empty when none is dealt.
    std::vector<int> deckCounts() const;
};

struct ParsedOptions
{
    OddsOptions options;
    std::string error; // empty when the command line was good
};

// `arguments` without the program's name.
ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments);

// A rule the engine refused, in the words of the options that asked for it.
std::string ruleError(const RowRule::Error &error);

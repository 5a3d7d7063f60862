// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionrules.h"

#include "oddsoptions.h"
#include "optionerror.h"
#include "optionvalues.h"

#include <initializer_list>

namespace OptionRules {

namespace {

bool given(const Given &set, const char *name)
{
    return set.count(name) > 0;
}

// What each of `others` adds `name` cannot take.
void takesNone(const Given &g, const char *name, std::initializer_list<const char *> others,
               const std::string &because)
{
    if (!given(g, name))
        return;
    for (const char *other : others) {
        if (given(g, other))
            throw OptionError(because + ": it takes no --" + other);
    }
}

// The rules that join several options, in the order they are checked.
void oneRow(const Given &g)
{
    if (int(given(g, "sides")) + int(given(g, "cards")) + int(given(g, "weights")) > 1)
        throw OptionError("--sides, --cards and --weights describe different rows: give one");
    takesNone(g, "deck-cards", {"sides", "weights"}, "--deck-cards deals a deck of cards");
}

bool describesCards(const Given &g)
{
    return given(g, "cards") || given(g, "deck-cards");
}

void courtGoesWithCards(const Given &g)
{
    if (given(g, "court") && !describesCards(g))
        throw OptionError("--court goes with --cards");
}

void startsGoWithWeights(const Given &g)
{
    if (given(g, "starts") && !given(g, "weights") && !given(g, "deck-cards"))
        throw OptionError("--starts goes with --weights or --deck-cards");
}

void oneDeck(const Given &g)
{
    if (given(g, "deck") && given(g, "deck-cards"))
        throw OptionError("--deck and --deck-cards are two decks: give one");
    if (given(g, "deck") && !describesCards(g))
        throw OptionError("--deck goes with --cards");
}

void exactGoesWithADeck(const Given &g)
{
    if (given(g, "exact") && !given(g, "deck") && !given(g, "deck-cards"))
        throw OptionError("--exact goes with --deck or --deck-cards");
    takesNone(g, "exact", {"simulate", "plot"}, "--exact prints exact figures alone");
    takesNone(g, "exact", {"seed"}, "--exact shuffles nothing");
    if (given(g, "pairs") && !given(g, "exact"))
        throw OptionError("--pairs goes with --exact");
    takesNone(g, "pairs", {"spread"}, "--pairs gives p_first and p_two only");
}

void seedGoesWithShuffles(const Given &g)
{
    const bool shuffled = given(g, "simulate") || given(g, "deck") || given(g, "deck-cards");
    if (given(g, "seed") && !shuffled)
        throw OptionError("--seed goes with --simulate, --deck or --deck-cards");
}

void chainAlone(const Given &g)
{
    takesNone(g, "chain",
              {"length", "spread", "deck", "deck-cards", "exact", "csv", "simulate", "plot"},
              "--chain checks one chain");
}

void weightsNeedTwoStarts(const OddsOptions &o)
{
    if (o.row == OddsOptions::Row::Weights && o.weights.size() < 2 && o.starts == 0)
        throw OptionError("--weights with one value has one start: give --starts 2 or more");
}

void deckHoldsTheStarts(const OddsOptions &o)
{
    const int secrets = o.starts ? o.starts : RowRule::SecretNumbers;
    if (!o.deckValues.empty() && secrets > int(o.deckValues.size()))
        throw OptionError("--deck-cards has " + std::to_string(o.deckValues.size())
                          + " cards, fewer than its " + std::to_string(secrets)
                          + " starts: give --starts");
}

// The lengths and shuffles a row or a deck takes unless --length and --simulate say.
void settleRuns(const Given &g, const std::string &length, OddsOptions &o)
{
    if (o.row == OddsOptions::Row::Cards && !given(g, "length")) {
        o.firstLength = o.lengthStep = OddsOptions::DefaultCardsStep;
        o.lastLength = OddsOptions::DefaultLastCards;
    }
    if (!o.deckValues.empty())
        o.decks = 1;
    if (o.decks == 0)
        return;
    const int dealt
        = o.deckValues.empty() ? RowRule::CardsPerDeck * o.decks : int(o.deckValues.size());
    if (given(g, "length"))
        OptionValues::readLength(length, dealt, o); // a deck's row is no longer than the deck
    else
        o.firstLength = o.lastLength = dealt;
    o.lengthStep = 1;
    if (!given(g, "simulate"))
        o.trials = OddsOptions::DeckTrials;
    if (o.exact)
        o.trials = 0;
    if (o.exact && o.spread && o.firstLength != o.lastLength)
        throw OptionError("--exact --spread gives the spread of one row: give --length N");
}

} // namespace

void checkMix(const Given &g)
{
    for (const auto rule : {oneRow, courtGoesWithCards, startsGoWithWeights, oneDeck,
                            exactGoesWithADeck, seedGoesWithShuffles, chainAlone})
        rule(g);
}

void settle(const Given &g, const std::string &length, OddsOptions &o)
{
    weightsNeedTwoStarts(o);
    deckHoldsTheStarts(o);
    settleRuns(g, length, o);
}

} // namespace OptionRules

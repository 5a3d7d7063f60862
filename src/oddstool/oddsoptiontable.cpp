// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsoptiontable.h"

#include "odds/deckodds.h"
#include "oddsoptions.h"
#include "optionvalues.h"
#include "plotfile.h"
#include "toolexit.h"

#include <cstdint>

using OptionValues::number;
using OptionValues::range;

namespace {

using Group = OddsOptionSpec::Group;
using O = OddsOptions;

std::string text(std::int64_t n)
{
    return std::to_string(n);
}

// In --help's order.
const std::vector<OddsOptionSpec> Options = {
    {"sides", "K",
     "faces of a die, " + range(RowRule::MinSides, RowRule::MaxSides) + " (default "
         + text(O::DefaultSides) + ")",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.sides = int(number(v, "--sides", RowRule::MinSides, RowRule::MaxSides));
     }},
    {"cards", nullptr,
     "cards: " + text(RowRule::SecretNumbers) + " secret numbers, " + text(RowRule::Ranks)
         + " ranks each 1/" + text(RowRule::Ranks),
     Group::Rows, [](const std::string &, OddsOptions &o) { o.row = OddsOptions::Row::Cards; }},
    {"court", "V",
     "what J, Q and K count, " + range(O::MinCourt, RowRule::CardValues) + " (default "
         + text(O::DefaultCourt)
         + "): with --cards,\n"
           "--deck, --deck-cards and a --chain of cards",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.court = int(number(v, "--court", O::MinCourt, RowRule::CardValues));
     }},
    {"weights", "W1,W2,...",
     "values 1..M (M up to " + text(RowRule::MaxValue)
         + ") with these relative weights,\nnumbers of 0 or more, at least one above 0",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.row = OddsOptions::Row::Weights;
         o.weights = OptionValues::weights(v);
     }},
    {"starts", "S",
     "how many walks start, " + range(O::MinStarts, RowRule::MaxStarts)
         + ": with --weights the starts\n"
           "1..S (default M), with --deck-cards the secret numbers\n"
           "(default "
         + text(RowRule::SecretNumbers) + ", at most the cards); with --chain too",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.starts = int(number(v, "--starts", O::MinStarts, RowRule::MaxStarts));
     }},
    {"length", "N",
     "one length (" + range(O::MinLength, O::MaxLength)
         + "): dice for a chain, cards or\n"
           "positions for a row. A dealt deck's row is no longer\n"
           "than the deck: at most "
         + text(RowRule::CardsPerDeck)
         + " D with --deck D, and the cards\n"
           "listed with --deck-cards; by default the whole deck",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         OptionValues::readLength(v, OddsOptions::MaxLength, o);
     }},
    {"length", "A..B", "every length from A to B", Group::Rows, nullptr},
    {"spread", nullptr,
     "also the chance of exactly j different ends, j = 1..S:\nhow badly the count fails when "
     "it "
     "fails",
     Group::Figures, [](const std::string &, OddsOptions &o) { o.spread = true; }},
    {"csv", nullptr,
     "print CSV at full precision, in the columns under \"CSV\n"
     "columns\" below",
     Group::Figures, [](const std::string &, OddsOptions &o) { o.csv = true; }},
    {"plot", "FILE", PlotFile::help(), Group::Figures,
     [](const std::string &v, OddsOptions &o) {
         OptionValues::checkPlotName(v);
         o.plotFile = v;
     },
     true},
    {"simulate", "T",
     "also draw T random rows and print each estimate with its\n95 % interval beside the exact "
     "value",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         o.trials = number(v, "--simulate", O::MinTrials, O::MaxTrials);
     }},
    {"deck", "D",
     "deal the cards from D shuffled decks (" + range(O::MinDecks, O::MaxDecks)
         + "), without\n"
           "replacement: a row of "
         + text(RowRule::CardsPerDeck)
         + " D cards, or --length N up to\n"
           "that. Each figure is estimated from shuffles (--simulate\n"
           "T, default "
         + text(O::DeckTrials)
         + "), beside the exact value for cards\n"
           "drawn with replacement; --exact gives the figures of one\n"
           "deck exactly. With --cards.",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         o.decks = int(number(v, "--deck", O::MinDecks, O::MaxDecks));
     }},
    {"deck-cards", "LIST",
     "deal a deck holding exactly these cards, " + text(O::MinDeckCards) + " to "
         + text(O::MaxDeckCards)
         + ": A,\n"
           "2..10, J, Q, K separated by commas or spaces, with\n"
           "repeats; --starts S sets the secret numbers (default "
         + text(RowRule::SecretNumbers)
         + ",\n"
           "at most the cards). Shuffled as --deck is, or --exact.\n"
           "Takes no --sides or --weights.",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         if (o.row == OddsOptions::Row::Dice) // with --weights the row stays weighted
             o.row = OddsOptions::Row::Cards;
         o.deckValues = OptionValues::deckCards(v, o.court);
     }},
    {"exact", nullptr,
     "with --deck 1 or --deck-cards: the dealt deck's figures\n"
     "exactly, no simulation: p_first, p_two, p_all, ends and\n"
     "with --spread (for one length) the spread. It needs memory\n"
     "by the number of ways to have dealt part of the deck,\n"
     "about 17 GB and minutes for one deck, and exits with "
         + text(ToolExit::BadInput)
         + "\n"
           "where that is more than the memory available now",
     Group::Simulation, [](const std::string &, OddsOptions &o) { o.exact = true; }},
    {"pairs", nullptr,
     "with --exact: p_first and p_two alone, which take under a\n"
     "minute and 3 GB for one deck (at most "
         + text(std::int64_t(DeckOdds::MemoryLimitBytes / 1e9)) + " GB)",
     Group::Simulation, [](const std::string &, OddsOptions &o) { o.pairsOnly = true; }},
    {"seed", "S",
     "seed of the random rows and shuffles of --simulate,\n"
     "--deck and --deck-cards (default: at random, printed\n"
     "under the table, or with --csv on stderr as \"# seed S\");\n"
     "--exact shuffles nothing and takes none",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         o.seed = std::uint32_t(number(v, "--seed", 0, UINT32_MAX));
     }},
    {"chain", "VALUES",
     "the values in row order, for dice die 1's own face first.\n"
     "Dice and --weights take digits, one value each (414635),\n"
     "or numbers separated by commas and no spaces, as a value\n"
     "of 10 or more needs (10,2,12); --cards takes A, 2..10, J,\n"
     "Q, K separated by commas or spaces (K,7 3). Prints each\n"
     "start's landings and end, and whether all the walks meet.\n"
     "It takes the row's options (--sides, --cards, --court,\n"
     "--weights, --starts) and no others.",
     Group::Chain, [](const std::string &v, OddsOptions &o) { o.chain = v; }},
    {"h,help", nullptr, "show this help and exit", Group::Program,
     [](const std::string &, OddsOptions &o) { o.help = true; }},
    {"version", nullptr, "show the version and exit", Group::Program,
     [](const std::string &, OddsOptions &o) { o.version = true; }},
};

} // namespace

std::vector<std::string> OddsOptionSpec::nameList() const
{
    std::vector<std::string> list;
    const std::string all = names;
    for (std::size_t from = 0;;) {
        const std::size_t comma = all.find(',', from);
        list.push_back(all.substr(from, comma - from));
        if (comma == std::string::npos)
            return list;
        from = comma + 1;
    }
}

std::string OddsOptionSpec::longName() const
{
    return nameList().back();
}

const std::vector<OddsOptionSpec> &OddsOptionSpec::all()
{
    return Options;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsoptions.h"

#include "chaincheck.h"
#include "kruskalodds.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// Every parse error is thrown as this type and caught once at the end, where its text becomes
// parsed.error.
struct BadOption : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// from_chars must consume the whole text: "", "12x", " 5" and "+5" all give "wants a whole
// number". A value too large for T, or outside low..high, gives the range message instead, e.g.
// "--deck must lie in 1..8, not 9" when high is 8.
template<class T>
T number(const std::string &text, const std::string &option, T low, T high)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw BadOption(option + " wants a whole number, not '" + text + "'");
    if (ec == std::errc::result_out_of_range || value < low || value > high)
        throw BadOption(option + " must lie in " + std::to_string(low) + ".." + std::to_string(high)
                        + ", not " + text);
    return value;
}

// Compares a lowercased copy, so "plot.PNG" passes; the text must be longer than the suffix, so a
// bare ".png" is refused.
bool endsWith(std::string text, const std::string &suffix)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Splits on commas and reads each item as a double. An empty item ("1,,2"), trailing text, or
// "inf" and "nan" (which from_chars accepts, but isfinite rejects) are refused, as are negative
// weights, more than RowRule::MaxValue of them, and lists whose weights are all 0: "0,0" fails
// while "0,1" passes.
std::vector<double> weightList(const std::string &text)
{
    std::vector<double> weights;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        double w = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), w);
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || !std::isfinite(w))
            throw BadOption("--weights wants numbers separated by commas, not '" + item + "'");
        if (w < 0)
            throw BadOption("--weights must be 0 or more, not " + item);
        weights.push_back(w);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (int(weights.size()) > RowRule::MaxValue)
        throw BadOption("--weights takes at most 16 weights, not " + std::to_string(weights.size()));
    double total = 0;
    for (double w : weights)
        total += w;
    if (!(total > 0))
        throw BadOption("--weights needs at least one weight above 0");
    return weights;
}

// QCommandLineParser's "Unknown option 'x'." as this tool's one-line errors read.
std::string parserError(const QString &text)
{
    std::string message = text.toStdString();
    if (!message.empty())
        message[0] = char(std::tolower(static_cast<unsigned char>(message[0])));
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return message;
}

} // namespace

// Counts indexed by value - 1 for the values 1..10. A standard deck has 4 cards of each value
// 1..10 plus 12 court cards counted at the court value: with court 5 and one deck, value 5 gets 16
// and the rest 4, 52 in all. Without a deck the vector is empty.
std::vector<int> OddsOptions::deckCounts() const
{
    std::vector<int> counts(10, 0);
    if (!deckValues.empty()) {
        for (int v : deckValues)
            ++counts[std::size_t(v - 1)];
    } else if (decks > 0) {
        for (int v = 1; v <= 10; ++v)
            counts[std::size_t(v - 1)] = 4 * decks;
        counts[std::size_t(court - 1)] += 12 * decks;
    } else {
        counts.clear();
    }
    return counts;
}

RowRule OddsOptions::rule() const
{
    // The starts default to RowRule::SecretNumbers for a given deck and to the number of weights
    // for a weighted row; Row::Dice, like any other value, falls out to the dice rule after the
    // switch.
    switch (row) {
    case Row::Cards:
        if (!deckValues.empty())
            return RowRule::deckCards(deckCounts(), court, starts ? starts : RowRule::SecretNumbers);
        return RowRule::cards(court);
    case Row::Weights:
        return RowRule::weighted(weights, starts ? starts : int(weights.size()));
    case Row::Dice:
        break;
    }
    return RowRule::dice(sides);
}

// Errors are returned rather than thrown: the first problem stops the parse, and the options keep
// whatever had been set up to then.
ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments)
{
    ParsedOptions parsed;
    OddsOptions &o = parsed.options;
    QCommandLineParser parser;
    // Options written after a stray argument are still parsed as options; the stray argument
    // itself is refused further down.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption length(QStringLiteral("length"), {}, QStringLiteral("N"));
    const QCommandLineOption sides(QStringLiteral("sides"), {}, QStringLiteral("K"));
    const QCommandLineOption cards(QStringLiteral("cards"));
    const QCommandLineOption court(QStringLiteral("court"), {}, QStringLiteral("V"));
    const QCommandLineOption weights(QStringLiteral("weights"), {}, QStringLiteral("W"));
    const QCommandLineOption starts(QStringLiteral("starts"), {}, QStringLiteral("S"));
    const QCommandLineOption spread(QStringLiteral("spread"));
    const QCommandLineOption deck(QStringLiteral("deck"), {}, QStringLiteral("D"));
    const QCommandLineOption deckCards(QStringLiteral("deck-cards"), {}, QStringLiteral("LIST"));
    const QCommandLineOption exact(QStringLiteral("exact"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption simulate(QStringLiteral("simulate"), {}, QStringLiteral("T"));
    const QCommandLineOption seed(QStringLiteral("seed"), {}, QStringLiteral("S"));
    const QCommandLineOption plot(QStringLiteral("plot"), {}, QStringLiteral("FILE"));
    const QCommandLineOption chain(QStringLiteral("chain"), {}, QStringLiteral("VALUES"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({length, sides, cards, court, weights, starts, spread, deck, deckCards, exact,
                       csv, simulate, seed, plot, chain, help, version});

    // QCommandLineParser treats the first entry as the program name, so one is put in front of the
    // real arguments.
    QStringList list{QStringLiteral("tolvane-odds")};
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    try {
        if (!parser.parse(list))
            throw BadOption(parserError(parser.errorText()));
        if (!parser.positionalArguments().isEmpty())
            throw BadOption("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
        const auto text = [&parser](const QCommandLineOption &option) {
            return parser.value(option).toStdString();
        };
        o.help = parser.isSet(help);
        o.version = parser.isSet(version);

        // Only one row kind may be named; --deck-cards alone also selects the card row below.
        const int rows = int(parser.isSet(sides)) + int(parser.isSet(cards)) + int(parser.isSet(weights));
        if (rows > 1)
            throw BadOption("--sides, --cards and --weights describe different rows: give one");
        if (parser.isSet(cards) || parser.isSet(deckCards))
            o.row = OddsOptions::Row::Cards;
        if (parser.isSet(weights)) {
            o.row = OddsOptions::Row::Weights;
            o.weights = weightList(text(weights));
        }
        if (parser.isSet(sides))
            o.sides = number(text(sides), "--sides", KruskalOdds::MinSides, KruskalOdds::MaxSides);
        // Checked after o.row is settled, so --court is accepted with --cards or with --deck-cards
        // alone.
        if (parser.isSet(court)) {
            if (o.row != OddsOptions::Row::Cards)
                throw BadOption("--court goes with --cards");
            o.court = number(text(court), "--court", 1, 10);
        }
        // A weighted row with a single weight would default to one start, which cannot meet
        // anything, so it must be given --starts.
        if (parser.isSet(starts)) {
            if (o.row != OddsOptions::Row::Weights && !parser.isSet(deckCards))
                throw BadOption("--starts goes with --weights or --deck-cards");
            o.starts = number(text(starts), "--starts", 2, RowRule::MaxStarts);
        } else if (o.row == OddsOptions::Row::Weights && o.weights.size() < 2) {
            throw BadOption("--weights with one value has one start: give --starts 2 or more");
        }
        // The card row's default lengths of 26, 52, 78 and 104 cards; a deck or --length further
        // down overrides them.
        if (o.row == OddsOptions::Row::Cards) {
            o.firstLength = 26;
            o.lastLength = 104;
            o.lengthStep = 26;
        }

        if (parser.isSet(deck) && parser.isSet(deckCards))
            throw BadOption("--deck and --deck-cards are two decks: give one");
        if (parser.isSet(deck)) {
            if (o.row != OddsOptions::Row::Cards)
                throw BadOption("--deck goes with --cards");
            o.decks = number(text(deck), "--deck", 1, OddsOptions::MaxDecks);
        }
        if (parser.isSet(deckCards)) {
            // Read after --court, so J, Q and K count the chosen court value; ChainCheck's
            // std::invalid_argument is turned into this parser's error.
            try {
                o.deckValues = ChainCheck::parseValues(text(deckCards), RowRule::cards(o.court), "--deck-cards");
            } catch (const std::invalid_argument &bad) {
                throw BadOption(bad.what());
            }
            if (int(o.deckValues.size()) > 52 * OddsOptions::MaxDecks)
                throw BadOption("--deck-cards holds at most 416 cards, not " + std::to_string(o.deckValues.size()));
            // Without --starts, the deck must hold at least RowRule::SecretNumbers cards.
            const int secrets = o.starts ? o.starts : RowRule::SecretNumbers;
            if (secrets > int(o.deckValues.size()))
                throw BadOption("--deck-cards has " + std::to_string(o.deckValues.size()) + " cards, fewer than its "
                                + std::to_string(secrets) + " starts: give --starts");
            // Marks a deck as dealt, so the later deck rules (one length, default trials, --exact,
            // the --length limit) apply to a listed deck as well.
            o.decks = 1;
        }
        // 52 cards per deck or the number listed: --deck 2 deals 104.
        const int dealt = o.deckValues.empty() ? 52 * o.decks : int(o.deckValues.size());
        if (o.decks > 0) {
            o.firstLength = o.lastLength = dealt;
            o.lengthStep = 1;
            o.trials = OddsOptions::DeckTrials;
        }
        // --exact needs a dealt deck and sets trials back to 0, so no simulation runs unless the
        // checks below find --simulate, which is refused here first.
        if (parser.isSet(exact)) {
            if (o.decks == 0)
                throw BadOption("--exact goes with --deck or --deck-cards");
            for (const QCommandLineOption *other : {&simulate, &spread, &plot}) {
                if (parser.isSet(*other))
                    throw BadOption("--exact gives p_first and p_two only: it takes no --" + other->names().first().toStdString());
            }
            o.exact = true;
            o.trials = 0;
        }
        // A single length or "A..B", always with step 1; with a deck neither may pass the cards
        // dealt. "10..20" gives 10 to 20, "20..10" runs backwards, and "..5" fails as not a whole
        // number.
        if (parser.isSet(length)) {
            const std::string value = text(length);
            const auto dots = value.find("..");
            const int most = o.decks ? dealt : OddsOptions::MaxLength;
            o.lengthStep = 1;
            if (dots == std::string::npos) {
                o.firstLength = o.lastLength = number(value, "--length", 1, most);
            } else {
                o.firstLength = number(value.substr(0, dots), "--length", 1, most);
                o.lastLength = number(value.substr(dots + 2), "--length", 1, most);
                if (o.firstLength > o.lastLength)
                    throw BadOption("--length " + value + " runs backwards");
            }
        }
        o.csv = parser.isSet(csv);
        o.spread = parser.isSet(spread);
        // Overrides the default trials a deck set above.
        if (parser.isSet(simulate))
            o.trials = number<std::int64_t>(text(simulate), "--simulate", 1, OddsOptions::MaxTrials);
        if (parser.isSet(seed)) {
            // trials is above 0 only through --simulate or a deck, so this checks that something
            // will use the seed.
            if (o.trials == 0 || o.exact)
                throw BadOption("--seed goes with --simulate or --deck");
            o.seed = number<std::uint32_t>(text(seed), "--seed", 0, UINT32_MAX);
        }
        if (parser.isSet(plot)) {
            o.plotFile = text(plot);
            if (!endsWith(o.plotFile, ".png") && !endsWith(o.plotFile, ".svg"))
                throw BadOption("--plot writes a .png or an .svg file, not '" + o.plotFile + "'");
        }
        // Checked last, after every option is read; the row options (--sides, --cards, --court,
        // --weights, --starts) stay allowed, since they decide how the chain's values are read.
        if (parser.isSet(chain)) {
            for (const QCommandLineOption *other : {&length, &spread, &deck, &deckCards, &exact, &csv, &simulate, &plot}) {
                if (parser.isSet(*other))
                    throw BadOption("--chain checks one chain: it takes no --" + other->names().first().toStdString());
            }
            o.chain = text(chain);
        }
    } catch (const BadOption &bad) {
        parsed.error = bad.what();
    }
    return parsed;
}

// Kept in step with the checks in parseOddsOptions by hand: the limits and defaults in the text
// are not read from the constants.
std::string oddsUsage()
{
    return R"(Usage: tolvane-odds [OPTION]...
Exact odds of the Kruskal count, with dice or with cards: how likely walks
from different starts are to end on the same place.

A chain of L dice has faces drawn uniformly from 1..K; die 1 shows the face
you pick. The walk jumps from die 1 by that face, then on by the face it
lands on, for as long as it stays within the chain. For each L:
  p_all    the chance that all K first faces end on the same die
  p_two    the chance that two first faces, drawn independently, do so
  ends     the expected number of different end dice
  p_first  the chance that face 1 and a face drawn at random end together

With cards, a spectator thinks of a secret number 1..10, counts that far
into a shuffled deck, then on by the value of each card reached: A counts 1,
2..10 their value, J, Q and K the court value. The magician counts from the
first card: p_first is the chance that the two end on the same card.
With no options, prints a table for L = 10, 20, ..., 60 and K = 6; with
--cards, for rows of 26, 52, 78 and 104 cards.

Rows:
  --sides K        faces of a die, 2..12 (default 6)
  --cards          cards: 10 secret numbers, 13 ranks each 1/13
  --court V        what J, Q and K count, 1..10 (default 5); with --cards
  --weights W1,W2,...
                   values 1..M (M up to 16) with these relative weights,
                   numbers of 0 or more, at least one above 0
  --starts S       starts for --weights, 2..16 (default M)
  --length N       one length (1..10000000): dice for a chain, cards or
                   positions for a row
  --length A..B    every length from A to B

Figures:
  --spread         also the chance of exactly j different ends, j = 1..S:
                   how badly the count fails when it fails
  --csv            print CSV at full precision: length,p_all,p_two,ends,
                   p_first, then spread_1..spread_S with --spread
  --plot FILE      draw p_all, p_two and p_first against the length into
                   FILE (.png or .svg)

Simulation:
  --simulate T     also draw T random rows and print each estimate with its
                   95 % interval beside the exact value
  --deck D         deal the cards from D shuffled decks (1..8), without
                   replacement: a row of 52 D cards, or --length N up to
                   that. No exact method is practical here, so every figure
                   is estimated from shuffles (--simulate T, default
                   200000), beside the exact value for cards drawn with
                   replacement. With --cards.
  --deck-cards LIST
                   deal a deck holding exactly these cards: A, 2..10, J, Q,
                   K separated by commas or spaces, with repeats; --starts S
                   sets the secret numbers (default 10, at most the cards)
  --exact          with --deck 1 or --deck-cards: p_first and p_two of the
                   dealt deck exactly, no simulation. It needs memory by the
                   number of ways to have dealt part of the deck, and exits
                   with 2 where that would pass 8 GB (two decks would need
                   hundreds). p_all, ends and the spread of a real deck are
                   not computed exactly: their state is a thousand times
                   larger; --simulate estimates them.
  --seed S         seed for --simulate and --deck (default: from the clock)

Checking one chain:
  --chain VALUES   the values in row order: for dice die 1's own face first,
                   as digits (414635...) or numbers separated by commas;
                   for cards A, 2..10, J, Q, K separated by commas or
                   spaces. Prints each start's landings and end, and whether
                   all the walks meet.

  -h, --help       show this help and exit
  --version        show the version and exit

Exit status: 0 on success, 1 when the output cannot be written (a full
disk, say), 2 on a bad command line or an unwritable plot file.
)";
}

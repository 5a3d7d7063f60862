// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsoptions.h"

#include "deckreport.h"
#include "odds/deckodds.h"
#include "oddsreport.h"
#include "rowvalues.h"
#include "toolexit.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace {

struct BadOption : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

using ToolExit::echoed;

std::string range(std::int64_t low, std::int64_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

// Read wide, so that a seed of -1 is told the range as a length of -1 is.
template<class T>
T number(const std::string &text, const std::string &option, T low, T high)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw BadOption(option + " wants a whole number, not '" + echoed(text) + "'");
    if (ec == std::errc::result_out_of_range || value < (long long)low || value > (long long)high)
        throw BadOption(option + " must lie in " + range(low, high) + ", not " + echoed(text));
    return T(value);
}

// In any case, by ASCII alone: the locale's tolower may turn 'I' into no 'i'.
bool endsWith(std::string text, const std::string &suffix)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text.size() >= suffix.size()
        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A weight that is well written but no double holds: too small to tell from 0, or too large.
std::string outOfRange(const std::string &item)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double w = strtod_l(item.c_str(), nullptr, cLocale);
    if (std::abs(w) < 1)
        return "--weights: " + echoed(item)
            + " is too small to tell from 0: give 0 or a larger weight";
    return "--weights: " + echoed(item) + " is too large: give smaller weights in the same ratio";
}

// The weights as numbers of 0 or more whose sum a double holds; how many and whether one is
// above 0 are the rule's to judge.
std::vector<double> weightList(const std::string &text)
{
    std::vector<double> weights;
    double sum = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string item
            = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        double w = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), w);
        const bool whole = !item.empty() && ptr == item.data() + item.size();
        const bool outside = whole && ec == std::errc::result_out_of_range;
        if (outside && item[0] != '-')
            throw BadOption(outOfRange(item));
        if (!whole || (ec != std::errc() && !outside) || !std::isfinite(w))
            throw BadOption("--weights wants numbers separated by commas, not '" + echoed(item)
                            + "'");
        if (outside || w < 0)
            throw BadOption("--weights must be 0 or more, not " + echoed(item));
        weights.push_back(w);
        sum += w;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (!std::isfinite(sum))
        throw BadOption("--weights: their sum is too large for a double; give smaller weights "
                        "in the same ratio");
    return weights;
}

// --length N or --length A..B, within 1..most.
void readLength(const std::string &value, int most, OddsOptions &o)
{
    const auto dots = value.find("..");
    o.lengthStep = 1;
    if (dots == std::string::npos) {
        o.firstLength = o.lastLength = number(value, "--length", OddsOptions::MinLength, most);
        return;
    }
    const std::string first = value.substr(0, dots), last = value.substr(dots + 2);
    if (first.empty() || last.empty())
        throw BadOption("--length " + echoed(value) + " wants a whole number "
                        + (first.empty() ? "before" : "after") + " '..'");
    o.firstLength = number(first, "--length", OddsOptions::MinLength, most);
    o.lastLength = number(last, "--length", OddsOptions::MinLength, most);
    if (o.firstLength > o.lastLength)
        throw BadOption("--length " + echoed(value) + " runs backwards");
}

void readDeckCards(const std::string &value, OddsOptions &o)
{
    try {
        o.deckValues = RowValues::parse(value, RowRule::cards(o.court), "--deck-cards");
    } catch (const std::invalid_argument &bad) {
        throw BadOption(bad.what());
    }
    const std::size_t held = o.deckValues.size();
    // Two starts at the least, each on a card of its own.
    if (int(held) < OddsOptions::MinDeckCards)
        throw BadOption("--deck-cards holds " + std::to_string(held)
                        + (held == 1 ? " card" : " cards") + ": a deck needs at least "
                        + std::to_string(OddsOptions::MinDeckCards));
    if (int(held) > OddsOptions::MaxDeckCards)
        throw BadOption("--deck-cards holds at most " + std::to_string(OddsOptions::MaxDeckCards)
                        + " cards, not " + std::to_string(held));
}

enum class Group { Rows, Figures, Simulation, Chain, Program };

// One option: how it reads on the command line, in --help, and into the options.
struct OptionSpec
{
    const char *names;     // "h,help": one letter for a short name
    const char *valueName; // nullptr: a switch
    std::string help;      // lines as --help shows them, its ranges from the checks' constants
    Group group;
    void (*check)(const std::string &value,
                  OddsOptions &o); // nullptr: another way to write the one above, in --help only
    bool asGiven = false;          // a file's name: its bytes as given, not read as text
};

std::string text(std::int64_t n)
{
    return std::to_string(n);
}

using O = OddsOptions;

// In --help's order; values are read in this order too, so a check may use the ones above it.
const OptionSpec Options[] = {
    {"sides", "K",
     "faces of a die, " + range(RowRule::MinSides, RowRule::MaxSides) + " (default "
         + text(O::DefaultSides) + ")",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.sides = number(v, "--sides", RowRule::MinSides, RowRule::MaxSides);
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
         o.court = number(v, "--court", O::MinCourt, RowRule::CardValues);
     }},
    {"weights", "W1,W2,...",
     "values 1..M (M up to " + text(RowRule::MaxValue)
         + ") with these relative weights,\nnumbers of 0 or more, at least one above 0",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.row = OddsOptions::Row::Weights;
         o.weights = weightList(v);
     }},
    {"starts", "S",
     "how many walks start, " + range(O::MinStarts, RowRule::MaxStarts)
         + ": with --weights the starts\n"
           "1..S (default M), with --deck-cards the secret numbers\n"
           "(default "
         + text(RowRule::SecretNumbers) + ", at most the cards); with --chain too",
     Group::Rows,
     [](const std::string &v, OddsOptions &o) {
         o.starts = number(v, "--starts", O::MinStarts, RowRule::MaxStarts);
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
     [](const std::string &v, OddsOptions &o) { readLength(v, OddsOptions::MaxLength, o); }},
    {"length", "A..B", "every length from A to B", Group::Rows, nullptr},
    {"spread", nullptr,
     "also the chance of exactly j different ends, j = 1..S:\nhow badly the count fails when it "
     "fails",
     Group::Figures, [](const std::string &, OddsOptions &o) { o.spread = true; }},
    {"csv", nullptr,
     "print CSV at full precision, in the columns under \"CSV\n"
     "columns\" below",
     Group::Figures, [](const std::string &, OddsOptions &o) { o.csv = true; }},
    {"plot", "FILE",
     "draw p_all, p_two and p_first against the length into\nFILE (.png or .svg): a new "
     "file, or a regular file or\na link to one, replaced once the plot is whole; a\n"
     "device, a fifo, a folder or a link to nothing is refused",
     Group::Figures,
     [](const std::string &v, OddsOptions &o) {
         o.plotFile = v;
         if (!endsWith(v, ".png") && !endsWith(v, ".svg"))
             throw BadOption("--plot writes a .png or an .svg file, not '" + echoed(v) + "'");
         // The suffix alone, or after a folder's slash: a hidden file no one meant.
         if (const std::string name = v.substr(v.rfind('/') + 1); name.size() == 4)
             throw BadOption("--plot '" + echoed(v) + "' names no file: give it a name before "
                             + name);
     },
     true},
    {"simulate", "T",
     "also draw T random rows and print each estimate with its\n95 % interval beside the exact "
     "value",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         o.trials = number<std::int64_t>(v, "--simulate", O::MinTrials, O::MaxTrials);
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
         o.decks = number(v, "--deck", O::MinDecks, O::MaxDecks);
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
         readDeckCards(v, o);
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
     "--deck and --deck-cards (default: at random); --exact\n"
     "shuffles nothing and takes none",
     Group::Simulation,
     [](const std::string &v, OddsOptions &o) {
         o.seed = number<std::uint32_t>(v, "--seed", 0, UINT32_MAX);
     }},
    {"chain", "VALUES",
     "the values in row order: for dice die 1's own face first,\n"
     "and for --weights, as digits (414635...) or numbers\n"
     "separated by commas; for --cards A, 2..10, J, Q, K\n"
     "separated by commas or spaces. Prints each start's\n"
     "landings and end, and whether all the walks meet. It\n"
     "takes the row's options (--sides, --cards, --court,\n"
     "--weights, --starts) and no others.",
     Group::Chain, [](const std::string &v, OddsOptions &o) { o.chain = v; }},
    {"h,help", nullptr, "show this help and exit", Group::Program,
     [](const std::string &, OddsOptions &o) { o.help = true; }},
    {"version", nullptr, "show the version and exit", Group::Program,
     [](const std::string &, OddsOptions &o) { o.version = true; }},
};

QStringList namesOf(const OptionSpec &declared)
{
    return QString::fromLatin1(declared.names).split(QLatin1Char(','));
}

// The options given, by their long names.
using Given = std::set<std::string>;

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
            throw BadOption(because + ": it takes no --" + other);
    }
}

// The rules that join several options, in the order they are checked.
void oneRow(const Given &g)
{
    if (int(given(g, "sides")) + int(given(g, "cards")) + int(given(g, "weights")) > 1)
        throw BadOption("--sides, --cards and --weights describe different rows: give one");
    takesNone(g, "deck-cards", {"sides", "weights"}, "--deck-cards deals a deck of cards");
}

bool describesCards(const Given &g)
{
    return given(g, "cards") || given(g, "deck-cards");
}

void courtGoesWithCards(const Given &g)
{
    if (given(g, "court") && !describesCards(g))
        throw BadOption("--court goes with --cards");
}

void startsGoWithWeights(const Given &g)
{
    if (given(g, "starts") && !given(g, "weights") && !given(g, "deck-cards"))
        throw BadOption("--starts goes with --weights or --deck-cards");
}

void oneDeck(const Given &g)
{
    if (given(g, "deck") && given(g, "deck-cards"))
        throw BadOption("--deck and --deck-cards are two decks: give one");
    if (given(g, "deck") && !describesCards(g))
        throw BadOption("--deck goes with --cards");
}

void exactGoesWithADeck(const Given &g)
{
    if (given(g, "exact") && !given(g, "deck") && !given(g, "deck-cards"))
        throw BadOption("--exact goes with --deck or --deck-cards");
    takesNone(g, "exact", {"simulate", "plot"}, "--exact prints exact figures alone");
    takesNone(g, "exact", {"seed"}, "--exact shuffles nothing");
    if (given(g, "pairs") && !given(g, "exact"))
        throw BadOption("--pairs goes with --exact");
    takesNone(g, "pairs", {"spread"}, "--pairs gives p_first and p_two only");
}

void seedGoesWithShuffles(const Given &g)
{
    const bool shuffled = given(g, "simulate") || given(g, "deck") || given(g, "deck-cards");
    if (given(g, "seed") && !shuffled)
        throw BadOption("--seed goes with --simulate, --deck or --deck-cards");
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
        throw BadOption("--weights with one value has one start: give --starts 2 or more");
}

void deckHoldsTheStarts(const OddsOptions &o)
{
    const int secrets = o.starts ? o.starts : RowRule::SecretNumbers;
    if (!o.deckValues.empty() && secrets > int(o.deckValues.size()))
        throw BadOption("--deck-cards has " + std::to_string(o.deckValues.size())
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
        readLength(length, dealt, o); // a deck's row is no longer than the deck
    else
        o.firstLength = o.lastLength = dealt;
    o.lengthStep = 1;
    if (!given(g, "simulate"))
        o.trials = OddsOptions::DeckTrials;
    if (o.exact)
        o.trials = 0;
    if (o.exact && o.spread && o.firstLength != o.lastLength)
        throw BadOption("--exact --spread gives the spread of one row: give --length N");
}

// QCommandLineParser's "Missing value after '--plot'." as this tool's one-line errors read.
std::string parserError(const QString &text)
{
    std::string message = text.toStdString();
    if (!message.empty())
        message[0] = char(std::tolower(static_cast<unsigned char>(message[0])));
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return message;
}

// The first unknown option as it was typed: "--bogus", "-x", or the word "-hx" it came in.
std::string unknownOption(const QString &name, const std::vector<std::string> &arguments)
{
    const std::string longName = "--" + name.toStdString();
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        if (argument == longName || argument.rfind(longName + "=", 0) == 0)
            return "unknown option '" + echoed(longName) + "'";
        if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-'
            && argument.find(name.toStdString(), 1) != std::string::npos)
            return "unknown option '" + echoed(argument.substr(0, argument.find('='))) + "'";
    }
    return "unknown option '" + echoed(name.toStdString()) + "'";
}

// The value of --`name` as it was given, byte for byte: Qt's parser reads text, and gives
// every byte that is no UTF-8 as a replacement character. Each option comes at most once.
std::string givenBytes(const std::string &name, const std::vector<std::string> &arguments)
{
    const std::string option = "--" + name;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--")
            break;
        if (argument == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.rfind(option + "=", 0) == 0)
            return argument.substr(option.size() + 1);
        // The value of another option is none of this one's: "--chain --plot".
        const auto takesValue = [&](const OptionSpec &declared) {
            return declared.valueName
                && argument == "--" + namesOf(declared).constLast().toStdString();
        };
        if (std::any_of(std::begin(Options), std::end(Options), takesValue))
            ++i;
    }
    return {};
}

// What an option given was given: nothing for a switch, which has no value to ask for (Qt
// 6.8 warns on stderr when asked), else its value, and a file's name as its bytes.
std::string valueOf(const OptionSpec &declared, const QCommandLineParser &parser,
                    const std::vector<std::string> &arguments)
{
    const QString name = namesOf(declared).constLast();
    if (!declared.valueName)
        return {};
    const QString value = parser.value(name);
    if (declared.asGiven) {
        std::string bytes = givenBytes(name.toStdString(), arguments);
        if (QString::fromStdString(bytes) == value)
            return bytes;
    }
    return value.toStdString();
}

// Each option at most once: a second value would silently replace the first.
void givenOnce(const QCommandLineParser &parser)
{
    const QStringList found = parser.optionNames();
    for (const OptionSpec &declared : Options) {
        const QStringList names = namesOf(declared);
        const auto times = std::count_if(found.begin(), found.end(),
                                         [&](const QString &name) { return names.contains(name); });
        if (declared.check && times > 1)
            throw BadOption("--" + names.constLast().toStdString()
                            + " is given more than once: give it once");
    }
}

// The options given, after the parser has read them; throws BadOption.
Given readCommandLine(QCommandLineParser &parser, const std::vector<std::string> &arguments)
{
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const OptionSpec &declared : Options) {
        if (declared.check)
            parser.addOption(declared.valueName
                                 ? QCommandLineOption(namesOf(declared), {},
                                                      QString::fromLatin1(declared.valueName))
                                 : QCommandLineOption(namesOf(declared)));
    }
    QStringList list{QStringLiteral("tolvane-odds")};
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    if (!parser.parse(list)) {
        if (!parser.unknownOptionNames().isEmpty())
            throw BadOption(unknownOption(parser.unknownOptionNames().first(), arguments));
        throw BadOption(parserError(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        throw BadOption("unexpected argument '"
                        + echoed(parser.positionalArguments().first().toStdString()) + "'");
    givenOnce(parser);
    Given g;
    for (const OptionSpec &declared : Options) {
        if (declared.check && parser.isSet(namesOf(declared).constLast()))
            g.insert(namesOf(declared).constLast().toStdString());
    }
    return g;
}

} // namespace

std::vector<int> OddsOptions::deckCounts() const
{
    if (!deckValues.empty()) {
        std::vector<int> counts(RowRule::CardValues, 0);
        for (int v : deckValues)
            ++counts[std::size_t(v - 1)];
        return counts;
    }
    if (decks > 0)
        return RowRule::standardDeck(court, decks);
    return {};
}

RowRule OddsOptions::rule() const
{
    switch (row) {
    case Row::Cards:
        if (!deckValues.empty())
            return RowRule::deckCards(deckCounts(), court,
                                      starts ? starts : RowRule::SecretNumbers);
        return RowRule::cards(court);
    case Row::Weights:
        return RowRule::weighted(weights, starts ? starts : int(weights.size()));
    case Row::Dice:
        break;
    }
    return RowRule::dice(sides);
}

ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments)
{
    ParsedOptions parsed;
    OddsOptions &o = parsed.options;
    QCommandLineParser parser;
    try {
        const Given g = readCommandLine(parser, arguments);
        for (const auto rule : {oneRow, courtGoesWithCards, startsGoWithWeights, oneDeck,
                                exactGoesWithADeck, seedGoesWithShuffles, chainAlone})
            rule(g);
        for (const OptionSpec &declared : Options) {
            if (declared.check && parser.isSet(namesOf(declared).constLast()))
                declared.check(valueOf(declared, parser, arguments), o);
        }
        weightsNeedTwoStarts(o);
        deckHoldsTheStarts(o);
        settleRuns(g, parser.value(QStringLiteral("length")).toStdString(), o);
    } catch (const BadOption &bad) {
        parsed.error = bad.what();
    }
    return parsed;
}

namespace {

const char *const UsageIntro = R"(Usage: tolvane-odds [OPTION]...
Exact odds of the Kruskal count, with dice or with cards: how likely walks
from different starts are to end on the same place.

A chain of L dice has faces drawn uniformly from 1..K; die 1 shows the face
you pick. The walk jumps from die 1 by that face, then on by the face it
lands on, for as long as it stays within the chain. For each L:
  p_all    the chance that all K first faces end on the same die
  p_two    the chance that two first faces, drawn independently, do so
  ends     the expected number of different end dice
  p_first  the chance that face 1 and a face drawn at random end together
Exact figures are held to their ranges: chances in 0..1, ends at least 1.
)";

// The cards' secret numbers and the tables given without options, from their constants.
std::string usageDefaults()
{
    using O = OddsOptions;
    std::string cards;
    for (int n = O::DefaultCardsStep; n <= O::DefaultLastCards; n += O::DefaultCardsStep)
        cards += text(n)
            + (n + O::DefaultCardsStep == O::DefaultLastCards ? " and "
                   : n < O::DefaultLastCards                  ? ", "
                                                              : "");
    return "\nWith cards, a spectator thinks of a secret number " + range(1, RowRule::SecretNumbers)
        + ", counts that far\n"
          "into a shuffled deck, then on by the value of each card reached: A counts 1,\n"
          "2..10 their value, J, Q and K the court value. The magician counts from the\n"
          "first card: p_first is the chance that the two end on the same card.\n"
          "With no options, prints a table for L = "
        + text(O::DefaultFirstLength) + ", " + text(O::DefaultFirstLength + O::DefaultLengthStep)
        + ", ..., " + text(O::DefaultLastLength) + " and K = " + text(O::DefaultSides)
        + "; with\n--cards, for rows of " + cards + " cards.\n";
}

// "length,p_all,..." from the reports' own column lists, `shown` of them and "..." past.
std::string csvLine(const std::vector<std::string> &columns, std::size_t shown)
{
    std::string line = "length";
    for (std::size_t i = 0; i < std::min(shown, columns.size()); ++i)
        line += "," + columns[i];
    return line + (shown < columns.size() ? ",..." : "");
}

std::string usageColumns()
{
    const std::vector<std::string> table = OddsReport::csvColumns(false, 0);
    const std::vector<std::string> estimated = OddsReport::csvColumns(true, 0);
    DeckReport::Columns pairs;
    pairs.ends = false;
    const std::vector<std::string> dealt = DeckReport::csvColumns(pairs);
    DeckReport::Columns all;
    std::vector<std::string> ends = DeckReport::csvColumns(all);
    ends.erase(ends.begin(), ends.begin() + std::ptrdiff_t(dealt.size()));
    std::string endsLine = ends.front();
    for (std::size_t i = 1; i < ends.size(); ++i)
        endsLine += "," + ends[i];
    return "\nCSV columns, with --csv:\n  " + csvLine(table, table.size())
        + ", then spread_1..spread_S with --spread\n"
          "With --simulate, --deck or --deck-cards, each figure F gains its estimate\n"
          "and 95 % interval, F_sim,F_low,F_high: those of p_all, p_two and ends\n"
          "after ends, those of p_first and of each spread_j right after it. Where a\n"
          "deck is dealt, F is the exact value for cards drawn with replacement and\n"
          "F_sim the dealt deck's:\n  "
        + csvLine(estimated, 6) + "\n"
        + "With --exact, the dealt deck exactly, then the same cards drawn:\n  "
        + csvLine(dealt, dealt.size()) + "\nthen, unless --pairs, " + endsLine
        + ", and with\n--spread the dealt deck's spread_1..spread_S\n";
}

std::string usageExit()
{
    using namespace ToolExit;
    return "\nEach option is given at most once: a repeated one is refused.\n\n"
           "Exit status: "
        + text(Success) + " on success, " + text(OutputFailed)
        + " when the output cannot be written (a full\n"
          "disk, say), "
        + text(BadInput) + " on a bad command line or an unwritable plot file,\n"
        + text(OutOfMemory) + " when the memory or the threads run out.\n";
}

const char *groupTitle(Group group)
{
    switch (group) {
    case Group::Rows:
        return "Rows:\n";
    case Group::Figures:
        return "Figures:\n";
    case Group::Simulation:
        return "Simulation:\n";
    case Group::Chain:
        return "Checking one chain:\n";
    case Group::Program:
        break;
    }
    return "";
}

// "  --sides K        faces of a die...": the help column starts at HelpColumn, on the
// option's own line where it fits, else on the next.
std::string usageLines(const OptionSpec &declared)
{
    constexpr std::size_t HelpColumn = 19;
    std::string flag = "  ";
    const QStringList names = namesOf(declared);
    for (const QString &name : names)
        flag += (name == names.first() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--")
            + name.toStdString();
    if (declared.valueName)
        flag += std::string(" ") + declared.valueName;
    std::string text = flag.size() + 1 < HelpColumn
        ? flag + std::string(HelpColumn - flag.size(), ' ')
        : flag + "\n" + std::string(HelpColumn, ' ');
    for (const char c : declared.help)
        text += c == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, c);
    return text + "\n";
}

} // namespace

std::string oddsUsage()
{
    std::string usage = UsageIntro + usageDefaults();
    for (std::size_t i = 0; i < std::size(Options); ++i) {
        if (i == 0 || Options[i].group != Options[i - 1].group)
            usage += std::string("\n") + groupTitle(Options[i].group);
        usage += usageLines(Options[i]);
    }
    return usage + usageColumns() + usageExit();
}

std::string ruleError(const RowRule::Error &error)
{
    const std::string value = std::to_string(error.value());
    switch (error.problem()) {
    case RowRule::Error::Problem::Sides:
        return "--sides must lie in " + range(RowRule::MinSides, RowRule::MaxSides) + ", not "
            + value;
    case RowRule::Error::Problem::Court:
        return "--court must lie in " + range(OddsOptions::MinCourt, RowRule::CardValues) + ", not "
            + value;
    case RowRule::Error::Problem::WeightCount:
        return "--weights takes at most " + std::to_string(RowRule::MaxValue) + " weights, not "
            + value;
    case RowRule::Error::Problem::NegativeWeight:
        return "--weights must be numbers of 0 or more";
    case RowRule::Error::Problem::NoWeight:
        return "--weights needs at least one weight above 0";
    case RowRule::Error::Problem::Starts:
        return "--starts must lie in " + range(OddsOptions::MinStarts, RowRule::MaxStarts)
            + ", not " + value;
    }
    return error.what();
}

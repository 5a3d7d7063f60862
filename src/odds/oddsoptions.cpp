// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsoptions.h"

#include "kruskalodds.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

struct BadOption : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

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

bool endsWith(std::string text, const std::string &suffix)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments)
{
    ParsedOptions parsed;
    OddsOptions &o = parsed.options;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            std::string name = arguments[i];
            std::optional<std::string> inlineValue;
            if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
            const auto value = [&]() -> std::string {
                if (inlineValue)
                    return *inlineValue;
                if (i + 1 >= arguments.size())
                    throw BadOption(name + " needs a value");
                return arguments[++i];
            };
            const auto flag = [&] {
                if (inlineValue)
                    throw BadOption(name + " takes no value");
            };

            if (name == "--length") {
                const std::string text = value();
                const auto dots = text.find("..");
                o.lengthStep = 1;
                if (dots == std::string::npos) {
                    o.firstLength = o.lastLength = number(text, name, 1, OddsOptions::MaxLength);
                } else {
                    o.firstLength = number(text.substr(0, dots), name, 1, OddsOptions::MaxLength);
                    o.lastLength = number(text.substr(dots + 2), name, 1, OddsOptions::MaxLength);
                    if (o.firstLength > o.lastLength)
                        throw BadOption("--length " + text + " runs backwards");
                }
            } else if (name == "--sides") {
                o.sides = number(value(), name, KruskalOdds::MinSides, KruskalOdds::MaxSides);
            } else if (name == "--csv") {
                flag();
                o.csv = true;
            } else if (name == "--simulate") {
                o.trials = number<std::int64_t>(value(), name, 1, OddsOptions::MaxTrials);
            } else if (name == "--seed") {
                o.seed = number<std::uint32_t>(value(), name, 0, UINT32_MAX);
            } else if (name == "--plot") {
                o.plotFile = value();
                if (!endsWith(o.plotFile, ".png") && !endsWith(o.plotFile, ".svg"))
                    throw BadOption("--plot writes a .png or an .svg file, not '" + o.plotFile + "'");
            } else if (name == "--help" || name == "-h") {
                flag();
                o.help = true;
            } else if (name == "--version") {
                flag();
                o.version = true;
            } else if (name.rfind("-", 0) == 0) {
                throw BadOption("unknown option " + name);
            } else {
                throw BadOption("unexpected argument '" + name + "'");
            }
        }
        if (o.seed && o.trials == 0)
            throw BadOption("--seed goes with --simulate");
    } catch (const BadOption &bad) {
        parsed.error = bad.what();
    }
    return parsed;
}

std::string oddsUsage()
{
    return R"(Usage: tolvane-odds [OPTION]...
Exact odds of the Kruskal count with dice: how likely the walks from the
different faces of the first die are to end on the same die.

A chain of L dice has faces drawn uniformly from 1..K; die 1 shows the face
you pick. The walk jumps from die 1 by that face, then on by the face it
lands on, for as long as it stays within the chain. For each L:
  p_all  the chance that all K first faces end on the same die
  p_two  the chance that two first faces, drawn independently, do so
  ends   the expected number of different end dice

With no options, prints a table for L = 10, 20, ..., 60 and K = 6.

Options:
  --length N       one chain length (1..10000000)
  --length A..B    every length from A to B
  --sides K        faces of a die, 2..12 (default 6)
  --csv            print CSV: length,p_all,p_two,ends at full precision
  --simulate T     also roll T random chains and print each estimate with
                   its 95 % interval beside the exact value
  --seed S         seed for --simulate (default: from the clock)
  --plot FILE      draw p_all and p_two against L into FILE (.png or .svg)
  --help           show this help and exit
  --version        show the version and exit

Exit status: 0 on success, 2 on a bad command line or an unwritable plot file.
)";
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsusage.h"

#include "deckreport.h"
#include "oddsoptions.h"
#include "oddsoptiontable.h"
#include "oddsreport.h"
#include "optionvalues.h"
#include "toolexit.h"

#include <algorithm>

using OptionValues::range;

namespace {

using Group = OddsOptionSpec::Group;

std::string text(std::int64_t n)
{
    return std::to_string(n);
}

// A raw literal: its line breaks and spacing appear in the help exactly as written.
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
    // Joins the row sizes as a list. For example, with a step of 10 and a last of 30, n = 10 adds
    // ", " and n = 20 adds " and ", because 20 + 10 equals the last. n = 30 adds nothing, giving
    // "10, 20 and 30".
    for (int n = O::DefaultCardsStep; n <= O::DefaultLastCards; n += O::DefaultCardsStep)
        cards += text(n)
            + (n + O::DefaultCardsStep == O::DefaultLastCards ? " and "
                   : n < O::DefaultLastCards                  ? ", "
                                                              : "");
    // The range's text comes from OptionValues::range, built from RowRule::SecretNumbers.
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
    // Adds ",..." only when the list has columns past the first `shown`.
    return line + (shown < columns.size() ? ",..." : "");
}

std::string usageColumns()
{
    // Taken from the reports themselves, so the help names exactly the columns the output writes.
    const std::vector<std::string> table = OddsReport::csvColumns(false, 0);
    const std::vector<std::string> estimated = OddsReport::csvColumns(true, 0);
    DeckReport::Columns pairs;
    pairs.ends = false;
    const std::vector<std::string> dealt = DeckReport::csvColumns(pairs);
    DeckReport::Columns all;
    std::vector<std::string> ends = DeckReport::csvColumns(all);
    // Drops as many leading names as the list without ends has. This leaves the names that --pairs
    // leaves out, on the basis that the full list begins with the pairs-only one. ends.front()
    // below needs at least one name to remain.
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
    // The status numbers come from ToolExit's constants, so the help follows any change to them.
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
    // Group::Program has no title. Its options come after a blank line with no heading.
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
std::string usageLines(const OddsOptionSpec &declared)
{
    // A flag plus at least one space must end before this column. "  --sides K" (11 characters)
    // gets 8 spaces, while an 18-character flag moves its help to the next line.
    constexpr std::size_t HelpColumn = 19;
    std::string flag = "  ";
    const std::vector<std::string> names = declared.nameList();
    for (const std::string &name : names)
        flag += (name == names.front() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--")
            + name;
    if (declared.valueName)
        flag += std::string(" ") + declared.valueName;
    std::string text = flag.size() + 1 < HelpColumn
        ? flag + std::string(HelpColumn - flag.size(), ' ')
        : flag + "\n" + std::string(HelpColumn, ' ');
    // Each newline in the help starts a new line indented to HelpColumn, so continued lines stay
    // under the first.
    for (const char c : declared.help)
        text += c == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, c);
    return text + "\n";
}

} // namespace

std::string oddsUsage()
{
    std::string usage = UsageIntro + usageDefaults();
    const std::vector<OddsOptionSpec> &options = OddsOptionSpec::all();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A title is written where the group changes from the option before. A group is headed
        // once only if its options are adjacent in OddsOptionSpec::all().
        if (i == 0 || options[i].group != options[i - 1].group)
            usage += std::string("\n") + groupTitle(options[i].group);
        usage += usageLines(options[i]);
    }
    // The intro and defaults, then the options by group, then the CSV columns, then the exit
    // statuses.
    return usage + usageColumns() + usageExit();
}

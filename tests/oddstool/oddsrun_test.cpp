// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/oddsrun.h"
#include "oddstool/oddsusage.h"
#include "oddstool/toolexit.h"

#include "odds/workerthreads.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <new>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

using Args = std::vector<std::string>;

namespace {

// Ten cards, one of each of ten values; smallDeckNeeds builds the same counts with 3 starts, so
// its estimates match the "--starts 3" runs below.
const std::string SmallDeck = "A 2 3 4 5 6 7 8 9 10";

// A chart that does as it is told: fails to open or to save, or throws on the first row.
struct FakePlot final : PlotOutput
{
    // None lets every call succeed; Open fails open and Save fails save; Memory and Threads throw
    // from add, after the run has begun handing over rows.
    enum class Fault { None, Open, Save, Memory, Threads };

    // Seen lives with the test, not the FakePlot the run owns, so the test can read it once the
    // run is over.
    struct Seen
    {
        std::string path;
        int rows = 0;
        bool saved = false;
    };

    FakePlot(Fault fault, Seen &seen)
        : fault(fault)
        , seen(seen)
    { }
    // The path is recorded and the error text is set on every call, but the text only reaches
    // stderr when false comes back, as in "cannot write x.svg: no room".
    bool open(const OddsOptions &o, const RowRule &, std::string *error) override
    {
        seen.path = o.plotFile;
        *error = "no room";
        return fault != Fault::Open;
    }
    // Both throws come before the count, so rows counts only the rows the chart took.
    void add(const Odds &) override
    {
        if (fault == Fault::Memory)
            throw std::bad_alloc();
        if (fault == Fault::Threads)
            throw WorkerThreads::CannotStart(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        ++seen.rows;
    }
    bool save(std::string *error) override
    {
        *error = "disk full";
        // saved is true only when save succeeds, which the row-count test checks.
        seen.saved = fault != Fault::Save;
        return seen.saved;
    }

    Fault fault;
    Seen &seen;
};

// A stream every write to fails, as a full disk's.
struct FullBuffer final : std::streambuf
{
    // With no buffer set, every character written goes to overflow, and returning eof there sets
    // badbit on the ostream, as a full disk would.
    int overflow(int) override { return traits_type::eof(); }
};

struct Outcome
{
    // -1 is not a status the run returns, so an unset status shows up as a mismatch.
    int status = -1;
    std::string out;
    std::string err;
};

struct Conditions
{
    FakePlot::Fault plotFault = FakePlot::Fault::None;
    // Infinite memory means no estimate can exceed it, so the memory limit only matters where a
    // case sets it.
    double memory = std::numeric_limits<double>::infinity();
    bool memoryThrows = false;
    bool fullOutput = false;
};

// The lambdas capture c and plotSeen by reference, which holds because the OddsRun is built and
// run within this call; with fullOutput the table goes to the failing stream, so outcome.out stays
// empty.
Outcome runTool(const Args &args, const Conditions &c = {}, FakePlot::Seen *seen = nullptr)
{
    // The static fallback lets plotSeen bind to something when no seen is passed; calls without
    // one share it.
    static FakePlot::Seen ignored;
    FakePlot::Seen &plotSeen = seen ? *seen : ignored;
    OddsRun::Setup setup;
    setup.version = "1.2.3";
    setup.makePlot = [&] { return std::make_unique<FakePlot>(c.plotFault, plotSeen); };
    setup.availableMemory = [&] {
        if (c.memoryThrows)
            throw std::bad_alloc();
        return c.memory;
    };
    std::ostringstream out, err;
    FullBuffer full;
    std::ostream fullOut(&full);
    Outcome outcome;
    outcome.status = OddsRun(c.fullOutput ? fullOut : out, err, setup).run(args);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

std::string lastLine(const std::string &text)
{
    // For "a\nb\n", end is 2 and start is 1, giving substr(2, 1) = "b"; for "b\n", start is npos
    // and the unsigned 0 - npos wraps to 1, giving substr(0, 1) = "b".
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

// The memory a small deck's pairs and its every walk need, as the run estimates them.
struct DeckNeeds
{
    double pairs;
    double walks;
};

// The estimates come from the same DeckOdds and DeckEnds objects the run sizes --exact with, for
// the pairs alone and for every walk.
DeckNeeds smallDeckNeeds()
{
    const std::vector<int> counts(10, 1);
    return {DeckOdds(counts, 3).estimatedBytes(), DeckEnds(counts, 3, 10).estimatedBytes()};
}

} // namespace

// Each way a run ends: its status, its one line on stderr, and whether a table came.
TEST(OddsRun, EndsWithItsStatusAndOneLine)
{
    const DeckNeeds needs = smallDeckNeeds();
    // A memory between the two needs must exist, so that --pairs fits where the full --exact run
    // does not.
    ASSERT_LT(needs.pairs, needs.walks);
    const double betweenNeeds = (needs.pairs + needs.walks) / 2;
    // Half the pairs' need must be at least a kilobyte so the amount pattern, which starts with a
    // nonzero digit, can match it.
    ASSERT_GE(needs.pairs / 2, 1e3); // shown as more than 0 kB
    using Fault = FakePlot::Fault;
    struct Case
    {
        Args args;
        Conditions conditions;
        int status;
        std::string err; // a pattern of the whole line, "tolvane-odds: " left out
        bool table;
    };
    // A number starting with a nonzero digit and a unit of kB, MB or GB, so a "0 kB" amount fails
    // the match.
    const std::string amount = "[1-9][0-9.]* [kMG]B";
    // The table flag shows when output has already been written: a chart that fails to open stops
    // the run before any table, while a failing save, add or thread start still leaves the table
    // printed.
    const Case cases[] = {
        {{"--length", "5"}, {}, ToolExit::Success, "", true},
        {{"--bogus"}, {}, ToolExit::BadInput, "unknown option '--bogus' \\(see --help\\)", false},
        {{"--weights", "0,0"},
         {},
         ToolExit::BadInput,
         "--weights needs at least one weight above 0 \\(see --help\\)",
         false},
        {{"--chain", "1237"},
         {},
         ToolExit::BadInput,
         "--chain: '7' is not a value in 1..6 \\(see --help\\)",
         false},
        {{"--length", "5"},
         {.fullOutput = true},
         ToolExit::OutputFailed,
         "cannot write the output(: .+)?",
         false},
        {{"--length", "5", "--plot", "x.svg"},
         {.plotFault = Fault::Open},
         ToolExit::BadInput,
         "cannot write x.svg: no room",
         false},
        {{"--length", "5", "--plot", "x.svg"},
         {.plotFault = Fault::Save},
         ToolExit::OutputFailed,
         "cannot write x.svg: disk full",
         true},
        {{"--length", "5", "--plot", "x.png"},
         {.plotFault = Fault::Memory},
         ToolExit::OutOfMemory,
         "the memory ran out: give a shorter --length",
         true},
        {{"--length", "5", "--simulate", "3", "--seed", "1", "--plot", "x.png"},
         {.plotFault = Fault::Memory},
         ToolExit::OutOfMemory,
         "the memory ran out: the simulation counts every length of the row apart; give a "
         "shorter --length or fewer lengths",
         true},
        {{"--length", "5", "--plot", "x.png"},
         {.plotFault = Fault::Threads},
         ToolExit::OutOfMemory,
         "the threads ran out: another could not start \\(.+\\)",
         true},
        {{"--deck-cards", SmallDeck, "--starts", "3", "--exact"},
         {.memoryThrows = true},
         ToolExit::OutOfMemory,
         "the memory ran out dealing the deck exactly: use --simulate",
         false},
        {{"--cards", "--deck", "2", "--exact"},
         {},
         ToolExit::BadInput,
         "--exact would need about [0-9]+ GB for this deck \\([0-9.e+]+ ways to have dealt part "
         "of it\\), more than its [0-9]+ GB: use --simulate",
         false},
        {{"--deck-cards", SmallDeck, "--starts", "3", "--exact", "--pairs"},
         {.memory = needs.pairs / 2},
         ToolExit::BadInput,
         "--exact would need about " + amount + " for this deck, more than the " + amount
             + " available now: use --simulate",
         false},
        {{"--deck-cards", SmallDeck, "--starts", "3", "--exact"},
         {.memory = betweenNeeds},
         ToolExit::BadInput,
         "--exact would need about " + amount + " for p_all and ends of this deck, more than the "
             + amount + " available now: use --simulate, or --pairs for p_first and p_two alone",
         false},
        {{"--deck-cards", SmallDeck, "--starts", "3", "--exact", "--pairs"},
         {.memory = betweenNeeds},
         ToolExit::Success,
         "",
         true},
    };
    for (const Case &c : cases) {
        const Outcome outcome = runTool(c.args, c.conditions);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(outcome.status, c.status) << shown;
        if (c.err.empty())
            EXPECT_EQ(outcome.err, "") << shown;
        else
            EXPECT_TRUE(std::regex_match(outcome.err, std::regex("tolvane-odds: " + c.err + "\n")))
                << shown << ": " << outcome.err;
        // The table is judged only by whether stdout is empty.
        EXPECT_EQ(!outcome.out.empty(), c.table) << shown;
    }
}

// The line under a simulated table says what was drawn, in the singular where one was.
TEST(OddsRun, SaysWhatItSimulated)
{
    struct Case
    {
        Args args;
        std::string line;
    };
    // Deck runs add this clause because their exact figures assume drawing with replacement while
    // the simulation deals shuffled decks.
    const std::string drawn = "; the exact values beside them are for cards drawn";
    const Case cases[] = {
        {{"--length", "5", "--simulate", "1", "--seed", "3"}, "simulated 1 chain, seed 3"},
        {{"--length", "5", "--simulate", "4", "--seed", "0"}, "simulated 4 chains, seed 0"},
        {{"--weights", "1,1", "--length", "3", "--simulate", "2", "--seed", "9"},
         "simulated 2 rows, seed 9"},
        {{"--cards", "--length", "3", "--simulate", "1", "--seed", "9"}, "simulated 1 row, seed 9"},
        {{"--cards", "--deck", "1", "--simulate", "1", "--seed", "3", "--length", "5"},
         "dealt 1 shuffle of 1 deck" + drawn + " with replacement, seed 3"},
        {{"--cards", "--deck", "2", "--simulate", "3", "--seed", "3", "--length", "5"},
         "dealt 3 shuffles of 2 decks" + drawn + " with replacement, seed 3"},
        {{"--deck-cards", "A 2 3", "--starts", "2", "--simulate", "2", "--seed", "1"},
         "dealt 2 shuffles of the 3 cards given" + drawn + " from them with replacement, seed 1"},
    };
    for (const Case &c : cases) {
        const Outcome outcome = runTool(c.args);
        EXPECT_EQ(outcome.status, ToolExit::Success) << ::testing::PrintToString(c.args);
        // Only the last non-empty line of stdout is compared, and trailing newlines are dropped
        // first.
        EXPECT_EQ(lastLine(outcome.out), c.line) << ::testing::PrintToString(c.args);
        Args csv = c.args;
        csv.push_back("--csv");
        // With --csv appended, "seed" appears nowhere in stdout, so the CSV stays free of the
        // summary line.
        EXPECT_EQ(runTool(csv).out.find("seed"), std::string::npos)
            << ::testing::PrintToString(csv);
    }
}

// A CSV run tells the seed it drew on its error stream, as a comment a CSV reader never
// sees, and replays from it; a seed given, or none drawn, adds nothing there.
TEST(OddsRun, TellsADrawnSeedBesideCsv)
{
    // None of these gives --seed, so each run draws one; stderr must then hold exactly "# seed N"
    // and its newline.
    const Args drawing[] = {
        {"--length", "5", "--simulate", "3", "--csv"},
        {"--cards", "--deck", "1", "--simulate", "2", "--length", "5", "--csv", "--spread"},
        {"--deck-cards", "A 2 3", "--starts", "2", "--simulate", "2", "--csv"},
    };
    for (const Args &args : drawing) {
        const Outcome drawn = runTool(args);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(drawn.err, m, std::regex("# seed ([0-9]+)\n")))
            << ::testing::PrintToString(args) << ": " << drawn.err;
        Args seeded = args;
        // Rerunning with the drawn seed appended must reproduce stdout exactly and print nothing
        // on stderr.
        seeded.insert(seeded.end(), {"--seed", m[1].str()});
        const Outcome replayed = runTool(seeded);
        EXPECT_EQ(replayed.out, drawn.out) << ::testing::PrintToString(seeded);
        EXPECT_EQ(replayed.err, "") << ::testing::PrintToString(seeded);
    }
    // Neither run simulates, so no seed is drawn and stderr stays empty.
    const Args quiet[] = {
        {"--length", "5", "--csv"},
        {"--deck-cards", "A 2 3", "--starts", "2", "--exact", "--csv"},
    };
    for (const Args &args : quiet)
        EXPECT_EQ(runTool(args).err, "") << ::testing::PrintToString(args);
}

TEST(OddsRun, HelpsAndTellsItsVersion)
{
    struct Case
    {
        Args args;
        std::string out;
    };
    const Case cases[] = {
        {{"--help"}, oddsUsage()},
        {{"-h"}, oddsUsage()},
        {{"--version"}, "tolvane-odds 1.2.3\n"},
    };
    // Each case has one argument, so c.args[0] names it in a failure.
    for (const Case &c : cases) {
        const Outcome outcome = runTool(c.args);
        EXPECT_EQ(outcome.status, ToolExit::Success) << c.args[0];
        EXPECT_EQ(outcome.out, c.out) << c.args[0];
        EXPECT_EQ(outcome.err, "") << c.args[0];
    }
}

// The chart gets the file's name before the work and every row of the table after it.
TEST(OddsRun, GivesTheChartEveryRow)
{
    struct Case
    {
        Args args;
        int rows;
    };
    // "3..7" gives the five lengths 3 to 7, and one simulated length gives one row; bare --cards
    // is expected to give four.
    const Case cases[] = {
        {{"--length", "3..7", "--plot", "a.svg"}, 5},
        {{"--cards", "--plot", "b.png"}, 4},
        {{"--length", "2", "--simulate", "10", "--seed", "1", "--plot", "c.svg"}, 1},
    };
    for (const Case &c : cases) {
        FakePlot::Seen seen;
        const Outcome outcome = runTool(c.args, {}, &seen);
        EXPECT_EQ(outcome.status, ToolExit::Success) << ::testing::PrintToString(c.args);
        // Every case ends with the --plot file name, so the last argument is the path open
        // received.
        EXPECT_EQ(seen.path, c.args[c.args.size() - 1]);
        EXPECT_EQ(seen.rows, c.rows) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(seen.saved) << ::testing::PrintToString(c.args);
    }
}

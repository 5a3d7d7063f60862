// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsrun.h"

#include "chainreport.h"
#include "deckreport.h"
#include "odds/chaincheck.h"
#include "odds/kruskalodds.h"
#include "odds/workerthreads.h"
#include "oddsreport.h"
#include "oddsusage.h"
#include "progressmeter.h"
#include "rowvalues.h"
#include "tabletext.h"
#include "toolexit.h"

#include <cstdio>
#include <new>
#include <ostream>
#include <random>
#include <stdexcept>
#include <utility>

using ToolExit::fail;

namespace {

// "3 chains", "1 chain".
std::string counted(std::int64_t count, const std::string &noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string simulatedWhat(const OddsOptions &o, const RowRule &rule)
{
    if (!o.deckValues.empty())
        return "dealt " + counted(o.trials, "shuffle") + " of the "
            + std::to_string(o.deckValues.size())
            + " cards given; the exact values beside them are for cards drawn from them with "
              "replacement";
    if (o.decks > 0)
        return "dealt " + counted(o.trials, "shuffle") + " of " + counted(o.decks, "deck")
            + "; the exact values beside them are for cards drawn with replacement";
    return "simulated " + counted(o.trials, rule.isDice() ? "chain" : "row");
}

// What to give up when the memory runs out, by what the run was holding. p_first and p_two
// are dealt first: where they ran out, --pairs would not help.
std::string outOfMemory(const OddsOptions &o)
{
    if (o.exact)
        return "the memory ran out dealing the deck exactly: use --simulate";
    if (o.trials > 0)
        return "the memory ran out: the simulation counts every length of the row apart; "
               "give a shorter --length or fewer lengths";
    return "the memory ran out: give a shorter --length";
}

void dealPairs(DeckOdds &deck)
{
    ProgressMeter meter("dealing");
    // Setting aside the room for two levels comes before the first card.
    char room[64];
    const double gigabytes = deck.roomBytes() / 1e9;
    std::snprintf(room, sizeof room, gigabytes < 0.1 ? "(setting up)" : "(setting up %.1f GB)",
                  gigabytes);
    meter.begin(room);
    const std::string of = " of " + std::to_string(deck.cards());
    deck.run([&](int position) { meter.update("card " + std::to_string(position) + of); });
}

void dealWalks(DeckEnds &deck)
{
    ProgressMeter meter("dealing every walk");
    const std::string of = " of " + std::to_string(deck.length());
    deck.run([&](int position, double bytes) {
        char held[32];
        std::snprintf(held, sizeof held, ", %.1f GB", bytes / 1e9);
        meter.update("card " + std::to_string(position) + of + held);
    });
}

std::optional<OddsSimulation> simulate(const OddsOptions &o, const RowRule &rule,
                                       std::uint32_t seed)
{
    std::optional<OddsSimulation> simulation;
    if (o.trials == 0)
        return simulation;
    simulation.emplace(rule, o.firstLength, o.lastLength, seed, o.spread);
    if (!o.deckValues.empty())
        simulation->dealFromCards(o.deckValues);
    else if (o.decks > 0)
        simulation->dealFrom(o.decks);
    ProgressMeter meter(o.decks > 0 ? "shuffling" : "simulating");
    // A few trials first, on their own and doubling, until the meter shows: a run of long
    // rows tells its time left within a second, not only after its first batch of
    // trials. Each trial's numbers are its own, so the figures are those of one run.
    constexpr std::int64_t MostAlone = 1024;
    std::int64_t done = 0;
    for (std::int64_t n = 1; n <= MostAlone && done < o.trials && !meter.shown(); n *= 2) {
        const std::int64_t now = std::min(n, o.trials - done);
        simulation->run(now, {});
        done += now;
        meter.update(double(done) / double(o.trials));
    }
    const double rest = double(o.trials - done);
    if (rest > 0)
        simulation->run(o.trials - done, [&](double fraction) {
            meter.update((double(done) + fraction * rest) / double(o.trials));
        });
    return simulation;
}

} // namespace

OddsRun::OddsRun(std::ostream &out, std::ostream &err, Setup setup)
    : m_out(out)
    , m_err(err)
    , m_setup(std::move(setup))
    , m_output(out)
{ }

int OddsRun::run(const std::vector<std::string> &arguments)
{
    OddsOptions asked;
    try {
        const ParsedOptions parsed = parseOddsOptions(arguments);
        if (!parsed.error.empty())
            return fail(m_err, parsed.error + " (see --help)");
        asked = parsed.options;
        if (asked.help)
            m_out << oddsUsage();
        else if (asked.version)
            m_out << "tolvane-odds " << m_setup.version << '\n';
        else
            return finishRun(runAsked(asked));
        return m_output.finish(m_err);
    } catch (const std::exception &) {
        return failure(std::current_exception(), asked);
    }
}

int OddsRun::failure(const std::exception_ptr &thrown, const OddsOptions &asked)
{
    m_plot.reset();
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc &) {
        return ToolExit::failMemory(m_err, outOfMemory(asked));
    } catch (const WorkerThreads::CannotStart &bad) {
        return ToolExit::failMemory(
            m_err, "the threads ran out: another could not start (" + bad.code().message() + ")");
    } catch (const RowRule::Error &bad) {
        return fail(m_err, ruleError(bad) + " (see --help)");
    } catch (const std::invalid_argument &bad) {
        // A chain's values RowValues could not read, or other input the engine refuses.
        return fail(m_err, bad.what() + std::string(" (see --help)"));
    } catch (const std::exception &bad) {
        // Past the option checks: the engine's own word, or the output's failure.
        return m_output.failed() ? m_output.finish(m_err) : fail(m_err, bad.what());
    }
}

int OddsRun::runAsked(const OddsOptions &o)
{
    const RowRule rule = o.rule();
    if (o.chain)
        return checkChain(o, rule);
    if (o.exact)
        return dealExactly(o, rule);
    if (const int status = openPlot(o, rule))
        return status;
    // Runs started in the same millisecond must not share a seed, as a clock's would.
    const std::uint32_t seed = o.seed ? *o.seed : std::uint32_t(std::random_device()());
    const std::optional<OddsSimulation> simulation = simulate(o, rule, seed);
    printTable(o, rule, simulation);
    if (simulation && !o.csv)
        m_out << simulatedWhat(o, rule) << ", seed " << seed << '\n';
    if (const int status = m_output.finish(m_err))
        return status;
    if (const int status = savePlot(o))
        return status;
    // A CSV reader reads stdout alone: a drawn seed goes to stderr, as a comment, so that
    // a script can replay the run.
    if (simulation && o.csv && !o.seed)
        m_err << "# seed " << seed << '\n';
    return ToolExit::Success;
}

// The chart's file and whatever draws it go with the run.
int OddsRun::finishRun(int status)
{
    m_plot.reset();
    return status;
}

int OddsRun::checkChain(const OddsOptions &o, const RowRule &rule)
{
    const ChainCheck check(rule, RowValues::parse(*o.chain, rule));
    ChainReport(check).print(m_out);
    return m_output.finish(m_err);
}

// A dealt deck's figures exactly, beside the same row drawn with replacement. p_first
// and p_two follow two walks at a time, in seconds; the rest follows every walk.
int OddsRun::dealExactly(const OddsOptions &o, const RowRule &rule)
{
    DeckOdds pairs(o.deckCounts(), rule.starts());
    std::optional<DeckEnds> walks;
    if (!o.pairsOnly)
        walks.emplace(o.deckCounts(), rule.starts(), o.lastLength);
    if (const int status = refuseWithoutRoom(pairs, walks))
        return status;
    dealPairs(pairs);
    try {
        if (walks)
            dealWalks(*walks);
    } catch (const std::bad_alloc &) {
        return ToolExit::failMemory(m_err,
                                    "the memory ran out dealing every walk of the deck: "
                                    "use --simulate, or --pairs for p_first and p_two "
                                    "alone");
    }
    KruskalOdds drawn(rule);
    DeckReport::Columns columns;
    columns.ends = walks.has_value();
    columns.spreadStarts = o.spread ? rule.starts() : 0;
    const std::vector<double> spread = walks ? walks->spread() : std::vector<double>();
    DeckReport report(m_out, o.csv, o.lastLength, columns);
    report.header();
    forEachLength(drawn, o.firstLength, o.lastLength, o.lengthStep, [&](const Odds &odds) {
        report.row(pairs.at(odds.length), walks ? walks->at(odds.length) : DeckEnds::Figures{},
                   spread, odds);
        return true;
    });
    report.footer(pairs.cards(), rule.starts());
    return m_output.finish(m_err);
}

// One line where a deal would not fit: the memory it needs, and what it may have.
int OddsRun::refuseWithoutRoom(const DeckOdds &pairs, const std::optional<DeckEnds> &walks)
{
    char line[300];
    if (pairs.roomBytes() > DeckOdds::MemoryLimitBytes) {
        std::snprintf(
            line, sizeof line,
            "--exact would need about %.0f GB for this deck (%.3g ways to have dealt part of it), "
            "more than its %.0f GB: use --simulate",
            pairs.roomBytes() / 1e9, pairs.compositions(), DeckOdds::MemoryLimitBytes / 1e9);
        return fail(m_err, line);
    }
    const double available = m_setup.availableMemory();
    if (pairs.estimatedBytes() > available)
        return fail(m_err,
                    "--exact would need about " + TableText::amount(pairs.estimatedBytes())
                        + " for this deck, more than the " + TableText::amount(available)
                        + " available now: use --simulate");
    if (walks && (!walks->ranked() || walks->estimatedBytes() > available))
        return fail(m_err,
                    "--exact would need about " + TableText::amount(walks->estimatedBytes())
                        + " for p_all and ends of this deck, more than the "
                        + TableText::amount(available)
                        + " available now: use --simulate, or --pairs for p_first and "
                          "p_two alone");
    return ToolExit::Success;
}

// Asks for the chart's file before the work starts, so that a path that cannot be written
// fails at once.
int OddsRun::openPlot(const OddsOptions &o, const RowRule &rule)
{
    if (o.plotFile.empty())
        return ToolExit::Success;
    if (!m_setup.makePlot)
        return fail(m_err, "--plot draws no chart in this build");
    m_plot = m_setup.makePlot();
    if (const std::string refusal = m_plot->refusal(o.plotFile); !refusal.empty()) {
        m_plot.reset();
        return fail(m_err, refusal + " (see --help)");
    }
    std::string error;
    if (!m_plot->open(o, rule, &error)) {
        m_plot.reset();
        return fail(m_err, "cannot write " + o.plotFile + ": " + error);
    }
    return ToolExit::Success;
}

// After the table: a plot that cannot be written is output lost, exit 1, the old file kept.
int OddsRun::savePlot(const OddsOptions &o)
{
    if (!m_plot)
        return ToolExit::Success;
    std::string error;
    if (!m_plot->save(&error))
        return ToolExit::failOutput(m_err, "cannot write " + o.plotFile + ": " + error);
    return ToolExit::Success;
}

// The table of exact odds, each row with its estimate when there is a simulation.
void OddsRun::printTable(const OddsOptions &o, const RowRule &rule,
                         const std::optional<OddsSimulation> &simulation)
{
    OddsReport::Layout layout;
    layout.csv = o.csv;
    layout.simulated = simulation.has_value();
    layout.lastLength = o.lastLength;
    layout.spreadStarts = o.spread ? rule.starts() : 0;
    if (o.decks > 0)
        layout.estimateTitle = "dealt (95 %)";
    OddsReport report(m_out, layout);
    report.header();
    KruskalOdds odds(rule, o.spread);
    ProgressMeter meter("computing");
    const auto row = [&](const Odds &exact) {
        meter.finish();
        if (simulation) {
            const SimulatedOdds estimate = simulation->at(exact.length);
            report.row(exact, &estimate);
        } else {
            report.row(exact);
        }
        if (m_plot)
            m_plot->add(exact);
        m_output.note();
        return m_out.good();
    };
    forEachLength(odds, o.firstLength, o.lastLength, o.lengthStep, row,
                  [&meter](double done) { meter.update(done); });
}

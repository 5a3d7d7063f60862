// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chainreport.h"
#include "deckreport.h"
#include "freememory.h"
#include "odds/chaincheck.h"
#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"
#include "odds/workerthreads.h"
#include "oddsoptions.h"
#include "oddsplot.h"
#include "oddsreport.h"
#include "oddsusage.h"
#include "plotfile.h"
#include "progressmeter.h"
#include "rowvalues.h"
#include "toolexit.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>

using ToolExit::fail;
using ToolExit::finishOutput;

namespace {

// Qt's critical word alone; the runtime folder it looks for starting is none of the chart's.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tolvane-odds: " << message.toStdString() << '\n';
}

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

// "3.3 GB", "560 MB", "312 kB": a unit in which the figure shows.
std::string amount(double bytes)
{
    char text[32];
    if (bytes >= 1e9)
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    else if (bytes >= 1e6)
        std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
    return text;
}

// One line where a deal would not fit: the memory it needs, and what it may have.
int refuseWithoutRoom(const DeckOdds &pairs, const std::optional<DeckEnds> &walks)
{
    char line[300];
    if (pairs.roomBytes() > DeckOdds::MemoryLimitBytes) {
        std::snprintf(
            line, sizeof line,
            "--exact would need about %.0f GB for this deck (%.3g ways to have dealt part of it), "
            "more than its %.0f GB: use --simulate",
            pairs.roomBytes() / 1e9, pairs.compositions(), DeckOdds::MemoryLimitBytes / 1e9);
        return fail(line);
    }
    const double available = FreeMemory::availableBytes();
    if (pairs.estimatedBytes() > available)
        return fail("--exact would need about " + amount(pairs.estimatedBytes())
                    + " for this deck, more than the " + amount(available)
                    + " available now: use --simulate");
    if (walks && (!walks->ranked() || walks->estimatedBytes() > available))
        return fail("--exact would need about " + amount(walks->estimatedBytes())
                    + " for p_all and ends of this deck, more than the " + amount(available)
                    + " available now: use --simulate, or --pairs for p_first and p_two alone");
    return ToolExit::Success;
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

// A dealt deck's figures exactly, beside the same row drawn with replacement. p_first
// and p_two follow two walks at a time, in seconds; the rest follows every walk.
int dealExactly(const OddsOptions &o, const RowRule &rule)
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
        return ToolExit::failMemory("the memory ran out dealing every walk of the deck: use "
                                    "--simulate, or --pairs for p_first and p_two alone");
    }
    KruskalOdds drawn(rule);
    DeckReport::Columns columns;
    columns.ends = walks.has_value();
    columns.spreadStarts = o.spread ? rule.starts() : 0;
    const std::vector<double> spread = walks ? walks->spread() : std::vector<double>();
    DeckReport report(std::cout, o.csv, o.lastLength, columns);
    report.header();
    forEachLength(drawn, o.firstLength, o.lastLength, o.lengthStep, [&](const Odds &odds) {
        report.row(pairs.at(odds.length), walks ? walks->at(odds.length) : DeckEnds::Figures{},
                   spread, odds);
        return true;
    });
    report.footer(pairs.cards(), rule.starts());
    return finishOutput();
}

// The chart, its file and the GUI application that draws its text.
struct Chart
{
    std::unique_ptr<QGuiApplication> gui;
    std::optional<OddsPlot> plot;
    PlotFile file;
};

// An environment variable as it was, to be put back.
struct Setting
{
    explicit Setting(const char *name)
        : name(name)
        , set(qEnvironmentVariableIsSet(name))
        , value(qgetenv(name))
    { }
    void restore() const { set ? qputenv(name, value) : qunsetenv(name); }

    const char *name;
    bool set;
    QByteArray value;
};

// Drawing text needs a GUI application, though never a window; what the platform says
// about the desktop session is no concern of this tool. Qt takes the user's locale for
// the C library too: the figures keep the C locale's decimal point, plot or no plot.
std::unique_ptr<QGuiApplication> startGui(char *argv0)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    static int guiArgc = 1;
    static char *guiArgv[] = {argv0, nullptr};
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Starting, Qt looks in the runtime folder for a sandbox's mark, and makes one in
    // TMPDIR where XDG_RUNTIME_DIR names none. A chart needs no such folder: for that look
    // only, no runtime folder and a TMPDIR in which no folder can be made.
    const bool noRuntime = !QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).isDir();
    const Setting runtime("XDG_RUNTIME_DIR"), temporary("TMPDIR");
    if (noRuntime) {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", "/dev/null");
    }
    auto gui = std::make_unique<QGuiApplication>(guiArgc, guiArgv);
    if (noRuntime) {
        runtime.restore();
        temporary.restore();
    }
    std::setlocale(LC_ALL, locale.c_str());
    return gui;
}

// Asks for the chart's file before the work starts, so that a path that cannot be written
// fails at once.
int openPlot(const OddsOptions &o, const RowRule &rule, Chart &chart, char *argv0)
{
    if (o.plotFile.empty())
        return ToolExit::Success;
    std::string error;
    if (!chart.file.open(o.plotFile, &error))
        return fail("cannot write " + o.plotFile + ": " + error);
    chart.plot.emplace(rule, o.firstLength, o.lastLength, int(o.deckValues.size()));
    chart.gui = startGui(argv0);
    return ToolExit::Success;
}

// After the table: a plot that cannot be written is output lost, exit 1, the old file kept.
int savePlot(const OddsOptions &o, Chart &chart)
{
    if (!chart.plot)
        return ToolExit::Success;
    const bool svg
        = QString::fromStdString(o.plotFile).endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    std::string error;
    const auto draw = [&] { return svg ? chart.plot->svg() : chart.plot->png(); };
    if (!chart.file.write(draw, &error))
        return ToolExit::failOutput("cannot write " + o.plotFile + ": " + error);
    return ToolExit::Success;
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

// The table of exact odds, each row with its estimate when there is a simulation.
void printTable(const OddsOptions &o, const RowRule &rule,
                const std::optional<OddsSimulation> &simulation, std::optional<OddsPlot> &plot)
{
    OddsReport::Layout layout;
    layout.csv = o.csv;
    layout.simulated = simulation.has_value();
    layout.lastLength = o.lastLength;
    layout.spreadStarts = o.spread ? rule.starts() : 0;
    if (o.decks > 0)
        layout.estimateTitle = "dealt (95 %)";
    OddsReport report(std::cout, layout);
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
        if (plot)
            plot->add(exact);
        ToolExit::noteOutputError();
        return std::cout.good();
    };
    forEachLength(odds, o.firstLength, o.lastLength, o.lengthStep, row,
                  [&meter](double done) { meter.update(done); });
}

int run(const OddsOptions &o, char *argv0)
{
    const RowRule rule = o.rule();
    if (o.chain) {
        const ChainCheck check(rule, RowValues::parse(*o.chain, rule));
        ChainReport(check).print(std::cout);
        return finishOutput();
    }
    if (o.exact)
        return dealExactly(o, rule);

    Chart chart;
    if (const int status = openPlot(o, rule, chart, argv0))
        return status;
    // Runs started in the same millisecond must not share a seed, as a clock's would.
    const std::uint32_t seed = o.seed ? *o.seed : std::uint32_t(std::random_device()());
    const std::optional<OddsSimulation> simulation = simulate(o, rule, seed);
    printTable(o, rule, simulation, chart.plot);
    if (simulation && !o.csv)
        std::cout << simulatedWhat(o, rule) << ", seed " << seed << '\n';
    if (const int status = finishOutput())
        return status;
    return savePlot(o, chart);
}

} // namespace

int main(int argc, char *argv[])
{
    ToolExit::openStandardStreams();
    std::ios::sync_with_stdio(false);
    OddsOptions asked;
    try {
        const ParsedOptions parsed = parseOddsOptions({argv + 1, argv + argc});
        if (!parsed.error.empty())
            return fail(parsed.error + " (see --help)");
        asked = parsed.options;
        if (asked.help)
            std::cout << oddsUsage();
        else if (asked.version)
            std::cout << "tolvane-odds " TOLVANE_VERSION "\n";
        else
            return run(asked, argv[0]);
        return finishOutput();
    } catch (const std::bad_alloc &) {
        return ToolExit::failMemory(outOfMemory(asked));
    } catch (const WorkerThreads::CannotStart &bad) {
        return ToolExit::failMemory("the threads ran out: another could not start ("
                                    + bad.code().message() + ")");
    } catch (const RowRule::Error &bad) {
        return fail(ruleError(bad) + " (see --help)");
    } catch (const std::invalid_argument &bad) {
        // A chain's values RowValues could not read, or other input the engine refuses.
        return fail(bad.what() + std::string(" (see --help)"));
    } catch (const std::exception &bad) {
        // Past the option checks: the engine's own word, or the output's failure.
        return ToolExit::outputFailed() ? finishOutput() : fail(bad.what());
    }
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieroller.h"
#include "chaincheck.h"
#include "deckodds.h"
#include "kruskalodds.h"
#include "oddsoptions.h"
#include "oddsplot.h"
#include "oddsreport.h"
#include "oddssimulation.h"
#include "progressmeter.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Writes one line to stderr under the tool's name and returns 2, the exit status for a bad command
// line or a plot file that cannot be written.
int fail(const std::string &message)
{
    std::cerr << "tolvane-odds: " << message << '\n';
    return 2;
}

// Installed before the offscreen QGuiApplication is made: debug, info and warning messages are
// dropped, and only critical and fatal ones reach stderr.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tolvane-odds: " << message.toStdString() << '\n';
}

// Why the output first failed: errno just after the write that failed.
int outputError = 0;

// Keeps only the first failure. When the stream is bad but errno reads 0 it stores -1, so the
// failure is still noted while no reason text is printed.
void noteOutputError()
{
    if (!std::cout.good() && outputError == 0)
        outputError = errno ? errno : -1;
}

// A table nobody receives is a failure: a full disk, a closed pipe whose SIGPIPE is ignored.
int finishOutput()
{
    // A write may have failed already, with its errno still standing.
    noteOutputError();
    // Flush only while no failure is on record; errno is cleared first so that a value left by an
    // earlier, unrelated call is not blamed on the flush.
    if (outputError == 0) {
        errno = 0;
        std::cout.flush();
        noteOutputError();
    }
    if (std::cout.good())
        return 0;
    // The -1 stored for a failure without errno maps to 0 here, which prints the message with no
    // reason after it.
    const int error = outputError > 0 ? outputError : 0;
    std::cerr << "tolvane-odds: cannot write the output"
              << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return 1;
}

// The footer under a simulated table. Given cards win over --deck, which wins over the plain dice
// or row wording; for example 200000 trials with 2 decks read "dealt 200000 shuffles of 2 decks;
// ...".
std::string simulatedWhat(const OddsOptions &o, const RowRule &rule)
{
    const std::string trials = std::to_string(o.trials);
    if (!o.deckValues.empty())
        return "dealt " + trials + " shuffles of the " + std::to_string(o.deckValues.size())
            + " cards given; the exact values beside them are for cards drawn from them with replacement";
    if (o.decks > 0)
        return "dealt " + trials + " shuffles of " + std::to_string(o.decks)
            + (o.decks == 1 ? " deck" : " decks")
            + "; the exact values beside them are for cards drawn with replacement";
    if (rule.isDice())
        return "simulated " + trials + " chains";
    return "simulated " + trials + " rows";
}

std::string percent(double p, int decimals)
{
    char text[32];
    // The width is decimals + 5 so that "100." fits before the decimals: with 2 decimals 0.5
    // prints as "  50.00%" and 1 as " 100.00%".
    std::snprintf(text, sizeof text, "%*.*f%%", decimals + 5, decimals, 100 * p);
    return text;
}

// A dealt deck's p_first and p_two exactly, beside the same row drawn with replacement.
int dealExactly(const OddsOptions &o, const RowRule &rule)
{
    // The memory check comes before run, so a deck too large for --exact fails with status 2
    // before any dealing starts.
    DeckOdds deck(o.deckCounts(), rule.starts());
    if (deck.estimatedBytes() > DeckOdds::MemoryLimitBytes) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "--exact would need about %.0f GB for this deck (%.3g ways to have dealt part of it), "
                      "more than its 8 GB: use --simulate",
                      deck.estimatedBytes() / 1e9, deck.compositions());
        return fail(line);
    }
    {
        // The braces end the meter's life before the table is written.
        ProgressMeter meter("dealing");
        const std::string of = " of " + std::to_string(deck.cards());
        deck.run([&](int position) { meter.update("card " + std::to_string(position) + of); });
    }
    // The drawn-with-replacement odds are collected first; the callback always returns true, so
    // every asked length is kept and then paired with the dealt figures of the same length.
    KruskalOdds drawn(rule);
    std::vector<Odds> withReplacement;
    forEachLength(drawn, o.firstLength, o.lastLength, o.lengthStep, [&](const Odds &odds) {
        withReplacement.push_back(odds);
        return true;
    });
    // At least 6 so the "length" heading fits; a last length of 10000000 has 8 digits, which pads
    // the heading by 2.
    const int width = std::max<int>(6, int(std::to_string(o.lastLength).size()));
    if (o.csv)
        std::cout << "length,p_first,p_two,p_first_drawn,p_two_drawn\n";
    else
        std::cout << std::string(std::size_t(width - 6), ' ') << "length     p_first    drawn       p_two    drawn\n";
    for (const Odds &replaced : withReplacement) {
        const DeckOdds::Figures dealt = deck.at(replaced.length);
        const std::string length = std::to_string(dealt.length);
        if (o.csv) {
            char line[160];
            // %.17g keeps every significant digit of a double, as CSV output is meant for further
            // computing.
            std::snprintf(line, sizeof line, "%s,%.17g,%.17g,%.17g,%.17g\n", length.c_str(), dealt.pFirst,
                          dealt.pTwo, replaced.pFirst, replaced.pTwo);
            std::cout << line;
        } else {
            std::cout << std::string(std::size_t(width) - length.size(), ' ') << length << "  "
                      << percent(dealt.pFirst, 5) << "  " << percent(replaced.pFirst, 2) << "  "
                      << percent(dealt.pTwo, 5) << "  " << percent(replaced.pTwo, 2) << '\n';
        }
    }
    // The explanatory footer goes only under the text table, so the CSV holds nothing but the
    // header and the rows.
    if (!o.csv)
        std::cout << "exact for the " << deck.cards() << " cards dealt without replacement, "
                  << rule.starts() << " secret numbers; drawn: each card drawn on its own from the same cards.\n"
                  << "p_all, ends and the spread of a dealt deck are not computed exactly (their state is\n"
                  << "a thousand times larger): --simulate estimates them.\n";
    return finishOutput();
}

} // namespace

int main(int argc, char *argv[])
{
    // Unsynchronised, cout buffers on its own; write failures then often show only at the flush
    // that finishOutput performs.
    std::ios::sync_with_stdio(false);
    // argv + 1 skips the program name; the parser puts its own name in front.
    const ParsedOptions parsed = parseOddsOptions({argv + 1, argv + argc});
    if (!parsed.error.empty())
        return fail(parsed.error + " (see --help)");
    const OddsOptions &o = parsed.options;
    // Help and version are still written through finishOutput, so a failed write gives status 1
    // even here.
    if (o.help) {
        std::cout << oddsUsage();
        return finishOutput();
    }
    if (o.version) {
        std::cout << "tolvane-odds " TOLVANE_VERSION "\n";
        return finishOutput();
    }
    // Optional because the rule is built inside the try: o.rule() and the chain check both report
    // bad values as std::invalid_argument, which ends with status 2.
    std::optional<RowRule> rule;
    try {
        rule = o.rule();
        if (o.chain) {
            const ChainCheck check(*rule, ChainCheck::parseValues(*o.chain, *rule));
            check.print(std::cout);
            return finishOutput();
        }
    } catch (const std::invalid_argument &bad) {
        return fail(bad.what() + std::string(" (see --help)"));
    }
    // The parser refuses --exact together with --simulate, --spread and --plot, so this path needs
    // neither the GUI nor a simulation.
    if (o.exact)
        return dealExactly(o, *rule);

    std::unique_ptr<QGuiApplication> gui;
    std::optional<OddsPlot> plot;
    if (!o.plotFile.empty()) {
        // The plot file is opened before any odds are computed, so an unwritable path fails at
        // once with status 2.
        plot.emplace(*rule, o.firstLength, o.lastLength);
        QString error;
        if (!plot->open(QString::fromStdString(o.plotFile), &error))
            return fail("cannot write " + o.plotFile + ": " + error.toStdString());
        // Drawing text needs a GUI application, though never a window; what the
        // platform says about the desktop session is no concern of this tool.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQt);
        // Static because QGuiApplication keeps a reference to argc for its whole lifetime; a count
        // of 1 shows Qt only the program name and none of this tool's options.
        static int guiArgc = 1;
        gui = std::make_unique<QGuiApplication>(guiArgc, argv);
    }

    std::optional<OddsSimulation> simulation;
    // A seed is chosen even without simulation; it is printed in the footer so a simulated run can
    // be repeated with --seed.
    const std::uint32_t seed = o.seed.value_or(DieRoller::clockSeed());
    if (o.trials > 0) {
        simulation.emplace(*rule, o.firstLength, o.lastLength, seed, o.spread);
        if (!o.deckValues.empty())
            simulation->dealFromCards(o.deckValues);
        else if (o.decks > 0)
            simulation->dealFrom(o.decks);
        ProgressMeter meter(o.decks > 0 ? "shuffling" : "simulating");
        simulation->run(o.trials, [&meter](double done) { meter.update(done); });
    }

    OddsReport::Layout layout;
    layout.csv = o.csv;
    layout.simulated = simulation.has_value();
    layout.lastLength = o.lastLength;
    // 0 tells the report to print no spread columns.
    layout.spreadStarts = o.spread ? rule->starts() : 0;
    if (o.decks > 0)
        layout.estimateTitle = "dealt (95 %)";
    OddsReport report(std::cout, layout);
    report.header();
    KruskalOdds odds(*rule, o.spread);
    ProgressMeter meter("computing");
    // Called once per printed length. The meter is finished before each row; returning false once
    // cout has failed (a closed pipe, say) stops forEachLength early.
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
        noteOutputError();
        return std::cout.good();
    };
    forEachLength(odds, o.firstLength, o.lastLength, o.lengthStep, row,
                  [&meter](double done) { meter.update(done); });
    meter.finish();
    if (simulation && !o.csv)
        std::cout << simulatedWhat(o, *rule) << ", seed " << seed << '\n';
    // The table's status comes first: when it could not be written, the plot is never saved.
    if (const int status = finishOutput())
        return status;

    QString error;
    if (plot && !plot->save(&error))
        return fail("cannot write " + o.plotFile + ": " + error.toStdString());
    return 0;
}

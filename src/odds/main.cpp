// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieroller.h"
#include "chaincheck.h"
#include "kruskalodds.h"
#include "oddsoptions.h"
#include "oddsplot.h"
#include "oddsreport.h"
#include "oddssimulation.h"
#include "progressmeter.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

int fail(const std::string &message)
{
    std::cerr << "tolvane-odds: " << message << '\n';
    return 2;
}

void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tolvane-odds: " << message.toStdString() << '\n';
}

// Why the output first failed: errno just after the write that failed.
int outputError = 0;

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
    if (outputError == 0) {
        errno = 0;
        std::cout.flush();
        noteOutputError();
    }
    if (std::cout.good())
        return 0;
    const int error = outputError > 0 ? outputError : 0;
    std::cerr << "tolvane-odds: cannot write the output"
              << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return 1;
}

std::string simulatedWhat(const OddsOptions &o, const RowRule &rule)
{
    const std::string trials = std::to_string(o.trials);
    if (o.decks > 0)
        return "dealt " + trials + " shuffles of " + std::to_string(o.decks)
            + (o.decks == 1 ? " deck" : " decks")
            + "; the exact values beside them are for cards drawn with replacement";
    if (rule.isDice())
        return "simulated " + trials + " chains";
    return "simulated " + trials + " rows";
}

} // namespace

int main(int argc, char *argv[])
{
    std::ios::sync_with_stdio(false);
    const ParsedOptions parsed = parseOddsOptions({argv + 1, argv + argc});
    if (!parsed.error.empty())
        return fail(parsed.error + " (see --help)");
    const OddsOptions &o = parsed.options;
    if (o.help) {
        std::cout << oddsUsage();
        return finishOutput();
    }
    if (o.version) {
        std::cout << "tolvane-odds " TOLVANE_VERSION "\n";
        return finishOutput();
    }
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

    std::unique_ptr<QGuiApplication> gui;
    std::optional<OddsPlot> plot;
    if (!o.plotFile.empty()) {
        plot.emplace(*rule, o.firstLength, o.lastLength);
        QString error;
        if (!plot->open(QString::fromStdString(o.plotFile), &error))
            return fail("cannot write " + o.plotFile + ": " + error.toStdString());
        // Drawing text needs a GUI application, though never a window; what the
        // platform says about the desktop session is no concern of this tool.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQt);
        static int guiArgc = 1;
        gui = std::make_unique<QGuiApplication>(guiArgc, argv);
    }

    std::optional<OddsSimulation> simulation;
    const std::uint32_t seed = o.seed.value_or(DieRoller::clockSeed());
    if (o.trials > 0) {
        simulation.emplace(*rule, o.firstLength, o.lastLength, seed, o.spread);
        if (o.decks > 0)
            simulation->dealFrom(o.decks);
        ProgressMeter meter(o.decks > 0 ? "shuffling" : "simulating");
        simulation->run(o.trials, [&meter](double done) { meter.update(done); });
    }

    OddsReport::Layout layout;
    layout.csv = o.csv;
    layout.simulated = simulation.has_value();
    layout.lastLength = o.lastLength;
    layout.spreadStarts = o.spread ? rule->starts() : 0;
    if (o.decks > 0)
        layout.estimateTitle = "dealt (95 %)";
    OddsReport report(std::cout, layout);
    report.header();
    KruskalOdds odds(*rule, o.spread);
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
        noteOutputError();
        return std::cout.good();
    };
    forEachLength(odds, o.firstLength, o.lastLength, o.lengthStep, row,
                  [&meter](double done) { meter.update(done); });
    meter.finish();
    if (simulation && !o.csv)
        std::cout << simulatedWhat(o, *rule) << ", seed " << seed << '\n';
    if (const int status = finishOutput())
        return status;

    QString error;
    if (plot && !plot->save(&error))
        return fail("cannot write " + o.plotFile + ": " + error.toStdString());
    return 0;
}

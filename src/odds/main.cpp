// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieroller.h"
#include "kruskalodds.h"
#include "oddsoptions.h"
#include "oddsplot.h"
#include "oddsreport.h"
#include "oddssimulation.h"
#include "progressmeter.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <optional>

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

} // namespace

int main(int argc, char *argv[])
{
    const ParsedOptions parsed = parseOddsOptions({argv + 1, argv + argc});
    if (!parsed.error.empty())
        return fail(parsed.error + " (see --help)");
    const OddsOptions &o = parsed.options;
    if (o.help) {
        std::cout << oddsUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "tolvane-odds " TOLVANE_VERSION "\n";
        return 0;
    }

    std::unique_ptr<QGuiApplication> gui;
    std::optional<OddsPlot> plot;
    if (!o.plotFile.empty()) {
        plot.emplace(o.sides, o.firstLength, o.lastLength);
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
        simulation.emplace(o.sides, o.firstLength, o.lastLength, seed);
        ProgressMeter meter("simulating");
        simulation->run(o.trials, [&meter](double done) { meter.update(done); });
    }

    OddsReport report(std::cout, o.csv, simulation.has_value(), o.lastLength);
    report.header();
    KruskalOdds odds(o.sides);
    ProgressMeter meter("computing");
    for (int length = 1; length <= o.lastLength; ++length) {
        if (length >= o.firstLength && (length - o.firstLength) % o.lengthStep == 0) {
            const Odds exact = odds.current();
            meter.finish();
            if (simulation) {
                const SimulatedOdds estimate = simulation->at(length);
                report.row(exact, &estimate);
            } else {
                report.row(exact);
            }
            if (plot)
                plot->add(exact);
        }
        if (length < o.lastLength)
            odds.grow();
        if ((length & 0xfff) == 0)
            meter.update(double(length) / o.lastLength);
    }
    meter.finish();
    if (simulation && !o.csv)
        std::cout << "simulated " << o.trials << " chains, seed " << seed << '\n';
    std::cout.flush();

    QString error;
    if (plot && !plot->save(&error))
        return fail("cannot write " + o.plotFile + ": " + error.toStdString());
    return std::cout.good() ? 0 : 1;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/oddssimulation.h"
#include "odds/rowrule.h"
#include "oddsoptions.h"
#include "outputwatch.h"
#include "plotoutput.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One run of tolvane-odds, from its command line to its exit status (ToolExit): the table,
// the chain checked or the deck dealt on `out`, each failure in one line on `err`.
class OddsRun
{
public:
    struct Setup
    {
        std::string version;
        // The chart for --plot; none where the program draws none.
        std::function<std::unique_ptr<PlotOutput>()> makePlot;
        // The memory a deal dealt exactly may take now.
        std::function<double()> availableMemory;
    };

    OddsRun(std::ostream &out, std::ostream &err, Setup setup);

    // `arguments` without the program's name.
    int run(const std::vector<std::string> &arguments);

private:
    int runAsked(const OddsOptions &o);
    int finishRun(int status);
    // The exit status and the one line for what ended the run early.
    int failure(const std::exception_ptr &thrown, const OddsOptions &asked);
    int checkChain(const OddsOptions &o, const RowRule &rule);
    int dealExactly(const OddsOptions &o, const RowRule &rule);
    int refuseWithoutRoom(const DeckOdds &pairs, const std::optional<DeckEnds> &walks);
    int openPlot(const OddsOptions &o, const RowRule &rule);
    int savePlot(const OddsOptions &o);
    void printTable(const OddsOptions &o, const RowRule &rule,
                    const std::optional<OddsSimulation> &simulation);

    std::ostream &m_out;
    std::ostream &m_err;
    Setup m_setup;
    OutputWatch m_output;
    std::unique_ptr<PlotOutput> m_plot;
};

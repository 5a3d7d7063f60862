// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnplot.h"
#include "freememory.h"
#include "oddsrun.h"
#include "toolexit.h"

#include <iostream>
#include <memory>

int main(int argc, char *argv[])
{
    ToolExit::openStandardStreams();
    std::ios::sync_with_stdio(false);
    OddsRun::Setup setup;
    setup.version = TOLVANE_VERSION;
    setup.makePlot = [argv] { return std::make_unique<DrawnPlot>(argv[0]); };
    setup.availableMemory = FreeMemory::availableBytes;
    return OddsRun(std::cout, std::cerr, setup).run({argv + 1, argv + argc});
}

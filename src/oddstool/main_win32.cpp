// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"
#include "oddsrun.h"
#include "svgplot.h"
#include "toolexit.h"

#include <windows.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A word of the command line as UTF-8, as the tool reads its words everywhere; a lone
// surrogate becomes U+FFFD.
std::string utf8(const wchar_t *word)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, word, -1, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, word, -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

} // namespace

// The words as Windows holds them, in UTF-16, not in the ANSI code page's few characters.
int wmain(int argc, wchar_t *argv[])
{
    ToolExit::openStandardStreams();
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(utf8(argv[i]));
    OddsRun::Setup setup;
    setup.version = TOLVANE_VERSION;
    setup.makePlot = [] { return std::make_unique<SvgPlot>(); };
    setup.availableMemory = FreeMemory::availableBytes;
    return OddsRun(std::cout, std::cerr, setup).run(arguments);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One command as the user sees it: the board changed, painted and on the screen.
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void timeCommand(benchmark::State &state, const std::function<void(TTolvane &)> &command)
{
    TTolvane window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window never showed");
        return;
    }
    window.B_TolvaneClick(); // a chain to walk on
    for (auto _ : state) {
        command(window);
        window.repaint(); // paint and flush now, not at the next turn of the event loop
    }
}

} // namespace

static void NewChainPainted(benchmark::State &state)
{
    timeCommand(state, [](TTolvane &window) { window.B_TolvaneClick(); });
}
BENCHMARK(NewChainPainted)->Unit(benchmark::kMicrosecond);

static void WalkPainted(benchmark::State &state)
{
    timeCommand(state, [](TTolvane &window) { window.B_walkClick(); });
}
BENCHMARK(WalkPainted)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Udraw::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

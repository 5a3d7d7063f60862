// One command as the user sees it: a new chain, painted and on the screen.
#include "ttolvane.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

static void NewChainPainted(benchmark::State &state)
{
    TTolvane window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window never showed");
        return;
    }
    for (auto _ : state) {
        window.B_TolvaneClick();
        window.repaint(); // paint and flush now, not at the next turn of the event loop
    }
}
BENCHMARK(NewChainPainted)->Unit(benchmark::kMicrosecond);

static void Walk(benchmark::State &state)
{
    TTolvane window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window never showed");
        return;
    }
    window.B_TolvaneClick();
    for (auto _ : state) {
        window.B_walkClick();
        window.repaint();
    }
}
BENCHMARK(Walk)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

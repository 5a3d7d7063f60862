// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"

#include <benchmark/benchmark.h>

// The exact odds for every length from 1 up to the range, at K = 6.
static void ExactTable(benchmark::State &state)
{
    const int last = int(state.range(0));
    for (auto _ : state) {
        KruskalOdds odds(6);
        double sum = 0;
        for (int length = 1; length <= last; ++length) {
            sum += odds.current().pAll;
            if (length < last)
                odds.grow();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ExactTable)->Arg(60)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Random chains for the default table, L = 10..60: the time per chain, to set against
// the exact table above.
static void SimulatedTable(benchmark::State &state)
{
    const auto chains = state.range(0);
    for (auto _ : state) {
        OddsSimulation simulation(6, 10, 60, 1);
        simulation.run(chains);
        benchmark::DoNotOptimize(simulation.at(60).pAll.value);
    }
    state.SetItemsProcessed(state.iterations() * chains);
}
BENCHMARK(SimulatedTable)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

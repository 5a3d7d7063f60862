// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"
#include "odds/trialrandom.h"
#include "oddstool/freememory.h"
#include "oddstool/oddsreport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A whole table as tolvane-odds prints it, into memory.
void table(benchmark::State &state, const RowRule &rule, int first, int last, bool spread)
{
    for (auto _ : state) {
        std::ostringstream out;
        OddsReport::Layout layout;
        layout.lastLength = last;
        layout.spreadStarts = spread ? rule.starts() : 0;
        OddsReport report(out, layout);
        report.header();
        KruskalOdds odds(rule, spread);
        forEachLength(odds, first, last, 1, [&](const Odds &o) {
            report.row(o);
            return true;
        });
        benchmark::DoNotOptimize(out.str().size());
    }
}

// The floor a simulation is measured against: nothing but the shuffles of a deck of these
// cards and the ends of every start, counting how often the others end where start 1
// does. Each thread shuffles its own deck with its own stream of the generator the
// engine uses.
double floorShuffles(const std::vector<int> &cards, int starts, std::int64_t shuffles,
                     std::uint32_t seed, int threads)
{
    const int n = int(cards.size());
    std::vector<std::int64_t> together(std::size_t(threads), 0);
    const auto shuffleSome = [&](int thread) {
        TrialRandom random(seed, std::uint64_t(thread));
        std::vector<int> deck = cards;
        std::vector<int> end(std::size_t(n) + 1);
        std::int64_t count = 0;
        for (std::int64_t t = thread; t < shuffles; t += threads) {
            for (int i = n; i > 1; --i)
                std::swap(deck[std::size_t(i - 1)], deck[random.below(std::uint32_t(i))]);
            for (int p = n; p >= 1; --p) {
                const int next = p + deck[std::size_t(p - 1)];
                end[std::size_t(p)] = next > n ? p : end[std::size_t(next)];
            }
            for (int s = 1; s <= starts; ++s)
                count += end[std::size_t(s)] == end[1];
        }
        together[std::size_t(thread)] = count;
    };
    std::vector<std::thread> workers;
    for (int thread = 1; thread < threads; ++thread)
        workers.emplace_back(shuffleSome, thread);
    shuffleSome(0);
    for (std::thread &worker : workers)
        worker.join();
    std::int64_t count = 0;
    for (std::int64_t c : together)
        count += c;
    return double(count) / double(starts) / double(shuffles);
}

double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor and the engine take turns, and each keeps its fastest of three runs: the one
// least disturbed by whatever else the machine is doing.
constexpr int Rounds = 3;

std::pair<double, double> fastestInTurns(const std::function<void()> &floor,
                                         const std::function<void()> &engine)
{
    double floorTime = 1e300, engineTime = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        floorTime = std::min(floorTime, secondsOf(floor));
        engineTime = std::min(engineTime, secondsOf(engine));
    }
    return {floorTime, engineTime};
}

// Copies `bytes` from one buffer to another on each of `threads` threads, `rounds` times:
// the bytes read and written per second, the most any pass over memory can move here.
double copyBandwidth(std::size_t bytes, int threads, int rounds)
{
    const std::size_t doubles = bytes / sizeof(double);
    std::vector<std::vector<double>> from(std::size_t(threads), std::vector<double>(doubles, 1.0));
    std::vector<std::vector<double>> to(std::size_t(threads), std::vector<double>(doubles, 0.0));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back([&, i] {
            for (int round = 0; round < rounds; ++round) {
                const double *source = from[std::size_t(i)].data();
                double *target = to[std::size_t(i)].data();
                for (std::size_t j = 0; j < doubles; ++j)
                    target[j] = source[j];
                benchmark::DoNotOptimize(target);
                benchmark::ClobberMemory();
            }
        });
    }
    for (std::thread &t : pool)
        t.join();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return 2.0 * double(doubles * sizeof(double)) * threads * rounds / seconds.count();
}

// Far larger than the cache, as a dealt deck's levels are.
constexpr std::size_t CopyBytes = std::size_t(512) << 20;

} // namespace

// The engine's shuffles of one deck, court cards 5, against the floor above: the same
// deck, seed and number of shuffles, both on every core. The engine works out the whole
// figure set with the spread; the floor p_first alone.
static void DealtDeckAgainstFloor(benchmark::State &state)
{
    const std::int64_t shuffles = state.range(0);
    const std::uint32_t seed = 2026;
    const RowRule rule = RowRule::cards(5);
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    double floorTime = 0, engineTime = 0, floorFirst = 0, engineFirst = 0;
    for (auto _ : state) {
        std::tie(floorTime, engineTime) = fastestInTurns(
            [&] {
                floorFirst = floorShuffles(RowRule::standardDeckCards(rule.court()), rule.starts(),
                                           shuffles, seed, threads);
            },
            [&] {
                OddsSimulation simulation(rule, RowRule::CardsPerDeck, RowRule::CardsPerDeck, seed,
                                          true);
                simulation.dealFrom(1);
                simulation.run(shuffles);
                engineFirst = simulation.at(RowRule::CardsPerDeck).pFirst.value;
            });
    }
    state.counters["threads"] = threads;
    state.counters["floor_per_s"] = double(shuffles) / floorTime;
    state.counters["engine_per_s"] = double(shuffles) / engineTime;
    state.counters["ratio"] = engineTime / floorTime;
    state.counters["floor_p_first"] = floorFirst;
    state.counters["engine_p_first"] = engineFirst;
    state.SetLabel("ratio: the engine's time over the floor's");
}
BENCHMARK(DealtDeckAgainstFloor)->Arg(5'000'000)->Iterations(1)->Unit(benchmark::kSecond);

// The rest of the figure set against the floor, every figure with the spread: each
// counter is the engine's time over the floor's on a deck as long as the case's row, its
// own deck where it deals one, else standard decks cut to that length.
static void FigureSetsAgainstFloor(benchmark::State &state)
{
    struct Case
    {
        const char *name;
        RowRule rule;
        std::vector<int> deck; // empty: values drawn one by one
        int first, last;
    };
    const RowRule cards = RowRule::cards(5);
    const std::vector<Case> cases = {
        {"dice_52", RowRule::dice(6), {}, 52, 52},
        {"dice_1..60", RowRule::dice(6), {}, 1, 60},
        {"cards_drawn_52", cards, {}, 52, 52},
        {"weights_52", RowRule::weighted({1, 0, 3, 0, 2}, 4), {}, 52, 52},
        {"deck_1..52", cards, RowRule::standardDeckCards(5), 1, 52},
        {"two_decks_104", cards, RowRule::standardDeckCards(5, 2), 104, 104},
        {"deck_cards_16",
         RowRule::cards(5),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 5, 5, 1, 2, 3},
         16,
         16},
    };
    const std::int64_t trials = state.range(0);
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        for (const Case &c : cases) {
            std::vector<int> floorDeck = c.deck;
            if (floorDeck.empty()) {
                floorDeck = RowRule::standardDeckCards(5, c.last / RowRule::CardsPerDeck + 1);
                floorDeck.resize(std::size_t(c.last));
            }
            const auto [floorTime, time] = fastestInTurns(
                [&] { floorShuffles(floorDeck, c.rule.starts(), trials, 1, threads); },
                [&] {
                    OddsSimulation simulation(c.rule, c.first, c.last, 1, true);
                    if (!c.deck.empty())
                        simulation.dealFromCards(c.deck);
                    simulation.run(trials);
                    benchmark::DoNotOptimize(simulation.at(c.last).pFirst.value);
                });
            state.counters[c.name] = time / floorTime;
        }
    }
}
BENCHMARK(FigureSetsAgainstFloor)->Arg(2'000'000)->Iterations(1)->Unit(benchmark::kSecond);

// The memory's speed: a plain copy loop on one thread and on two, bytes read and
// written per second.
static void MemoryCopy(benchmark::State &state)
{
    const int threads = int(state.range(0));
    double bandwidth = 0;
    for (auto _ : state)
        bandwidth = copyBandwidth(CopyBytes, threads, 4);
    state.counters["GB_per_s"] = bandwidth / 1e9;
}
BENCHMARK(MemoryCopy)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kSecond);

// The exact odds for every length from 1 up to the range, at K = 6.
static void ExactTable(benchmark::State &state)
{
    const int last = int(state.range(0));
    for (auto _ : state) {
        KruskalOdds odds(6);
        double sum = 0;
        forEachLength(odds, 1, last, 1, [&sum](const Odds &o) {
            sum += o.pAll;
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ExactTable)->Arg(60)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Targets: the card table N = 1..104 with the spread under 50 ms; 12-sided dice for
// L = 1..100,000, printed, under 0.5 s; one row at L = 10,000,000 under 0.1 s.
static void CardTableWithSpread(benchmark::State &state)
{
    table(state, RowRule::cards(5), 1, 104, true);
}
BENCHMARK(CardTableWithSpread)->Unit(benchmark::kMillisecond);

static void Dice12TablePrinted(benchmark::State &state)
{
    table(state, RowRule::dice(12), 1, 100'000, false);
}
BENCHMARK(Dice12TablePrinted)->Unit(benchmark::kMillisecond);

static void Dice12OneRowTenMillion(benchmark::State &state)
{
    table(state, RowRule::dice(12), 10'000'000, 10'000'000, false);
}
BENCHMARK(Dice12OneRowTenMillion)->Unit(benchmark::kMillisecond);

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

// Shuffles of one real deck, court cards 5: the time per shuffle.
static void DealtDeck(benchmark::State &state)
{
    const auto shuffles = state.range(0);
    for (auto _ : state) {
        OddsSimulation simulation(RowRule::cards(5), RowRule::CardsPerDeck, RowRule::CardsPerDeck,
                                  1);
        simulation.dealFrom(1);
        simulation.run(shuffles);
        benchmark::DoNotOptimize(simulation.at(RowRule::CardsPerDeck).pFirst.value);
    }
    state.SetItemsProcessed(state.iterations() * shuffles);
}
BENCHMARK(DealtDeck)->Arg(200'000)->Unit(benchmark::kMillisecond);

// The bytes one exact deal moves: every level is written once, and read at least once
// (each source in the cache when its other targets come) and at most once for every card
// value a composition holds (none of it in the cache). A value holding c cards is held
// by c / (c + 1) of the compositions.
struct DealtBytes
{
    double least = 0, most = 0;
};

// The peak resident set in GB: the kernel counts it in KiB.
static double residentGigabytes(const rusage &usage)
{
    return double(usage.ru_maxrss) * 1024 / 1e9;
}

static DealtBytes dealtBytes(const DeckOdds &deck, const std::vector<int> &counts, int starts)
{
    const int span = std::max(int(counts.size()), starts);
    const double block = span * (span - 1) / 2.0 * 2 * sizeof(double);
    double held = 0;
    for (int c : counts)
        held += c / (c + 1.0);
    const double written = deck.compositions() * block;
    return {2 * written, written + held * written};
}

// Targets: one deck, court cards 5, dealt exactly in under 15 s and 2.7 GB. The figures
// come out as counters beside a seeded simulation's, which must hold them in its interval,
// and the time beside the floor the memory sets: the least bytes the deal moves over the
// copy loop's bandwidth on two threads.
static void DealtDeckExact(benchmark::State &state)
{
    const std::vector<int> counts = RowRule::standardDeck(5);
    DeckOdds::Figures figures;
    double seconds = 0;
    for (auto _ : state) {
        DeckOdds deck(counts, 10);
        const auto start = std::chrono::steady_clock::now();
        deck.run();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures = deck.at(RowRule::CardsPerDeck);
    }
    const DealtBytes moved = dealtBytes(DeckOdds(counts, 10), counts, 10);
    const double bandwidth = copyBandwidth(CopyBytes, 2, 4);
    OddsSimulation simulation(RowRule::cards(5), RowRule::CardsPerDeck, RowRule::CardsPerDeck,
                              2026);
    simulation.dealFrom(1);
    simulation.run(200'000);
    const SimulatedOdds dealt = simulation.at(RowRule::CardsPerDeck);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["p_first"] = figures.pFirst;
    state.counters["p_two"] = figures.pTwo;
    state.counters["sim_first_low"] = dealt.pFirst.low;
    state.counters["sim_first_high"] = dealt.pFirst.high;
    state.counters["peak_GB"] = residentGigabytes(usage);
    state.counters["moved_GB_least"] = moved.least / 1e9;
    state.counters["moved_GB_most"] = moved.most / 1e9;
    state.counters["copy_GB_per_s"] = bandwidth / 1e9;
    state.counters["floor_s"] = moved.least / bandwidth;
    state.counters["over_floor"] = seconds * bandwidth / moved.least;
    const bool held = dealt.pFirst.low <= figures.pFirst && figures.pFirst <= dealt.pFirst.high;
    state.SetLabel(held ? "the seeded simulation's interval holds p_first"
                        : "p_first lies OUTSIDE the seeded simulation's interval");
}
BENCHMARK(DealtDeckExact)->Iterations(1)->Unit(benchmark::kSecond);

// A 95 % interval widened to 99.9 %: over a hundred million shuffles Agresti and Coull's
// interval is the estimate plus or minus z standard errors, to a few 1e-8.
static bool heldAt999(const Estimate &estimate, double exact)
{
    constexpr double Widen = 3.2905267314919255 / 1.959963984540054;
    const double middle = (estimate.low + estimate.high) / 2;
    const double half = (estimate.high - estimate.low) / 2 * Widen;
    return middle - half <= exact && exact <= middle + half;
}

// Targets: one deck, court cards 5, every walk dealt exactly in under 10 minutes and
// 20 GB. p_all, ends and each spread column come out as counters beside a seeded
// simulation of a hundred million shuffles, which must hold each in its 99.9 % interval,
// and the time beside the floor the memory sets, as for p_first. Skipped, saying so,
// where the memory available now would not hold it.
static void DealtDeckEveryWalk(benchmark::State &state)
{
    const std::vector<int> counts = RowRule::standardDeck(5);
    const int cards = RowRule::CardsPerDeck;
    const double needed = DeckEnds(counts, 10, cards).estimatedBytes();
    if (needed > FreeMemory::availableBytes()) {
        state.SkipWithError(
            ("needs " + std::to_string(int(needed / 1e9 + 1)) + " GB, more than is available now")
                .c_str());
        return;
    }
    DeckEnds::Figures figures;
    std::vector<double> spread;
    double seconds = 0, peak = 0, written = 0;
    for (auto _ : state) {
        DeckEnds deck(counts, 10, cards);
        const auto start = std::chrono::steady_clock::now();
        deck.run();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures = deck.at(cards);
        spread = deck.spread();
        peak = deck.peakBytes();
        written = deck.levelBytes();
    }
    const double bandwidth = copyBandwidth(CopyBytes, 2, 4);
    OddsSimulation simulation(RowRule::cards(5), cards, cards, 2026, true);
    simulation.dealFrom(1);
    simulation.run(state.range(0));
    const SimulatedOdds dealt = simulation.at(cards);
    std::string outside;
    const auto compare = [&](const std::string &name, double exact, const Estimate &estimate) {
        state.counters[name] = exact;
        if (!heldAt999(estimate, exact))
            outside += " " + name;
    };
    compare("p_all", figures.pAll, dealt.pAll);
    compare("ends", figures.ends, dealt.ends);
    for (std::size_t j = 0; j < spread.size(); ++j)
        compare("spread_" + std::to_string(j + 1), spread[j], dealt.spread[j]);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["seconds"] = seconds;
    state.counters["peak_GB"] = peak / 1e9;
    state.counters["rss_GB"] = residentGigabytes(usage);
    state.counters["floor_s"] = 2 * written / bandwidth;
    state.counters["over_floor"] = seconds * bandwidth / (2 * written);
    state.SetLabel(outside.empty() ? "the seeded simulation's 99.9 % intervals hold every figure"
                                   : "OUTSIDE the seeded simulation's 99.9 % interval:" + outside);
}
BENCHMARK(DealtDeckEveryWalk)->Arg(100'000'000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

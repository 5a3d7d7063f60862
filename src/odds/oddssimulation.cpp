// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddssimulation.h"

#include "trialwalk.h"
#include "workerthreads.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double Z95 = 1.959963984540054;

// The mean of values that lie in [low, high]: the normal interval of a sample widened by
// z^2 / 2 trials at each bound, as Agresti and Coull widen a share's. Rare values near a
// bound may not have shown up yet, and the sample alone would then give an interval of
// no width; the added trials keep it as wide as a share's at that bound, while a sample
// with spread is barely moved. The interval stays within the bounds.
Estimate mean(double sum, double sumSquared, double n, double low, double high)
{
    const double m = sum / n;
    const double added = Z95 * Z95 / 2;
    const double widened = n + 2 * added;
    const double centre = (sum + added * (low + high)) / widened;
    const double square = (sumSquared + added * (low * low + high * high)) / widened;
    const double half = Z95 * std::sqrt(std::max(0.0, square - centre * centre) / widened);
    return {m, std::min(std::max(centre - half, low), m),
            std::max(std::min(centre + half, high), m)};
}

// A share of trials, each a hit or not: for these the interval above is Agresti and
// Coull's, which holds its 95 % near 0 and 1 too. Wilson's leaves out the share of a
// hit rarer than one in five times the trials whenever that hit shows up once.
Estimate share(double hits, double n)
{
    return mean(hits, hits, n, 0, 1);
}

} // namespace

OddsSimulation::OddsSimulation(int sides, int firstLength, int lastLength, std::uint32_t seed)
    : OddsSimulation(RowRule::dice(sides), firstLength, lastLength, seed)
{ }

OddsSimulation::OddsSimulation(const RowRule &rule, int firstLength, int lastLength,
                               std::uint32_t seed, bool withSpread)
    : m_rule(rule)
    , m_firstLength(firstLength)
    , m_lastLength(lastLength)
    , m_seed(seed)
    , m_spread(withSpread)
    , m_threads(WorkerThreads::count(0))
    , m_sums(lengths() * figures(), 0)
{ }

std::size_t OddsSimulation::figures() const
{
    return TrialWalk::figures(m_rule.starts());
}

void OddsSimulation::dealFrom(int decks)
{
    if (!m_rule.isCards())
        throw std::invalid_argument("only cards are dealt from decks");
    dealFromCards(RowRule::standardDeckCards(m_rule.court(), decks));
}

void OddsSimulation::dealFromCards(std::vector<int> deck)
{
    if (int(deck.size()) < m_lastLength - m_rule.lengthOffset())
        throw std::invalid_argument("the deck is shorter than the row");
    m_deck = std::move(deck);
}

void OddsSimulation::setThreads(int threads)
{
    m_threads = std::max(1, threads);
}

void OddsSimulation::run(std::int64_t trials, const std::function<void(double)> &progress)
{
    // Thread i walks batches i, i + threads and so on; which one walks a trial changes
    // nothing, as each trial's numbers are its own.
    constexpr std::int64_t Batch = 1024;
    // Each thread counts every length of the range apart: no more threads than batches,
    // nor than fit in a quarter of a gigabyte of such counts.
    constexpr std::size_t CountsBudget = std::size_t(1) << 28;
    const std::size_t perThread = (lengths() + 1) * figures() * sizeof(std::int64_t);
    const std::int64_t threads
        = std::max<std::int64_t>(1,
                                 std::min({std::int64_t(m_threads), (trials + Batch - 1) / Batch,
                                           std::int64_t(CountsBudget / perThread)}));
    const std::int64_t firstTrial = m_trials;
    const std::int64_t step = Batch * threads;
    std::vector<TrialWalk> walks;
    walks.reserve(std::size_t(threads));
    const TrialPlan plan{m_rule, m_firstLength, m_lastLength, m_deck, m_walkToTheEnd};
    for (std::int64_t i = 0; i < threads; ++i)
        walks.emplace_back(plan);
    const auto work = [&](std::size_t thread) {
        for (std::int64_t from = std::int64_t(thread) * Batch; from < trials; from += step) {
            const std::int64_t to = std::min(trials, from + Batch);
            for (std::int64_t t = from; t < to; ++t)
                walks[thread].walk(m_seed, std::uint64_t(firstTrial + t));
            if (thread == 0 && progress)
                progress(double(std::min(trials, from + step)) / double(trials));
        }
    };
    WorkerThreads::run(int(threads), [&](int thread) { work(std::size_t(thread)); });
    for (const TrialWalk &walk : walks)
        walk.addTo(m_sums);
    m_trials += trials;
}

SimulatedOdds OddsSimulation::at(int length) const
{
    const std::int64_t *c = &m_sums.at(std::size_t(length - m_firstLength) * figures());
    const double n = double(m_trials);
    const double k = m_rule.starts();
    using enum TrialWalk::Figure;
    const auto d = [c](TrialWalk::Figure f) { return double(c[f]); };
    std::int64_t ends = 0, endsSquared = 0;
    for (std::int64_t j = 1; j <= m_rule.starts(); ++j) {
        ends += j * c[Spread + std::size_t(j - 1)];
        endsSquared += j * j * c[Spread + std::size_t(j - 1)];
    }
    SimulatedOdds odds{length,
                       share(double(c[Spread]), n),
                       mean(d(Two) / (k * k), d(TwoSquared) / (k * k * k * k), n, 0, 1),
                       mean(double(ends), double(endsSquared), n, 1, k),
                       mean(d(First) / k, d(FirstSquared) / (k * k), n, 0, 1),
                       {}};
    for (std::size_t j = Spread; m_spread && j < figures(); ++j)
        odds.spread.push_back(share(double(c[j]), n));
    return odds;
}

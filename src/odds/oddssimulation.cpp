// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddssimulation.h"

#include "chain/dieroller.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Z95 = 1.959963984540054;

// Wilson's interval: sound for a share near 0 or 1, where the walks' odds live.
Estimate share(double hits, double n)
{
    const double p = hits / n;
    const double z2 = Z95 * Z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {p, centre - half, centre + half};
}

Estimate mean(double sum, double sumSquared, double n)
{
    const double m = sum / n;
    const double variance = n > 1 ? std::max(0.0, (sumSquared - n * m * m) / (n - 1)) : 0.0;
    const double half = Z95 * std::sqrt(variance / n);
    return {m, m - half, m + half};
}

} // namespace

OddsSimulation::OddsSimulation(int sides, int firstLength, int lastLength, std::uint32_t seed)
    : m_sides(sides)
    , m_firstLength(firstLength)
    , m_lastLength(lastLength)
    , m_seed(seed)
    , m_sums(std::size_t(lastLength - firstLength + 1))
{
}

void OddsSimulation::run(std::int64_t trials, const std::function<void(double)> &progress)
{
    DieRoller roller(m_seed, m_sides);
    const int k = m_sides;
    std::vector<int> faces(std::size_t(m_lastLength) + 1);
    const auto walks = std::size_t(k);
    std::vector<std::vector<int>> landings(walks);
    std::vector<std::size_t> reached(walks);
    std::vector<int> ends(walks);

    for (std::int64_t t = 0; t < trials; ++t) {
        for (int d = 2; d <= m_lastLength; ++d)
            faces[d] = roller() + 1;
        // Walk f lands first on die 1 + f, then jumps by the face it stands on.
        for (int f = 1; f <= k; ++f) {
            std::vector<int> &walk = landings[f - 1];
            walk.clear();
            for (int d = 1 + f; d <= m_lastLength; d += faces[d])
                walk.push_back(d);
            reached[f - 1] = 0;
        }
        for (int length = 1; length <= m_lastLength; ++length) {
            for (int f = 0; f < k; ++f) {
                while (reached[f] < landings[f].size() && landings[f][reached[f]] <= length)
                    ++reached[f];
            }
            if (length < m_firstLength)
                continue;
            for (int f = 0; f < k; ++f)
                ends[f] = reached[f] ? landings[f][reached[f] - 1] : 1;
            std::sort(ends.begin(), ends.end());
            double sameOrdered = 0;
            int distinct = 0;
            for (int i = 0; i < k;) {
                int j = i;
                while (j < k && ends[j] == ends[i])
                    ++j;
                sameOrdered += double(j - i) * (j - i);
                ++distinct;
                i = j;
            }
            const double two = sameOrdered / (double(k) * k);
            Sums &s = m_sums[std::size_t(length - m_firstLength)];
            s.all += distinct == 1;
            s.two += two;
            s.twoSquared += two * two;
            s.ends += distinct;
            s.endsSquared += double(distinct) * distinct;
        }
        ++m_trials;
        if (progress && (t & 255) == 0)
            progress(double(t) / double(trials));
    }
}

SimulatedOdds OddsSimulation::at(int length) const
{
    const Sums &s = m_sums.at(std::size_t(length - m_firstLength));
    const double n = double(m_trials);
    return {length, share(s.all, n), mean(s.two, s.twoSquared, n), mean(s.ends, s.endsSquared, n)};
}

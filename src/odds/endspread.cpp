// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "endspread.h"

#include "chances.h"

#include <bit>

EndSpread::EndSpread(const RowRule &rule)
    : m_values(rule.values())
    , m_starts(rule.starts())
{
    const std::vector<double> &p = rule.probabilities();
    double tail = 0;
    m_lands.assign(p.size(), 1.0);
    for (int i = m_values - 1; i >= 0; --i) {
        tail += p[std::size_t(i)];
        // Back distance i: the value is above i; it lands next if it is exactly i + 1.
        if (tail > 0)
            m_lands[std::size_t(i)] = p[std::size_t(i)] / tail;
    }
    m_lands.back() = 1.0; // nothing jumps further than M
    const std::size_t states = std::size_t(1) << m_values;
    m_states.assign(states, 0.0);
    m_states[0] = 1.0; // no positions yet: no frontier
    m_stay.assign(states, 0.0);
    m_landed.assign(states, 0.0);
    m_next.assign(states, 0.0);
}

bool EndSpread::grow()
{
    const std::size_t states = m_states.size();
    // Each frontier position in turn either lands on the new position or stays beyond
    // it; m_landed gathers the states in which at least one has landed.
    m_stay = m_states;
    std::fill(m_landed.begin(), m_landed.end(), 0.0);
    for (int i = 0; i < m_values; ++i) {
        const std::size_t bit = std::size_t(1) << i;
        const double lands = m_lands[std::size_t(i)];
        const double stays = 1 - lands;
        for (std::size_t s = bit; s < states; s = (s + 1) | bit) {
            for (std::vector<double> *side : {&m_stay, &m_landed}) {
                const double p = (*side)[s];
                if (p == 0)
                    continue;
                (*side)[s] = p * stays;
                m_landed[s & ~bit] += p * lands;
            }
        }
    }
    // The new position is visited if a walk landed on it, or if a walk starts there;
    // a visited position always jumps beyond the row that ends on it.
    ++m_positions;
    const bool start = m_positions <= m_starts;
    const std::size_t all = states - 1;
    std::fill(m_next.begin(), m_next.end(), 0.0);
    for (std::size_t s = 0; s < states; ++s) {
        const std::size_t shifted = (s << 1) & all;
        m_next[shifted | 1] += m_landed[s];
        m_next[start ? shifted | 1 : shifted] += m_stay[s];
    }
    Chances::flushTiny(m_next);
    const bool kept = m_next == m_states;
    m_states.swap(m_next);
    return kept;
}

std::vector<double> EndSpread::spread() const
{
    std::vector<double> spread(std::size_t(m_starts), 0.0);
    // Walks whose start lies beyond the row share one end.
    const int unlanded = m_positions < m_starts ? 1 : 0;
    for (std::size_t s = 0; s < m_states.size(); ++s) {
        const int ends = std::popcount(s) + unlanded;
        if (m_states[s] != 0 && ends >= 1 && ends <= m_starts)
            spread[std::size_t(ends - 1)] += m_states[s];
    }
    return spread;
}

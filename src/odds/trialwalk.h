// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aliastable.h"
#include "oddssimulation.h"
#include "trialrandom.h"

#include <array>
#include <cstdint>
#include <vector>

// One thread's trials: the walks of each, and the changes of its figures along the row,
// counted at the first length that sees them.
class TrialWalk
{
public:
    explicit TrialWalk(const OddsSimulation &simulation)
        : m_simulation(simulation)
        , m_rule(simulation.m_rule)
        , m_starts(m_rule.starts())
        , m_figures(simulation.figures())
        , m_values(m_rule.probabilities())
        , m_firstPosition(simulation.m_firstLength - m_rule.lengthOffset())
        , m_lastPosition(simulation.m_lastLength - m_rule.lengthOffset())
        , m_deck(simulation.m_deck)
        , m_swaps(m_deck.size())
        , m_changes((simulation.lengths() + 1) * m_figures, 0)
        , m_onePass(onePass(simulation))
        , m_row(!m_deck.empty() ? 0
                    : m_onePass ? std::size_t(m_lastPosition)
                                : Ahead)
        , m_rowMask(m_onePass ? ~std::size_t(0) : Ahead - 1)
        , m_end(m_onePass ? std::size_t(std::max(m_lastPosition + RowRule::MaxValue, m_starts)) + 1
                          : 0,
                0)
        , m_together(m_end.size(), 0)
    { }

    void walk(std::uint32_t seed, std::uint64_t trial);
    // This thread's changes summed into each length's counts.
    void addTo(std::vector<std::int64_t> &sums) const;

private:
    // The walks that will land together on one position: how many, in how many groups,
    // the sum of the groups' squares, and whether walk 1 is among them.
    struct Arrival
    {
        int walks = 0, groups = 0, squares = 0;
        bool first = false;
    };
    // Positions ahead kept count of: more than any jump.
    static constexpr std::size_t Ahead = 32; // the bits of a word, one for each slot
    static_assert(Ahead > std::size_t(RowRule::MaxValue));

    // A trial's figures at one length: how many ends, the walks ending together in
    // ordered pairs, and how many end with walk 1.
    struct State // small enough to come back in registers
    {
        int ends, pairs, first;
    };

    inline void record(int q, State before, State after, bool &written);
    static bool onePass(const OddsSimulation &simulation);
    void readOneLength(TrialRandom &random);
    int valueAt(int position, TrialRandom &random);
    int nextStand(int q, std::uint32_t arriving) const;
    // A value already dealt or drawn; those drawn are kept for Ahead positions back.
    int dealtValue(int position) const
    {
        const std::size_t at = std::size_t(position - 1);
        return m_deck.empty() ? m_row[at & m_rowMask] : m_deck[at];
    }
    template<class Draw>
    void drawUpTo(std::size_t to, Draw draw);
    inline void change(int position, State before, State after);
    void putBack();

    const OddsSimulation &m_simulation;
    const RowRule &m_rule;
    const int m_starts;
    const std::size_t m_figures;
    const AliasTable m_values;
    const int m_firstPosition;
    const int m_lastPosition;
    std::vector<int> m_deck;
    std::vector<std::uint32_t> m_swaps; // the deck's swaps this trial, to put them back
    std::size_t m_dealt = 0;            // the row's values in place: cards shuffled, values drawn
    std::array<Arrival, Ahead> m_arrivals{}; // by position modulo Ahead
    std::vector<std::int64_t> m_changes;     // by length - firstLength, the last for none
    const bool m_onePass;
    std::vector<int> m_row;      // values drawn one by one: readOneLength's row, else a ring
    const std::size_t m_rowMask; // a position's place in m_row
    std::vector<int> m_end;      // readOneLength's: where a walk from each position ends
    std::vector<int> m_together; // readOneLength's: walks ending on each position
};

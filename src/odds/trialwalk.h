// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aliastable.h"
#include "rowrule.h"
#include "trialrandom.h"

#include <array>
#include <cstdint>
#include <vector>

// What a simulation's trials walk: its rule, the lengths it reads, the deck it deals from
// (empty: values drawn one by one) and whether walks go on once they have merged. The rule
// and the deck are the simulation's own, and must outlive the walks.
struct TrialPlan
{
    const RowRule &rule;
    int firstLength = 0;
    int lastLength = 0;
    const std::vector<int> &deck;
    bool walkToTheEnd = false;
};

// One thread's trials: the walks of each, and the changes of its figures along the row,
// counted at the first length that sees them.
class TrialWalk
{
public:
    // The counts summed over trials, for each length: the sums of the walks ending
    // together in ordered pairs and of those ending with walk 1, each with its square,
    // and the trials with exactly j ends, from which p_all and the ends come too.
    enum Figure : std::size_t { Two, TwoSquared, First, FirstSquared, Spread };
    static std::size_t figures(int starts) { return Spread + std::size_t(starts); }

    explicit TrialWalk(const TrialPlan &plan)
        : m_rule(plan.rule)
        , m_starts(m_rule.starts())
        , m_figures(figures(m_starts))
        , m_values(m_rule.probabilities())
        , m_firstLength(plan.firstLength)
        , m_firstPosition(plan.firstLength - m_rule.lengthOffset())
        , m_lastPosition(plan.lastLength - m_rule.lengthOffset())
        , m_walkToTheEnd(plan.walkToTheEnd)
        , m_fullDeck(plan.deck)
        , m_deck(plan.deck)
        , m_swaps(m_deck.size())
        , m_changes(std::size_t(plan.lastLength - plan.firstLength + 2) * m_figures, 0)
        , m_onePass(onePass(plan))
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
    static bool onePass(const TrialPlan &plan);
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

    const RowRule &m_rule;
    const int m_starts;
    const std::size_t m_figures;
    const AliasTable m_values;
    const int m_firstLength;
    const int m_firstPosition;
    const int m_lastPosition;
    const bool m_walkToTheEnd;
    const std::vector<int> &m_fullDeck; // as every trial starts to deal it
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

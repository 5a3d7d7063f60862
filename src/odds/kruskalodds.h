// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "endspread.h"
#include "rowrule.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How likely the walks from the S starts are to meet, for one length.
struct Odds
{
    int length = 0;             // as the user counts it: dice for a chain, positions for a row
    double pAll = 0;            // all S walks end on the same position
    double pTwo = 0;            // two starts, drawn independently, end on the same position
    double ends = 0;            // expected number of distinct ends
    double pFirst = 0;          // the walk from start 1 and one from a random start end together
    std::vector<double> spread; // with spread asked for: index j - 1, exactly j ends
};

// The exact odds for rows of length 0, 1, 2, ... in turn, by dynamic programming over
// the walks' next landings, which always lie within M positions ahead of the scan
// (or among the starts still to come). Walks heading for the same position are kept
// as one: they will land there together, unless the row ends first, which the
// bookkeeping of those pending meetings accounts for.
class KruskalOdds
{
public:
    // A chain of K-sided dice, starting at length 1 (die 1 alone). Throws RowRule::Error.
    explicit KruskalOdds(int sides);
    explicit KruskalOdds(const RowRule &rule, bool withSpread = false);

    const RowRule &rule() const { return m_rule; }
    // The odds for the current length.
    Odds current() const;
    // Reveal the next value: the row grows by one.
    void grow();
    // Once a step leaves the whole state as it was, every later length has the same odds.
    bool converged() const { return m_converged; }

private:
    // Pairs of walks a < b summed over a chosen set of pairs, by their next landings.
    struct Pairs
    {
        std::vector<double> offsets; // index a * span + b for offsets a < b
        std::vector<double> meet;    // meetings still to come, ring by position
        double met = 0;
        std::vector<double> next; // room for the next step's offsets
    };

    void jumpWalks(int position);
    bool mostlyLive() const;
    void markNextLive();
    bool flushNextMasks();
    // True if the step left these pairs as they were.
    bool growPairs(Pairs &pairs, int position) const;
    std::size_t ringSlot(int position, std::size_t size) const;
    bool onlyTinyLeft(const std::vector<double> &masks, const std::vector<std::uint64_t> &live,
                      double allMet, double pairsMet, double firstMet) const;
    template<class Visit>
    static void forEachLive(const std::vector<std::uint64_t> &live, Visit visit);

    RowRule m_rule;
    int m_span;          // offsets the walks' next landings can take: max(M, S)
    int m_positions = 0; // the row's length N
    bool m_converged = false;
    // Probability of each set of occupied next-landing offsets (bit d: position N + 1 + d),
    // with a bitmap of the sets that may be above 0: most are 0 for most of a long row.
    std::vector<double> m_masks, m_nextMasks;
    std::vector<std::uint64_t> m_live, m_nextLive;
    // Meetings still to come, by the position where they happen (ring over M + 1).
    std::vector<double> m_allMeet;
    std::vector<double> m_extraWalks;
    double m_allMet = 0;
    Pairs m_pairs;      // every pair of starts
    Pairs m_firstPairs; // start 1 with each other start
    std::optional<EndSpread> m_spread;
};

// Hands `row` the odds of every length first, first + step, ..., last in turn, growing
// the row no further than needed: once the odds have settled, later lengths reuse them.
// Stops early when `row` returns false; `progress` hears the fraction done now and then.
void forEachLength(KruskalOdds &odds, int first, int last, int step,
                   const std::function<bool(const Odds &)> &row,
                   const std::function<void(double)> &progress = {});

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kruskalodds.h"

#include "chances.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// A ring of pending meetings as it stood before a step (at most M + 1 slots).
using RingCopy = std::array<double, RowRule::MaxValue + 1>;

RingCopy copyRing(const std::vector<double> &ring)
{
    RingCopy copy{};
    std::copy(ring.begin(), ring.end(), copy.begin());
    return copy;
}

// The ring before a step seen from its slot on, against the ring after it seen from the
// next slot: equal views mean equal pending meetings.
bool sameRing(const RingCopy &before, std::size_t from, const std::vector<double> &after)
{
    const std::size_t size = after.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (before[(from + i) % size] != after[(from + 1 + i) % size])
            return false;
    }
    return true;
}

} // namespace

KruskalOdds::KruskalOdds(int sides)
    : KruskalOdds(RowRule::dice(sides))
{ }

KruskalOdds::KruskalOdds(const RowRule &rule, bool withSpread)
    : m_rule(rule)
    , m_span(std::max(rule.values(), rule.starts()))
{
    const int s = rule.starts();
    // Before position 1: walk s heads for position s, at offset s - 1.
    m_masks.assign(std::size_t(1) << m_span, 0.0);
    m_masks[(std::size_t(1) << s) - 1] = 1.0;
    m_nextMasks.assign(m_masks.size(), 0.0);
    m_live.assign((m_masks.size() + 63) / 64, 0);
    m_nextLive = m_live;
    const std::size_t first = (std::size_t(1) << s) - 1;
    m_live[first / 64] |= std::uint64_t(1) << (first % 64);
    const std::size_t ring = std::size_t(rule.values()) + 1;
    m_allMeet.assign(ring, 0.0);
    m_extraWalks.assign(ring, 0.0);
    for (Pairs *pairs : {&m_pairs, &m_firstPairs}) {
        pairs->offsets.assign(std::size_t(m_span * m_span), 0.0);
        pairs->next = pairs->offsets;
        pairs->meet.assign(ring, 0.0);
    }
    for (int a = 0; a < s; ++a) {
        for (int b = a + 1; b < s; ++b) {
            m_pairs.offsets[std::size_t(a * m_span + b)] = 1.0;
            if (a == 0)
                m_firstPairs.offsets[std::size_t(b)] = 1.0;
        }
    }
    if (withSpread)
        m_spread.emplace(rule);
}

// Visits the set bits in ascending order, so that sums add up as over the whole array.
template<class Visit>
void KruskalOdds::forEachLive(const std::vector<std::uint64_t> &live, Visit visit)
{
    for (std::size_t word = 0; word < live.size(); ++word) {
        for (std::uint64_t bits = live[word]; bits != 0; bits &= bits - 1)
            visit(word * 64 + std::size_t(std::countr_zero(bits)));
    }
}

Odds KruskalOdds::current() const
{
    const int k = m_rule.starts();
    // Walks that never landed all end together, off the row.
    const int unlanded = m_positions < k ? k - m_positions : 0;

    double ends = 0;
    forEachLive(m_live, [&](std::size_t mask) { ends += m_masks[mask] * std::popcount(mask); });
    // Walks that share a next landing beyond the end did not meet.
    ends += std::accumulate(m_extraWalks.begin(), m_extraWalks.end(), 0.0);
    if (unlanded > 0)
        ends += 1 - unlanded;

    const double pairsSame = m_pairs.met + unlanded * (unlanded - 1) / 2.0;
    // Walk 1 is the first to land; before it, all walks are still together.
    const double firstSame = m_firstPairs.met + (unlanded == k ? k - 1 : 0);
    Odds odds;
    odds.length = m_positions + m_rule.lengthOffset();
    odds.pAll = unlanded == k ? 1.0 : m_allMet;
    odds.pTwo = Chances::pTwo(pairsSame, k);
    odds.ends = ends;
    odds.pFirst = Chances::pFirst(firstSame, k);
    if (m_spread)
        odds.spread = m_spread->spread();
    return odds;
}

// Rings are laid out by the length as the user counts it, so that sums over a ring add
// in one order for a chain of dice, however its row is numbered.
std::size_t KruskalOdds::ringSlot(int position, std::size_t size) const
{
    return std::size_t(position + m_rule.lengthOffset()) % size;
}

bool KruskalOdds::growPairs(Pairs &pairs, int position) const
{
    const RingCopy meet = copyRing(pairs.meet);
    const double met = pairs.met;
    const int span = m_span;
    const std::vector<double> &share = m_rule.probabilities();
    const int values = m_rule.values();
    const auto slot = [&](int q) { return ringSlot(q, pairs.meet.size()); };
    pairs.met += pairs.meet[slot(position)];
    pairs.meet[slot(position)] = 0;

    std::vector<double> &next = pairs.next;
    std::fill(next.begin(), next.end(), 0.0);
    for (int a = 0; a < span; ++a) {
        for (int b = a + 1; b < span; ++b) {
            const double p = pairs.offsets[std::size_t(a * span + b)];
            if (p == 0)
                continue;
            if (a > 0) {
                next[std::size_t((a - 1) * span + (b - 1))] += p;
                continue;
            }
            const int other = b - 1;
            for (int j = 0; j < values; ++j) {
                const double q = p * share[std::size_t(j)];
                if (j == other)
                    pairs.meet[slot(position + 1 + j)] += q;
                else if (j < other)
                    next[std::size_t(j * span + other)] += q;
                else
                    next[std::size_t(other * span + j)] += q;
            }
        }
    }
    Chances::flushTiny(next);
    Chances::flushTiny(pairs.meet);
    const bool kept
        = next == pairs.offsets && met == pairs.met && sameRing(meet, slot(position), pairs.meet);
    pairs.offsets.swap(next);
    return kept;
}

// The walks still apart carry so little that no double they could ever be added to
// would change: each jump of them is rounded away. That holds from now on, as what
// is still apart only shrinks; with single walks as they were, every later row reads
// as this one. Long before their chances fall out of a double's range.
bool KruskalOdds::onlyTinyLeft(const std::vector<double> &masks,
                               const std::vector<std::uint64_t> &live, double allMet,
                               double pairsMet, double firstMet) const
{
    if (allMet != m_allMet || pairsMet != m_pairs.met || firstMet != m_firstPairs.met)
        return false;
    double smallest = std::numeric_limits<double>::infinity();
    for (int d = 0; d < m_span; ++d) {
        const std::size_t single = std::size_t(1) << d;
        if (masks[single] != m_masks[single])
            return false;
        if (masks[single] > 0)
            smallest = std::min(smallest, masks[single]);
    }
    // Everything still apart, counted as often as it can be added: walks by their number.
    double apart = 0;
    forEachLive(live, [&](std::size_t mask) {
        if ((mask & (mask - 1)) != 0)
            apart += masks[mask] * std::popcount(mask);
    });
    for (const std::vector<double> *ring :
         {&m_allMeet, &m_extraWalks, &m_pairs.meet, &m_firstPairs.meet})
        apart += std::accumulate(ring->begin(), ring->end(), 0.0);
    for (const Pairs *p : {&m_pairs, &m_firstPairs})
        apart += std::accumulate(p->offsets.begin(), p->offsets.end(), 0.0);
    const auto halfUlp = [](double x) { return (std::nextafter(x, HUGE_VAL) - x) / 2; };
    // A quarter of the least half step, for the rounding in the sums themselves.
    const double below
        = std::min({halfUlp(smallest), halfUlp(allMet), halfUlp(pairsMet), halfUlp(firstMet)}) / 4;
    return apart < below;
}

// The walks on this position jump on together by its value: to a free offset, or onto
// walks already heading there. Fills the next masks; every target gathers in the same
// order, whether or not the live sets are marked as they go.
void KruskalOdds::jumpWalks(int position)
{
    const std::vector<double> &share = m_rule.probabilities();
    const int values = m_rule.values();
    const auto slot = [this](int q) { return ringSlot(q, m_allMeet.size()); };
    std::vector<double> &masks = m_nextMasks;
    std::vector<std::uint64_t> &live = m_nextLive;
    // While most sets are live, marking each target costs more than finding them after.
    const bool dense = mostlyLive();
    const auto mark = [&](std::size_t target) {
        if (!dense)
            live[target / 64] |= std::uint64_t(1) << (target % 64);
    };
    const std::size_t full = (std::size_t(1) << values) - 1; // the offsets a jump can reach
    // The pending meetings where a jump by j + 1 lands, gathered here in their order.
    double extra[RowRule::MaxValue], allOnto[RowRule::MaxValue];
    for (int j = 0; j < values; ++j) {
        extra[j] = m_extraWalks[slot(position + 1 + j)];
        allOnto[j] = m_allMeet[slot(position + 1 + j)];
    }
    forEachLive(m_live, [&](std::size_t mask) {
        const double p = m_masks[mask];
        if (p == 0)
            return;
        const std::size_t rest = mask >> 1;
        if (!(mask & 1)) {
            masks[rest] += p;
            mark(rest);
            return;
        }
        for (std::size_t bits = ~rest & full; bits != 0; bits &= bits - 1) {
            const int j = std::countr_zero(bits);
            if (share[std::size_t(j)] != 0) {
                masks[rest | (std::size_t(1) << j)] += p * share[std::size_t(j)];
                mark(rest | (std::size_t(1) << j));
            }
        }
        // Gathered in a register, in the same order: one store instead of a chain of them.
        double onto = masks[rest];
        bool merged = false;
        for (std::size_t bits = rest & full; bits != 0; bits &= bits - 1) {
            const int j = std::countr_zero(bits);
            const double q = p * share[std::size_t(j)];
            if (q == 0)
                continue;
            onto += q;
            merged = true;
            extra[j] += q;
            if ((rest & (rest - 1)) == 0)
                allOnto[j] += q;
        }
        if (merged) {
            masks[rest] = onto;
            mark(rest);
        }
    });
    for (int j = 0; j < values; ++j) {
        m_extraWalks[slot(position + 1 + j)] = extra[j];
        m_allMeet[slot(position + 1 + j)] = allOnto[j];
    }
    if (dense)
        markNextLive();
}

bool KruskalOdds::mostlyLive() const
{
    std::size_t liveCount = 0;
    for (std::uint64_t word : m_live)
        liveCount += std::size_t(std::popcount(word));
    return liveCount * 4 > m_masks.size();
}

// Marks every next set above 0 as live, in one pass after the jumps.
void KruskalOdds::markNextLive()
{
    for (std::size_t mask = 0; mask < m_nextMasks.size(); ++mask) {
        if (m_nextMasks[mask] != 0)
            m_nextLive[mask / 64] |= std::uint64_t(1) << (mask % 64);
    }
}

// Flushes the tiny chances among the next masks; true if they equal the current ones.
bool KruskalOdds::flushNextMasks()
{
    bool kept = m_nextLive == m_live;
    forEachLive(m_nextLive, [&](std::size_t mask) {
        double &p = m_nextMasks[mask];
        p = Chances::flushedTiny(p);
        kept = kept && p == m_masks[mask];
    });
    return kept;
}

void KruskalOdds::grow()
{
    const int position = m_positions + 1; // the position revealed now
    if (m_converged) {
        m_positions = position;
        return;
    }
    const auto slot = [this](int q) { return ringSlot(q, m_allMeet.size()); };
    const RingCopy allMeet = copyRing(m_allMeet), extraWalks = copyRing(m_extraWalks);
    const double allMet = m_allMet;

    // Walks landing on this position now meet for good.
    m_allMet += m_allMeet[slot(position)];
    m_allMeet[slot(position)] = 0;
    m_extraWalks[slot(position)] = 0;

    jumpWalks(position);
    const bool masksKept = flushNextMasks();
    Chances::flushTiny(m_allMeet);
    Chances::flushTiny(m_extraWalks);
    const double pairsMet = m_pairs.met, firstMet = m_firstPairs.met;
    const bool pairsKept = growPairs(m_pairs, position);
    const bool firstPairsKept = growPairs(m_firstPairs, position);
    const bool spreadKept = !m_spread || m_spread->grow();

    // Past the starts, the step is the same map every time: a state it leaves as it
    // was stays so for good.
    m_converged = position > m_span && masksKept && allMet == m_allMet
        && sameRing(allMeet, slot(position), m_allMeet)
        && sameRing(extraWalks, slot(position), m_extraWalks) && pairsKept && firstPairsKept
        && spreadKept;
    if (!m_converged && position > m_span && !m_spread)
        m_converged = onlyTinyLeft(m_nextMasks, m_nextLive, allMet, pairsMet, firstMet);
    // The old array becomes the next one: clear just what was live in it.
    forEachLive(m_live, [&](std::size_t mask) { m_masks[mask] = 0; });
    std::fill(m_live.begin(), m_live.end(), 0);
    m_masks.swap(m_nextMasks);
    m_live.swap(m_nextLive);
    m_positions = position;
}

void forEachLength(KruskalOdds &odds, int first, int last, int step,
                   const std::function<bool(const Odds &)> &row,
                   const std::function<void(double)> &progress)
{
    std::optional<Odds> settled;
    for (int length = odds.rule().lengthOffset(); length <= last; ++length) {
        if (length >= first && (length - first) % step == 0) {
            Odds exact = settled ? *settled : odds.current();
            exact.length = length;
            if (!row(exact))
                return;
        }
        if (length < last && !settled) {
            odds.grow();
            if (odds.converged())
                settled = odds.current();
        }
        if (progress && (length & 0xfff) == 0)
            progress(double(length) / last);
    }
}

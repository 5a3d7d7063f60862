// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trialwalk.h"

#include <algorithm>
#include <bit>
#include <utility>

// Values drawn up to `to`, each kept in the row: kept out of memory through the loop, the
// count drawn and where to keep them.
template<class Draw>
void TrialWalk::drawUpTo(std::size_t to, Draw draw)
{
    std::size_t dealt = m_dealt;
    int *row = m_row.data();
    const std::size_t mask = m_rowMask;
    for (; dealt < to; ++dealt)
        row[dealt & mask] = draw();
    m_dealt = dealt;
}

// A deck is shuffled front first, Fisher-Yates, only as far as the walks reach, a few
// cards ahead at a time. Values drawn one by one come position by position too, those no
// walk lands on as well, so that a row is the same however far and however it is read.
int TrialWalk::valueAt(int position, TrialRandom &random)
{
    constexpr int DealtAhead = 8;
    TrialRandom local = random; // kept in registers through the loops
    const std::size_t to
        = std::size_t(std::max(position, std::min(position + DealtAhead, m_lastPosition)));
    if (!m_deck.empty()) {
        const std::uint32_t n = std::uint32_t(m_deck.size());
        int *deck = m_deck.data();
        // Past half the deck putBack copies it whole, so the swaps there are not kept.
        const std::uint32_t kept = std::min(std::uint32_t(to), n / 2);
        std::uint32_t i = std::uint32_t(m_dealt);
        for (; i < kept; ++i) {
            const std::uint32_t j = i + local.below(n - i);
            std::swap(deck[i], deck[j]);
            m_swaps[i] = j;
        }
        for (; i < to; ++i)
            std::swap(deck[i], deck[i + local.below(n - i)]);
        m_dealt = std::max(m_dealt, to);
    } else {
        // One loop for each kind of draw, so that neither carries the other's registers.
        const std::uint32_t sides = std::uint32_t(m_rule.sides());
        if (sides > 0)
            drawUpTo(to, [&local, sides] { return int(local.below(sides)) + 1; });
        else
            drawUpTo(to, [&local, this] { return m_values.draw(local()); });
    }
    random = local;
    return dealtValue(position);
}

// Every trial deals from the same deck, whatever the thread ran before.
void TrialWalk::putBack()
{
    if (m_deck.empty()) {
        m_dealt = 0;
        return;
    }
    if (m_dealt > m_deck.size() / 2) {
        std::copy(m_fullDeck.begin(), m_fullDeck.end(), m_deck.begin());
    } else {
        for (std::size_t i = m_dealt; i-- > 0;)
            std::swap(m_deck[i], m_deck[m_swaps[i]]);
    }
    m_dealt = 0;
}

// A single length, of a deck or of a row not too long for the walks to merge on it as a
// rule, is read in one pass: the ends of every start backward from the last value.
bool TrialWalk::onePass(const TrialPlan &plan)
{
    constexpr int LongestDrawn = 4096;
    const int positions = plan.lastLength - plan.rule.lengthOffset();
    return plan.firstLength == plan.lastLength && !plan.walkToTheEnd
        && (!plan.deck.empty() || positions <= LongestDrawn);
}

// The row drawn or shuffled in full, then the ends of all starts in one backward pass:
// the same values, so the same figures, as the walks would find.
void TrialWalk::readOneLength(TrialRandom &random)
{
    const int n = m_lastPosition;
    if (n > 0)
        valueAt(n, random);
    const int *row = m_deck.empty() ? m_row.data() : m_deck.data();
    int *end = m_end.data();
    // Past the row every end reads 0: a walk jumping there ends where it jumped from.
    for (int p = n; p >= 1; --p) {
        const int further = end[p + row[std::size_t(p - 1)]];
        end[p] = further > 0 ? further : p;
    }
    State state{0, 0, 0};
    for (int s = 1; s <= m_starts; ++s) {
        // A walk starting past the row ends off it, at 0.
        const int c = ++m_together[std::size_t(s <= n ? m_end[std::size_t(s)] : 0)];
        state.pairs += 2 * c - 1;
        state.ends += c == 1;
    }
    state.first = m_together[std::size_t(n > 0 ? m_end[1] : 0)];
    for (int s = 1; s <= m_starts; ++s)
        m_together[std::size_t(s <= n ? m_end[std::size_t(s)] : 0)] = 0;
    change(0, {0, 0, 0}, state);
    putBack();
}

void TrialWalk::change(int position, State before, State after)
{
    using F = Figure;
    const int length = position + m_rule.lengthOffset();
    const std::size_t at = std::size_t(std::max(0, length - m_firstLength)) * m_figures;
    std::int64_t *c = &m_changes[at];
    const auto square = [](int x) { return std::int64_t(x) * x; };
    c[F::Two] += after.pairs - before.pairs;
    c[F::TwoSquared] += square(after.pairs) - square(before.pairs);
    c[F::First] += after.first - before.first;
    c[F::FirstSquared] += square(after.first) - square(before.first);
    if (before.ends > 0)
        c[F::Spread + std::size_t(before.ends - 1)] -= 1;
    c[F::Spread + std::size_t(after.ends - 1)] += 1;
}

// What the lengths up to the first see is written once, when a longer one sees more; a
// landing that merges nothing and starts no walk changes no figure.
void TrialWalk::record(int q, State before, State after, bool &written)
{
    if (q <= m_firstPosition
        || (before.ends == after.ends && before.pairs == after.pairs
            && before.first == after.first))
        return;
    if (!written)
        change(0, {0, 0, 0}, before);
    change(q, before, after);
    written = true;
}

// Walk s first stands on position s, then jumps by the value it stands on; walks that
// land together stay together. Before walk s starts it ends off the row, with all the
// others yet to start. Positions come in order, and each is landed on once at most: the
// groups jumping to one position are counted there before they land.
void TrialWalk::walk(std::uint32_t seed, std::uint64_t trial)
{
    TrialRandom random(seed, trial);
    if (m_onePass)
        return readOneLength(random);
    State state{1, m_starts * m_starts, m_starts}; // before the row: all off it, together
    bool written = false;
    int standing = 0; // groups standing on the row
    int waiting = m_starts;
    std::uint32_t arriving = 0; // the positions ahead that groups will land on, by ring slot
    for (int q = 1; q <= m_lastPosition; q = nextStand(q, arriving)) {
        const std::uint32_t slot = std::uint32_t(q) % Ahead;
        const Arrival a = std::exchange(m_arrivals[slot], Arrival{});
        arriving &= ~(1u << slot);
        const bool starting = q <= m_starts;
        State after = state;
        int walks = a.walks;
        after.pairs -= a.squares;
        if (starting) {
            after.pairs += (waiting - 1) * (waiting - 1) - waiting * waiting;
            --waiting;
            ++walks;
        }
        after.pairs += walks * walks;
        standing += 1 - a.groups;
        after.ends = standing + (waiting > 0);
        const bool withFirst = a.first || q == 1;
        if (withFirst)
            after.first = walks;
        const int value = std::size_t(q) <= m_dealt ? dealtValue(q) : valueAt(q, random);
        const std::uint32_t landing = std::uint32_t(q + value) % Ahead;
        arriving |= 1u << landing;
        Arrival &there = m_arrivals[landing];
        there.walks += walks;
        there.groups += 1;
        there.squares += walks * walks;
        there.first = there.first || withFirst;
        record(q, state, after, written);
        state = after;
        if (state.ends == 1 && waiting == 0 && !m_walkToTheEnd)
            break; // merged: every longer length ends where this one does
    }
    if (!written)
        change(0, {0, 0, 0}, state);
    for (; arriving != 0; arriving &= arriving - 1)
        m_arrivals[std::size_t(std::countr_zero(arriving))] = Arrival{};
    putBack();
}

// The next position a walk stands on: each while walks are still to start, then the
// nearest that a group lands on. One always does, as every group stands or jumps ahead.
int TrialWalk::nextStand(int q, std::uint32_t arriving) const
{
    if (q < m_starts)
        return q + 1;
    return q + 1 + std::countr_zero(std::rotr(arriving, (q + 1) % int(Ahead)));
}

void TrialWalk::addTo(std::vector<std::int64_t> &sums) const
{
    std::vector<std::int64_t> running(m_figures, 0);
    for (std::size_t l = 0; l + 1 < m_changes.size() / m_figures; ++l) {
        for (std::size_t f = 0; f < m_figures; ++f) {
            running[f] += m_changes[l * m_figures + f];
            sums[l * m_figures + f] += running[f];
        }
    }
}

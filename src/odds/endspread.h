// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rowrule.h"

#include <vector>

// How many distinct ends the walks have, as a distribution, row length by row length.
// The walks' ends are the visited positions whose jump leaves the row: the frontier.
// A frontier position's value is left undrawn, known only to reach beyond the row, so
// the state is just which of the last M positions are frontier: 2^M states, and each
// new position is landed on by each frontier position with its own chance.
class EndSpread
{
public:
    explicit EndSpread(const RowRule &rule);

    // Reveal the next position: the row grows by one. True if the state stayed as it was.
    bool grow();
    // Index j - 1: the chance of exactly j distinct ends, j = 1..S.
    std::vector<double> spread() const;

private:
    int m_values;
    int m_starts;
    int m_positions = 0;
    // By distance back from the row's end: the chance that a frontier position there
    // lands on the next position, given that its value reaches beyond the row.
    std::vector<double> m_lands;
    std::vector<double> m_states; // bit i: position N - i is on the frontier
    std::vector<double> m_stay, m_landed, m_next;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/chaincheck.h"

#include <iosfwd>
#include <string>

// One chain's walks as lines a person reads: each start's landings and end, then
// whether all the walks meet, and where they end when they do not.
class ChainReport
{
public:
    explicit ChainReport(const ChainCheck &check);

    void print(std::ostream &out) const;

private:
    std::string place(int at) const;
    void printWalk(std::ostream &out, const ChainCheck::Walk &walk) const;
    void printEnds(std::ostream &out) const;

    const ChainCheck &m_check;
};

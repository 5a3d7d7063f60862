// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"
#include "odds/rowrule.h"

#include <string>

struct OddsOptions;

// Where a table's chart goes (--plot), drawn by whatever the program gives the run: the
// run knows nothing of how.
class PlotOutput
{
public:
    virtual ~PlotOutput() = default;

    // Before the work starts, so that a file that cannot be written fails at once; false
    // with `error` set then.
    virtual bool open(const OddsOptions &o, const RowRule &rule, std::string *error) = 0;
    virtual void add(const Odds &odds) = 0;
    // After the table: false with `error` set where the plot could not be written, the
    // old file kept.
    virtual bool save(std::string *error) = 0;
};

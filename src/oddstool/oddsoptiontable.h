// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

struct OddsOptions;

// tolvane-odds' options: how each reads on the command line, in --help, and into the
// options, in --help's order. Values are read in this order too, so a reader may use the
// values above it.
struct OddsOptionSpec
{
    enum class Group { Rows, Figures, Simulation, Chain, Program };

    const char *names;     // "h,help": one letter for a short name, the long one last
    const char *valueName; // nullptr: a switch
    std::string help;      // lines as --help shows them, its ranges from the checks' constants
    Group group;
    // nullptr: another way to write the one above, in --help only
    void (*read)(const std::string &value, OddsOptions &o);
    bool asGiven = false; // a file's name: its bytes as given, not read as text

    std::vector<std::string> nameList() const;
    // "length", as the rules and the refusals name it.
    std::string longName() const;

    static const std::vector<OddsOptionSpec> &all();
};

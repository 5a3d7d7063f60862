// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// tolvane-odds --help: the options' lines made from their table, between the prose on
// what the tool computes, its CSV columns and its exit status.
std::string oddsUsage();

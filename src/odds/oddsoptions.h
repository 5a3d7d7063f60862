// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What tolvane-odds was asked for. Lengths run first, first + step, ..., last.
struct OddsOptions
{
    static constexpr int MaxLength = 10'000'000;
    static constexpr std::int64_t MaxTrials = 1'000'000'000;

    int firstLength = 10;
    int lastLength = 60;
    int lengthStep = 10;
    int sides = 6;
    bool csv = false;
    std::int64_t trials = 0; // 0: no simulation
    std::optional<std::uint32_t> seed;
    std::string plotFile;
    bool help = false;
    bool version = false;
};

struct ParsedOptions
{
    OddsOptions options;
    std::string error; // empty when the command line was good
};

ParsedOptions parseOddsOptions(const std::vector<std::string> &arguments);

std::string oddsUsage();

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What a command tells a screen reader, and which earlier outcomes it makes untrue,
// so that a control keeps no stale words as its description.
struct CommandOutcome
{
    std::string words; // UTF-8; empty when the command tells nothing itself
    bool forgetsNewChain = false;
    bool forgetsWalk = false;
    bool forgetsDrop = false;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chain/dicechain.h"
#include "chain/dieroller.h"

// The window module's own state: the one chain of the run and its roller.
// Both live from start to exit, whatever windows come and go.
namespace Udraw {

DiceChain &chain();
DieRoller &roller();

// What the whole process needs before the first window: the layout's font on Linux and
// the window's screen-reader side. Call once the QApplication exists.
void setUpApplication();

} // namespace Udraw

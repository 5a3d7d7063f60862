// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why QT_SCALE_FACTOR leaves the window no size to show at, told before the program runs
// on with no window: Qt takes the variable whenever it reads as a number, 0, the numbers
// below it, infinity and NaN too. Empty when the window can be shown.
std::string unusableScaleFactor();

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// The OK button's green check mark, 18 pixels square, with a transparent ground.
HICON checkGlyph();

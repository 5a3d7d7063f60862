// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Whether a display named opens, asked as Qt's platform plugins will ask it, so that one
// that does not is told in a line before Qt aborts over it. Each gives why it does not
// open, naming the variable and the display ("DISPLAY=:1: ..."), or nothing when it opens.

// As libxcb opens it, which Qt's xcb plugin uses: every form DISPLAY takes, the X
// authority, the server's refusal and its screens.
std::string xDisplayFault(const char *display);

// As libwayland opens it: a socket in XDG_RUNTIME_DIR, or at an absolute path.
std::string waylandDisplayFault(const char *display);

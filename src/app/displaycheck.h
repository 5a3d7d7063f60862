// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why the window cannot open, told before Qt would abort over it: no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM chosen, or none of the displays named opens.
// Empty when there is somewhere to show it.
// The advice names the program as it was started (argv0): a bare name came from the PATH
// and stays as it is, a path is made absolute so it works from any folder.
std::string missingDisplay(const char *argv0);

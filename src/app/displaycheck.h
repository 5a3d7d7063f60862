// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why the window cannot open, told before Qt would abort over it: no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM chosen. Empty when there is somewhere to show it.
std::string missingDisplay();

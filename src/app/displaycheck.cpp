// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <cstdlib>

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

std::string missingDisplay()
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return {};
    return "tolvane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset, "
           "and QT_QPA_PLATFORM chooses no platform): start it from a desktop session, or on "
           "a virtual display with 'xvfb-run tolvane' (Debian's package xvfb)";
}

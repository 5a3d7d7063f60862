// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <unistd.h>

namespace {

// Characters a path may hold and still be typed to the shell as it is.
constexpr const char *shellSafe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789/._+-";

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Whether the shell would find the command on the PATH, as it would for the advice.
bool onPath(std::string_view command)
{
    const char *path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        const std::string candidate
            = std::string(dir.empty() ? "." : dir) + "/" + std::string(command);
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The program as the shell can start it again: a bare name as found on the PATH, a path
// made absolute, quoted when it holds anything the shell would split or expand.
std::string startedAs(const char *argv0)
{
    const std::string given = argv0 && *argv0 ? argv0 : "tolvane";
    if (given.find('/') == std::string::npos)
        return given;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(given, error);
    const std::string path = error ? given : absolute.lexically_normal().string();
    if (path.find_first_not_of(shellSafe) == std::string::npos)
        return path;
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string missingDisplay(const char *argv0)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return {};
    std::string why = "tolvane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                      "unset, and QT_QPA_PLATFORM chooses no platform): start it from a desktop "
                      "session, or on a virtual display with 'xvfb-run "
        + startedAs(argv0) + "'";
    if (!onPath("xvfb-run"))
        why += " (Debian's package xvfb)";
    return why;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"
#include "displayprobe.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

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

// The kinds of platform Qt may start on: those QT_QPA_PLATFORM lists (each name before
// its options), or without it the two it picks between itself.
struct Platforms
{
    bool x = false;
    bool wayland = false;
    bool other = false; // one that needs no display of ours: offscreen, vnc, eglfs, ...
};

Platforms platformsToTry()
{
    const char *chosen = std::getenv("QT_QPA_PLATFORM");
    if (!chosen || !*chosen)
        return {true, true, false};
    Platforms platforms;
    for (std::string_view rest = chosen; !rest.empty();) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view name = rest.substr(0, std::min(rest.find(':'), end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (name == "xcb")
            platforms.x = true;
        else if (name.starts_with("wayland"))
            platforms.wayland = true;
        else if (!name.empty())
            platforms.other = true;
    }
    return platforms;
}

// Why none of the displays named opens, one reason for each; none when one opens, none is
// named, or a platform is chosen that needs none. Wayland is tried first: it costs a
// connect, and on a desktop with both it spares starting an X server on demand.
std::vector<std::string> unopenedDisplays()
{
    const Platforms platforms = platformsToTry();
    // WAYLAND_SOCKET hands over a connection already made, which is not ours to try.
    if (platforms.other || (platforms.wayland && isSet("WAYLAND_SOCKET")))
        return {};
    std::vector<std::string> faults;
    if (platforms.wayland && isSet("WAYLAND_DISPLAY")) {
        faults.push_back(waylandDisplayFault(std::getenv("WAYLAND_DISPLAY")));
        if (faults.back().empty())
            return {};
    }
    if (platforms.x && isSet("DISPLAY")) {
        faults.push_back(xDisplayFault(std::getenv("DISPLAY")));
        if (faults.back().empty())
            return {};
    }
    // Without WAYLAND_DISPLAY, libwayland still tries its own default, which may open.
    if (!faults.empty() && platforms.wayland && !isSet("WAYLAND_DISPLAY")
        && waylandDisplayFault("wayland-0").empty())
        return {};
    return faults;
}

} // namespace

std::string missingDisplay(const char *argv0)
{
    std::string why;
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        why = "tolvane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset, "
              "and QT_QPA_PLATFORM chooses no platform)";
    } else if (const std::vector<std::string> faults = unopenedDisplays(); !faults.empty()) {
        why = faults.size() == 1 ? "tolvane: cannot open the window on the display named ("
                                 : "tolvane: cannot open the window on the displays named (";
        for (std::size_t i = 0; i < faults.size(); ++i)
            why += (i ? "; " : "") + faults[i];
        why += ")";
    } else {
        return {};
    }
    why += ": start it from a desktop session, or on a virtual display with 'xvfb-run "
        + startedAs(argv0) + "'";
    if (!onPath("xvfb-run"))
        why += " (Debian's package xvfb)";
    return why;
}

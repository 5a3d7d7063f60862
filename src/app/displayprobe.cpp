// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayprobe.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Text from outside, made one line: control characters become spaces, none at the ends.
std::string oneLine(std::string_view text)
{
    std::string line;
    for (const char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// libxcb writes an X server's refusal straight to stderr; it is caught in a pipe, to go
// into the one line instead. Gives the pipe's end to read, or -1 when stderr is closed or
// no descriptor is left, and libxcb writes where it would.
int catchStderr(int &saved)
{
    saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0)
        return -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(saved);
        return -1;
    }
    std::fflush(stderr);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    return ends[0];
}

// Puts stderr back and gives what was written to it meanwhile. The server's reason is
// at most 255 bytes, so the pipe never fills.
std::string releaseStderr(int caught, int saved)
{
    if (caught < 0)
        return {};
    dup2(saved, STDERR_FILENO);
    close(saved);
    char text[1024];
    const ssize_t length = read(caught, text, sizeof text);
    close(caught);
    return length > 0 ? oneLine(std::string_view(text, std::size_t(length))) : std::string{};
}

} // namespace

std::string xDisplayFault(const char *display)
{
    int saved = -1;
    const int caught = catchStderr(saved);
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display, &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    const std::string refusal = releaseStderr(caught, saved);

    const std::string named = "DISPLAY=" + oneLine(display) + ": ";
    switch (error) {
    case 0:
        return {};
    case XCB_CONN_ERROR:
        return named
            + (refusal.empty() ? "no X server answers there"
                               : "the X server refused the connection: " + refusal);
    case XCB_CONN_CLOSED_PARSE_ERR:
        return named + "not the name of an X display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return named + "the X server there has no screen " + std::to_string(screen);
    default:
        return named + "the connection to the X server failed (libxcb error "
            + std::to_string(error) + ")";
    }
}

std::string waylandDisplayFault(const char *display)
{
    const std::string named = "WAYLAND_DISPLAY=" + oneLine(display) + ": ";
    std::string path = display;
    if (path.front() != '/') {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime)
            return named + "XDG_RUNTIME_DIR, which holds its socket, is unset";
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return named + "the path of its socket is too long: " + oneLine(path);
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());

    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool opened = socketFd >= 0
        && connect(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    const int failure = errno;
    if (socketFd >= 0)
        close(socketFd);
    if (opened)
        return {};
    if (failure == ENOENT)
        return named + "no socket at " + oneLine(path);
    if (failure == ECONNREFUSED)
        return named + "nothing listens on " + oneLine(path);
    return named + oneLine(path) + ": " + std::strerror(failure);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolexit.h"

#include <cerrno>
#include <cstdio>
#include <ostream>

#include <fcntl.h>
#include <unistd.h>

namespace ToolExit {

namespace {

// Each control character as C writes it, so that a refusal stays on one line.
std::string escaped(const std::string &text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
            continue;
        }
        char code[8];
        if (c == '\n' || c == '\t' || c == '\r')
            std::snprintf(code, sizeof code, "\\%c", c == '\n' ? 'n' : c == '\t' ? 't' : 'r');
        else
            std::snprintf(code, sizeof code, "\\x%02x", unsigned(byte));
        shown += code;
    }
    return shown;
}

} // namespace

void openStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is this one: those below it are open.
        const int opened = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (opened != fd && opened != -1)
            close(opened);
    }
}

std::string echoed(const std::string &value)
{
    const std::string shown = escaped(value);
    if (shown.size() <= EchoLimit)
        return shown;
    // Cut before a character's continuation bytes, never inside one.
    std::size_t cut = EchoLimit;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xc0) == 0x80)
        --cut;
    return shown.substr(0, cut) + "...";
}

int fail(std::ostream &err, const std::string &message)
{
    err << "tolvane-odds: " << escaped(message) << '\n';
    return BadInput;
}

int failMemory(std::ostream &err, const std::string &message)
{
    fail(err, message);
    return OutOfMemory;
}

int failOutput(std::ostream &err, const std::string &message)
{
    fail(err, message);
    return OutputFailed;
}

} // namespace ToolExit

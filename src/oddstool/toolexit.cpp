// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolexit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace ToolExit {

namespace {

// Why the output first failed: errno just after the write that failed.
int outputError = 0;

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

int fail(const std::string &message)
{
    std::cerr << "tolvane-odds: " << escaped(message) << '\n';
    return BadInput;
}

int failMemory(const std::string &message)
{
    fail(message);
    return OutOfMemory;
}

int failOutput(const std::string &message)
{
    fail(message);
    return OutputFailed;
}

void noteOutputError()
{
    if (!std::cout.good() && outputError == 0)
        outputError = errno ? errno : -1;
}

bool outputFailed()
{
    noteOutputError();
    return outputError != 0;
}

// A table nobody receives is a failure: a full disk, a closed pipe whose SIGPIPE is ignored.
int finishOutput()
{
    // A write may have failed already, with its errno still standing.
    noteOutputError();
    if (outputError == 0) {
        errno = 0;
        std::cout.flush();
        noteOutputError();
    }
    if (std::cout.good())
        return Success;
    const int error = outputError > 0 ? outputError : 0;
    std::cerr << "tolvane-odds: cannot write the output"
              << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return OutputFailed;
}

} // namespace ToolExit

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolexit.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace ToolExit {

namespace {

// Why the output first failed: errno just after the write that failed.
int outputError = 0;

} // namespace

int fail(const std::string &message)
{
    std::cerr << "tolvane-odds: " << message << '\n';
    return BadInput;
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

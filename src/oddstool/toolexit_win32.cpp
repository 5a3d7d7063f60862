// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolexit.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>

namespace ToolExit {

namespace {

UINT consoleCodePage = 0;

void restoreCodePage()
{
    SetConsoleOutputCP(consoleCodePage);
}

} // namespace

// A plot's file is a handle of its own, never a standard one. The console is told that the
// bytes written are UTF-8, as a value echoed may be, and given its code page back at the end.
void openStandardStreams()
{
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreCodePage);
}

// A pipe whose reader has gone: "The pipe is being closed" on Windows, and under Wine
// "No process is on the other end of the pipe".
int writeError()
{
    const int error = errno;
    const DWORD code = GetLastError();
    const bool pipe
        = code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA || code == ERROR_PIPE_NOT_CONNECTED;
    return pipe && (error == EINVAL || error == 0) ? EPIPE : error;
}

} // namespace ToolExit

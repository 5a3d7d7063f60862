// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressterminal.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> lineShown{false};

// On a thread of its own, as Windows calls it: the line wiped, then the end the program
// would have had without this handler.
BOOL WINAPI wipeOnInterrupt(DWORD)
{
    if (lineShown) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), ProgressTerminal::Wipe,
                  DWORD(sizeof ProgressTerminal::Wipe - 1), &written, nullptr);
    }
    return FALSE;
}

} // namespace

struct ProgressTerminal::Saved
{
};

// A console that takes the escape sequence: Windows 10's and later, asked to.
bool ProgressTerminal::isTerminal()
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE || !GetConsoleMode(error, &mode))
        return false;
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING)
        || SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void ProgressTerminal::setLineShown(bool shown)
{
    lineShown = shown;
}

ProgressTerminal::ProgressTerminal()
{
    SetConsoleCtrlHandler(wipeOnInterrupt, TRUE);
}

ProgressTerminal::~ProgressTerminal()
{
    SetConsoleCtrlHandler(wipeOnInterrupt, FALSE);
}

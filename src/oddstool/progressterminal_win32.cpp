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

// The console's mode as it was, given back once the meter is gone.
struct ProgressTerminal::Saved
{
    HANDLE error = nullptr;
    DWORD mode = 0;
};

// A console that takes the escape sequence, as Windows 10's and later do when asked; the
// mode is given back at once, and set again only while a meter lives.
bool ProgressTerminal::isTerminal()
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE || !GetConsoleMode(error, &mode))
        return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING)
        return true;
    const bool takes = SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleMode(error, mode);
    return takes;
}

void ProgressTerminal::setLineShown(bool shown)
{
    lineShown = shown;
}

ProgressTerminal::ProgressTerminal()
    : m_saved(std::make_unique<Saved>())
{
    m_saved->error = GetStdHandle(STD_ERROR_HANDLE);
    GetConsoleMode(m_saved->error, &m_saved->mode);
    SetConsoleMode(m_saved->error, m_saved->mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleCtrlHandler(wipeOnInterrupt, TRUE);
}

ProgressTerminal::~ProgressTerminal()
{
    SetConsoleCtrlHandler(wipeOnInterrupt, FALSE);
    SetConsoleMode(m_saved->error, m_saved->mode);
}

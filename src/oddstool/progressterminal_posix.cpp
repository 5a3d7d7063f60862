// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressterminal.h"

#include <csignal>

#include <unistd.h>

namespace {

// Whether a progress line stands on the terminal now; the signal handler reads it.
volatile std::sig_atomic_t lineShown = 0;

// Only async-signal-safe calls: wipe the line, then die of the signal as if unhandled.
extern "C" void wipeAndDie(int signal)
{
    if (lineShown)
        (void)!write(STDERR_FILENO, ProgressTerminal::Wipe, sizeof ProgressTerminal::Wipe - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A signal the program was started to ignore stays ignored.
void handle(int signal, struct sigaction *old)
{
    sigaction(signal, nullptr, old);
    if (old->sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = wipeAndDie;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

struct ProgressTerminal::Saved
{
    struct sigaction interrupt = {};
    struct sigaction terminate = {};
};

bool ProgressTerminal::isTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

void ProgressTerminal::setLineShown(bool shown)
{
    lineShown = shown ? 1 : 0;
}

ProgressTerminal::ProgressTerminal()
    : m_saved(std::make_unique<Saved>())
{
    handle(SIGINT, &m_saved->interrupt);
    handle(SIGTERM, &m_saved->terminate);
}

ProgressTerminal::~ProgressTerminal()
{
    sigaction(SIGINT, &m_saved->interrupt, nullptr);
    sigaction(SIGTERM, &m_saved->terminate, nullptr);
}

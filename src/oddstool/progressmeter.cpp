// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressmeter.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr auto Quiet = std::chrono::milliseconds(500);
constexpr auto Interval = std::chrono::milliseconds(200);

} // namespace

ProgressMeter::ProgressMeter(std::string label)
    : m_label(std::move(label))
    , m_terminal(isatty(STDERR_FILENO) == 1)
    , m_start(std::chrono::steady_clock::now())
    , m_last(m_start)
{ }

ProgressMeter::~ProgressMeter()
{
    finish();
}

void ProgressMeter::update(double fraction)
{
    if (!m_terminal)
        return;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%5.1f%%", 100.0 * fraction);
    update(std::string(percent));
}

void ProgressMeter::update(const std::string &detail)
{
    if (!m_terminal)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_start < Quiet || now - m_last < Interval)
        return;
    m_last = now;
    m_shown = true;
    std::fprintf(stderr, "\r\033[K%s %s", m_label.c_str(), detail.c_str());
    std::fflush(stderr);
}

void ProgressMeter::finish()
{
    if (m_shown)
        std::fprintf(stderr, "\r\033[K");
    m_shown = false;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressmeter.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr auto Quiet = std::chrono::milliseconds(500);
constexpr auto Interval = std::chrono::milliseconds(200);
constexpr const char *Wipe = ProgressTerminal::Wipe;

} // namespace

ProgressMeter::ProgressMeter(std::string label)
    : m_label(std::move(label))
    , m_terminal(ProgressTerminal::isTerminal())
    , m_start(std::chrono::steady_clock::now())
    , m_last(m_start)
{
    if (m_terminal)
        m_interrupts.emplace();
}

ProgressMeter::~ProgressMeter()
{
    finish();
}

void ProgressMeter::begin(const std::string &detail)
{
    if (m_terminal)
        show(detail);
}

void ProgressMeter::update(double fraction)
{
    if (!m_terminal || !due())
        return;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%5.1f%%", 100.0 * fraction);
    show(percent + timeLeft(fraction));
}

void ProgressMeter::update(const std::string &detail)
{
    if (m_terminal && due())
        show(detail);
}

bool ProgressMeter::due() const
{
    const auto now = std::chrono::steady_clock::now();
    return (m_shown || now - m_start >= Quiet) && now - m_last >= Interval;
}

// ", about 3 h left": the time so far, scaled by what is still to do. A run that would
// take years says so while it can still be stopped.
std::string ProgressMeter::timeLeft(double fraction) const
{
    if (fraction <= 0 || fraction >= 1)
        return {};
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - m_start;
    const double seconds = spent.count() * (1 - fraction) / fraction;
    struct Unit
    {
        const char *name;
        double seconds;
        double upTo; // the next unit from this many of this one
    };
    constexpr Unit Units[] = {{"s", 1, 90}, {"min", 60, 90}, {"h", 3600, 48}, {"days", 86400, 730}};
    char text[64];
    for (const Unit &unit : Units) {
        if (seconds / unit.seconds < unit.upTo) {
            std::snprintf(text, sizeof text, ", about %.0f %s left",
                          std::ceil(seconds / unit.seconds), unit.name);
            return text;
        }
    }
    std::snprintf(text, sizeof text, ", about %.0f years left", seconds / (365.25 * 86400));
    return text;
}

void ProgressMeter::show(const std::string &detail)
{
    m_last = std::chrono::steady_clock::now();
    m_shown = true;
    ProgressTerminal::setLineShown(true); // before the first byte: a signal may come amid it
    std::fprintf(stderr, "%s%s %s", Wipe, m_label.c_str(), detail.c_str());
    std::fflush(stderr);
}

void ProgressMeter::finish()
{
    if (m_shown)
        std::fprintf(stderr, "%s", Wipe);
    m_shown = false;
    ProgressTerminal::setLineShown(false);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsreport.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace {

std::string format(const char *pattern, double a, double b = 0, double c = 0)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

std::string percent(double p)
{
    return format("%6.2f%%", 100 * p);
}

std::string full(double v)
{
    return format("%.17g", v);
}

} // namespace

OddsReport::OddsReport(std::ostream &out, bool csv, bool simulated, int lastLength)
    : m_out(out)
    , m_csv(csv)
    , m_simulated(simulated)
    , m_lengthWidth(int(std::to_string(lastLength).size()))
{
    if (m_lengthWidth < 6)
        m_lengthWidth = 6;
}

void OddsReport::header()
{
    if (m_csv) {
        m_out << "length,p_all,p_two,ends";
        if (m_simulated) {
            for (const char *name : {"p_all", "p_two", "ends"})
                m_out << ',' << name << "_sim," << name << "_low," << name << "_high";
        }
        m_out << '\n';
        return;
    }
    m_out << std::string(std::size_t(m_lengthWidth - 6), ' ') << "length";
    if (!m_simulated) {
        m_out << "    p_all    p_two     ends\n";
        return;
    }
    // Each group: the exact value, then the estimate and its interval, as in row().
    const auto group = [&](const char *name, int estimateWidth) {
        const std::string title = "simulated (95 %)";
        m_out << "  " << std::string(7 - std::string(name).size(), ' ') << name << "  " << title
              << std::string(std::size_t(estimateWidth) - title.size(), ' ');
    };
    group("p_all", 24);
    group("p_two", 24);
    group("ends", 16); // the last column: no padding
    m_out << '\n';
}

void OddsReport::row(const Odds &exact, const SimulatedOdds *simulated)
{
    const std::string length = std::to_string(exact.length);
    if (m_csv) {
        m_out << length << ',' << full(exact.pAll) << ',' << full(exact.pTwo) << ','
              << full(exact.ends);
        if (m_simulated && simulated) {
            for (const Estimate &e : {simulated->pAll, simulated->pTwo, simulated->ends})
                m_out << ',' << full(e.value) << ',' << full(e.low) << ',' << full(e.high);
        }
        m_out << '\n';
        return;
    }
    m_out << std::string(std::size_t(m_lengthWidth) - length.size(), ' ') << length;
    if (!m_simulated || !simulated) {
        m_out << "  " << percent(exact.pAll) << "  " << percent(exact.pTwo) << "  "
              << format("%7.4f", exact.ends) << '\n';
        return;
    }
    const auto shareColumns = [&](double value, const Estimate &e) {
        m_out << "  " << percent(value) << "  " << percent(e.value)
              << format(" [%6.2f, %6.2f]", 100 * e.low, 100 * e.high);
    };
    shareColumns(exact.pAll, simulated->pAll);
    shareColumns(exact.pTwo, simulated->pTwo);
    m_out << "  " << format("%7.4f", exact.ends) << "  " << format("%7.4f", simulated->ends.value)
          << format(" [%7.4f, %7.4f]", simulated->ends.low, simulated->ends.high) << '\n';
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsreport.h"

#include "oddsranges.h"
#include "tabletext.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string format(const char *pattern, double a, double b = 0, double c = 0)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

std::string full(double v)
{
    return format("%.17g", v);
}

std::string rightAligned(const std::string &text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string spreadName(int ends, bool csv)
{
    if (csv)
        return "spread_" + std::to_string(ends);
    return std::to_string(ends) + (ends == 1 ? " end" : " ends");
}

// The figures of one row in column order, each a share (shown as a percentage) or not.
struct Figure
{
    std::string name;
    double exact;
    const Estimate *estimate;
    bool isShare;
};

std::vector<Figure> figures(const Odds &exact, const SimulatedOdds *simulated, int spreadStarts)
{
    std::vector<Figure> list = {
        {"p_all", exact.pAll, simulated ? &simulated->pAll : nullptr, true},
        {"p_two", exact.pTwo, simulated ? &simulated->pTwo : nullptr, true},
        {"ends", exact.ends, simulated ? &simulated->ends : nullptr, false},
        {"p_first", exact.pFirst, simulated ? &simulated->pFirst : nullptr, true},
    };
    for (int j = 1; j <= spreadStarts; ++j) {
        const auto i = std::size_t(j - 1);
        list.push_back({spreadName(j, false), i < exact.spread.size() ? exact.spread[i] : 0.0,
                        simulated && i < simulated->spread.size() ? &simulated->spread[i] : nullptr,
                        true});
    }
    return list;
}

constexpr std::size_t ShareEstimateWidth = 24; // " 12.34% [ 12.00,  12.68]" with its value
constexpr std::size_t MeanEstimateWidth = 26;

} // namespace

OddsReport::OddsReport(std::ostream &out, const Layout &layout)
    : m_out(out)
    , m_layout(layout)
    , m_lengthWidth(TableText::lengthWidth(layout.lastLength))
{ }

void OddsReport::header()
{
    const Odds none;
    const SimulatedOdds noEstimate;
    const std::vector<Figure> columns
        = figures(none, m_layout.simulated ? &noEstimate : nullptr, m_layout.spreadStarts);
    if (m_layout.csv) {
        m_out << "length,p_all,p_two,ends";
        const auto estimates = [&](const std::string &name) {
            if (m_layout.simulated)
                m_out << ',' << name << "_sim," << name << "_low," << name << "_high";
        };
        for (const char *name : {"p_all", "p_two", "ends"})
            estimates(name);
        m_out << ",p_first";
        estimates("p_first");
        for (int j = 1; j <= m_layout.spreadStarts; ++j) {
            m_out << ',' << spreadName(j, true);
            estimates(spreadName(j, true));
        }
        m_out << '\n';
        return;
    }
    m_out << std::string(std::size_t(m_lengthWidth - 6), ' ') << "length";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_out << "  " << rightAligned(columns[i].name, 7);
        if (!m_layout.simulated)
            continue;
        // Each group: the exact value, then the estimate and its interval, as in row().
        const std::string &title = m_layout.estimateTitle;
        m_out << "  " << title;
        if (i + 1 < columns.size()) {
            const std::size_t width = columns[i].isShare ? ShareEstimateWidth : MeanEstimateWidth;
            m_out << std::string(width > title.size() ? width - title.size() : 0, ' ');
        }
    }
    m_out << '\n';
}

void OddsReport::row(const Odds &computed, const SimulatedOdds *simulated)
{
    const Odds exact = OddsRanges::clamped(computed);
    const std::string length = std::to_string(exact.length);
    const bool estimated = m_layout.simulated && simulated;
    const std::vector<Figure> columns
        = figures(exact, estimated ? simulated : nullptr, m_layout.spreadStarts);
    if (m_layout.csv) {
        m_out << length;
        const auto put = [&](const Figure &f) {
            m_out << ',' << full(f.exact);
            if (f.estimate)
                m_out << ',' << full(f.estimate->value) << ',' << full(f.estimate->low) << ','
                      << full(f.estimate->high);
        };
        // The first three exact figures, then their estimates; p_first and the spread after.
        for (std::size_t i = 0; i < 3; ++i)
            m_out << ',' << full(columns[i].exact);
        for (std::size_t i = 0; i < 3; ++i) {
            if (const Estimate *e = columns[i].estimate)
                m_out << ',' << full(e->value) << ',' << full(e->low) << ',' << full(e->high);
        }
        for (std::size_t i = 3; i < columns.size(); ++i)
            put(columns[i]);
        m_out << '\n';
        return;
    }
    m_out << std::string(std::size_t(m_lengthWidth) - length.size(), ' ') << length;
    for (const Figure &f : columns) {
        m_out << "  " << (f.isShare ? TableText::percent(f.exact) : format("%7.4f", f.exact));
        if (!f.estimate)
            continue;
        const Estimate &e = *f.estimate;
        if (f.isShare)
            m_out << "  " << TableText::percent(e.value)
                  << format(" [%6.2f, %6.2f]", 100 * e.low, 100 * e.high);
        else
            m_out << "  " << format("%7.4f", e.value) << format(" [%7.4f, %7.4f]", e.low, e.high);
    }
    m_out << '\n';
}

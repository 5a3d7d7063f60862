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

// Passes all three doubles whatever the pattern names. A pattern naming fewer ignores the rest.
// Output past 95 characters is cut by snprintf.
std::string format(const char *pattern, double a, double b = 0, double c = 0)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

std::string full(double v)
{
    // Seventeen significant digits are enough for a double read back from the CSV to equal the one
    // printed.
    return format("%.17g", v);
}

std::string rightAligned(const std::string &text, std::size_t width)
{
    // Pads on the left only. Text already as wide as `width`, or wider, comes back whole and
    // uncut.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string spreadName(int ends, bool csv)
{
    // The same count gives "spread_2" as a CSV name and "2 ends" as a table title.
    if (csv)
        return "spread_" + std::to_string(ends);
    return std::to_string(ends) + (ends == 1 ? " end" : " ends");
}

// The figures of one row in column order, each a share (shown as a percentage) or not.
struct Figure
{
    std::string name;
    std::string csvName;
    double exact;
    // Null when there is no simulation, or when the estimate's spread has no entry at this index.
    const Estimate *estimate;
    bool isShare;
};

std::vector<Figure> figures(const Odds &exact, const SimulatedOdds *simulated, int spreadStarts)
{
    std::vector<Figure> list = {
        {"p_all", "p_all", exact.pAll, simulated ? &simulated->pAll : nullptr, true},
        {"p_two", "p_two", exact.pTwo, simulated ? &simulated->pTwo : nullptr, true},
        {"ends", "ends", exact.ends, simulated ? &simulated->ends : nullptr, false},
        {"p_first", "p_first", exact.pFirst, simulated ? &simulated->pFirst : nullptr, true},
    };
    // spread_j reads index j-1. An exact spread shorter than spreadStarts shows 0.0, and an
    // estimate's shorter spread leaves a null estimate.
    for (int j = 1; j <= spreadStarts; ++j) {
        const auto i = std::size_t(j - 1);
        list.push_back({spreadName(j, false), spreadName(j, true),
                        i < exact.spread.size() ? exact.spread[i] : 0.0,
                        simulated && i < simulated->spread.size() ? &simulated->spread[i] : nullptr,
                        true});
    }
    return list;
}

// One CSV column: a figure's exact value, its estimate, or a bound of the estimate's interval.
enum class Part { Exact, Estimate, Low, High };

struct CsvColumn
{
    std::size_t figure;
    Part part;
};

// The CSV's order, the one place it is kept: p_all, p_two and ends, then their estimates;
// p_first and each spread_j with its estimate right after it.
std::vector<CsvColumn> csvOrder(std::size_t figureCount, bool simulated)
{
    // The first three entries of figures(): p_all, p_two and ends. Example with spreadStarts 2 and
    // a simulation: 3 exact columns, their 9 estimate columns, then p_first, spread_1 and spread_2
    // each with 3 of their own. That makes 3 + 9 + 12 = 24 columns.
    constexpr std::size_t Leading = 3;
    std::vector<CsvColumn> order;
    const auto estimates = [&](std::size_t figure) {
        if (simulated)
            for (const Part part : {Part::Estimate, Part::Low, Part::High})
                order.push_back({figure, part});
    };
    for (std::size_t i = 0; i < Leading; ++i)
        order.push_back({i, Part::Exact});
    for (std::size_t i = 0; i < Leading; ++i)
        estimates(i);
    for (std::size_t i = Leading; i < figureCount; ++i) {
        order.push_back({i, Part::Exact});
        estimates(i);
    }
    return order;
}

std::string csvName(const Figure &figure, Part part)
{
    switch (part) {
    case Part::Exact:
        break;
    case Part::Estimate:
        return figure.csvName + "_sim";
    case Part::Low:
        return figure.csvName + "_low";
    case Part::High:
        return figure.csvName + "_high";
    }
    // Part::Exact breaks out of the switch to the plain name.
    return figure.csvName;
}

double csvValue(const Figure &figure, Part part)
{
    switch (part) {
    case Part::Exact:
        break;
    case Part::Estimate:
        // Dereferences the estimate for every part but Exact. row() asks for these parts only
        // where the figure has one.
        return figure.estimate->value;
    case Part::Low:
        return figure.estimate->low;
    case Part::High:
        return figure.estimate->high;
    }
    return figure.exact;
}

constexpr std::size_t ShareEstimateWidth = 24; // " 12.34% [ 12.00,  12.68]" with its value
// The 7-wide "%7.4f" estimate plus the 19 characters of " [%7.4f, %7.4f]". Like the share width,
// it excludes the two spaces before the estimate.
constexpr std::size_t MeanEstimateWidth = 26;

} // namespace

OddsReport::OddsReport(std::ostream &out, const Layout &layout)
    : m_out(out)
    , m_layout(layout)
    , m_lengthWidth(TableText::lengthWidth(layout.lastLength))
{ }

void OddsReport::header()
{
    // Blank odds and estimates give only the names and the isShare flags. A non-null estimate
    // pointer makes figures() report a simulated layout.
    const Odds none;
    const SimulatedOdds noEstimate;
    const std::vector<Figure> columns
        = figures(none, m_layout.simulated ? &noEstimate : nullptr, m_layout.spreadStarts);
    if (m_layout.csv) {
        m_out << "length";
        for (const std::string &name : csvColumns(m_layout.simulated, m_layout.spreadStarts))
            m_out << ',' << name;
        m_out << '\n';
        return;
    }
    // Right-aligns "length" to the width row() uses for the number.
    m_out << std::string(std::size_t(m_lengthWidth - 6), ' ') << "length";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_out << "  " << rightAligned(columns[i].name, 7);
        if (!m_layout.simulated)
            continue;
        // Each group: the exact value, then the estimate and its interval, as in row().
        const std::string &title = m_layout.estimateTitle;
        m_out << "  " << title;
        // The last group gets no padding after its title, so the header line ends without trailing
        // spaces.
        if (i + 1 < columns.size()) {
            const std::size_t width = columns[i].isShare ? ShareEstimateWidth : MeanEstimateWidth;
            m_out << std::string(width > title.size() ? width - title.size() : 0, ' ');
        }
    }
    m_out << '\n';
}

void OddsReport::row(const Odds &computed, const SimulatedOdds *simulated)
{
    // Printed within their ranges, so the CSV never shows a chance a few 1e-16 past 1 or below 0.
    const Odds exact = OddsRanges::clamped(computed);
    const std::string length = std::to_string(exact.length);
    // Needs both the layout and an estimate. An estimate passed under a layout without simulation
    // is dropped, keeping rows in step with the header.
    const bool estimated = m_layout.simulated && simulated;
    const std::vector<Figure> columns
        = figures(exact, estimated ? simulated : nullptr, m_layout.spreadStarts);
    if (m_layout.csv) {
        m_out << length;
        // A figure without an estimate leaves its estimate's columns out.
        for (const CsvColumn &c : csvOrder(columns.size(), estimated)) {
            // Each exact value is always written. Estimate columns come only with an estimate, so
            // a short simulated spread gives that row fewer fields than the header names.
            if (c.part == Part::Exact || columns[c.figure].estimate)
                m_out << ',' << full(csvValue(columns[c.figure], c.part));
        }
        m_out << '\n';
        return;
    }
    m_out << std::string(std::size_t(m_lengthWidth) - length.size(), ' ') << length;
    for (const Figure &f : columns) {
        // Shares go through TableText::percent. ends, a mean, is printed with four decimals.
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

std::vector<std::string> OddsReport::csvColumns(bool simulated, int spreadStarts)
{
    const Odds none;
    const SimulatedOdds noEstimate;
    const std::vector<Figure> columns
        = figures(none, simulated ? &noEstimate : nullptr, spreadStarts);
    std::vector<std::string> names;
    // Uses the same figures() and csvOrder() as row(), so names and values are in the same order.
    for (const CsvColumn &c : csvOrder(columns.size(), simulated))
        names.push_back(csvName(columns[c.figure], c.part));
    return names;
}

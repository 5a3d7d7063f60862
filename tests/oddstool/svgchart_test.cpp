// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/plotdata.h"
#include "oddstool/svgchart.h"
#include "oddstool/svgplot.h"

#include "odds/kruskalodds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Chart
{
    const char *what;
    RowRule rule;
    int firstLength;
    int lastLength;
};

PlotData dataOf(const Chart &chart)
{
    PlotData data(chart.rule, chart.firstLength, chart.lastLength);
    KruskalOdds odds(chart.rule);
    forEachLength(odds, chart.firstLength, chart.lastLength, 1, [&](const Odds &o) {
        data.add(o);
        return true;
    });
    return data;
}

// The values of each ` name="..."` in `svg`, in order; read by hand, as std::regex recurses
// once a character and a curve of 5,000 points would take a thread's stack.
std::vector<std::string> attributes(const std::string &svg, const std::string &name)
{
    std::vector<std::string> values;
    const std::string opening = " " + name + "=\"";
    for (std::size_t at = svg.find(opening); at != std::string::npos;
         at = svg.find(opening, at + 1)) {
        const std::size_t from = at + opening.size();
        values.push_back(svg.substr(from, svg.find('"', from) - from));
    }
    return values;
}

// "x1,y1 x2,y2 ...": the y of each point.
std::vector<double> ysOf(const std::string &points)
{
    std::vector<double> ys;
    for (std::size_t comma = points.find(','); comma != std::string::npos;
         comma = points.find(',', comma + 1))
        ys.push_back(std::stod(points.substr(comma + 1)));
    return ys;
}

std::string between(const std::string &text, const std::string &from, const std::string &to)
{
    const std::size_t start = text.find(from);
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

// Whether `svg` holds the parts in a row (built by appending: GCC 12's -Wrestrict takes
// "a" + b for an overlap here).
bool holds(const std::string &svg, std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string &part : parts)
        text += part;
    return svg.find(text) != std::string::npos;
}

std::size_t count(const std::string &text, const std::string &word)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace

// Three curves through every point kept, or three dots for one length; nothing off the
// chart.
TEST(SvgChart, DrawsEachCurveThroughEveryPointKeptWithinTheChart)
{
    const Chart charts[] = {
        {"dice", RowRule::dice(6), 1, 20},
        {"two-sided dice, long", RowRule::dice(2), 1, 5000},
        {"cards", RowRule::cards(5), 26, 104},
        {"one length", RowRule::dice(6), 7, 7},
        {"weights", RowRule::weighted({1, 2, 3}, 3), 1, 30},
    };
    for (const Chart &chart : charts) {
        const PlotData data = dataOf(chart);
        const std::string svg = SvgChart(data).text();
        const std::size_t points = data.points().size();
        const std::vector<std::string> curves = attributes(svg, "points");
        EXPECT_EQ(curves.size(), points > 1 ? 3u : 0u) << chart.what;
        EXPECT_EQ(count(svg, "<circle"), points == 1 ? 3u : 0u) << chart.what;
        for (const std::string &curve : curves) {
            EXPECT_EQ(count(curve, ","), points) << chart.what;
            for (const double y : ysOf(curve))
                EXPECT_TRUE(y >= PlotData::FrameTop
                            && y <= PlotData::Height - PlotData::FrameBottom)
                    << chart.what << y;
        }
        for (const char *name : {"x", "x1", "x2", "cx"}) {
            for (const std::string &x : attributes(svg, name))
                EXPECT_TRUE(std::stod(x) >= 0 && std::stod(x) <= PlotData::Width)
                    << chart.what << x;
        }
        for (const char *name : {"y", "y1", "y2", "cy"}) {
            for (const std::string &y : attributes(svg, name))
                EXPECT_TRUE(std::stod(y) >= 0 && std::stod(y) <= PlotData::Height)
                    << chart.what << y;
        }
        EXPECT_EQ(between(svg, "<title>", "</title>"), data.documentTitle()) << chart.what;
    }
}

// A title that fits is whole; a long one is set smaller, then cut in its middle.
TEST(SvgChart, KeepsTheTitleOnTheChart)
{
    struct Case
    {
        Chart chart;
        bool whole;
    };
    const Case cases[] = {
        {{"dice", RowRule::dice(6), 1, 20}, true},
        {{"sixteen weights",
          RowRule::weighted({0.5, 1.25, 1.5, 2.75, 2.5, 3.125, 3.5, 4.0625, 4.5, 5.5, 5.75, 6.25,
                             6.5, 7.125, 7.5, 8.0625},
                            16),
          1, 5},
         false},
    };
    for (const Case &c : cases) {
        const PlotData data = dataOf(c.chart);
        const std::string svg = SvgChart(data).text();
        // The title's element: the last font size before its text.
        const std::string head = svg.substr(0, svg.find("\">Kruskal count with "));
        const std::vector<std::string> sizes = attributes(head, "font-size");
        ASSERT_TRUE(head.size() < svg.size() && !sizes.empty()) << c.chart.what;
        const int size = std::stoi(sizes.back());
        EXPECT_GE(size, PlotData::LabelPixels) << c.chart.what;
        EXPECT_LE(size, PlotData::TitlePixels) << c.chart.what;
        const bool whole = holds(svg, {">", data.title(), "</text>"});
        EXPECT_EQ(whole, c.whole) << c.chart.what;
        if (!c.whole) {
            const std::string title = data.title();
            EXPECT_TRUE(holds(svg, {">", title.substr(0, 20)})) << c.chart.what;
            EXPECT_TRUE(holds(svg, {"\xe2\x80\xa6"})) << c.chart.what;
            EXPECT_TRUE(holds(svg, {title.substr(title.size() - 10), "</text>"})) << c.chart.what;
        }
    }
}

TEST(SvgPlot, RefusesAPngAlone)
{
    struct Case
    {
        std::string path;
        bool refused;
    };
    const Case cases[] = {
        {"odds.png", true},  {"odds.PNG", true},  {"plots/odds.Png", true},
        {"odds.svg", false}, {"odds.SVG", false}, {"png.svg", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!SvgPlot().refusal(c.path).empty(), c.refused) << c.path;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/plotdata.h"
#include "oddstool/svgchart.h"
#include "oddstool/svgplot.h"

#include "odds/kruskalodds.h"

#include <gtest/gtest.h>

#include <regex>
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

std::vector<std::string> matches(const std::string &text, const std::string &pattern)
{
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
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
        const std::vector<std::string> curves = matches(svg, "points=\"([^\"]*)\"");
        EXPECT_EQ(curves.size(), points > 1 ? 3u : 0u) << chart.what;
        EXPECT_EQ(count(svg, "<circle"), points == 1 ? 3u : 0u) << chart.what;
        for (const std::string &curve : curves)
            EXPECT_EQ(count(curve, ","), points) << chart.what;
        for (const std::string &x : matches(svg, " (?:x|x1|x2|cx)=\"([^\"]*)\""))
            EXPECT_TRUE(std::stod(x) >= 0 && std::stod(x) <= PlotData::Width) << chart.what << x;
        for (const std::string &y : matches(svg, " (?:y|y1|y2|cy)=\"([^\"]*)\""))
            EXPECT_TRUE(std::stod(y) >= 0 && std::stod(y) <= PlotData::Height) << chart.what << y;
        for (const std::string &pair : curves) {
            for (const std::string &y : matches(pair, ",([-0-9.]+)"))
                EXPECT_TRUE(std::stod(y) >= PlotData::FrameTop
                            && std::stod(y) <= PlotData::Height - PlotData::FrameBottom)
                    << chart.what << y;
        }
        EXPECT_EQ(matches(svg, "<title>([^<]*)</title>"),
                  std::vector<std::string>{data.documentTitle()})
            << chart.what;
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
        const std::vector<std::string> size
            = matches(svg, "<text[^>]*font-size=\"([0-9]+)\">Kruskal count with [^<]*</text>");
        ASSERT_EQ(size.size(), 1u) << c.chart.what;
        EXPECT_GE(std::stoi(size[0]), PlotData::LabelPixels) << c.chart.what;
        EXPECT_LE(std::stoi(size[0]), PlotData::TitlePixels) << c.chart.what;
        const bool whole = svg.find(">" + data.title() + "</text>") != std::string::npos;
        EXPECT_EQ(whole, c.whole) << c.chart.what;
        if (!c.whole) {
            const std::string title = data.title();
            EXPECT_NE(svg.find(">" + title.substr(0, 20)), std::string::npos) << c.chart.what;
            EXPECT_NE(svg.find("\xe2\x80\xa6"), std::string::npos) << c.chart.what;
            EXPECT_NE(svg.find(title.substr(title.size() - 10) + "</text>"), std::string::npos)
                << c.chart.what;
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

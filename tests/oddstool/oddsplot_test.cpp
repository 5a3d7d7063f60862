// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/oddsplot.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Chart
{
    std::string what;
    RowRule rule;
    int firstLength;
    int lastLength;
};

Odds oddsAt(int length)
{
    Odds odds;
    odds.length = length;
    odds.pAll = 0.4;
    odds.pTwo = 0.7;
    odds.pFirst = 0.8;
    return odds;
}

// The chart draws what it is given: made-up odds at both ends are enough to lay it out.
OddsPlot plotOf(const Chart &chart)
{
    OddsPlot plot(chart.rule, chart.firstLength, chart.lastLength);
    plot.add(oddsAt(chart.firstLength));
    if (chart.lastLength != chart.firstLength)
        plot.add(oddsAt(chart.lastLength));
    return plot;
}

std::vector<Chart> charts()
{
    const std::vector<double> sixteen
        = {0.123457, 0.234568, 0.345679, 0.456789, 0.567891, 0.678912, 0.789123, 0.891234,
           0.912345, 0.123456, 0.234567, 0.345678, 0.456781, 0.567812, 0.678123, 0.781234};
    return {
        {"dice, 1..200", RowRule::dice(10), 1, 200},
        {"sixteen weights", RowRule::weighted(sixteen, 16), 1, 100},
        {"dice up to 10,000,000", RowRule::dice(6), 1, 10'000'000},
        {"cards from 9,999,000 to 10,000,000", RowRule::cards(5), 9'999'000, 10'000'000},
        {"one length", RowRule::dice(6), 4, 4},
        {"two lengths", RowRule::dice(6), 4, 5},
    };
}

// Nothing the chart draws runs off the image: its outer two pixels all round stay white.
TEST(OddsPlot, NothingIsCutOffAtTheEdge)
{
    for (const Chart &chart : charts()) {
        const QImage image = plotOf(chart).image();
        const int w = image.width();
        const int h = image.height();
        int inked = 0;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                inked += edge && image.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        EXPECT_EQ(inked, 0) << chart.what;
    }
}

// The lengths along the bottom are whole numbers, a lone length's too.
TEST(OddsPlot, LabelsTheLengthsInWholeNumbers)
{
    const QRegularExpression text(QStringLiteral(">\\s*([^<]*)</text>"));
    const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
    for (const Chart &chart : charts()) {
        const QString svg = QString::fromUtf8(plotOf(chart).svg());
        QStringList lengths;
        for (const QRegularExpressionMatch &m : text.globalMatch(svg)) {
            if (number.match(m.captured(1)).hasMatch())
                lengths << m.captured(1);
        }
        EXPECT_GE(lengths.size(), 2) << chart.what;
        for (const QString &length : lengths)
            EXPECT_FALSE(length.contains(QLatin1Char('.')))
                << chart.what << ": " << length.toStdString();
    }
}

// The title says which row the curves are of; a deck of one's own names its cards and
// starts, and that its curves are for those cards drawn with replacement.
TEST(OddsPlot, TitleNamesTheRowOrTheDeck)
{
    struct Case
    {
        std::string what;
        OddsPlot plot;
        QString title;
    };
    std::vector<int> counts(RowRule::CardValues, 1);
    counts[4] = 4; // A 2..10 and J, Q, K at court value 5: 13 cards
    const Case cases[] = {
        {"dice", OddsPlot(RowRule::dice(6), 10, 60),
         "Kruskal count with 6-sided dice: exact odds that the walks meet"},
        {"cards", OddsPlot(RowRule::cards(5), 26, 104),
         "Kruskal count with cards, court cards 5: exact odds that the walks meet"},
        {"a deck of 13 given cards, 4 starts",
         OddsPlot(RowRule::deckCards(counts, 5, 4), 1, 13, 13),
         "Kruskal count with the 13 cards given, 4 secret numbers: exact odds for cards drawn "
         "from them with replacement"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.plot.title().toStdString(), c.title.toStdString()) << c.what;
        // The title drawn is the title, whole where it fits.
        EXPECT_TRUE(QString::fromUtf8(c.plot.svg()).contains(c.title.toHtmlEscaped())) << c.what;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the tool draws its charts: offscreen, deaf to what Qt says of the desktop session
    // (the build lists these tests where no runtime folder is set).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(u"QStandardPaths:"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

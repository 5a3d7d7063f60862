// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "odds/kruskalodds.h"
#include "odds/rowrule.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a chart of p_all, p_two and p_first against the length shows, whoever draws it:
// its points, its words and its layout.
class PlotData
{
public:
    static constexpr int MaxPoints = 2000;

    // The chart's size and the frame of its area inside it, in pixels.
    static constexpr int Width = 800, Height = 500;
    static constexpr int FrameLeft = 72, FrameTop = 48, FrameRight = 24, FrameBottom = 56;
    static constexpr int LabelPixels = 13;
    static constexpr int TitlePixels = 16;
    // Nothing is drawn closer than this to the image's edge.
    static constexpr double EdgeGap = 4;
    // The curves' colours as 0xRRGGBB, p_all's, p_two's and p_first's.
    static constexpr std::uint32_t AllColour = 0xc01c28, TwoColour = 0x1c71d8,
                                   FirstColour = 0x26a269;

    struct Curve
    {
        double Odds::*figure;
        std::uint32_t colour;
        std::string label; // as the legend says it
    };

    // `deckCards`: how many cards a deck of the user's own holds, 0 for none.
    PlotData(const RowRule &rule, int firstLength, int lastLength, int deckCards = 0);

    // Keeps every length for short ranges, an even spread of them for long ones.
    void add(const Odds &odds);
    const std::vector<Odds> &points() const { return m_points; }
    // The lengths along the bottom: those asked for, one either side of a lone one.
    double xFirst() const;
    double xLast() const;

    // What the curves are of, above them.
    std::string title() const;
    // The document's own title, for an SVG file.
    std::string documentTitle() const;
    std::string lengthLabel() const;
    // p_all, p_two and p_first, in the order they are drawn and listed.
    std::array<Curve, 3> curves() const;

    // A round step for about `ticks` ticks over `span`.
    static double tickStep(double span, int ticks);

private:
    RowRule m_rule;
    int m_deckCards;
    int m_firstLength;
    int m_lastLength;
    int m_stride;
    std::vector<Odds> m_points;
};

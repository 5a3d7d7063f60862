// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "svgchart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// A sans-serif character's width, on average, in ems: for the title's size and the
// lengths' room, where a viewer's own font is not known.
constexpr double CharacterEms = 0.55;
constexpr char GridColour[] = "#dddddd";
constexpr char LegendFrameColour[] = "#999999";

// "12.5": two decimals at most, in any locale.
std::string number(double value)
{
    char text[32];
    const auto [end, ec]
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    std::string shown(text, ec == std::errc() ? end : text);
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.')
            shown.pop_back();
    }
    return shown == "-0" ? "0" : shown;
}

std::string colour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xffffff));
    return text;
}

std::string escaped(const std::string &text)
{
    std::string shown;
    for (const char c : text) {
        switch (c) {
        case '&':
            shown += "&amp;";
            break;
        case '<':
            shown += "&lt;";
            break;
        case '>':
            shown += "&gt;";
            break;
        case '"':
            shown += "&quot;";
            break;
        default:
            shown += c;
        }
    }
    return shown;
}

// Characters, not bytes: each UTF-8 lead byte once.
std::size_t characters(const std::string &text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

double widthOf(const std::string &text, double pixels)
{
    return double(characters(text)) * CharacterEms * pixels;
}

std::string line(double x1, double y1, double x2, double y2, const std::string &stroke,
                 int width = 1)
{
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2)
        + "\" y2=\"" + number(y2) + "\" stroke=\"" + stroke + "\" stroke-width=\""
        + std::to_string(width) + "\"/>\n";
}

// `anchor`: start, middle or end; y is the text's baseline.
std::string label(double x, double y, const std::string &anchor, double pixels,
                  const std::string &text)
{
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor
        + "\" font-size=\"" + number(pixels) + "\">" + escaped(text) + "</text>\n";
}

std::string rectangle(double x, double y, double width, double height, const std::string &stroke,
                      const std::string &fill)
{
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width)
        + "\" height=\"" + number(height) + "\" stroke=\"" + stroke + "\" fill=\"" + fill
        + "\"/>\n";
}

// The middle left out of a text too long for `width`, cut between characters.
std::string elided(const std::string &text, double width, double pixels)
{
    const std::size_t most = std::size_t(width / (CharacterEms * pixels));
    if (characters(text) <= most)
        return text;
    const auto cutAt = [&](std::size_t kept, bool fromEnd) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t at = fromEnd ? text.size() - 1 - i : i;
            if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80 && seen++ == kept)
                return at;
        }
        return fromEnd ? std::size_t(0) : text.size();
    };
    const std::size_t keep = most > 1 ? (most - 1) / 2 : 0;
    const std::size_t headEnd = cutAt(keep, false);
    const std::size_t tailStart = keep == 0 ? text.size() : cutAt(keep - 1, true);
    return text.substr(0, headEnd) + "\xe2\x80\xa6" + text.substr(tailStart);
}

} // namespace

SvgChart::SvgChart(const PlotData &data)
    : m_data(data)
    , m_left(PlotData::FrameLeft)
    , m_top(PlotData::FrameTop)
    , m_right(PlotData::Width - PlotData::FrameRight)
    , m_bottom(PlotData::Height - PlotData::FrameBottom)
{ }

std::string SvgChart::text() const
{
    const std::string width = std::to_string(PlotData::Width);
    const std::string height = std::to_string(PlotData::Height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height
        + "\" font-family=\"sans-serif\">\n<title>" + escaped(m_data.documentTitle()) + "</title>\n"
        + rectangle(0, 0, PlotData::Width, PlotData::Height, "none", "white");
    svg += grid() + title();
    for (const PlotData::Curve &curve : m_data.curves())
        svg += this->curve(curve);
    return svg + legend() + "</svg>\n";
}

SvgChart::Point SvgChart::at(double length, double p) const
{
    const double span = m_data.xLast() - m_data.xFirst();
    return {m_left + (length - m_data.xFirst()) / span * (m_right - m_left),
            m_bottom - p * (m_bottom - m_top)};
}

// The percentages up the side, the lengths along the bottom, and the frame.
std::string SvgChart::grid() const
{
    std::string svg;
    for (int percent = 0; percent <= 100; percent += 10) {
        const Point from = at(m_data.xFirst(), percent / 100.0);
        svg += line(from.x, from.y, m_right, from.y, GridColour);
    }
    for (int percent = 0; percent <= 100; percent += 20) {
        const Point from = at(m_data.xFirst(), percent / 100.0);
        svg += label(from.x - 8, from.y + PlotData::LabelPixels * 0.35, "end",
                     PlotData::LabelPixels, std::to_string(percent) + " %");
    }
    svg += lengths();
    svg += rectangle(m_left, m_top, m_right - m_left, m_bottom - m_top, "black", "none");
    return svg
        + label((m_left + m_right) / 2, m_bottom + 26 + PlotData::LabelPixels, "middle",
                PlotData::LabelPixels, m_data.lengthLabel());
}

// Whole lengths only, each under its tick, moved in from the edge where it would not fit.
std::string SvgChart::lengths() const
{
    std::string svg;
    const double first = m_data.xFirst(), last = m_data.xLast();
    const double step = std::max(1.0, PlotData::tickStep(last - first, 8));
    for (double x = std::ceil(first / step) * step; x <= last + 1e-9; x += step) {
        const Point tick = at(x, 0);
        svg += line(tick.x, tick.y, tick.x, tick.y + 5, "black");
        const std::string text = number(std::round(x));
        const double half = widthOf(text, PlotData::LabelPixels) / 2;
        const double centre = std::clamp(tick.x, PlotData::EdgeGap + half,
                                         PlotData::Width - PlotData::EdgeGap - half);
        svg += label(centre, tick.y + 6 + PlotData::LabelPixels, "middle", PlotData::LabelPixels,
                     text);
    }
    return svg;
}

// A long title in smaller type, and past that with its middle left out.
std::string SvgChart::title() const
{
    const std::string text = m_data.title();
    const double width = PlotData::Width - 2 * PlotData::EdgeGap;
    int pixels = PlotData::TitlePixels;
    while (pixels > PlotData::LabelPixels && widthOf(text, pixels) > width)
        --pixels;
    return label(PlotData::Width / 2.0, 12 + pixels, "middle", pixels, elided(text, width, pixels));
}

// One figure against the length; a lone length is a dot.
std::string SvgChart::curve(const PlotData::Curve &curve) const
{
    const std::vector<Odds> &points = m_data.points();
    const std::string stroke = colour(curve.colour);
    if (points.size() == 1) {
        const Point dot = at(points[0].length, points[0].*curve.figure);
        return "<circle cx=\"" + number(dot.x) + "\" cy=\"" + number(dot.y) + "\" r=\"3\" fill=\""
            + stroke + "\"/>\n";
    }
    std::string svg = "<polyline fill=\"none\" stroke=\"" + stroke
        + "\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point p = at(points[i].length, points[i].*curve.figure);
        if (i > 0)
            svg += ' ';
        svg += number(p.x);
        svg += ',';
        svg += number(p.y);
    }
    return svg + "\"/>\n";
}

// Bottom right, where the curves have left the corner free.
std::string SvgChart::legend() const
{
    const double left = m_right - 314, top = m_bottom - 86;
    std::string svg = rectangle(left, top, 300, 74, LegendFrameColour, "white");
    int row = 0;
    for (const PlotData::Curve &curve : m_data.curves()) {
        const double y = top + 16 + 22 * row++;
        svg += line(left + 10, y, left + 34, y, colour(curve.colour), 2);
        svg += label(left + 42, y + 5, "start", PlotData::LabelPixels, curve.label);
    }
    return svg;
}

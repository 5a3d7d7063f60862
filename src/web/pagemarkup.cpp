// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagemarkup.h"

#include "layout/windowlayout.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace PageMarkup {

namespace {

using WindowLayout::Control;

// The board's client area lies inside a sunken edge of 2 pixels.
constexpr int BoardEdge = 2;

std::string px(int value)
{
    return std::to_string(value) + "px";
}

std::string placed(const WindowLayout::Place &place, bool sized = true)
{
    std::string style = "left:" + px(place.left) + ";top:" + px(place.top);
    if (sized)
        style += ";width:" + px(place.width) + ";height:" + px(place.height);
    return style;
}

std::string fontOf(const Control &control)
{
    const int height = control.fontHeight ? control.fontHeight : WindowLayout::WindowFontHeight;
    return ";font-size:" + px(height);
}

std::string opening(std::string_view tag, const Control &control, std::string style,
                    std::string_view more = {})
{
    std::string html = "<" + std::string(tag) + " id=\"" + std::string(control.name)
        + "\" class=\"control\" style=\"" + style + fontOf(control) + "\"";
    if (!control.shownAtStart)
        html += " hidden";
    if (!more.empty())
        html += " " + std::string(more);
    return html + ">";
}

std::string board(const Control &control)
{
    const int width = control.place.width - 2 * BoardEdge;
    const int height = control.place.height - 2 * BoardEdge;
    // The canvas is the picture; the list over it is the board as screen readers read it.
    return opening("div", control, placed(control.place)) + "<canvas width=\""
        + std::to_string(width) + "\" height=\"" + std::to_string(height)
        + "\" style=\"width:" + px(width) + ";height:" + px(height)
        + "\" aria-hidden=\"true\"></canvas><p id=\"DrawGrid1-summary\" class=\"unseen\"></p>"
          "<ul class=\"dice\" aria-label=\"Würfelkette\" aria-describedby=\"DrawGrid1-summary\">"
          "</ul></div>";
}

std::string button(const Control &control)
{
    std::string more;
    std::string content = escaped(control.text);
    if (control.name == "BitBtn2") {
        // OK is named by its question, as on the other faces; the check mark stands before it.
        const std::string question(WindowLayout::control("Label1").text);
        more = "aria-label=\"" + escaped(question + " " + std::string(control.text)) + "\"";
        content = "<svg class=\"glyph\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\" "
                  "aria-hidden=\"true\"><path d=\"M2.5 9.5 7 14 15.5 3.5\"/></svg>"
            + content;
    }
    if (control.tabOrder == 0)
        more += std::string(more.empty() ? "" : " ") + "autofocus";
    return opening("button", control, placed(control.place), more) + content + "</button>";
}

std::string radioGroup(const Control &control)
{
    // A tool bar to screen readers: they let its arrow keys through, and the arrows
    // choose the face, as in the window.
    std::string html = opening("fieldset", control, placed(control.place), "role=\"toolbar\"")
        + "<legend>" + escaped(control.text) + "</legend>";
    for (int i = 0; i < 6; ++i) {
        const std::string face = std::to_string(i + 1);
        html += "<label class=\"item\" style=\"" + placed(WindowLayout::radioItem(i))
            + "\"><input type=\"radio\" name=\"face\" value=\"" + std::to_string(i) + "\">" + face
            + "</label>";
    }
    return html + "</fieldset>";
}

std::string label(const Control &control)
{
    // Sized to its text; OK carries its question to screen readers.
    return opening("div", control, placed(control.place, false), "aria-hidden=\"true\"")
        + escaped(control.text) + "</div>";
}

std::string markup(const Control &control)
{
    if (control.name == "DrawGrid1")
        return board(control);
    if (control.name == "RadioGroup1")
        return radioGroup(control);
    if (control.name == "Label1")
        return label(control);
    return button(control);
}

void replace(std::string &text, std::string_view mark, const std::string &with)
{
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        throw std::invalid_argument("the page's template has no " + std::string(mark));
    text.replace(at, mark.size(), with);
}

std::string base64(std::string_view bytes)
{
    static constexpr char Digits[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned block = 0;
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t k = 0; k < 3; ++k)
            block = block << 8 | (k < n ? unsigned(static_cast<unsigned char>(bytes[i + k])) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? Digits[(block >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

} // namespace

std::string controls()
{
    // The board first, as screen readers meet it; then the rest in tab order, the label
    // among them just before the button it asks about.
    std::vector<const Control *> order;
    for (const Control &control : WindowLayout::Controls)
        order.push_back(&control);
    auto rank = [](const Control *c) {
        if (c->name == "DrawGrid1")
            return -2;
        if (c->name == "Label1")
            return WindowLayout::control("BitBtn2").tabOrder * 2 - 1;
        return c->tabOrder * 2;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Control *a, const Control *b) { return rank(a) < rank(b); });
    std::string html;
    for (const Control *control : order)
        html += markup(*control) + "\n";
    return html;
}

std::string layout()
{
    std::string lines = std::string(WindowLayout::Caption) + '\n';
    for (const Control &c : WindowLayout::Controls) {
        lines += std::string(c.name);
        for (int value : {c.place.left, c.place.top, c.place.width, c.place.height})
            lines += '\t' + std::to_string(value);
        lines
            += std::string("\t") + (c.shownAtStart ? "1" : "0") + '\t' + std::string(c.text) + '\n';
    }
    return lines;
}

std::string glyphs()
{
    std::string text = "123456"; // the faces the board and the radio group write
    for (const Control &control : WindowLayout::Controls)
        text += control.text;
    // One of each character, whole UTF-8 sequences kept together.
    std::vector<std::string> seen;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size()
               && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string character = text.substr(i, length);
        if (std::find(seen.begin(), seen.end(), character) == seen.end()) {
            seen.push_back(character);
            out += character;
        }
        i += length;
    }
    return out;
}

std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string page(std::string_view pageTemplate, std::string_view font)
{
    std::string html(pageTemplate);
    replace(html, "@CAPTION@", escaped(WindowLayout::Caption));
    replace(html, "@CONTROLS@", controls());
    replace(html, "@FONT@", base64(font));
    return html;
}

} // namespace PageMarkup

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/pagemarkup.h"

#include "layout/windowlayout.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

// The characters of UTF-8 text, each a whole sequence.
std::multiset<std::string> characters(const std::string &text)
{
    // Counts a lead byte together with the continuation bytes after it, those whose top bits are
    // 10; "ü" is two bytes and comes out as one string of length 2.
    std::multiset<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size()
               && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        out.insert(text.substr(i, length));
        i += length;
    }
    return out;
}

// The font as the page carries it: what stands after the last '|' of this template.
std::string fontIn(const std::string &bytes)
{
    // The three places are split by '|', and rfind takes the last one, so any '|' that the caption
    // or the controls expand to stays before the font.
    const std::string page = PageMarkup::page("@CAPTION@|@CONTROLS@|@FONT@", bytes);
    return page.substr(page.rfind('|') + 1);
}

} // namespace

TEST(PageMarkup, FontHoldsEveryCharacterThePageWritesOnce)
{
    // A count of exactly 1 means the character is in the font and is not there twice. The digits 1
    // to 6 and every control's text must be covered.
    const std::multiset<std::string> glyphs = characters(PageMarkup::glyphs());
    std::string written = "123456";
    for (const WindowLayout::Control &control : WindowLayout::Controls)
        written += control.text;
    for (const std::string &character : characters(written))
        EXPECT_EQ(glyphs.count(character), 1u) << "'" << character << "'";
    // ü and ö are checked on their own as well.
    EXPECT_EQ(glyphs.count("ü"), 1u);
    EXPECT_EQ(glyphs.count("ö"), 1u);
}

TEST(PageMarkup, FontTravelsAsBase64)
{
    // RFC 4648's vectors, and bytes above 0x7F.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
    };
    // Each case must come out padded with '=' to a multiple of four, as "f" gives "Zg==".
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(fontIn(bytes), expected) << "'" << bytes << "'";
}

TEST(PageMarkup, TextsAreEscaped)
{
    // &, <, > and " are escaped, while non-ASCII text such as ü passes through unchanged.
    EXPECT_EQ(PageMarkup::escaped(R"(<a href="x">&</a>)"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
    EXPECT_EQ(PageMarkup::escaped("Letzten Würfel löschen?"), "Letzten Würfel löschen?");
}

TEST(PageMarkup, TemplateLackingAPlaceIsRefused)
{
    // Each template lacks one of the three places, and page must throw invalid_argument for each
    // of them.
    for (const char *pageTemplate : {"@CONTROLS@@FONT@", "@CAPTION@@FONT@", "@CAPTION@@CONTROLS@"})
        EXPECT_THROW(PageMarkup::page(pageTemplate, "font"), std::invalid_argument) << pageTemplate;
}

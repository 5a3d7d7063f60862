// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The page's window written from the stored layout, so that it shows before its module
// runs: the controls at their client pixels, in tab order, with their texts and fonts.
namespace PageMarkup {

// The controls as HTML, for the page's window.
std::string controls();
// The stored layout a control a line, for the page's tests: name, left, top, width,
// height, whether it shows at start, and its text, split by tabs.
std::string layout();
// Every character the page writes in its own font: the controls' texts and the faces.
std::string glyphs();
// `text` with HTML's special characters written as references.
std::string escaped(std::string_view text);
// The page made from its template: the caption, the controls and the font (WOFF, as
// bytes) in place of @CAPTION@, @CONTROLS@ and @FONT@.
std::string page(std::string_view pageTemplate, std::string_view font);

} // namespace PageMarkup

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "webboard.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, pageFillRect, (int left, int top, int width, int height, unsigned rgb), {
    tolvanePage.fillRect(left, top, width, height, rgb);
});
EM_JS(void, pageTextOut, (int x, int y, const char *text, int pointSize, unsigned rgb,
                          unsigned background), {
    tolvanePage.textOut(x, y, UTF8ToString(text), pointSize, rgb, background);
});
// clang-format on

void WebBoard::fillRect(int left, int top, int width, int height, unsigned rgb)
{
    pageFillRect(left, top, width, height, rgb);
}

void WebBoard::textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                       unsigned background)
{
    pageTextOut(x, y, text.c_str(), pointSize, rgb, background);
}

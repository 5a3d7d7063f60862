// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkglyph.h"

#include <cstdint>

namespace {

constexpr int GlyphSize = 18;

} // namespace

HICON checkGlyph()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = GlyphSize;
    info.bmiHeader.biHeight = -GlyphSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP colour = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, colour);
    // The tick in green on black, then every pixel not black made opaque.
    const RECT all{0, 0, GlyphSize, GlyphSize};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 128, 0));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const POINT tick[] = {{3, 9}, {7, 13}, {15, 4}};
    Polyline(dc, tick, 3);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    GdiFlush();
    auto *pixels = static_cast<std::uint32_t *>(bits);
    for (int i = 0; i < GlyphSize * GlyphSize; ++i) {
        if (pixels[i] & 0xFFFFFFu)
            pixels[i] |= 0xFF000000u;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    HBITMAP mask = CreateBitmap(GlyphSize, GlyphSize, 1, 1, nullptr);
    ICONINFO icon{TRUE, 0, 0, mask, colour};
    HICON glyph = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(colour);
    return glyph;
}

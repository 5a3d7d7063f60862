// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A board's drawing surface, in its client pixels: what each face's board provides.
class BoardCanvas
{
public:
    virtual ~BoardCanvas() = default;

    // The rectangle (left, top) to (left + width - 1, top + height - 1) filled in `rgb`.
    virtual void fillRect(int left, int top, int width, int height, unsigned rgb) = 0;
    // UTF-8 text with its top-left corner at (x, y), unclipped, on an opaque box of
    // `background`, in the surface's own font of `pointSize` points.
    virtual void textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                         unsigned background)
        = 0;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/boardcanvas.h"

// The page's board: a canvas in the board's client pixels, painted through the page.
class WebBoard : public BoardCanvas
{
public:
    void fillRect(int left, int top, int width, int height, unsigned rgb) override;
    void textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                 unsigned background) override;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/diecolour.h"

// The colours the board is painted in, as 0xRRGGBB, named as the stored layout's toolkit
// names them.
constexpr unsigned clWhite = 0xFFFFFFu;
constexpr unsigned clYellow = 0xFFFF00u;
constexpr unsigned clRed = 0xFF0000u;
constexpr unsigned clBlack = 0x000000u;

constexpr unsigned dieRgb(DieColour colour)
{
    return colour == DieColour::Red ? clRed : clYellow;
}

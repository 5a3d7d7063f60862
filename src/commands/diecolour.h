// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two colours a die is painted in: yellow in the chain, red where a walk lands.
enum class DieColour { Yellow, Red };

// As 0xRRGGBB: yellow 255, 255, 0 and red 255, 0, 0.
constexpr unsigned dieRgb(DieColour colour)
{
    return colour == DieColour::Red ? 0xFF0000u : 0xFFFF00u;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two colours a die is painted in: yellow in the chain, red where a walk lands.
enum class DieColour { Yellow, Red };

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabletext.h"

#include <algorithm>
#include <cstdio>

namespace TableText {

std::string percent(double p, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f%%", decimals + 4, decimals, 100 * p);
    return text;
}

int lengthWidth(int lastLength)
{
    return std::max<int>(6, int(std::to_string(lastLength).size()));
}

} // namespace TableText

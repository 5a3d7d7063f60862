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

std::string amount(double bytes)
{
    char text[32];
    if (bytes >= 1e9)
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    else if (bytes >= 1e6)
        std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
    return text;
}

} // namespace TableText

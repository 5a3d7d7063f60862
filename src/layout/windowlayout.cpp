// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowlayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace WindowLayout {

const Control &control(std::string_view name)
{
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [name](const Control &c) { return c.name == name; });
    if (found == Controls.end())
        throw std::out_of_range("no control " + std::string(name) + " in the stored layout");
    return *found;
}

} // namespace WindowLayout

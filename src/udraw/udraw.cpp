// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "udraw.h"

#include <functional>

namespace Udraw {

DieRoller &roller()
{
    static DieRoller roller;
    return roller;
}

DiceChain &chain()
{
    static DiceChain chain(std::ref(roller()));
    return chain;
}

} // namespace Udraw

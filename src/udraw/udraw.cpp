// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "udraw.h"

#include "screenreader/tolvaneaccessibility.h"

#include <QFont>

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

void setUpApplication()
{
    // The layout asks for "MS Sans Serif"; Linux has a close sans face instead.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    installTolvaneAccessibility();
}

} // namespace Udraw

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tleafaccessible.h"

QObject *TLeafAccessible::object() const
{
    return nullptr;
}

QAccessibleInterface *TLeafAccessible::child(int) const
{
    return nullptr;
}

QAccessibleInterface *TLeafAccessible::childAt(int, int) const
{
    return nullptr;
}

int TLeafAccessible::childCount() const
{
    return 0;
}

int TLeafAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void TLeafAccessible::setText(QAccessible::Text, const QString &) { }

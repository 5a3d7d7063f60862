// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>

// A leaf of the tree that screen readers read, with no object of its own behind it:
// no children, and texts that only the program sets.
class TLeafAccessible : public QAccessibleInterface
{
public:
    QObject *object() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    void setText(QAccessible::Text t, const QString &text) override;
};

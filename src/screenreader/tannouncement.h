// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tleafaccessible.h"

#include <QPointer>
#include <QString>

class QWidget;

// What a command did, told to a screen reader unasked: a notification with no widget and
// no pixels, a child of the window, whose one label holds the words of the outcome. Orca
// speaks a notification as soon as it is shown. It has no name: Orca 43 leaves out of the
// braille line and the history any label whose words the notification's name holds.
class TAnnouncement : public TLeafAccessible
{
public:
    TAnnouncement(QWidget *window, const QString &words);
    ~TAnnouncement() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> m_window;
    QAccessible::Id m_text;
};

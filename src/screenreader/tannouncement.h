// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tleafaccessible.h"

#include <QPointer>
#include <QString>

class QWidget;

// What a command did, told to a screen reader unasked: a notification with no widget and
// no pixels, a child of the window, named by the words of the outcome. Orca speaks a
// notification as soon as it is shown; a description change it does not.
class TAnnouncement : public TLeafAccessible
{
public:
    TAnnouncement(QWidget *window, const QString &words);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> m_window;
    QString m_words;
};

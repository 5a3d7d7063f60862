// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tannouncement.h"

#include <QWidget>

TAnnouncement::TAnnouncement(QWidget *window, const QString &words)
    : m_window(window)
    , m_words(words)
{ }

bool TAnnouncement::isValid() const
{
    return m_window;
}

QWindow *TAnnouncement::window() const
{
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface *TAnnouncement::parent() const
{
    return m_window ? QAccessible::queryAccessibleInterface(m_window) : nullptr;
}

QString TAnnouncement::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_words : QString();
}

QRect TAnnouncement::rect() const
{
    // Nothing is drawn for it: a point at the window's corner, so it has a place to be.
    if (!m_window)
        return {};
    return QRect(m_window->mapToGlobal(QPoint()), QSize());
}

QAccessible::Role TAnnouncement::role() const
{
    return QAccessible::Notification;
}

QAccessible::State TAnnouncement::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

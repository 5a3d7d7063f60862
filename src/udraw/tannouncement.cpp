// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tannouncement.h"

#include <QWidget>

TAnnouncement::TAnnouncement(QWidget *window, const QString &words)
    : m_window(window)
    , m_words(words)
{
}

bool TAnnouncement::isValid() const
{
    return m_window;
}

QObject *TAnnouncement::object() const
{
    return nullptr;
}

QWindow *TAnnouncement::window() const
{
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface *TAnnouncement::parent() const
{
    return m_window ? QAccessible::queryAccessibleInterface(m_window) : nullptr;
}

QAccessibleInterface *TAnnouncement::child(int) const
{
    return nullptr;
}

QAccessibleInterface *TAnnouncement::childAt(int, int) const
{
    return nullptr;
}

int TAnnouncement::childCount() const
{
    return 0;
}

int TAnnouncement::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString TAnnouncement::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_words : QString();
}

void TAnnouncement::setText(QAccessible::Text, const QString &)
{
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

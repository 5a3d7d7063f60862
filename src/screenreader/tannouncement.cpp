// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tannouncement.h"

#include "tannouncementtext.h"

#include <QWidget>

TAnnouncement::TAnnouncement(QWidget *window, const QString &words)
    : m_window(window)
    , m_text(QAccessible::registerAccessibleInterface(new TAnnouncementText(this, words)))
{ }

TAnnouncement::~TAnnouncement()
{
    QAccessible::deleteAccessibleInterface(m_text);
}

int TAnnouncement::childCount() const
{
    return 1;
}

QAccessibleInterface *TAnnouncement::child(int index) const
{
    return index == 0 ? QAccessible::accessibleInterface(m_text) : nullptr;
}

int TAnnouncement::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child == this->child(0) ? 0 : -1;
}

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

QString TAnnouncement::text(QAccessible::Text) const
{
    return {};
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

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tformaccessible.h"

#include "tannouncement.h"

#include <QWidget>

#include <utility>

namespace {

// About the time Orca takes to take in a notification on a busy machine.
std::chrono::milliseconds g_pause{250};

} // namespace

TFormAccessible::TFormAccessible(QWidget *window)
    : QAccessibleWidget(window, QAccessible::Window)
{
    m_quick.setSingleShot(true);
    QObject::connect(&m_quick, &QTimer::timeout, window, [this] { showWaiting(); });
}

void TFormAccessible::setPause(std::chrono::milliseconds pause)
{
    g_pause = pause;
}

TFormAccessible::~TFormAccessible()
{
    for (QAccessible::Id id : m_announcements)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *TFormAccessible::newest() const
{
    return m_announcements.empty() ? nullptr
                                   : QAccessible::accessibleInterface(m_announcements.back());
}

void TFormAccessible::announce(const QString &words)
{
    if (g_pause.count() == 0) {
        show(words);
        return;
    }
    // An outcome that a newer one makes untrue is never shown.
    if (m_quick.isActive())
        m_waiting = words;
    else
        show(words);
    m_quick.start(g_pause);
}

void TFormAccessible::showWaiting()
{
    if (m_waiting.isEmpty())
        return;
    show(std::exchange(m_waiting, QString()));
    m_quick.start(g_pause);
}

void TFormAccessible::show(const QString &words)
{
    QAccessibleInterface *previous = newest();
    auto *announcement = new TAnnouncement(widget(), words);
    m_announcements.push_back(QAccessible::registerAccessibleInterface(announcement));
    if (previous) {
        QAccessibleEvent gone(previous, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    QAccessibleEvent created(announcement, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (m_announcements.size() > KeptAnnouncements) {
        QAccessible::deleteAccessibleInterface(m_announcements.front());
        m_announcements.pop_front();
    }
}

int TFormAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (newest() ? 1 : 0);
}

QAccessibleInterface *TFormAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index == widgets)
        return newest();
    return QAccessibleWidget::child(index);
}

int TFormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && child == newest())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

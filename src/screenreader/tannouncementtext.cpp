// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tannouncementtext.h"

#include "tannouncement.h"

TAnnouncementText::TAnnouncementText(TAnnouncement *announcement, const QString &words)
    : m_announcement(announcement)
    , m_words(words)
{ }

bool TAnnouncementText::isValid() const
{
    return m_announcement->isValid();
}

QWindow *TAnnouncementText::window() const
{
    return m_announcement->window();
}

QAccessibleInterface *TAnnouncementText::parent() const
{
    return m_announcement;
}

QString TAnnouncementText::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_words : QString();
}

QRect TAnnouncementText::rect() const
{
    return m_announcement->rect();
}

QAccessible::Role TAnnouncementText::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State TAnnouncementText::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tleafaccessible.h"

#include <QString>

class TAnnouncement;

// The words of an announcement as its one label. Orca puts a notification's labels on the
// braille line and in its notification history; Orca 43 takes nothing else there.
class TAnnouncementText : public TLeafAccessible
{
public:
    TAnnouncementText(TAnnouncement *announcement, const QString &words);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    TAnnouncement *m_announcement; // owns this text
    QString m_words;
};

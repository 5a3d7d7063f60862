// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <deque>

// The main window for screen readers: a frame named by its caption, whose last child is
// the newest announcement of what a command did.
class TFormAccessible : public QAccessibleWidget
{
public:
    explicit TFormAccessible(QWidget *window);
    ~TFormAccessible() override;

    // Shows a new notification with these words. Each one is an object of its own, so
    // that no screen reader can hold an earlier one's words, and the same words twice are
    // spoken twice.
    void announce(const QString &words);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    // A screen reader fetches a notification's words after its event, seconds later while
    // Enter is held down: the last few dozen stay readable, a few kilobytes in all.
    static constexpr std::size_t KeptAnnouncements = 40;

    QAccessibleInterface *newest() const;

    std::deque<QAccessible::Id> m_announcements; // oldest first
};

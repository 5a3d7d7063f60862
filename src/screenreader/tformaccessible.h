// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QTimer>

#include <chrono>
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
    // spoken twice. Outcomes that come quicker than a screen reader can speak them (Enter
    // held down on OK) wait: only the newest is shown, once the commands pause.
    void announce(const QString &words);

    // How long the commands must pause before a waiting outcome is shown; 0 shows each
    // at once.
    static void setPause(std::chrono::milliseconds pause);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    // A screen reader fetches a notification's words after its event, seconds later while
    // Enter is held down: the last few dozen stay readable, a few kilobytes in all.
    static constexpr std::size_t KeptAnnouncements = 40;

    QAccessibleInterface *newest() const;
    void show(const QString &words);
    void showWaiting();

    std::deque<QAccessible::Id> m_announcements; // oldest first
    QTimer m_quick;    // runs from the last outcome until the commands pause
    QString m_waiting; // the newest outcome that came while it ran
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What each button's command last did, kept as the button's description for when the focus
// comes back to it, and only while it is true. The outcome itself is announced apart; a
// focused button takes its new description when the focus leaves it, because Qt 6.8 sends a
// changed description with its text, and Orca speaks the focused button's: twice in all.
class ButtonOutcomes : public QObject
{
public:
    explicit ButtonOutcomes(QObject *parent = nullptr);

    void keep(QWidget *button, const QString &outcome);
    void forget(QWidget *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describe(QWidget *button, const QString &description);

    QHash<QObject *, QString> m_waiting; // focused buttons and the outcome each will tell
};

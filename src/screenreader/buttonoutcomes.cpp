// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonoutcomes.h"

#include <QEvent>
#include <QWidget>

ButtonOutcomes::ButtonOutcomes(QObject *parent)
    : QObject(parent)
{ }

void ButtonOutcomes::keep(QWidget *button, const QString &outcome)
{
    if (!button->hasFocus()) {
        m_waiting.remove(button);
        describe(button, outcome);
        return;
    }
    // An earlier outcome of the same button is no longer true: gone now, so that reading
    // the focused button ("where am I") finds nothing stale.
    describe(button, QString());
    m_waiting.insert(button, outcome);
    button->installEventFilter(this);
}

void ButtonOutcomes::forget(QWidget *button)
{
    m_waiting.remove(button);
    describe(button, QString());
}

bool ButtonOutcomes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto waiting = m_waiting.find(watched);
        if (waiting != m_waiting.end()) {
            const QString outcome = waiting.value();
            m_waiting.erase(waiting);
            describe(static_cast<QWidget *>(watched), outcome);
        }
    } else if (event->type() == QEvent::Destroy) {
        m_waiting.remove(watched);
    }
    return QObject::eventFilter(watched, event);
}

void ButtonOutcomes::describe(QWidget *button, const QString &description)
{
    // Each change is an event a screen reader must take: none when nothing changes.
    if (button->accessibleDescription() != description)
        button->setAccessibleDescription(description);
}

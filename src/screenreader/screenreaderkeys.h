// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "atspikeyevent.h"
#include "keystrokelistener.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QDBusMessage;
class QKeyEvent;

// Every key goes to the screen reader first, and reaches the window only when the screen
// reader does not take it for a command of its own (where am I, review, ...). Qt asks
// AT-SPI's registry and gives it 100 ms; the registry itself gives a screen reader 3 s,
// then answers "not mine" and hands it the next keys without waiting, so a screen reader
// busy with a review, stopped or swapped out had its keys press our buttons. Here each
// key goes to the screen reader's own listeners, as the registry would send it, and waits
// for their answer for as long as they are on the bus: a screen reader that has gone
// answers with an error at once, one that is late answers late. Keys reach the window in
// the order they were pressed.
class ScreenReaderKeys : public QObject
{
public:
    static ScreenReaderKeys &instance();

    // True when `event` is a key from the keyboard that now waits for the screen
    // reader's answer; the caller then delivers nothing.
    bool take(QObject *receiver, QEvent *event);

private:
    ScreenReaderKeys() = default;

    struct Pending
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        AtspiKeyEvent told;
        QList<KeystrokeListener> listeners; // still to ask, in order
        bool answered = false;
        bool forWindow = false; // not the screen reader's: deliver it
    };

    bool connectToRegistry();
    void call(const QDBusMessage &message, std::function<void(const QDBusMessage &)> heard);
    void askNextListener(Pending *pending);
    void decide(Pending *pending, bool forWindow);

    bool m_tried = false;
    // Made on the first key with a screen reader: even an empty connection starts Qt's
    // D-Bus thread, which every start without one would pay for.
    std::optional<QDBusConnection> m_bus;
    std::deque<Pending> m_pending;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QDBusPendingCallWatcher;
class QKeyEvent;

// Every key goes to the screen reader first, and reaches the window only when the screen
// reader does not take it for a command of its own (where am I, review, ...). Qt does the
// same but gives the screen reader 100 ms, and on a busy machine a slower answer let the
// screen reader's keys press our buttons. Here it has `Wait`: long enough for a busy
// screen reader with a few commands still to carry out, short enough that a screen reader
// that is gone does not hold the keyboard long. Keys reach the window in the order they
// were pressed.
class ScreenReaderKeys : public QObject
{
public:
    static constexpr std::chrono::milliseconds Wait{5000};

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
        bool answered = false;
        bool forWindow = false; // not the screen reader's: deliver it
    };

    bool connectToRegistry();
    void answered(QDBusPendingCallWatcher *call, Pending *pending);
    void deliverAnswered();

    bool m_tried = false;
    // Made on the first key with a screen reader: even an empty connection starts Qt's
    // D-Bus thread, which every start without one would pay for.
    std::optional<QDBusConnection> m_bus;
    std::deque<Pending> m_pending;
};

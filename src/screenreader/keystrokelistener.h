// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QDBusMessage;
struct AtspiKeyEvent;

// A screen reader's wish to hear keys, as AT-SPI's registry keeps it: which keys, with
// which modifiers, pressed or released, and whether its "mine" keeps a key from the
// window.
struct KeystrokeListener
{
    struct Key
    {
        qint32 keycode = 0;
        qint32 keysym = 0;
        QString text;
    };

    QString busName;
    QString path;
    quint32 types = 0; // bit 0 pressed, bit 1 released; none: both
    QList<Key> keys;   // none: every key
    quint32 mask = 0;  // the modifiers a key must come with, exactly
    bool preemptive = false;
    bool global = false; // hears the keyboard itself, not keys from windows

    // The listeners of the registry's GetKeystrokeListeners answer that hear `key`, in
    // the order the registry itself asks them.
    static QList<KeystrokeListener> hearing(const QDBusMessage &answer, const AtspiKeyEvent &key);
    bool hears(const AtspiKeyEvent &key) const;
};

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

class QDBusArgument;
class QKeyEvent;

// A key as AT-SPI hands it to a screen reader's keystroke listener, filled in as GTK
// fills it, so that the screen reader tells our keys from each other as it does in any
// other window: Keypad Enter is "KP_Enter", never "Return".
struct AtspiKeyEvent
{
    // X's Num Lock modifier, and the bit AT-SPI's registry adds for it before a
    // screen reader hears the key: Orca reviews with the keypad only with Num Lock off.
    static constexpr quint32 NumLockState = 1U << 4;
    static constexpr quint32 NumLockBit = 1U << 14;

    quint32 type = 0; // 0 pressed, 1 released
    qint32 id = 0;    // the key's X symbol
    quint32 hardwareCode = 0;
    quint32 modifiers = 0;
    qint32 timestamp = 0;
    QString text;
    bool isText = false;

    static AtspiKeyEvent from(const QKeyEvent &key);
    // What a screen reader is told a key is: the text it writes where that is a visible
    // character or Control is held, and otherwise the X symbol's name.
    static QString name(quint32 keysym, const QString &text, bool control);
    // The modifiers of X's key state, with AT-SPI's Num Lock bit.
    static quint32 modifiersOf(quint32 state);
};

Q_DECLARE_METATYPE(AtspiKeyEvent)

// As a listener's NotifyEvent takes it: (uiuuisb).
QDBusArgument &operator<<(QDBusArgument &argument, const AtspiKeyEvent &event);
const QDBusArgument &operator>>(const QDBusArgument &argument, AtspiKeyEvent &event);

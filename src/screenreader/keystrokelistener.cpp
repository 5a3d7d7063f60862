// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystrokelistener.h"

#include "atspikeyevent.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <algorithm>

namespace {

// One entry of a(souua(iisi)u(bbb)): name, path, device type, event types, keys, mask,
// and the mode (synchronous, preemptive, global).
KeystrokeListener readListener(const QDBusArgument &argument)
{
    KeystrokeListener listener;
    QDBusObjectPath path;
    quint32 deviceType = 0;
    bool synchronous = false;
    argument.beginStructure();
    argument >> listener.busName >> path >> deviceType >> listener.types;
    argument.beginArray();
    while (!argument.atEnd()) {
        KeystrokeListener::Key key;
        qint32 unused = 0;
        argument.beginStructure();
        argument >> key.keycode >> key.keysym >> key.text >> unused;
        argument.endStructure();
        listener.keys.append(key);
    }
    argument.endArray();
    argument >> listener.mask;
    argument.beginStructure();
    argument >> synchronous >> listener.preemptive >> listener.global;
    argument.endStructure();
    argument.endStructure();
    listener.path = path.path();
    return listener;
}

} // namespace

QList<KeystrokeListener> KeystrokeListener::hearing(const QDBusMessage &answer,
                                                    const AtspiKeyEvent &key)
{
    QList<KeystrokeListener> listeners;
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()
        || answer.arguments().constFirst().metaType() != QMetaType::fromType<QDBusArgument>())
        return listeners;
    const auto argument = answer.arguments().constFirst().value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(souua(iisi)u(bbb))"))
        return listeners;
    argument.beginArray();
    while (!argument.atEnd()) {
        KeystrokeListener listener = readListener(argument);
        if (listener.hears(key))
            listeners.append(listener);
    }
    argument.endArray();
    // The registry keeps the newest first and asks the oldest first.
    std::reverse(listeners.begin(), listeners.end());
    return listeners;
}

bool KeystrokeListener::hears(const AtspiKeyEvent &key) const
{
    const bool named
        = keys.isEmpty() || std::any_of(keys.begin(), keys.end(), [&key](const Key &k) {
              return k.keysym == key.id || quint32(k.keycode) == key.hardwareCode
                  || (!key.text.isEmpty() && k.text == key.text);
          });
    return !global && (key.modifiers & 0xff) == (mask & 0xff) && named
        && (types == 0 || (types & (1U << key.type)));
}

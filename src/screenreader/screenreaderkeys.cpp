// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreaderkeys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDateTime>
#include <QKeyEvent>

#include <utility>

namespace {

// A key as AT-SPI's registry passes it to screen readers, in the form Qt gives it.
struct DeviceEvent
{
    uint type = 0; // 0 pressed, 1 released
    int id = 0;    // the key's symbol
    int hardwareCode = 0;
    int modifiers = 0;
    int timestamp = 0;
    QString text;
    bool isText = false;
};

QDBusArgument &operator<<(QDBusArgument &argument, const DeviceEvent &event)
{
    argument.beginStructure();
    argument << event.type << event.id << event.hardwareCode << event.modifiers << event.timestamp
             << event.text << event.isText;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DeviceEvent &event)
{
    argument.beginStructure();
    argument >> event.type >> event.id >> event.hardwareCode >> event.modifiers >> event.timestamp
        >> event.text >> event.isText;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(DeviceEvent)

namespace {

// The names screen readers know keys by where the key writes no text.
QString keyName(const QKeyEvent &key)
{
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    const QString prefix = keypad ? QStringLiteral("KP_") : QString();
    switch (key.key()) {
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Backtab:
        return QStringLiteral("Backtab");
    case Qt::Key_Control:
        return QStringLiteral("Control_L");
    case Qt::Key_Left:
        return prefix + QStringLiteral("Left");
    case Qt::Key_Right:
        return prefix + QStringLiteral("Right");
    case Qt::Key_Up:
        return prefix + QStringLiteral("Up");
    case Qt::Key_Down:
        return prefix + QStringLiteral("Down");
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return QStringLiteral("Return");
    case Qt::Key_Backspace:
        return QStringLiteral("BackSpace");
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_PageUp:
        return prefix + QStringLiteral("Page_Up");
    case Qt::Key_PageDown:
        return prefix + QStringLiteral("Page_Down");
    case Qt::Key_Home:
        return prefix + QStringLiteral("Home");
    case Qt::Key_End:
        return prefix + QStringLiteral("End");
    case Qt::Key_Clear:
        return keypad ? QStringLiteral("KP_Begin") : key.text();
    case Qt::Key_Escape:
        return QStringLiteral("Escape");
    case Qt::Key_Space:
        return QStringLiteral("space");
    case Qt::Key_CapsLock:
        return QStringLiteral("Caps_Lock");
    case Qt::Key_NumLock:
        return QStringLiteral("Num_Lock");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    default:
        return key.text();
    }
}

// AT-SPI's modifier bits: shift 0, shift lock 1, control 2, alt 3, meta 4 (X's lock is 2).
int modifierBits(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    int bits = 0;
    if (held & Qt::ShiftModifier && key.key() != Qt::Key_Shift)
        bits |= 1 << 0;
    if (key.nativeModifiers() & 2)
        bits |= 1 << 1;
    if (held & Qt::ControlModifier && key.key() != Qt::Key_Control)
        bits |= 1 << 2;
    if (held & Qt::AltModifier && key.key() != Qt::Key_Alt)
        bits |= 1 << 3;
    if (held & Qt::MetaModifier && key.key() != Qt::Key_Meta)
        bits |= 1 << 4;
    return bits;
}

DeviceEvent deviceEvent(const QKeyEvent &key)
{
    DeviceEvent event;
    event.type = key.type() == QEvent::KeyPress ? 0 : 1;
    event.id = int(key.nativeVirtualKey());
    event.hardwareCode = int(key.nativeScanCode());
    event.modifiers = modifierBits(key);
    event.timestamp = int(QDateTime::currentMSecsSinceEpoch());
    event.text = keyName(key);
    event.isText = !event.text.isEmpty();
    return event;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent &key)
{
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), key.count());
}

} // namespace

ScreenReaderKeys &ScreenReaderKeys::instance()
{
    static ScreenReaderKeys keys;
    return keys;
}

// The accessibility bus, as screen readers find it: named in the environment, or told
// by the session bus.
bool ScreenReaderKeys::connectToRegistry()
{
    m_tried = true;
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> reply
            = QDBusConnection::sessionBus().call(ask, QDBus::Block, 1000);
        if (!reply.isValid())
            return false;
        address = reply.value();
    }
    m_bus = QDBusConnection::connectToBus(address, QStringLiteral("tolvane-screen-reader-keys"));
    qDBusRegisterMetaType<DeviceEvent>();
    return m_bus->isConnected();
}

bool ScreenReaderKeys::take(QObject *receiver, QEvent *event)
{
    if (!event->spontaneous()
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        || !QAccessible::isActive())
        return false;
    if (!m_tried)
        connectToRegistry();
    if (!m_bus || !m_bus->isConnected())
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    ask.setArguments({QVariant::fromValue(deviceEvent(key))});
    auto *call = new QDBusPendingCallWatcher(m_bus->asyncCall(ask, int(Wait.count())), this);
    m_pending.push_back({receiver, copyOf(key)});
    Pending *pending = &m_pending.back();
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, pending](QDBusPendingCallWatcher *done) { answered(done, pending); });
    return true;
}

void ScreenReaderKeys::answered(QDBusPendingCallWatcher *call, Pending *pending)
{
    call->deleteLater();
    const QDBusPendingReply<bool> reply = *call;
    // No answer in time, or none at all: the key is the window's after all.
    pending->forWindow = reply.isError() || !reply.value();
    pending->answered = true;
    deliverAnswered();
}

void ScreenReaderKeys::deliverAnswered()
{
    while (!m_pending.empty() && m_pending.front().answered) {
        Pending first = std::move(m_pending.front());
        m_pending.pop_front();
        if (first.forWindow && first.receiver)
            QCoreApplication::postEvent(first.receiver, first.key.release());
    }
}

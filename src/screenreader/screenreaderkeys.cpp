// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreaderkeys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QKeyEvent>

#include <limits>
#include <utility>

namespace {

// No time limit of our own: the accessibility bus ends a call that has no answer after
// its reply_timeout (five minutes in AT-SPI's configuration), and the key then reaches
// the window, as with a screen reader that has gone.
constexpr int NoTimeLimit = std::numeric_limits<int>::max();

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
    qDBusRegisterMetaType<AtspiKeyEvent>();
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
    m_pending.push_back({receiver, copyOf(key), AtspiKeyEvent::from(key), {}});
    Pending *pending = &m_pending.back();
    // Asked for each key: a screen reader that started, left or rebound its keys since
    // the last one is heard as it is now.
    call(QDBusMessage::createMethodCall(
             QStringLiteral("org.a11y.atspi.Registry"),
             QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
             QStringLiteral("org.a11y.atspi.DeviceEventController"),
             QStringLiteral("GetKeystrokeListeners")),
         [this, pending](const QDBusMessage &answer) {
             pending->listeners = KeystrokeListener::hearing(answer, pending->told);
             askNextListener(pending);
         });
    return true;
}

void ScreenReaderKeys::call(const QDBusMessage &message,
                            std::function<void(const QDBusMessage &)> heard)
{
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(message, NoTimeLimit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [heard = std::move(heard)](QDBusPendingCallWatcher *done) {
                done->deleteLater();
                heard(done->reply());
            });
}

// As the registry does: each listener in turn until one that may keep keys keeps it.
// A listener that answers with an error (gone, or no such listener) keeps nothing.
void ScreenReaderKeys::askNextListener(Pending *pending)
{
    if (pending->listeners.isEmpty()) {
        decide(pending, true);
        return;
    }
    const KeystrokeListener listener = pending->listeners.takeFirst();
    QDBusMessage notify = QDBusMessage::createMethodCall(
        listener.busName, listener.path, QStringLiteral("org.a11y.atspi.DeviceEventListener"),
        QStringLiteral("NotifyEvent"));
    notify.setArguments({QVariant::fromValue(pending->told)});
    call(notify, [this, pending, preemptive = listener.preemptive](const QDBusMessage &answer) {
        const bool kept = answer.type() == QDBusMessage::ReplyMessage
            && !answer.arguments().isEmpty() && answer.arguments().constFirst().toBool();
        if (kept && preemptive)
            decide(pending, false);
        else
            askNextListener(pending);
    });
}

void ScreenReaderKeys::decide(Pending *pending, bool forWindow)
{
    pending->forWindow = forWindow;
    pending->answered = true;
    while (!m_pending.empty() && m_pending.front().answered) {
        Pending first = std::move(m_pending.front());
        m_pending.pop_front();
        if (first.forWindow && first.receiver)
            QCoreApplication::postEvent(first.receiver, first.key.release());
    }
}

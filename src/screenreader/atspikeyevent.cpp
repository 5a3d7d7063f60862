// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspikeyevent.h"

#include <QDBusArgument>
#include <QDateTime>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace {

struct KeyName
{
    quint32 keysym;
    const char *name;
};

// The names GTK 3 gives the keys that write no visible character, as gdk_keyval_name
// spells them (its choice among X's aliases: "Page_Up" but "KP_Next"). Sorted by symbol.
constexpr KeyName KeyNames[] = {
    {0xfe03, "ISO_Level3_Shift"},
    {0xfe20, "ISO_Left_Tab"},
    {0xff08, "BackSpace"},
    {0xff09, "Tab"},
    {0xff0a, "Linefeed"},
    {0xff0b, "Clear"},
    {0xff0d, "Return"},
    {0xff13, "Pause"},
    {0xff14, "Scroll_Lock"},
    {0xff15, "Sys_Req"},
    {0xff1b, "Escape"},
    {0xff20, "Multi_key"},
    {0xff50, "Home"},
    {0xff51, "Left"},
    {0xff52, "Up"},
    {0xff53, "Right"},
    {0xff54, "Down"},
    {0xff55, "Page_Up"},
    {0xff56, "Page_Down"},
    {0xff57, "End"},
    {0xff58, "Begin"},
    {0xff60, "Select"},
    {0xff61, "Print"},
    {0xff62, "Execute"},
    {0xff63, "Insert"},
    {0xff65, "Undo"},
    {0xff66, "Redo"},
    {0xff67, "Menu"},
    {0xff68, "Find"},
    {0xff69, "Cancel"},
    {0xff6a, "Help"},
    {0xff6b, "Break"},
    {0xff7f, "Num_Lock"},
    {0xff80, "KP_Space"},
    {0xff89, "KP_Tab"},
    {0xff8d, "KP_Enter"},
    {0xff91, "KP_F1"},
    {0xff92, "KP_F2"},
    {0xff93, "KP_F3"},
    {0xff94, "KP_F4"},
    {0xff95, "KP_Home"},
    {0xff96, "KP_Left"},
    {0xff97, "KP_Up"},
    {0xff98, "KP_Right"},
    {0xff99, "KP_Down"},
    {0xff9a, "KP_Page_Up"},
    {0xff9b, "KP_Next"},
    {0xff9c, "KP_End"},
    {0xff9d, "KP_Begin"},
    {0xff9e, "KP_Insert"},
    {0xff9f, "KP_Delete"},
    {0xffaa, "KP_Multiply"},
    {0xffab, "KP_Add"},
    {0xffac, "KP_Separator"},
    {0xffad, "KP_Subtract"},
    {0xffae, "KP_Decimal"},
    {0xffaf, "KP_Divide"},
    {0xffb0, "KP_0"},
    {0xffb1, "KP_1"},
    {0xffb2, "KP_2"},
    {0xffb3, "KP_3"},
    {0xffb4, "KP_4"},
    {0xffb5, "KP_5"},
    {0xffb6, "KP_6"},
    {0xffb7, "KP_7"},
    {0xffb8, "KP_8"},
    {0xffb9, "KP_9"},
    {0xffbd, "KP_Equal"},
    {0xffe1, "Shift_L"},
    {0xffe2, "Shift_R"},
    {0xffe3, "Control_L"},
    {0xffe4, "Control_R"},
    {0xffe5, "Caps_Lock"},
    {0xffe6, "Shift_Lock"},
    {0xffe7, "Meta_L"},
    {0xffe8, "Meta_R"},
    {0xffe9, "Alt_L"},
    {0xffea, "Alt_R"},
    {0xffeb, "Super_L"},
    {0xffec, "Super_R"},
    {0xffed, "Hyper_L"},
    {0xffee, "Hyper_R"},
    {0xffff, "Delete"},
};

constexpr quint32 SpaceKeysym = 0x20;
constexpr quint32 F1Keysym = 0xffbe;
constexpr quint32 F35Keysym = 0xffe0;
constexpr quint32 ControlState = 1U << 2; // X's Control modifier

} // namespace

QString AtspiKeyEvent::name(quint32 keysym, const QString &text, bool control)
{
    if (!text.isEmpty() && (control || (text.at(0).isPrint() && !text.at(0).isSpace())))
        return text;
    if (keysym == SpaceKeysym)
        return QStringLiteral("space");
    if (keysym >= F1Keysym && keysym <= F35Keysym)
        return QStringLiteral("F%1").arg(keysym - F1Keysym + 1);
    const auto *end = std::end(KeyNames);
    const auto *found
        = std::lower_bound(std::begin(KeyNames), end, keysym,
                           [](const KeyName &k, quint32 sym) { return k.keysym < sym; });
    if (found != end && found->keysym == keysym)
        return QString::fromLatin1(found->name);
    return text;
}

quint32 AtspiKeyEvent::modifiersOf(quint32 state)
{
    quint32 bits = state & 0xffff;
    if (state & NumLockState)
        bits |= NumLockBit;
    return bits;
}

AtspiKeyEvent AtspiKeyEvent::from(const QKeyEvent &key)
{
    AtspiKeyEvent event;
    event.type = key.type() == QEvent::KeyPress ? 0 : 1;
    event.id = qint32(key.nativeVirtualKey());
    event.hardwareCode = key.nativeScanCode();
    event.modifiers = modifiersOf(key.nativeModifiers());
    event.timestamp = qint32(QDateTime::currentMSecsSinceEpoch());
    event.text = name(key.nativeVirtualKey(), key.text(), key.nativeModifiers() & ControlState);
    // As GTK has it: a name is text too, for its first letter is printable.
    event.isText = !event.text.isEmpty() && event.text.at(0).isPrint();
    return event;
}

QDBusArgument &operator<<(QDBusArgument &argument, const AtspiKeyEvent &event)
{
    argument.beginStructure();
    argument << event.type << event.id << event.hardwareCode << event.modifiers << event.timestamp
             << event.text << event.isText;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AtspiKeyEvent &event)
{
    argument.beginStructure();
    argument >> event.type >> event.id >> event.hardwareCode >> event.modifiers >> event.timestamp
        >> event.text >> event.isText;
    argument.endStructure();
    return argument;
}

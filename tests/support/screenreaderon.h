// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// Switches Qt's accessibility on as an assistive technology would (without one Qt sends
// no events at all) and hands every event to `hear`. Says what went wrong, if anything.
inline QString pretendScreenReader(QAccessible::UpdateHandler hear)
{
    QPlatformAccessibility *platform
        = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return QStringLiteral("the platform has no accessibility");
    platform->setActive(true);
    QAccessible::installUpdateHandler(hear);
    return {};
}

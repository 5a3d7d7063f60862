// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tolvaneaccessibility.h"

#include "controls/tdrawgrid.h"
#include "tboardaccessible.h"
#include "tformaccessible.h"

namespace {

QAccessibleInterface *tolvaneFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TDrawGrid"))
        return new TBoardAccessible(static_cast<TDrawGrid *>(widget));
    // The main window: a frame with the caption as its name, not a filler.
    if (className == QLatin1String("TTolvane"))
        return new TFormAccessible(widget);
    return nullptr;
}

} // namespace

void installTolvaneAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(tolvaneFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceOutcome(QWidget *window, const QString &words)
{
    // Without a screen reader nobody listens, and no interface is made for it.
    if (!QAccessible::isActive())
        return;
    if (auto *form = dynamic_cast<TFormAccessible *>(QAccessible::queryAccessibleInterface(window)))
        form->announce(words);
}

// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tolvaneapplication.h"

#include "screenreader/screenreaderkeys.h"

TolvaneApplication::TolvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool TolvaneApplication::notify(QObject *receiver, QEvent *event)
{
    if (ScreenReaderKeys::instance().take(receiver, event))
        return true;
    return QApplication::notify(receiver, event);
}

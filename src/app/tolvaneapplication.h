// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The program's application: keys from the keyboard go to the screen reader before
// anything of Qt's or the window's sees them.
class TolvaneApplication : public QApplication
{
public:
    TolvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

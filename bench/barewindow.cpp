// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for start-up: a plain Qt Widgets window of Tolvane's size, nothing in it.
#include "app/firstframe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(685, 579);
    window.move(212, 141);
    reportFirstFrame(&window);
    window.show();
    return app.exec();
}

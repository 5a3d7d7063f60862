// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A start-up floor below any real window: a plain Qt Widgets window of Tolvane's size
// and place with nothing in it, so it never loads a font.
#include "app/firstframe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    markStartupStep("main");
    QApplication app(argc, argv);
    markStartupStep("QApplication");
    QWidget window;
    window.resize(685, 579);
    window.move(212, 141);
    markStartupStep("widgets");
    reportFirstFrame(&window);
    window.show();
    markStartupStep("show");
    return app.exec();
}

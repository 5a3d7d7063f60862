// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baseline: the least a window that looks like Tolvane at start-up must
// show, a window of its size and place with the one button "Tolvane erzeugen", in the
// button's own place and font. The text brings in Qt's font database, fontconfig and
// FreeType, which no window with text avoids.
#include "app/firstframe.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    markStartupStep("main");
    QApplication app(argc, argv);
    markStartupStep("QApplication");
    QWidget window;
    window.resize(685, 579);
    window.move(212, 141);
    auto *button = new QPushButton(QStringLiteral("Tolvane erzeugen"), &window);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(16);
    button->setFont(font);
    button->setGeometry(457, 39, 195, 33);
    markStartupStep("widgets");
    reportFirstFrame(&window);
    window.show();
    markStartupStep("show");
    return app.exec();
}

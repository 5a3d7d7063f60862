// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baseline: the least a window that looks like Tolvane at start-up must
// show, a window of its size and place with the one button "Tolvane erzeugen", in the
// button's own place and font. The text brings in Qt's font database, fontconfig and
// FreeType, which no window with text avoids.
#include "app/firstframe.h"
#include "layout/windowlayout.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    markStartupStep("main");
    QApplication app(argc, argv);
    markStartupStep("QApplication");
    const WindowLayout::Place outer = WindowLayout::Window;
    const WindowLayout::Control &stored = WindowLayout::control("B_Tolvane");
    QWidget window;
    window.resize(outer.width, outer.height);
    window.move(outer.left, outer.top);
    auto *button = new QPushButton(
        QString::fromUtf8(stored.text.data(), qsizetype(stored.text.size())), &window);
    QFont font(QString::fromUtf8(WindowLayout::FontFamily.data(),
                                 qsizetype(WindowLayout::FontFamily.size())));
    font.setPixelSize(stored.fontHeight);
    button->setFont(font);
    button->setGeometry(stored.place.left, stored.place.top, stored.place.width,
                        stored.place.height);
    markStartupStep("widgets");
    reportFirstFrame(&window);
    window.show();
    markStartupStep("show");
    return app.exec();
}

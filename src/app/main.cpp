// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"
#include "firstframe.h"
#include "udraw/ttolvane.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const std::string why = missingDisplay(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvane.Tolvane"));
    QIcon icon(QStringLiteral(":/icons/48.png"));
    icon.addFile(QStringLiteral(":/icons/64.png"));
    QApplication::setWindowIcon(icon);
    TTolvane window;
    reportFirstFrame(&window);
    window.show();
    return app.exec();
}

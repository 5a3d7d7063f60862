// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"
#include "firstframe.h"
#include "scalecheck.h"
#include "tolvaneapplication.h"
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"
#include "windowicon.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    markStartupStep("main");
    std::string why = missingDisplay(argv[0]);
    if (why.empty())
        why = unusableScaleFactor();
    if (!why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    TolvaneApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvane.Tolvane"));
    markStartupStep("QApplication");
    QApplication::setWindowIcon(tolvaneWindowIcon());
    markStartupStep("icon");
    Udraw::setUpApplication();
    TTolvane window;
    markStartupStep("widgets");
    reportFirstFrame(&window);
    window.show();
    markStartupStep("show");
    return app.exec();
}

#include "firstframe.h"
#include "ttolvane.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvane.Tolvane"));
    TTolvane window;
    reportFirstFrame(&window);
    window.show();
    return app.exec();
}

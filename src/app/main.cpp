#include "firstframe.h"
#include "udraw/ttolvane.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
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

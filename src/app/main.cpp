#include "firstframe.h"
#include "ttolvane.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TTolvane window;
    reportFirstFrame(&window);
    window.show();
    return app.exec();
}

#include <QApplication>

#include "core/places.h"
#include "ui/main/tallemo_frm.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TALLEMO");
    places::ensureProgramFolder();
    TALLEMO_FRM window;
    window.show();
    return app.exec();
}

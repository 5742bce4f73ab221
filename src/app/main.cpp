#include <QApplication>

#include "ui/main/startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TALLEMO");
    QApplication::setApplicationVersion("2.0.0");
    return Demarrage::Executer(app);
}

#include <QApplication>

#include "core/commun.h"
#include "core/places.h"
#include "core/settings.h"
#include "cutting/cutting_hooks.h"
#include "model/lecture_pluglist_v33.h"
#include "ui/main/tallemo_frm.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TALLEMO");
    QApplication::setApplicationVersion("2.0.0");
    places::ensureProgramFolder();

    // The settings (with the texts of their language and the material
    // dictionary) are read before the window is made and captioned.
    cutting::installHooks();
    Commun::Lecture_Config_Registre();

    TALLEMO_FRM window;

    // The connection files; a missing one does not stop the start.
    LECTURE_PLUGLIST_V33::Lecture_Connexion(settings().Fichier_Connexion);
    LECTURE_PLUGLIST_V33::Lecture_PlugList(settings().Fichier_PlugList);
    LECTURE_PLUGLIST_V33::Lecture_ValidPlug(settings().Fichier_Valid_Plug);

    window.show();
    return app.exec();
}

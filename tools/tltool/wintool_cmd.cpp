// tltool read wintool FILE: a WinTool export read into an empty library as
// the Import menu reads it, each drawing beside it through a profile editor
// without window (the same load and "Détection Profil" as the window's),
// then dumped. The result is the reader's (1 for a missing file).

#include "tltool.h"

#include "core/editeurprofil.h"
#include "formats/tables/lecture_wintool.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"

namespace {

int readWinTool(const QString& file)
{
    tltool::startLibrary();
    modDrafting::reset();
    EditeurProfil::reset();
    ModuleCommunEditeur::servicesParDefaut();
    SessionEditeur session;
    CommandesEditeur::Form_Load(session);
    // The window's rotation box starts at 90: the drawings lie along X.
    session.txtRot = QStringLiteral("90");
    CommandesEditeur::Installer_Services(session, [] {}, [] {}, [] {});
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WINTOOL::Lecture_WinTool_Export(file, false);
    tltool::Boites_Lecture().fin();
    // The services name the session, which ends here.
    EditeurProfil::reset();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("wintool", readWinTool, [] { return tltool::Boites_Lecture().texte(); });

} // namespace

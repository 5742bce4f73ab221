/*
 * Both commands follow one path: the save dialog gives a file name, MenuExport::Appel_Ecrivain
 * runs a writer on it, and the writer's status decides in rendre between the HTML rendering and an
 * error report. The magazine command also needs Tsets in Librairie(), and reads a magazine file
 * first when there are none. Connecter ties both commands to the window and lends the magazine
 * table display to the import menu.
 */
#include "ui/main/documentation_xml.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/xml.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/magasin.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>

namespace DocumentationXml {

using Ressource::MyLoadResString;

namespace {

// The documentation file: no overwrite question, the output replaces it.
QString destination()
{
    ui::FileRequest d;
    d.title = MyLoadResString(1110);
    d.filter = MyLoadResString(1200);
    d.fileName = MyLoadResString(1201);
    return ui::current().saveFileName(d);
}

// A written document is rendered and shown; a failed one is reported (a
// rendering of a file that was not written would show nothing, or an older
// page).
void rendre(const QString& chemin, int resultat)
{
    if (resultat == 0)
        xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL);
    else
        MenuExport::Afficher_Resultat(resultat);
}

// Shows what MagasinCourant holds at the time of the call, so it has to come after the read that
// fills it.
void afficherMagasinMachine()
{
    const Magasin& m = MagasinCourant();
    Chargement_outil::Affiche_Correspondance_Tset(m.Nom, m.NbPoche, m.Poches);
}

} // namespace

void mnuEcrireFichierXML_Click()
{
    const QString chemin = destination();
    if (chemin.isEmpty())
        return;
    // Read once, so that the question and the choice of writer rest on the same state.
    const bool filtre = FiltreActif() != 0;
    if (filtre && ui::msgBox(MyLoadResString(1139), ui::Buttons::OkCancel, ui::Icon::Information,
                             MyLoadResString(1135)) != ui::Answer::Ok)
        return;
    const int r = MenuExport::Appel_Ecrivain(QStringLiteral("mnuEcrireFichierXML_Click"), [&] {
        // Index 0 stands for every assembly; a positive index would document that one alone.
        return filtre ? ECRITURE_XML_TALLEMO::Sortie_XML_Librairie(chemin)
                      : ECRITURE_XML_TALLEMO::Documentation_XML_Assemblage(chemin, 0);
    });
    rendre(chemin, r);
}

void mnuEcrireFichierXML_liste_Click()
{
    if (Librairie().NB_Tset == 0) {
        ui::FileRequest d;
        d.title = MyLoadResString(1405);
        d.filter = MyLoadResString(1102);
        const QString magasin = ui::current().openFileName(d);
        if (magasin.isEmpty())
            return;
        ModuleGeneral::FichierEnCours() = magasin;
        ui::clearAbort();
        LECTURE_TEBIS::Lecture_TSet_TXF(magasin, 0);
        afficherMagasinMachine();
        DispatchFormats::Afficher_Compteurs_Magasin();
    }
    // Tested again because the read may have added no Tset; the command then stops before asking
    // for a destination.
    if (Librairie().NB_Tset == 0) {
        ui::msgBox(MyLoadResString(1301), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // Cancelling here keeps the magazine just read, so the next call goes straight to this dialog.
    const QString chemin = destination();
    if (chemin.isEmpty())
        return;
    const int r = MenuExport::Appel_Ecrivain(QStringLiteral("mnuEcrireFichierXML_liste_Click"), [&] {
        return ECRITURE_XML_TALLEMO::Sortie_XML_Liste_Tset(chemin);
    });
    // Status 1 gets the same text as an empty magazine; every other status, 0 included, goes
    // through rendre.
    if (r == 1)
        ui::msgBox(MyLoadResString(1301), ui::Buttons::Ok, ui::Icon::Critical);
    else
        rendre(chemin, r);
}

void Connecter(TALLEMO_FRM& f)
{
    f.connecterCommandes({
        {"mnuEcrireFichierXML", mnuEcrireFichierXML_Click},
        {"mnuEcrireFichierXML_liste", mnuEcrireFichierXML_liste_Click},
    });
    MenuImport::services().afficherCorrespondanceTset = afficherMagasinMachine;
}

} // namespace DocumentationXml

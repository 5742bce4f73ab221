// The start-up steps that need the main window, and the program's whole run.

#include "ui/main/startup.h"

#include "core/places.h"
#include "core/ressource.h"
#include "geometry/view/opengl.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/frmsplash.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QComboBox>

namespace Demarrage {

namespace {

void remplirListesFixes(TALLEMO_FRM& f)
{
    for (const QString& nom : Noms_Listes_Fixes()) {
        auto* liste = qobject_cast<QComboBox*>(f.controle(nom));
        if (!liste)
            continue;
        liste->clear();
        liste->addItems(Elements_Liste_Fixe(nom));
    }
}

} // namespace

void Demarrer(TALLEMO_FRM& f, const QString& ligneCommande, QWidget* splash)
{
    // The zoom-fit references and the default scale.
    f.LargeurReferenceVue = 400;
    f.HauteurReferenceVue = 40;
    OpenGL::vue().LargeurReferenceVue = 400;
    OpenGL::vue().HauteurReferenceVue = 40;
    OpenGL::Init_Echelle();
    // The detail frames; the window made its first tree nodes and captions.
    f.placerCadresDetail();
    NomProduit() = QCoreApplication::applicationName();
    CheminProgramme() = places::programFolder();
    remplirListesFixes(f);
    // The pop-up menus are never on the menu bar: nothing to hide.
    if (services().initialiserVue)
        services().initialiserVue();
    Charger_Connexions();
    Lire_Ligne_Commande(ligneCommande);
    Conditions_Assemblage();
    f.Pic_Paint();
    DispatchFormats::Afficher_Compteurs_Magasin();
    if (splash)
        splash->hide();
    f.Form_Resize();
}

int Executer(QApplication& application)
{
    places::ensureProgramFolder();

    frmSplash splash;
    splash.show();
    application.processEvents();

    Constantes();
    Lire_Configuration();

    TALLEMO_FRM fenetre;
    services().initialiserVue = [&fenetre] {
        auto* vue = new VueOpenGL;
        fenetre.remplacerVue(vue);
        vue->setVuePrincipale();
        vue->Pic_DblClick();
    };
    Demarrer(fenetre, Texte_Ligne_Commande(application.arguments().mid(1)), &splash);
    services().initialiserVue = nullptr;
    fenetre.show();
    return application.exec();
}

} // namespace Demarrage

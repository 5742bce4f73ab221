#include "ui/main/menu_recherche.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dialogrecherche.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>

namespace MenuRecherche {

using Ressource::MyLoadResString;

namespace {

// Any index above 0 with mode 0 lists every element.
constexpr int ToutLister = 9999;

void toutMontrer() { Assemblage::ListerComposant(ToutLister, 0); }

} // namespace

void MnuRechercheComposant_Click()
{
    DialogRecherche::Ouvrir();
}

int mnuLister_Click(int index)
{
    const ToolListe& lib = Librairie();
    int resultat = 0;
    switch (index) {
    case 0:
        resultat = Assemblage::ListerComposant(ToutLister, 0);
        break;
    case 1:
        // An assembly has no listing of its own here: nothing runs.
        if (lib.Sel_Comp != 0)
            resultat = Assemblage::ListerComposant(lib.Sel_Comp, 1);
        if (lib.Sel_Tool != 0)
            resultat = Assemblage::ListerComposant(lib.Sel_Tool, 2);
        break;
    case 2:
        if (lib.Sel_Comp != 0)
            resultat = Assemblage::ListerComposantEquivalent(lib.Sel_Comp, 1);
        if (lib.Sel_Tool != 0)
            resultat = Assemblage::ListerComposantEquivalent(lib.Sel_Tool, 2);
        if (lib.Sel_Assm != 0)
            resultat = Assemblage::ListerComposantEquivalent(lib.Sel_Assm, 3);
        break;
    default:
        break;
    }
    ui::msgBox(MyLoadResString(9028) + QString::number(resultat));
    return resultat;
}

void mnuListerTous_Click()
{
    toutMontrer();
}

void mnuFiltrerElement_Click(int index)
{
    switch (index) {
    case 0:
        toutMontrer();
        break;
    case 1:
        NbPlugAjoutes() = 0;
        LECTURE_PLUGLIST_V33::Lecture_ValidPlug(settings().Fichier_Valid_Plug);
        Assemblage::ListerElementInvalide();
        if (NbPlugAjoutes() != 0)
            ui::msgBox(MyLoadResString(4076) + QString::number(NbPlugAjoutes()) + QLatin1Char(' ') +
                       MyLoadResString(4077));
        break;
    case 2:
        Assemblage::ListerConnexionInvalide();
        break;
    case 3:
        Assemblage::ListerElementDouble();
        break;
    case 4:
        Assemblage::ListerAseemblageAvecComposantSpecific();
        break;
    case 5:
        Assemblage::ListerElementMessageErreur();
        break;
    default:
        break;
    }
}

void MnuTypeAffichage_Click()
{
    Settings& s = settings();
    s.Affiche_Repertoire = !s.Affiche_Repertoire;
    // The entry names the display the next click gives.
    if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
        if (QAction* a = f->action(QStringLiteral("MnuTypeAffichage")))
            a->setText(MyLoadResString(s.Affiche_Repertoire ? 3090 : 3089));
    Chargement_outil::Remplir_Arbre_Librairie();
}

void Connecter(TALLEMO_FRM& fenetre)
{
    auto brancher = [&fenetre](const QString& nom, auto&& action) {
        if (QAction* a = fenetre.action(nom)) {
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, &fenetre, action);
        }
    };
    brancher(QStringLiteral("MnuRechercheComposant"), [] { MnuRechercheComposant_Click(); });
    for (int i = 0; i <= 2; ++i)
        brancher(TablesLangue::nomControle("mnuLister", i), [i] { mnuLister_Click(i); });
    brancher(QStringLiteral("mnuListerTous"), [] { mnuListerTous_Click(); });
    for (int i = 0; i <= 5; ++i)
        brancher(TablesLangue::nomControle("mnuFiltrerElement", i), [i] { mnuFiltrerElement_Click(i); });
    brancher(QStringLiteral("MnuTypeAffichage"), [] { MnuTypeAffichage_Click(); });

    Assemblage::hooks().legendeRecherche = [](const QString& legende) {
        if (DialogRecherche* d = DialogRecherche::instanceExistante())
            d->Afficher_Legende(legende);
        // The status line says what the tree now lists: the magazine's
        // counts it showed would read as the search's.
        ui::current().setStatus(1, MyLoadResString(5300));
        ui::current().setStatus(2, legende);
    };
}

} // namespace MenuRecherche

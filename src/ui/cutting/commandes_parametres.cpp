/*
 * Links the main window's cutting-data menu entries and element pop-up entries to their commands.
 * Connecter attaches the handlers through relier, which finds an action by its name; a handler
 * does its work inside garde, so that a std::exception ends on the status line instead of escaping
 * into Qt's event loop. The handlers take the selected element or the copied node, leave the work
 * to the cutting modules, then mark the library as changed or refresh an open window where needed.
 * For a new set, the shared editing state must be prepared before the milling editor is filled.
 */
#include "ui/cutting/commandes_parametres.h"

#include <QAction>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <exception>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/xml.h"
#include "cutting/coller_conditions_usinage.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/dialogrecherchematiere.h"
#include "ui/cutting/formeditmatiere.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"

namespace ME = Module_Edition_Parametres;
using Ressource::MyLoadResString;

namespace CommandesParametres {

namespace {

// A command's run-time failure goes to the status line and the error log.
template <typename F>
void garde(const char* commande, F&& f)
{
    // Catches std::exception and the types derived from it; an exception of another type passes
    // through. What f did before it threw stays done, as nothing is rolled back here.
    try {
        f();
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine %1 in Module TALLEMO_FRM  - %2")
                                          .arg(QLatin1String(commande), QString::fromLocal8Bit(e.what())));
    }
}

// A name the window does not have is passed over, so a missing entry does not stop the others from
// being connected. The window is the connection's context object: the link goes when the window is
// destroyed, so an action that captured a reference to it does not run afterwards.
void relier(TALLEMO_FRM& f, const QString& nom, std::function<void()> action, bool actif = true)
{
    QAction* a = f.action(nom);
    if (!a)
        return;
    a->setEnabled(actif);
    QObject::connect(a, &QAction::triggered, &f, [action = std::move(action)] { action(); });
}

} // namespace

void Connecter(TALLEMO_FRM& f)
{
    using TablesLangue::nomControle;
    relier(f, nomControle("mnuAfficherParametre", 1), [] { mnuAfficherParametre_Click(1); });
    relier(f, nomControle("mnuAfficherParametre", 2), [] { mnuAfficherParametre_Click(2); });
    relier(f, QStringLiteral("mnuScanParametre"), mnuScanParametre_Click);
    relier(f, QStringLiteral("mnuTraduireParametre"), mnuTraduireParametre_Click);
    relier(f, QStringLiteral("MnuValiderCondition"), MnuValiderCondition_Click);
    relier(f, QStringLiteral("mnuBasculerConditions"), mnuBasculerConditions_Click);
    relier(f, QStringLiteral("mnuSauverParametre"), mnuSauverParametre_Click);
    relier(f, QStringLiteral("mnuVoirParam"), mnuVoirParam_Click);
    relier(f, QStringLiteral("mnuAjoutParam"), mnuAjoutParam_Click);
    relier(f, QStringLiteral("MnuSortieParam"), MnuSortieParam_Click);
    relier(f, QStringLiteral("mnuCollerConditionsUsinage"), [&f] { mnuCollerConditionsUsinage_Click(f); }, false);
}

// ---- "Paramètres usinage" ----------------------------------------------------

void mnuAfficherParametre_Click(int index)
{
    // The selection is read at the click, not when the entry is connected. An index other than 1
    // or 2 does nothing.
    garde("mnuAfficherParametre_Click", [index] {
        // "Afficher paramètres" shows the cutting data of the selected cutter
        // or assembly; with none selected, the material catalogue.
        if (index == 1 && ME::Outil_Element(ME::Element_Selectionne()))
            ParamFraisage::instance()->Afficher_Selection();
        else if (index == 1)
            FormEditMatiere::Ouvrir();
        else if (index == 2)
            DialogRechercheMatiere::Ouvrir();
    });
}

void mnuScanParametre_Click()
{
    garde("mnuScanParametre_Click", [] {
        // If the scan throws, garde reports it and the catalogue does not open.
        Module_Gestion_Parametres::Scanner_Conditions();
        FormEditMatiere::Ouvrir();
    });
}

void mnuTraduireParametre_Click()
{
    garde("mnuTraduireParametre_Click", [] {
        Module_Gestion_Parametres::Traduire_Conditions();
        // Reached once the translation has returned; if it throws, the library is not marked from
        // here.
        Fonction_Gestion_Bibliotheque::Signale_Modification();
    });
}

void MnuValiderCondition_Click()
{
    garde("MnuValiderCondition_Click", [] {
        Module_Gestion_Parametres::Valider_Conditions();
        Fonction_Gestion_Bibliotheque::Signale_Modification();
    });
}

void mnuBasculerConditions_Click()
{
    garde("mnuBasculerConditions_Click", [] {
        Module_Gestion_Parametres::Basculer_Conditions_Outil();
        // The caption is set directly, text 3 followed by a star, where translation and validation
        // go through Signale_Modification.
        ui::current().setCaption(MyLoadResString(3) + QStringLiteral(" *"));
    });
}

void mnuSauverParametre_Click()
{
    garde("mnuSauverParametre_Click", [] {
        // The setting's path; the program folder's dictionary when it is empty.
        Module_Gestion_Parametres::Ecriture_Base_Matiere(Module_Gestion_Parametres::Chemin_Base_Matiere());
    });
}

// ---- Element pop-up -----------------------------------------------------------

void mnuVoirParam_Click()
{
    garde("mnuVoirParam_Click", [] { ParamFraisage::instance()->Afficher_Selection(); });
}

bool Preparer_Ajout_Parametre()
{
    const ME::Element e = ME::Element_Selectionne();
    const Cutter* c = ME::Outil_Element(e);
    // Tested before anything is written, so a false return leaves the shared state as it was.
    if (!c)
        return false;
    auto& etat = Module_Affichage_Parametres::Etat();
    // Teeth and diameter come from the cutter, while type, index and identifier come from the
    // selected element, which may be an assembly holding that cutter. ParamCoupeEdite is not
    // touched: the new set starts from the values it already holds.
    etat.DentsParamEdite = ME::Dents_Editeur(*c);
    etat.DiametreParamEdite = c->Diameter;
    // The set is added to the element selected now, not to the one an earlier
    // set was opened for.
    etat.TypeElementEdite = e.Type;
    etat.IndexElementEdite = e.Index;
    etat.IdentElementEdite = e.Ident;
    return true;
}

void mnuAjoutParam_Click()
{
    garde("mnuAjoutParam_Click", [] {
        if (!Preparer_Ajout_Parametre())
            return;
        Def_Param_Coupe* editeur = Def_Param_Coupe::instance();
        // Changing and deleting need an existing set, which an addition does not have. Hiding
        // PicModif also settles the question asked at closing: Fermer_Saisie takes a hidden
        // PicModif to mean an addition.
        editeur->PicModif->setVisible(false);
        editeur->PicSupression->setVisible(false);
        editeur->Remplir();
        // Must follow the preparation and come before the user can type: closing compares the set
        // with this copy, so a window closed untouched asks nothing.
        editeur->Noter_Ouverture();
        editeur->show();
        editeur->raise();
        editeur->activateWindow();
    });
}

void MnuSortieParam_Click()
{
    garde("MnuSortieParam_Click", [] {
        ui::FileRequest demande;
        demande.title = MyLoadResString(1110);
        demande.filter = MyLoadResString(1128);
        demande.fileName = MyLoadResString(1129);
        const QString chemin = FichierDestination::Choisir(demande);
        if (chemin.isEmpty())
            return;
        // Zero is the success value. The XML is written first and then rendered from the same
        // path, so the stylesheet step must not run after a failure.
        if (ECRITURE_XML_TALLEMO::Sortie_Param_XML(chemin) != 0) {
            // Nothing to render: say so rather than show an old sheet or nothing.
            ModuleGeneral::Message_Statut(MyLoadResString(1100) + QLatin1Char(' ') + chemin);
            return;
        }
        // A rendering failure is reported on the status line by the renderer.
        xml::Transforme_XSL_HTML(chemin, settings().Fichier_XSL_Param);
    });
}

void mnuCollerConditionsUsinage_Click(TALLEMO_FRM& f)
{
    garde("mnuCollerConditionsUsinage_Click", [&f] {
        const NoeudCopie& copie = ElementCopie();
        ModuleDragDropCopyMove::NoeudArbre source{copie.Cle, copie.Texte, false};
        // The copied node must still be in the library tree as the same
        // element: a deleted or filtered-out element pastes nothing.
        const QTreeWidgetItem* noeudSource = copie.Cle.isEmpty() ? nullptr : f.TreeViewTOOL->noeud(copie.Cle);
        // The key must be found and the label must match too; a copy kept without a label is
        // accepted on its key alone.
        const bool presente = noeudSource && (copie.Texte.isEmpty() || noeudSource->text(0) == copie.Texte);

        ModuleDragDropCopyMove::NoeudArbre cible;
        const QList<QTreeWidgetItem*> detail = f.TreeViewDetail->selectedItems();
        // A selection in the detail tree wins over one in the library tree, and the last member
        // tells the paste which tree the key comes from. With neither selected, cible is passed on
        // empty.
        if (!detail.isEmpty()) {
            cible = {ArbreCles::cle(detail.first()), detail.first()->text(0), true};
        } else {
            const QList<QTreeWidgetItem*> librairie = f.TreeViewTOOL->selectedItems();
            if (!librairie.isEmpty())
                cible = {ArbreCles::cle(librairie.first()), librairie.first()->text(0), false};
        }
        if (ModuleDragDropCopyMove::Commande_Coller_Conditions_Usinage(source, presente, cible) > 0) {
            if (ParamFraisage* liste = ParamFraisage::instanceExistante(); liste && liste->isVisible())
                liste->Remplir();
        }
    });
}

void Actualiser_Coller(TALLEMO_FRM& f)
{
    QAction* a = f.action(QStringLiteral("mnuCollerConditionsUsinage"));
    if (!a)
        return;
    const QString cle = ElementCopie().Cle;
    const bool element = cle.startsWith(QLatin1String("Outil_")) || cle.startsWith(QLatin1String("Assm_"));
    a->setVisible(element);
    // A key of another kind counts as 0 without a search. For example, "Outil_12" with presence 0
    // shows the entry greyed, and with 1 or -1 it can be used.
    const int presence = element ? Gestion_Conditions_usinage::Presence_Conditions_Usinage(cle) : 0;
    a->setEnabled(presence == 1 || presence == -1);
}

} // namespace CommandesParametres

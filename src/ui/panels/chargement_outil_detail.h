#pragma once
// Showing the current selection of the library in the property frames and
// the detail tree.
//
// The main window installs its frames and its detail tree once
// (installerPanneaux); Detail_Outil then refreshes them for the selection
// held in Librairie (Sel_Comp, Sel_Tool, Sel_Assm, Sel_Tset). Without
// installed frames the routines do nothing.

#include "model/library.h"

#include <QString>
#include <functional>

class QTreeWidget;

namespace panneaux {
class FrameDetail;
}

namespace Chargement_outil {

// Where the detail tree's nodes go. The main window gives its keyed tree;
// a plain QTreeWidget can be wrapped with arbreDetailSimple.
struct ArbreDetail {
    std::function<void()> vider;
    // Adds a node under a parent key ("" = top level); image = image key.
    std::function<void(const QString& parent, const QString& cle, const QString& texte, const QString& image)> ajouter;
    std::function<void(const QString& cle)> developper;
    // True when the tree has a node of that key.
    std::function<bool(const QString& cle)> contient;
};
// A plain tree: key in Qt::UserRole + 1, image key in Qt::UserRole + 2.
ArbreDetail arbreDetailSimple(QTreeWidget* arbre);

// What the display needs from other windows.
struct Crochets {
    // Shows the turning dialog filled with cutter `indexCutter` (modeless).
    std::function<void(int indexCutter)> dialogueTournage;
};
Crochets& crochets();

// Installs the frames and the detail tree (the frames stay owned by the caller).
void installerPanneaux(panneaux::FrameDetail* cadres, const ArbreDetail& arbre);
panneaux::FrameDetail* cadres();

// True when the panels show the selection as it is now: the same selected
// elements under the same names (also true without installed frames).
bool Affichage_A_Jour();
// True when the panels were last filled for the selection fields in force
// (the names may have changed since).
bool Selection_Affichee_Meme_Element();

// Index in Cutters of the turning tool shown in the turning dialog; 0 = none.
int& OutilTournageCourant();
// Step of a step drill shown in the parameter boxes (0 = none).
int& EtageCourant();

// Shows the selection; mode -1 leaves the detail tree as it is, any other
// value rebuilds it. A selection index outside its array shows nothing and
// is reported on the status line.
void Detail_Outil(int mode);
// The advanced frame for a component, and FrameInfoAnnexe placed below.
void Detail_Composant(const Holder& composant);
// The advanced frame for a cutter by its type (parameter boxes and extras).
void Detail_Parametres_Outil(const Cutter& outil);
// The diagnostic of the selection: the assembly's, else the cutter's, else
// the component's Error_Msg (first non-empty, positive indexes only).
QString Message_Erreur_Selection();

} // namespace Chargement_outil

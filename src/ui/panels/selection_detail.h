#pragma once
// The detail tree of the main window (TreeViewDetail): a click selects the
// element behind a node, a right click on a part of an assembly opens the
// element pop-up menu for that part, a double click opens a drawing or a
// catalogue item in the profile editor.
//
// The tree shows one of three things:
//   - the parts of the selected element: the root "Racine", the assembly's
//     cutter "Cutter" and its components "Assm_i" (i = position in HolderList);
//   - the machine magazine table against the library: "Assm_i" with the image
//     "Equivalence" or "NonEquivalence" (i = entry of MagasinCourant().Poches);
//   - the files of a folder import: "DXF_COMP@n", "TDM_COMP@n", and the
//     elements made from them, "TOOL@i" (Cutters) and "TOOL_COMP@i" (Holders),
//     with the image "File" or "FileFound"; the node's text is the path.
//
// The logic here reads a node's key, image and text and works on the library,
// the machine magazine and the profile editor's hand-over; the window applies
// the result (tool tip, status panels, menus, view). No widget is needed.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace SelectionDetail {

// The state of the detail tree.
struct EtatDetail {
    // The assembly whose part (cutter or component) is the selection, 0 none.
    int AssemblageDetail = 0;
    // The button of the last press on the tree: 1 left, 2 right, 4 middle; 0 after each click.
    int BoutonSouris = 0;
};
EtatDetail& etat();

// ---- The pop-up menu of a part of an assembly ----

// The part of an assembly a row applies to.
enum class Partie { Cutter, Composant, Racine };

// What a row does to its items for one part.
enum class Effet {
    Montre,
    Cache,
    Inchange,            // left as the last click left it
    MontreSaufTournage,  // shown, hidden when the cutter is a turning tool (TypeTool 2)
    MontreSiMaillage,    // shown when the part has a mesh, hidden otherwise
};

struct LigneMenu {
    QStringList items;   // entries by name, as the window names them ("mnuLister(1)")
    Effet cutter;
    Effet composant;
    Effet racine;
};
// The visibility table of the pop-up's entries.
const std::vector<LigneMenu>& reglesMenu();

// Applies the table for a part: `tournage` the assembly's cutter is a
// turning tool, `maillage` the part has a mesh (the cutter: any of its three
// meshes; a component: its Solid).
void appliquerMenu(Partie p, bool tournage, bool maillage, QHash<QString, bool>& menus);

// ---- Click ----

struct ResultatClic {
    QString infobulle;    // the detail tree's tool tip
    QString statut1;      // first status panel
    QString statut2;      // second status panel; null = unchanged
    bool popup = false;   // open the element pop-up menu "mnuPopUp"
    bool menusModifies = false; // the pop-up's entries in `menus` were changed
};

// The click on a node (key and image): sets the selection, shows it
// (Chargement_outil::Detail_Outil(-1): the detail tree is kept), and says
// what else to show. `menus` is the element pop-up's state (item -> visible),
// shared with the library tree. BoutonSouris is cleared. The 3D view is the
// caller's to paint and fit.
ResultatClic NodeClick(const QString& cle, const QString& image, QHash<QString, bool>& menus,
                       EtatDetail& e = etat());

// The selection from entry i of the machine magazine table: a cutter
// (Correspondance 1) or an assembly (2) with the pocket i, else nothing.
void Selection_Poche(int i);

// ---- The TDM catalogue item and the editor's preset ----

// The editor's element kind and corner radius by class and group.
struct PresetTDM {
    int classe;
    QList<int> groupes;
    int OptionType;      // 0 "Mandrin", 1 "Rallonge", 2 "Pince", 3 "Outil Boule", 4 "Outil Torique"
    int valeurRayon;     // the catalogue value that gives TextRCorner; 0 = left unchanged
};
const std::vector<PresetTDM>& tablePresetTDM();

// The editor's boxes for a catalogue item.
struct ReglageEditeur {
    QString txtMY;          // catalogue value 2
    int OptionType = -1;    // -1: unknown pair, left unchanged
    QString TextRCorner;    // null: unchanged
    QString message;        // not empty: the unknown pair, shown to the user
};
ReglageEditeur Reglage_TDM(int toolClassId, int toolGroupId, const QString& name21,
                           const std::array<double, 21>& valeurs);

// ---- Double click ----

struct ResultatDblClic {
    bool recadrerVue = false; // a correspondence entry: the view reset, fitted and painted
};

// The double click on a node (key, image, text). Opens the profile editor
// through EditeurProfil (text 3160 when it is not part of the program or the
// TDM reader is missing); shows text 1603 and the path for a catalogue item
// without its drawing.
ResultatDblClic DblClick(const QString& cle, const QString& image, const QString& texte);

} // namespace SelectionDetail

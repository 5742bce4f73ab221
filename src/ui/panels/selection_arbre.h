#pragma once
// A click on a node of the library tree: the node's kind and number from its
// key, the selection fields of the library, the folder of the last clicked
// folder node, the visibility of the element pop-up menu's items, the status
// and tool-tip texts, and which pop-up menu to open.
//
// The visibility of the pop-up items is a table (regles()): for each node
// kind, under a condition, the items shown and the items hidden. The window
// applies the result to its menu entries by name ("mnuLister(1)").

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace SelectionArbre {

// Kind of a node: the text of its key before the first "_" (the whole key
// when it has none). Roots and groups are all "LIB"; a folder key ("LIB/a/b")
// is none of the five.
QString typeNoeud(const QString& cle);
// Number of a node: the numeric value of the text after its last "_".
int indexNoeud(const QString& cle);
bool estDossier(const QString& cle);

// When a table row applies besides its kind.
enum class Condition {
    Toujours,
    FichierOriginal,       // the element's OriginalFile is not empty and exists
    PasTournage,           // the cutter (or the assembly's cutter) has TypeTool other than 2
    CleLIB_CMP,
    CleLIB_TOOL,
    CleLIB_ASSEMBLY_TOOL,
    CleLIB_TSET,
    CleLIB_BoutonDroit,    // the root "LIB" clicked with the right button
};

struct Regle {
    const char* type;      // "*" = every click (the reset), else a kind, "Folder" for folders
    Condition condition;
    QStringList montres;
    QStringList caches;
};
// The visibility table, in the order its rows apply.
const std::vector<Regle>& regles();

// The state the window keeps for its library tree.
struct EtatArbre {
    QString TypeNoeud;
    int IndexNoeud = 0;
    int BoutonSouris = 0;      // 1 left, 2 right, 4 middle
    int EtatTouches = 0;         // 1 Shift, 2 Ctrl, 4 Alt
    QString NoeudGlisse;         // key of the node under the last MouseDown; "" = none
    bool GlisserEnCours = false;
    int AssemblageClique = 0;
    QString DossierSelectionne;
    QHash<QString, bool> menus;   // item name -> visible, as the last click left them
};
EtatArbre& etat();

// What the window does after the click.
struct ResultatClic {
    QString infobulle;     // the tree's tool tip
    QString statut1;       // first status panel
    QString statut2;       // second status panel; null = unchanged
    QString popup;         // "" none, else "MnuTset", "PopUpRacine", "mnuPopUp", "PopUpGestionTset", "PopUpFolder"
    bool horsLimites = false; // the key pointed at no element: nothing is selected
};

// The click on the node `cle` (BoutonSouris of etat() is the button): sets
// the selection, shows it (Chargement_outil::Detail_Outil(0)) and says what
// else to show. The 3D view is the caller's to paint.
ResultatClic NodeClick(const QString& cle, EtatArbre& e = etat());

} // namespace SelectionArbre

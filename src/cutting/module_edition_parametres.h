#pragma once
// Editing one cutting-parameter set, without any window: the fields of the
// milling and the deep-drilling editors (index, label text, what each shows),
// the rule applied when a field is left, the check boxes and list picks, the
// picks of the material and detail trees, the commands that write the set
// back into the library, and the click of the parameter list that opens a set.
//
// The set being edited and its context live in Module_Affichage_Parametres::
// Etat(). A set is opened for one element (cutter or assembly) whose kind,
// index and Ident are kept with it: the commands that write back check that
// this element is still there and still holds the set's position, and refuse
// otherwise, so that a change of the main window's selection in between never
// writes into another element.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "cutting/module_affichage_parametres.h"
#include "model/cutparam.h"
#include "model/vbarray.h"

struct Cutter;

namespace Module_Edition_Parametres {

enum class Editeur { Fraisage, Forage };

// ---- Fields -----------------------------------------------------------------

enum class Forme {
    Texte,       // a name or free text, stored as typed
    Decimal,     // a single, shown as its shortest text
    Entier,      // an integer (feeds, speeds, life)
    Pourcent,    // a ratio shown as a whole percentage
    Arrosage,    // a coolant text (read-only; picked from the list)
    Case,        // a check box stands over the field
    Commentaire, // several lines, up to 255 characters
};

struct Champ {
    int Index;
    int Texte;   // label text number, 0 for none
    Forme Type;
};
// The fields of an editor in the order the window shows them.
const std::vector<Champ>& Champs(Editeur e);
// The labels of the nine drilling stages (texts 9103 .. 9111) and the column
// headings (9101 feed, 9102 speed, 9014 coolant).
QList<int> Textes_Etapes_Forage();

// The text each field shows for a set (index -> text); indexes the editor
// does not fill are absent.
QList<QPair<int, QString>> Textes_Champs(Editeur e, const CutParam& p);

struct Cases {
    bool Ebauche = false;  // TypeOfUse 0
    bool Valide = false;   // Valide 1
    bool AutoStep = false; // AutoStep non-zero
};
Cases Cases_Cochees(const CutParam& p);

// The rule of a field left with `texte`, applied to the set (D and Z as the
// editor's context). Numbers are read by their leading part, "." decimal.
void Quitter_Champ(Editeur e, int index, const QString& texte, CutParam& p, float D, int Z);

// Check boxes (value 0 or 1).
void Clic_Ebauche(CutParam& p, int valeur);
void Clic_Valide(CutParam& p, int valeur);
void Clic_AutoStep(CutParam& p, int valeur);

// ---- Lists ------------------------------------------------------------------

QStringList Liste_Applications(); // operation names, dictionary order
QStringList Liste_Machines();     // work group names
QStringList Liste_Arrosages();    // the twenty coolant texts 2100 .. 2119
// A coolant picked at `position` (from 0) for the coolant field `champ`
// (milling: 4; drilling: 24 .. 32 for Lub .. Lub9; -1 none remembered: nothing).
void Choisir_Arrosage(Editeur e, int champ, int position, CutParam& p);

// ---- Trees ------------------------------------------------------------------

// The editors' material tree: root, work groups, operations, tool materials,
// machined materials and the statistics branch (loads the dictionary first).
QList<Module_Affichage_Parametres::NoeudAffiche> Arbre_Matiere_Editeur();
// The detail tree of a material-tree node (a material's points, or a
// statistics path with its averages); empty for other keys. Sets the selection.
QList<Module_Affichage_Parametres::NoeudAffiche> Affiche_Info_Local(const QString& cle);

// A pick writes names or values into the edited set; the fields to show again
// come back as (index, text).
using Champs_A_Afficher = QList<QPair<int, QString>>;
// Double click on the material tree: a tool material, work group, operation
// or machined material name.
Champs_A_Afficher Update_Info_Local(Editeur e, const QString& cle);
// Double click on the detail tree. `ebauche` receives the roughing check box
// state after an operation pick (unchanged otherwise).
Champs_A_Afficher Pick_Detail(Editeur e, const QString& cle, bool* ebauche = nullptr);

// ---- Elements ---------------------------------------------------------------

// The element a set belongs to: kind 1 cutter (index in Cutters), 2 assembly
// (index in Tools), 0 none.
struct Element {
    int Type = 0;
    int Index = 0;
    QString Ident;
    bool operator==(const Element&) const = default;
};
// The main window's selection (the assembly first).
Element Element_Selectionne();
// True when the element still stands at its index with the same Ident.
bool Element_Present(const Element& e);
// The cutter of an element (its own, or an assembly's); nullptr when none.
Cutter* Outil_Element(const Element& e);
// The element's sets and their count; nullptr for no element.
VBArray<CutParam>* Jeux_Element(const Element& e, int** nombre = nullptr);

// What the parameter list shows for an element: its own sets and, for an
// assembly, its cutter's.
Module_Affichage_Parametres::ListeParametres Liste_Element(const Element& e);

// ---- Opening a set ----------------------------------------------------------

// Shows the set in an editor: copies it into ParamCoupeEdite, then the hook
// installed by the windows shows the deep-drilling editor (forage non-zero)
// or the milling one. Without a hook only the copy is made.
void Editer_Parametre(const CutParam& p, int forage);

struct Hooks {
    std::function<void(int forage)> afficherEditeur;
    // Shows again the open editors and the parameter list (after the edited
    // set or the element's sets changed without them).
    std::function<void()> rafraichir;
};
Hooks& hooks();

enum class Resultat { Annule, Fait, Refuse, Erreur };

// The click of the parameter list on the row keyed `cle` ("" when no row is
// selected), the list having been filled for `elementListe`. Opens the set
// (context in Etat()), creates the first set of an element without any, or
// shows 9026 "Paramètres Non éditables" (Refuse): separator row, a cutter's
// row under an assembly, a position out of range, or an element that is no
// longer the selected one. `forage` receives which editor was opened.
Resultat Clic_Liste(const QString& cle, const Element& elementListe, int* forage = nullptr);

// Z of the milling editor's formulas for a cutter: its teeth for milling and
// deep drilling, 1 for the other technologies.
int Dents_Editeur(const Cutter& outil);

// ---- A cutter's dimensions changed ------------------------------------------

// After the diameter or the teeth of the cutter at `indexOutil` (in Cutters)
// changed from `ancienD` and `ancienZ` (Z as the calculator counts it,
// Gestion_Conditions_usinage::Dents_Calcul), the values derived from them are
// worked out again in its sets and in those of every assembly it cuts in, as
// the editor works them out when Vc or fz is typed: S from Vc on the new
// diameter, F1 from fz, S and the new Z, the feeds from their ratios. A set
// without Vc keeps its S, one without fz its F1. When the edited set belongs
// to one of these elements, the editor's D and Z follow and the edited set is
// worked out the same way; the open windows are shown again. Returns whether
// a value changed (the caller marks the library modified).
bool Suivre_Outil(int indexOutil, float ancienD, int ancienZ);

// ---- Commands ---------------------------------------------------------------
// Each asks first (Yes/No) and does nothing on No. An error shows 9023/9024.

// `demander` false: the user has already said so (closing the editor with a
// set typed in), the command does not ask again.
Resultat Modifier(Editeur e, bool demander = true); // the set at IndexParamEdite replaced
Resultat Ajouter(Editeur e, bool demander = true);  // the set appended
Resultat Supprimer();          // the set at IndexParamEdite removed
Resultat Renommer();           // MatiereParamEdite -> WorkMat in every set of the library
Resultat Ajouter_Tous();       // the set added to every element lacking its two materials
// The element's cutter switched to deep drilling (from the milling editor) or
// back to drilling; the set at IndexParamEdite is then the edited set and the
// other editor is shown through the hook.
Resultat Basculer(Editeur depuis);

} // namespace Module_Edition_Parametres

#pragma once
// The material catalogue editor without its window: what each detail frame
// shows for a node of the material tree, how a frame's fields are written back
// into the dictionary, adding and deleting entries and aliases, and the work on
// the statistics branch (averages edited, Vc from a spindle speed, fz from a
// feed rate, averages turned into a material's recommended points, points
// renamed, deleted, or added as a cutting-parameter set to the selected
// element).
//
// Every edit writes straight into DataBaseMat(); the window keeps no copy.
// The selection is Module_Affichage_Parametres::Etat().

#include <QList>
#include <QString>
#include <QStringList>

#include "cutting/module_affichage_parametres.h"
#include "model/vbarray.h"

namespace Module_Affichage_Parametres {

// ---- Frames ---------------------------------------------------------------

// The frames of the detail area (one shown at most).
enum class Cadre { Aucun, Classification, Operation, Parametre, MatiereUsinee, MatiereOutil, Utilisation };

// Name, translation and description (classification, tool material, work group).
struct ChampsEntree {
    QString Nom;
    QString Traduction;
    QString Description;
};

struct ChampsOperation {
    QString Nom;
    QString Traduction;
    QString Description;
    bool Ebauche = false;
    int TypeOperation = -1;   // selected position of the type combo, -1 none
    QString TexteType;        // the combo's text; empty saves the type as -1
    QStringList Types;        // the seven type texts
};

struct ChampsMatiereUsinee {
    QString Nom;
    QString Description;
    QString Etat;
    QString Durete;
    bool MatiereFAO = false;
    QString FKc1, FKc2, FKc3; // as typed; their leading number is stored
    QString DIN, AFNOR, Europeenne;
    // Shown only (written by their own routines).
    QStringList Traductions;  // aliases 1 .. n at positions 0 .. n-1
    QStringList Groupes;
    int Groupe = -1;          // selected position, -1 none
    QStringList SousGroupes;
    int SousGroupe = -1;
};

// Sets the selection from a main-tree key and tells which frame shows it:
// GS classification, MO tool material, TO operation, UT work group, MU
// machined material, a key holding "PU" the statistics frame, anything else
// none.
Cadre Afficher_Noeud(const QString& cle);

// The fields of the selected entry. An entry that no longer exists gives
// empty fields (false from the Lire_ routines).
bool Lire_Classification(ChampsEntree& c);
bool Lire_Operation(ChampsOperation& c);
bool Lire_Utilisation(ChampsEntree& c);
bool Lire_Matiere_Outil(ChampsEntree& c);
bool Lire_Matiere_Usinee(ChampsMatiereUsinee& c);

// Every field of a frame written into the selected entry; false when the
// selection designates no entry (nothing written).
bool Enregistrer_Classification(const ChampsEntree& c);
bool Enregistrer_Operation(const ChampsOperation& c);
bool Enregistrer_Utilisation(const ChampsEntree& c);
bool Enregistrer_Matiere_Outil(const ChampsEntree& c);
bool Enregistrer_Matiere_Usinee(const ChampsMatiereUsinee& c);

// A group chosen for the selected material (position from 0): the group
// changes, the classification position stays; returns the new group's
// classification names, `selection` the position to select (-1 when the
// material's classification does not exist in that group).
QStringList Changer_Groupe(int position, int& selection);
// A classification chosen (position from 0).
void Changer_Sous_Groupe(int position);

// ---- Aliases of the selected machined material ------------------------------

// The alias tree: key "Trad_" and the position, text the alias.
QList<NoeudAffiche> Arbre_Traductions();
// One more empty alias; returns the node to add: key "Trad_ " and the new
// count, text "Nouveau".
NoeudAffiche Ajouter_Traduction();
// The alias at `position` takes the text (false out of range).
bool Renommer_Traduction(int position, const QString& texte);
// The alias named by the number after the last "_" of the key is removed.
bool Supprimer_Traduction(const QString& cle);

// ---- Entries ----------------------------------------------------------------

// Appends an empty entry to the list of the key's kind (MO / MATIERE-OUTIL,
// TO / OPERATION, UT / UTILISATION, MU / MATIERE-USINE); false for other kinds.
bool Ajouter_Entree(const QString& cle);
// Removes the entry a MO, TO, UT or MU key designates; the statistics tree and
// records are renumbered so that no node refers to the wrong entry. False for
// other kinds or a position out of range.
bool Supprimer_Entree(const QString& cle);

// Which pop-up menu a node offers to a button other than the left one.
enum class Popup { Aucun, Modification, Validation };
Popup Popup_Noeud(const QString& cle);

// ---- Statistics frame -------------------------------------------------------

// One chart: the points to draw and the grid's ranges.
struct Graphe {
    bool Visible = false;
    float XMin = 0, XMax = 1, YMin = 0, YMax = 1;
    VBArray<PointHistogramme> Points;
};

struct VueStatistiques {
    bool Change = false; // false: the frame keeps what it shows
    QString Vc, Fz, N, F;
    bool VoirVc = false, VoirFz = false, VoirN = false, VoirF = false;
    bool ChangeGraphes = false;
    Graphe GrapheFz, GrapheVc;
};

// A click on a statistics node: the selection path is set from the key and
// the frame's content computed.
VueStatistiques Afficher_Statistiques(const QString& cle);

// The averages typed, written into the selected tool-material node, or the
// operation node; false when neither is selected. A value whose field is not
// shown (ecrireVc / ecrireFz false) is left as it is.
bool Enregistrer_Moyennes(const QString& texteVc, const QString& texteFz, bool ecrireVc = true,
                          bool ecrireFz = true);
// Vc of the selected diameter node from a spindle speed; the text for the Vc
// field comes back. False (nothing changed, a status message) without a
// diameter node or with a zero diameter.
bool Vc_Depuis_N(const QString& texteN, QString& texteVc);
// fz of the selected teeth node from a feed rate and spindle speed. False
// (nothing changed, a status message) without a teeth node, or with N or the
// number of teeth 0.
bool Fz_Depuis_F(const QString& texteF, const QString& texteN, QString& texteFz);

// The averages of a tool-material node (PU_m_o_t) become its material's point
// for that tool material. 0 nothing done, 1 a point overwritten, 2 appended.
int Valider_Noeud_Outil(const QString& cle);
// The same for every tool-material node; shows the count appended (OK only)
// and returns it.
int Valider_Tous();
// A tool-material node renamed: false for a key that is not one.
bool Renommer_Noeud_Outil(const QString& cle, const QString& texte);

// ---- Points of the selected machined material ---------------------------------

// The points tree: root "MATIERE", one node "Mat_i" per point with its Vc and
// fz children.
QList<NoeudAffiche> Arbre_Points();
// The selected point's tool material renamed (appended to the dictionary when
// unknown); false when no point is selected.
bool Renommer_Outil_Point(const QString& texte);
// The selected point removed; false when none.
bool Supprimer_Point();
// A click on a points-tree node. On a point: the edited set takes the
// material, tool material, Vc and fz of the point; with the left button, a
// statistics tree of at most one material is cut down to that material and
// point. Returns true when the main tree must be rebuilt (statistics branch
// expanded).
bool Clic_Point(const QString& cle, bool boutonGauche, bool* estPoint = nullptr);
// Whether "Ajouter Paramètres" is offered (a cutter or an assembly selected).
bool Ajout_Parametres_Possible();
// The edited set appended to the selected assembly or cutter with S and F1 ..
// F6 computed from its D and Z, after a Yes/No question. 0 cancelled or
// nothing selected, 1 added to a cutter, 2 to an assembly; -1 refused (zero
// diameter: a status message, nothing changed).
int Ajouter_Point_Comme_Jeu();

} // namespace Module_Affichage_Parametres

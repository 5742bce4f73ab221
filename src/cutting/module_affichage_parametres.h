#pragma once
// What the cutting-data windows show, computed without any window: the nodes
// of the material tree (dictionary and statistics), the meaning of a tree key,
// the rows of an element's parameter list, the edited set and the tree
// selection shared by the cutting-data windows, the frequency points of the Vc
// and fz charts, and the graduated grid and curve drawn onto any QPainter.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/cutparam.h"
#include "model/vbarray.h"

class QPainter;

namespace Module_Affichage_Parametres {

// ---- Material tree --------------------------------------------------------

// One node of a material tree, in the order it is added: its parent is
// always an earlier node (empty for the root).
struct NoeudAffiche {
    QString Parent;
    QString Cle;
    QString Texte;
    int Icone = 0;       // 1 .. 20, Icone_Arbre_Matiere
    bool Bleu = false;   // a machined material with recommended Vc/fz points
    bool Gras = false;   // a machined material offered to the gamme lists
    bool Deplie = false;
};

// The catalogue editor's tree from DataBaseMat() (loaded first when no user
// has loaded it yet): the root "FICHIER" and its six lists, the groups and
// their classifications, operations, work groups, tool materials, machined
// materials, then the statistics branch (a material node only when it has
// operation nodes). Mode 0 expands the machined-material list, -1 the
// statistics branch, other values neither; the root is always expanded. A
// node whose entry no longer exists is left out with everything below it.
QList<NoeudAffiche> Remplir_Arbre_Matiere(int mode);

// The statistics branch alone, under `parent` (shared by the editors' trees).
void Ajouter_Branche_Statistiques(QList<NoeudAffiche>& noeuds, const QString& parent);

// ---- Keys and selection ---------------------------------------------------

// What a key of the material tree designates.
struct Selection {
    QString Type;         // the text before the first "_" (the whole key without "_")
    int Index = 0;        // the number after the last "_"
    int Index2 = 0;       // the number after the first "_"; for a PU key its operation node
    // The statistics path of a PU key, 0 below the key's depth.
    int NoeudMatiere = 0;
    int NoeudOutil = 0;
    int NoeudDiametre = 0;
    int NoeudDents = 0;
    int Profondeur = 0;   // the numbers a PU key holds (1 material .. 5 teeth)
};
Selection Analyser_Cle(const QString& cle);

// ---- Shared state of the cutting-data windows -----------------------------

struct EtatParametres {
    // The set being edited and its context, set before an editor is shown.
    CutParam ParamCoupeEdite;
    int IndexParamEdite = 0;      // its position in the element's list
    int DentsParamEdite = 0;      // Z for the formulas
    float DiametreParamEdite = 0; // D for the formulas
    QString MatiereParamEdite;    // WorkMat when opened from the list (the old name of a rename)

    // The element the set was opened for: its kind (1 cutter, 2 assembly,
    // 0 none), index and Ident. Commands that write back check them first.
    int TypeElementEdite = 0;
    int IndexElementEdite = 0;
    QString IdentElementEdite;

    // The selection of the material trees.
    QString SelectionType;
    int SelectionIndex = 0;
    int SelectionIndex2 = 0;
    int SelectionNoeudMatiere = 0;
    int SelectionNoeudOutil = 0;
    int SelectionNoeudDiametre = 0;
    int SelectionNoeudDents = 0;

    // Sets the selection from a key (Analyser_Cle).
    void selectionner(const QString& cle);
    void reset() { *this = EtatParametres{}; }
};
EtatParametres& Etat();

// ---- Parameter list -------------------------------------------------------

// The seventeen columns after the first (machined material).
inline constexpr int kNbSousItems = 17;

struct LigneParametre {
    QString Cle;             // "ID" followed by the row number
    QString Texte;           // machined material (or the separator's title)
    QStringList SousItems;   // subitems 1 .. 17 at positions 0 .. 16
    bool Separateur = false; // the bold row between an assembly's sets and its cutter's
};

struct ListeParametres {
    QList<LigneParametre> Lignes;
    // The alternate row colour (OLE order 0x00BBGGRR): 0x0080FFFF, or
    // 0x0080C0FF when a cutter's sets follow an assembly's.
    int CouleurAlternee = 0x0080FFFF;
};

inline constexpr int kCouleurAlterneeJeux = 0x0080FFFF;
inline constexpr int kCouleurAlterneeOutil = 0x0080C0FF;

// The rows of the p sets of `premier` and, when q is not 0, the separator row
// and the q sets of `second`. An error stops the filling: the rows made so
// far are returned and the error goes to the status line.
ListeParametres Remplir_Liste_Parametres(int p, const VBArray<CutParam>& premier, int q,
                                         const VBArray<CutParam>& second);
// The use text of a set (subitem 4): -1, 0, 1 their own texts; 2 "Semi-Finition"
// in the first array only; anything else "Standard".
QString Texte_Usage(int typeOfUse, bool premierTableau);

// Shows a set in the deep-drilling editor (forage non-zero) or the milling
// one, the set becoming the edited set (Module_Edition_Parametres).
void Editer_Parametre(const CutParam& p, int forage);

// ---- Histograms -----------------------------------------------------------

struct PointHistogramme {
    double Valeur = 0; // a Vc or an fz
    double Nombre = 0; // samples that fell on it
};
// Sorted by value, ascending; rebuilt by each histogram routine.
VBArray<PointHistogramme>& PointsHistogramme();
inline int NbPointsHistogramme() { return PointsHistogramme().count(); }
void resetPointsHistogramme();

// From the statistics records of one machined material and one tool material
// (or one operation), positions in the dictionary. min, max and the largest
// count come back; zero is always 0.
void Histogramme_Fz_Matiere_Outil(int matiere, int matiereOutil, float& min, float& max, float& zero, float& maxNombre);
void Histogramme_Vc_Matiere_Outil(int matiere, int matiereOutil, float& min, float& max, float& zero, float& maxNombre);
void Histogramme_Fz_Operation(int matiere, int operation, float& min, float& max, float& zero, float& maxNombre);
void Histogramme_Vc_Operation(int matiere, int operation, float& min, float& max, float& zero, float& maxNombre);

// ---- Grid -----------------------------------------------------------------

// A graduated axis: the step (5 to 10 intervals) and the range it covers.
struct Graduation {
    double Pas = 0;
    double Debut = 0;
    double Fin = 0;
};
Graduation Graduer(double min, double max);

// The user coordinates of a picture: left, right, bottom, top (y grows upward).
struct Repere {
    double Gauche = 0, Droite = 1, Bas = 0, Haut = 1;
    QSize Taille{1, 1}; // pixels
    QPointF versPixel(double x, double y) const;
    double pixelsEnX(int n) const; // n pixels in user units along x
    double pixelsEnY(int n) const;
};

// The arithmetic of the grid: graduations, the band widening of an empty y
// range and the margins. largeurTexte gives a text's width in pixels.
struct EchelleGrille {
    Graduation X, Y;
    Repere Cadre;
};
// Throws vb::RuntimeError(1001) "Erreur de l'echelle sur X." / "... Y.".
EchelleGrille Calculer_Echelle(double xmin, double xmax, double ymin, double ymax, const QString& formatY,
                               const QSize& taille, bool titreX, const std::function<double(const QString&)>& largeurTexte);

// The labels' font: the application's small font (8 points).
QFont Police_Graduation();

// Draws the grid on a picture of `taille` pixels; px and py receive the size
// of `pixels` pixels in user units; `repere` (optional) the picture's user
// coordinates for the curve. False after an error, which is shown in a
// message box (error icon, titled "Quadrillage").
bool Quadrillage(QPainter& peintre, const QSize& taille, float xmin, float xmax, float ymin, float ymax,
                 const QString& formatX, const QString& formatY, int pixels, float& px, float& py,
                 const QString& titre, const QString& titreX, const QString& titreY, Repere* repere = nullptr);

// PointsHistogramme as a black curve in the grid's coordinates.
void Tracer_Histogramme(QPainter& peintre, const Repere& repere);

// ---- Icons ----------------------------------------------------------------

// Pictures 1 .. 20 of the material trees, 16 x 16 (a null image otherwise).
QImage Icone_Arbre_Matiere(int numero);

} // namespace Module_Affichage_Parametres

#pragma once
// The gamme grid: the editor's working copy of the phases and operations.
// Row 0 holds the 27 column titles, the last row is always an empty row, the
// rows between are phase rows, operation rows and (while an insertion waits)
// one marker row. Each cell has a text and a background colour (0x00BBGGRR,
// 0 for the grid's own background). Each operation row also keeps the whole
// operation it was drawn from, so that the fields the grid does not show
// survive, and the gamme can be rebuilt from the grid exactly.
//
// The header of the editor is a set of box texts (EnteteGamme); the gamme
// file is written from the header texts and the grid.

#include "gammes/gamme.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace GestGammes {

inline constexpr int NbColonnes = 27;

// Column numbers of the grid.
enum Colonne {
    ColId = 0, ColName, ColStrategy, ColCamFunction, ColTool, ColGeometry, ColDiameter, ColCornerRadius, ColTeeth,
    ColSerial, ColTol, ColThickness, ColAp, ColAe, ColVc, ColFz, ColN, ColVf, ColVp, ColOutputLength, ColCutLength,
    ColLubrification, ColComment, ColLayer, ColColor, ColBoundary, ColBoundaryType
};

// Colours of the grid's marks.
inline constexpr qint32 Vert = 65280;
inline constexpr qint32 Rouge = 255;
inline constexpr qint32 Jaune = 65535;
inline constexpr qint32 Cyan = 16776960;
inline constexpr qint32 Gris = 8355711;
inline constexpr qint32 Blanc = 16777215;

enum class TypeLigne { Titre, Phase, Operation, Marqueur, Vide };

struct LigneGrille {
    TypeLigne Type = TypeLigne::Vide;
    QStringList Cellules = QStringList(QList<QString>(NbColonnes));
    QList<qint32> Fonds = QList<qint32>(NbColonnes, 0);
    // Phase rows: the phase drawn (its operations are the rows below).
    Phase PhaseLigne;
    // Operation rows: the operation drawn, fields the grid does not show
    // included. The cells win over it where they were edited.
    OperationGamme Operation;
};

class GrilleGamme {
public:
    GrilleGamme();

    int rowCount() const { return int(lignes_.size()); }
    // Checked accessors: a row or column outside the grid raises
    // vb::RuntimeError (subscript out of range).
    const LigneGrille& ligne(int r) const;
    LigneGrille& ligne(int r);
    TypeLigne type(int r) const { return ligne(r).Type; }
    QString texte(int r, int c) const;
    void setTexte(int r, int c, const QString& t);
    qint32 fond(int r, int c) const;
    void setFond(int r, int c, qint32 couleur);
    // The same colour for columns c1..c2 of row r.
    void peindre(int r, int c1, int c2, qint32 couleur);

    // Back to the title row and one empty row.
    void Titres();
    // Inserts a row before row r (1 .. rowCount()-1, so never after the empty last row).
    void inserer(int r, const LigneGrille& l);
    // Removes row r (1 .. rowCount()-2).
    void supprimer(int r);
    // Adds an empty row at the end (the previous last row keeps its place).
    void ajouterLigneVide();

    // The operation of an operation row, rebuilt from its cells over the
    // operation it was drawn from.
    OperationGamme operation(int r) const;
    // The phase of a phase row (Id, Name, Machine) from its cells.
    Phase phase(int r) const;

private:
    QList<LigneGrille> lignes_;
};

// The 27 titles (texts 14110 .. 14136).
QStringList Titres_Colonnes();

// The 27 cells of an operation row; an empty CamFunction is first set from
// the correspondence table.
QStringList Cellules_Operation(OperationGamme& operation);
// The same joined by tabs.
QString Texte_Ligne_Operation(OperationGamme& operation);
// An operation row (type, cells, operation; column 24 painted its colour).
LigneGrille Ligne_Operation(OperationGamme& operation);
// A phase row; a phase without name is given text 14200, a blank and its
// position, and keeps that name.
LigneGrille Ligne_Phase(Phase& phase, int position);

// Numbers of the grid and the files: the shortest plain decimal of at most
// seven significant digits ("10", "12.5", "0.00001").
QString Texte_Decimal(float valeur);
// Vc and fz as the grid shows them (one and three decimals).
QString Texte_Vc(float v);
QString Texte_Fz(float v);

// Draws the phases and operations of a gamme into the grid (the gamme gets
// its default phase names and CamFunctions filled as drawn): operation rows
// whose cutting-data material differs from the running one (starting at
// `matiereInitiale`) are painted yellow, those whose work group differs
// from the running group red. Sets PhaseCourante, OperationCourante and
// MachineCourante.
void Dessiner_Grille(GrilleGamme& grille, Gamme& gamme, const QString& matiereInitiale);

// The phases and operations of the grid as records (marker rows skipped;
// operations before any phase form a phase of their own).
void Phases_De_Grille(const GrilleGamme& grille, Gamme& gamme);

// The header boxes.
struct EnteteGamme {
    QString Part, Customer, JobId, Typologie, Material, MaterialState, Hardness;
    QString BlockX, BlockY, BlockZ, MaxiDepth, MinimalRadius;
    QString Programmer, CreationDate, ModificationDate, Comment, Image;
    QString CADPart, BlockPart, CAMProject, Template;
};

// The part picture of a gamme: its path when the file exists, else the path
// joined to the part-picture folder when that file exists, else the path as
// it is (kept, so that saving again does not drop it).
QString Chemin_Image_Piece(const QString& image);
// Shows a gamme's header in the boxes: texts always; the material's state and
// hardness from the material dictionary, then from the gamme when it has
// them; sizes when above 0; programmer, comment and picture when not empty;
// dates when set. Other boxes keep their text.
void Remplir_Entete(EnteteGamme& entete, const Gamme& gamme);
// The header boxes written back into a gamme (numbers by their leading
// number, dates by the date forms of the files).
void Entete_Vers_Gamme(const EnteteGamme& entete, Gamme& gamme);

} // namespace GestGammes

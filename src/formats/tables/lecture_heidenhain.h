#pragma once
// The Heidenhain tool table TOOL.T: a fixed-column text file ("BEGIN" line,
// a header of column keywords, one row per tool, "[END]"). A row's cell
// starts in the text column where its keyword starts in the header. Reading
// it fills the machine table (MagasinCourant) and the library's magazine,
// linking each row to the library assembly of the same name and, when asked,
// creating an assembly for a row that has none.

#include "core/fonction_texte.h"
#include "model/toolliste.h"

#include <QString>
#include <array>
#include <vector>

namespace LECTURE_HEIDENHAIN {

// The columns the reader locates, in the order of ColonnesToolT.
enum Colonne {
    C_T, C_NAME, C_L, C_R, C_R2, C_DL, C_DR, C_DR2, C_TL, C_RT, C_TIME1, C_TIME2, C_CUR_TIME, C_TYP, C_DOC, C_PLC,
    C_LCUTS, C_ANGLE, C_CUT, C_LTOL, C_RTOL, C_R2TOL, C_DIRECT, C_R_OFFS, C_L_OFFS, C_LBREAK, C_RBREAK, C_NMAX,
    C_LIFTOFF, C_TP_NO, C_T_ANGLE, C_LAST_USE, C_PTYP, C_PLC_VAL, C_P1, C_P2, C_P3, C_P4, C_P5, C_P6, C_P7, C_P8,
    C_AFC, C_ACC, C_PITCH, C_AFC_LOAD, C_AFC_OVLD1, C_AFC_OVLD2, C_KINEMATIC, C_DR2TABLE, C_OVRTIME, C_TWIN_NUM,
    C_TMAT, C_CDT, C_CAL_OF1, C_CAL_OF2, C_CAL_ANG,
    NbColonnes
};

// The 1-based position in the header line of each column (0 when absent).
using ColonnesToolT = std::array<int, NbColonnes>;

// The keyword of each column as searched, trailing blanks included, and the
// spelling this program's own writer gives it ("" when the same).
struct MotCleToolT {
    QLatin1String mot;
    QLatin1String ecrit;
};
const std::array<MotCleToolT, NbColonnes>& Mots_Cles_Tool_T();

// Reads path into MagasinCourant and the library's magazine. creation 1:
// a row that matches no assembly gets a new one (cutter and, when one fits,
// a basic holder). Returns the highest T number when the "[END]" line is
// reached; 0 when the file has no "[END]" line or only T 0, and then the
// library, its magazine and the machine table are left as they were; 1 for
// an empty path or a missing file; 4 when the file cannot be read. Rows whose
// T is outside 0 .. 9999 are left out and reported, and so is every number
// cell that is not wholly a number. An index tool (T with a decimal part,
// "253.1") has no pocket of its own in the magazine: it is left out and
// named, never taken for its base tool. Rows after an "[END]" line that is
// not the file's last are named in the read's box.
int Lecture_Tool_T(const QString& path, int creation);

// The column positions of a header line. A keyword counts where it starts a
// word; one that ends the line counts without its trailing blanks.
ColonnesToolT Lecture_Entete_Colonnes(const QString& entete);
// The cell that starts at position (1-based) up to the next blank; "" for
// position 0, past the line, or a cell that starts with a blank.
QString Valeur_Colonne(int position, const QString& ligne);
// A number cell of a row that was not taken: not wholly a number, or beyond
// its field.
struct CelluleRefusee {
    Colonne colonne;
    QString texte;
    Fonction::Nombre_Lu lu;
};
// One row decoded (each cell on its own: a number cell is read whole, a lone
// "-" is no value; a cell that does not convert stays 0 or empty and, but
// for T, is added to `refus` when given). Number and the other fields of the
// table; no matching.
Tset Lecture_Ligne_Tool_T(const QString& ligne, const ColonnesToolT& colonnes,
                          std::vector<CelluleRefusee>* refus = nullptr);
// Builds a cutter and an assembly in the library for an unmatched pocket
// (see the reader); sets the pocket's NumTyp. False when nothing was built.
bool Creation_Assemblage_Tset(Tset& poche);
// The tool type keyword of a Heidenhain TYP value.
QString Type_Outil_Heidenhain(int typ);

} // namespace LECTURE_HEIDENHAIN

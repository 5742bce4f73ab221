#pragma once
// TDM catalogue items: a cutter or holder of a tool-data-management
// catalogue comes as a plain-text SQL script of INSERT statements (no
// database is involved), with its contour drawing beside it as a DXF file
// named after the item's CAD id.
//
// Lecture_SQL_TDM reads one script into the current item ArticleTDMCourant()
// and returns the drawing's path. Once the user has drawn the contour in the
// profile editor, Ecriture_TXF_TDM writes the item with that contour as one
// element of a Tebis TXF file, which the editor's hand-over then reads into
// the library.

#include "model/contourpoint.h"
#include "model/vbarray.h"

#include <QString>
#include <array>
#include <cstdint>

namespace LECTURE_SQL_TDM {

// One catalogue item.
struct ArticleTDM {
    QString PRODUCERID;
    QString CATALOGID;      // the key the catalogue-value rows must carry
    QString NAME;           // the element's name in the TXF file
    QString NAME20;
    QString NAME21;
    QString NAME22;
    QString CADID;          // the drawing is <script folder>/<CADID>.dxf
    QString CONNECTORIDIN;  // tool side (a holder's lower coupling)
    QString CONNECTORIDOUT; // spindle side (upper coupling)
    int16_t TOOLCLASSID = 0; // 1, 4, 5 cutters; 60 holders
    int16_t TOOLGROUPID = 0; // group within the class
    int16_t ADAPTERID = 0;   // read, not used further
    // Catalogue values by TDM parameter number 0 .. 20: 1 diameter, 2 length,
    // 3 usable length, 5 total length, 6 corner radius, 9 the diameter of a
    // group 3 cutter when not 0.
    std::array<double, 21> Valeur{};
};

// The item last read; it stays until the next script is read.
ArticleTDM& ArticleTDMCourant();
// The current item emptied (texts empty, ids and values 0).
void reset();

// Reads a script into ArticleTDMCourant (emptied first) and returns the
// drawing's path: the script's folder, "/", CADID and ".dxf" when the script
// gave a CADID column, else "". An empty path or a file that cannot be read
// returns "" and leaves the item as it was. A fault in the script (a value
// list shorter than its column list, a parameter number outside 0 .. 20)
// ends the reading: the item keeps what was read and the path found so far
// is returned.
QString Lecture_SQL_TDM(const QString& chemin);

// Writes the current item with the contour (X the radius, Y the height) as
// a one-element TXF file. The drawing named in the head line is the profile
// editor's current drawing (EditeurProfil::valeurs().FichierDXF). An item of
// an unknown class is written as an end cutter after a message box.
// 0 written; 1 nothing written (empty contour, no file made); 4 the file
// could not be written (a previous file stays whole).
int Ecriture_TXF_TDM(int nbPoints, const VBArray<ContourPoint>& contour, const QString& chemin);

// A value of an SQL list: blanks around removed; "null" gives ""; any other
// value loses its first and last characters (the quotes of an SQL text).
QString Valeur_SQL(const QString& valeur);

// The characters of a connector id that are neither digits nor "." nor "-",
// in order, the blanks around the id left out ("T20" -> "T", "MKA-3.2" -> "MKA").
QString Lettres_Connecteur(const QString& id);

} // namespace LECTURE_SQL_TDM

#pragma once
// Turning tools: the picture lists of the ISO insert and holder letters, the
// defaults a shown turning tool receives, and the ISO designation code boxes
// of the insert (ISO 1832) and of the holder, with the two designations the
// "N" buttons assemble from those boxes. No widget here: the turning dialog
// fills its lists and boxes from these.

#include "model/cutter.h"

#include <QString>
#include <QVector>
#include <array>

namespace Tournage_Designation {

// One list item: the key (ISO letter), the fixed text and the picture key
// ("" = no picture).
struct ElementListe {
    QString cle;
    QString texte;
    QString image;
};

// The lists, in the order the user sees them.
const QVector<ElementListe>& Liste_Type_Plaquette();     // insert shape
const QVector<ElementListe>& Liste_Depouille();          // clearance (insert and holder)
const QVector<ElementListe>& Liste_Section_Plaquette();  // fixing hole and chip breaker
const QVector<ElementListe>& Liste_Arete_Coupe();        // cutting edge condition
const QVector<ElementListe>& Liste_Tolerance();
const QVector<ElementListe>& Liste_Sens_Coupe();         // hand (insert and holder)
const QVector<ElementListe>& Liste_Type_Barre();         // position 1 square shank, 2 round bar
const QVector<ElementListe>& Liste_Fixation_Plaquette(); // insert clamping
const QVector<ElementListe>& Liste_Type_Support();       // holder style

// Position (0-based) of the key in the list, -1 when the list has no such item.
int Position_Cle(const QVector<ElementListe>& liste, const QString& cle);

// The holder picture key: style letter then bar type digit ("L1"); "" when
// the pictures have none for that style or bar type.
QString Cle_Image_Support(const QString& style, int typeBarre);

// Writes the missing letters and the bar type of a shown turning tool
// (first insert, when it has one, and the lathe holder). Does not mark the
// library: the caller decides.
void Appliquer_Defauts(Cutter& outil);

// The size code of an insert (ISO 1832): its cutting edge length in whole
// millimetres, two digits at least ("12" for a C insert of IC 12.7, whose
// edge is 12.9 mm; "22" for a T insert of IC 12.7); the diameter for a round
// insert. Without a stored edge length, the one the inscribed circle gives
// for the shape, else the circle itself.
QString Code_Taille_Plaquette(const Insert& plaquette);

// The eleven code boxes (index 0 = box 1).
using Codes = std::array<QString, 11>;

// Insert code boxes from the cutter's first insert; `codes` unchanged when
// the cutter has no insert.
void Codes_ISO_Plaquette(const Cutter& outil, Codes& codes);
// Holder code boxes; boxes 3 and 11 (from the insert) stay as they were when
// the cutter has no insert.
void Codes_ISO_Porte_Plaquette(const Cutter& outil, Codes& codes);

// The designations from the code boxes (1 .. 13 given as a list; missing
// boxes count as empty). Each box is taken in upper case, empty boxes skipped.
QString Designation_Plaquette(const QStringList& boites);
QString Designation_Porte_Plaquette(const QStringList& boites);

// Tooltips of the code boxes 1 .. 13.
const QStringList& Bulles_Plaquette();
const QStringList& Bulles_Porte_Plaquette();

} // namespace Tournage_Designation

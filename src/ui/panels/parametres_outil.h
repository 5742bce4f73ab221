#pragma once
// The advanced-parameters layout of a cutter by its tool type code: how tall
// the frame is, which extra controls it shows and what each of the nine
// generic parameter boxes means (caption, tool tip, cutter field, number
// format). The same table serves the display and the writing back of the
// boxes, so a box always writes into the field it showed.

#include "model/cutter.h"

#include <QString>
#include <vector>

namespace ParametresOutil {

// Number formats of the parameter boxes.
enum class Format {
    L,   // length: "0.00" in mm, value / 25.4 with "0.000" for an inch cutter
    L3,  // length: "0.000", value / 25.4 for an inch cutter
    A,   // angle "0.00", never converted
    A3,  // angle "0.000"
    A4,  // angle held as a double, "0.0000"
    N,   // count "0"
    T,   // text as stored
};

// A cutter field shown in a parameter box. Exactly one member pointer is set.
struct Champ {
    const char* nom;
    float Cutter::*reel = nullptr;
    int Cutter::*entier = nullptr;
    QString Cutter::*texte = nullptr;
    double Point3D::*angleTonneau = nullptr; // component of UsageBarrelAngle
    float StepDescr::*etage = nullptr;       // field of the step shown (EtageCourant)
};

struct Parametre {
    int numero;     // box 1 .. 9
    int legende;    // caption text
    int infobulle;  // tool-tip text
    const Champ* champ;
    Format format;
};

// Extra controls of a row.
enum Extra : unsigned {
    Aucun = 0,
    Ebauche = 1,          // CheckRough
    Utilisation = 2,      // ComboUsage
    Filetage = 4,         // ComboTypePas
    Pilote = 8,           // CheckPilote
    PlongeeCachee = 16,   // TextAnglePlongée hidden
    DentCachee = 32,      // TextDent hidden (turning)
    CadreCache = 64,      // the whole frame hidden again (laser)
    Etages = 128,         // step drill: step controls and boxes by step
};

struct Disposition {
    int code;
    const char* motCle;
    int hauteur;          // twips; -1 = the frame keeps its height
    unsigned extras;
    std::vector<Parametre> parametres;
};

// Rows 0 .. 38 in code order.
const std::vector<Disposition>& table();
// The row of a code; a code outside 0 .. 38 gets the row of code 36.
const Disposition& disposition(int code);

// The parameter boxes of a step drill for the step shown (0 = none, then
// no box); a drill without steps has its four fixed boxes.
std::vector<Parametre> parametresEtages(const Cutter& c, int etage);

// True when the cutter's unit, in lower case, is "in".
bool estPouce(const QString& unite);
// The text of a parameter box for a cutter (etage: the step shown).
QString texteParametre(const Cutter& c, const Parametre& p, int etage);
// The same formatting for a value and a format (text fields excepted).
QString formater(double valeur, bool reelSimple, Format f, bool pouce);

// Position in ComboUsage of a Usage code: 0 .. 10 as is, -1 .. -7 at 11 .. 17;
// -1 for any other value (nothing selected).
int positionUsage(int usage);

} // namespace ParametresOutil

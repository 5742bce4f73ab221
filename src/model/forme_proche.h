#pragma once
// A writer whose file has no type for a cutter (a cutter nothing typed, a
// counterbore where the file knows mills only) must not turn it into another
// tool: it writes the nearest shape its file has, worked out from the
// cutter's dimensions (a drill as a drill, a counterbore or a facing bit as
// a mill of its diameter, corner radius and lengths, a tapered ball mill
// with its taper and tip), or leaves the cutter out. Every writer of tool
// shapes takes that choice from here, and its box names each such tool.

#include "model/cutter.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace model {

enum class Ecriture {
    Propre, // the file has the cutter's own type
    Proche, // written as the nearest shape the file has
    Omis,   // no shape of the file fits (no diameter, a probe, a laser, a turning tool)
};

struct FormeEcrite {
    Cutter outil;                 // the cutter to write (its copy retyped when Proche)
    Ecriture ecriture = Ecriture::Propre;
};

// `connu` tells whether the writer has a type for a type keyword (it is
// never asked about the empty keyword: an untyped cutter always takes a
// nearest shape). The shapes tried, in order, until one is known:
//  - a drill (a drilling type, or an untyped cutter with a point angle, or
//    of the drilling technology): TWISTCUTTER, SPOTCUTTER, then ENDCUTTER;
//    its point angle kept, 118 when it has none;
//  - a tapered ball mill: CONICBULLNOSECUTTER, 7PARAMETERCUTTER (the tip
//    radius centred on the axis, the side angle the taper), CONECUTTER
//    (the same taper and tip), SPHERECUTTER, ENDCUTTER;
//  - a cone or a burr: CONECUTTER, ENDCUTTER;
//  - a ball mill (or an untyped cutter whose corner radius is its radius):
//    SPHERECUTTER, ENDCUTTER;
//  - any other milling cutter (counterbore, facing bit, boring bar, disc,
//    untyped): ENDCUTTER, FLATMILL, by its diameter and corner radius.
// Lengths are kept. An untyped cutter without diameter, a probe, a laser
// beam, a turning tool and a type keyword the program does not know have no
// nearest shape: Omis.
FormeEcrite Forme_Proche(const Cutter& c, const std::function<bool(const QString&)>& connu);

// What one export wrote as a nearest shape, left out, or could give no
// length: the names, in the order met, each once.
// A box's paragraph of named elements: their count and the text
// `numero`, then one element a line; empty when there is none.
QString Texte_Liste(const QStringList& elements, int numero);

struct FormesEcrites {
    QStringList proches;      // "name (TYPE -> TYPE)"
    QStringList omis;         // "name"
    QStringList sansLongueur; // tools whose gauge or overhang could not be known
    // Notes a cutter's choice (nothing for Propre).
    void noter(const Cutter& c, const FormeEcrite& f);
    void noterSansLongueur(const QString& nom);
    int total() const { return int(proches.size() + omis.size() + sansLongueur.size()); }
    // For the result box: empty when nothing was noted, else each list under
    // its count's text, one name a line.
    QString texte() const;
};

} // namespace model

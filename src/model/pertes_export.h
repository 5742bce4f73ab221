#pragma once
// The values of the library records that most exchange files have no place
// for: a turning tool's insert and lathe holder, a component's catalogue
// data, an assembly's collision settings, a cutter's mesh, a set's update
// date. Each writer counts, per element, those its own file leaves out (one
// count per kind, added to its own losses), and its result box names them.
// Counting costs a few comparisons per element; each case is named in the
// error log only when the log is on.

#include "model/records.h"

namespace model {

// The counts of one export.
struct PertesDetails {
    int plaquettes = 0;     // turning tools whose insert is not written whole
    int portesTournage = 0; // turning tools whose lathe holder is left out
    int tournage = 0;       // turning tools written as milling tools (type, insert and holder left out)
    int composants = 0;     // components whose maker, price, weight, speeds, cut factor or coupling details are left out
    int assemblages = 0;    // assemblies whose collision settings, weight, speed, cut factor or origin are left out
    int fraises = 0;        // cutters whose coupling, mesh or cutting profile is left out
    int jeux = 0;           // sets whose update date or spindle speed is left out
    int serrages = 0;       // elements whose clamping limits are left out
    int total() const
    {
        return plaquettes + portesTournage + tournage + composants + assemblages + fraises + jeux + serrages;
    }
};

// What a format carries of those values.
struct Emporte {
    bool typeTournage = false; // a turning tool comes back as one (else it is counted as written as a mill)
    bool facteurCoupe = false; // the cut factors of components and assemblies
    bool origineXZ = false;    // an assembly's origin in X and Z
    bool profilCoupe = false;  // a cutter's cutting profile
    bool couplageFraise = false; // a cutter's coupling (or the writer counts it itself)
    bool serrages = false;     // clamping limits (or the writer counts them itself)
    bool jeux = false;         // sets are written (their update date and speed are then counted)
    bool vitesse = false;      // with their spindle speed
};

// A turning tool: of technology 2, or of a turning type.
bool outilTournage(const Cutter& c);
// A turning tool (technology 2) whose insert holds something.
bool plaquetteDonnee(const Cutter& c);
// A turning tool (technology 2) whose lathe holder holds something.
bool porteTournageDonne(const Cutter& c);

// A coupling's group, clamping lengths, remark or gauge offset.
bool detailsCouplage(const Coupling& c);
// A drill's pilot diameter or length, a point diameter or length, a
// chamfer's lengths or angle, a reamer's tolerance: the sizes few files
// have a place for.
bool cotesOutil(const Cutter& c);
// A component's maker (and its reference), price, weight, spindle speeds, and
// the details of its couplings; its cut factor unless the file carries it.
bool detailsComposant(const Holder& h, bool facteurCoupeEcrit);
// An assembly's collision settings, weight, spindle speed; its cut factor
// and its origin unless the file carries them (`origineXZ`: the file carries
// the origin's X and Z).
bool detailsAssemblage(const Tool& t, bool facteurCoupeEcrit, bool origineXZ);
// A cutter's mesh; its cutting profile and its coupling unless the file
// carries them.
bool detailsFraise(const Cutter& c, bool profilCoupeEcrit, bool couplageEcrit);
// A set's update date, or (unless the file carries it) a spindle speed other
// than the one a reader works out again from the cutting speed and the
// diameter.
bool detailsJeu(const CutParam& p, float diametre, bool vitesseEcrite = false);

// The counts of one element (a cutter's own sets with it; an assembly's sets,
// not its cutter nor its components).
void compterDetails(PertesDetails& d, const Cutter& c, const Emporte& e);
void compterDetails(PertesDetails& d, const Holder& h, const Emporte& e);
void compterDetails(PertesDetails& d, const Tool& t, const Emporte& e, float diametreFraise);

// The cutter as its losses are named: an assembly's cutter is named by its
// assembly, its own name beside it when it has another ("T12 (Cutter1)": a
// line without a name, or with a name a hundred assemblies share, tells the
// user nothing).
QString nomDansAssemblage(const QString& assemblage, const QString& fraise);
Cutter fraiseNommee(const Cutter& c, const QString& assemblage);

} // namespace model

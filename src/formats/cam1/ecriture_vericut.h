#pragma once
// Library elements written as a VERICUT XML tool library (.tls), the form
// lecture_vericut_xml.h reads: stand-alone components become tools of one
// holder part, stand-alone cutters tools of a cutter and its shank, and
// assemblies tools of their cutter and their stack. A cutter of a kind APT
// describes is written as an Apt element, the other kinds as a SOR of
// profile points. Each tool is written in its unit: "Inch" divides every
// length by 25.4. Windows-1252, lines ended CR LF, one element per line.
//
// Nothing of the library changes: the writer works on copies.

#include "model/forme_proche.h"
#include "model/contour_composant.h"
#include "model/pertes_export.h"
#include "model/toolliste.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

namespace ECRITURE_XML_VERICUT {

// The lines being written and the unit factor of the tool being written
// (25.4 for an inch tool, else 1).
struct Fichier {
    QStringList lignes;
    double facteur = 1;
    // The ID of the cutting part being written: the cutter's name, which
    // the reader gives back to the cutter ("Cutter1" for a cutter without).
    QString idFraise = QStringLiteral("Cutter1");
    // The name the box gives the cutter being written when it names what
    // the cutter loses: an assembly's cutter is named with its assembly
    // (the element the user finds again in the library read back).
    QString nomFraise;
    // The out length of the assembly whose cutter is being written (0 for a
    // cutter alone): written with the cutting part when the stack stands
    // over its flutes.
    float sortie = 0;
    // Where the body of the APT cutter being written stands, when above its
    // flutes (0 otherwise): the element's height H, its flutes written
    // apart (FluteLength).
    float piedCorps = 0;
    // The diameter the reader gives the cutting part just written.
    float diametreLu = 0;
};

// What the last export could not carry, counted per element (the export's
// result box lists them). A tool library has a place for names, the tool's
// ID (given back as the element's IDN), shapes and lengths only.
struct Pertes {
    int remarques = 0; // remarks (the reader takes the Comments for the cutting-data key)
    int dossiers = 0;  // library folders (elements come back in one named after the file)
    int jeux = 0;      // cutting-parameter sets
    int numeros = 0;   // numbers of cutters and assemblies
    int idn = 0;       // IDN of cutters and components inside assemblies, or already taken
    int piles = 0;     // stacks of several components written as one
    int classes = 0;   // component classes other than the basic holder the reader sets
    int contours = 0;  // outlines written as a shape (the reader works the points out again)
    int couplages = 0; // elements whose couplings the reader works out again from the outline
    int types = 0;     // cutters the reader types otherwise from the cutting part written
    int filetages = 0; // taps and thread mills written as an APT cutter (pitch and thread type left out)
    int reglages = 0;  // setting lengths other than the cutter's length (the reader takes that)
    int utiles = 0;    // cutters' usable lengths (the reader works one out from the shape)
    int assemblages = 0; // assemblies' usable lengths (read back as 0)
    int hauteursPile = 0; // assemblies' holder lengths other than their stack's (read back as the stack's)
    int composants = 0;  // lengths of the components inside assemblies written without a shape (read back as 0)
    int cotes = 0;       // cutters' drill, point, chamfer or tolerance sizes
    int longueursTotales = 0; // components' total lengths (read back as 0)
    int fabricants = 0;  // cutters whose maker, maker's reference or price is left out
    int sansForme = 0;   // components without outline, nor length and coupling diameters: no solid
    int sorties = 0;     // assemblies' stored out lengths other than the one written (read back as written)
    int angles = 0;      // cutters whose APT values give back another point angle (a flat drill's 180 as none)
    int diametres = 0;   // cutters written as a profile that reaches wider or narrower than their diameter
    model::PertesDetails autres{}; // values few formats have a place for
    // Cutters the file has no type for (written as their nearest shape, or
    // left out) and tools whose gauge length could not be known.
    model::FormesEcrites formes;
    // Assemblies with a cutter none of whose holders has a shape: written
    // without a holder part, they come back as stand-alone cutters.
    QStringList sansPorte;
    // Assemblies without cutter written with fewer than two holder parts:
    // they come back as stand-alone components.
    QStringList sansFraise;
    // Cutters whose plunge angle the file has no place for, with the value
    // ("name : 15 -> 90"): the reader gives every cutter 90.
    QStringList plongees;
    // Cutters written as their outline whose point angle, and cutters whose
    // total length or shank, the reader gives back otherwise ("name : value
    // -> value read back"): the file has no key for them.
    QStringList anglesContour;
    QStringList totales;
    QStringList queues;
    // Cutters written without a cutting part, whose cutting and total
    // lengths and shank the file has no key for.
    QStringList sansPartie;
    // The elements each count names in the box, by the count's text: those
    // whose loss a user of the file must find again (a type, a dimension, a
    // number, cutting data, a stack).
    QMap<int, QStringList> noms;
    bool vide() const
    {
        return formes.total() + int(sansPorte.size()) + int(sansFraise.size()) + int(plongees.size()) +
                   int(anglesContour.size()) + int(totales.size()) + int(queues.size()) + int(sansPartie.size()) + sorties + remarques + dossiers + jeux + numeros + idn + piles + classes + contours + couplages + types + angles + diametres +
                   filetages + reglages + utiles + assemblages + hauteursPile + composants + cotes + longueursTotales + fabricants + sansForme + autres.total() ==
               0;
    }
};
// The counts of the last write; a caller may empty them before a write.
Pertes& Pertes_Ecriture();

// Writes the loaded library to the path: mode 0 the selected assembly,
// component and cutter, any other mode every element. 0 written, 4 the file
// could not be written.
int Export_Vericut(const QString& chemin, int mode);

// The first three and the last two lines of the document.
void Ecrire_Entete(Fichier& f);
void Ecrire_Fin(Fichier& f);

// A cutter: a whole tool when `seul`, else the cutter part of an assembly,
// whose holders stand from `piedPorte` up (mm from the tip; none when not
// finite). True when it opened a Holder element for its shank.
bool Ecrire_Outil_Fraise(Fichier& f, const Cutter& fraise, const QString& id, bool seul, const QString& description,
                         float piedPorte = std::numeric_limits<float>::infinity());

// A component's SOR (or a Cone without profile): a whole tool when `seul`.
// `holderOuvert` opens a Holder element when none is open. An `origineZ` of
// 0 writes the component's length instead, and takes it. `suspendu`: the
// outline is written hanging from the component's top, its origin there (a
// part standing exactly at the cutter's length, without a shank between,
// would be read back as the cutter's shank).
void Ecrire_Porte_Outil(Fichier& f, const Holder& composant, const QString& id, bool seul, bool& holderOuvert,
                        float& origineZ, bool suspendu = false);

// A Reference to a component written as a tool of its own, `idOutil`.
void Ecrire_Reference(Fichier& f, const Holder& composant, const QString& idOutil, float origineZ);

// A cutter SOR of n points (nothing without points). `longueurCoupe`, when
// above 0, is the cutting length the reader is to give back: written as the
// SOR's FluteLength where the points alone would give another.
void Ecrire_SOR_Fraise(Fichier& f, int n, const VBArray<ProfilPoint>& points, const QString& sens,
                       float longueurCoupe = 0);

// An assembly with its cutter and its stack. `idComposant` gives the tool ID
// a listed component was written under.
void Ecrire_Assemblage(Fichier& f, const Tool& assemblage, const QString& id,
                       const std::function<QString(int)>& idComposant);

// The shape a component is written with and the radii of its cone: the
// shape every stack writer gives it.
using model::Forme_Composant;
using model::Rayons_Couplages;

// The cutting part of a cutter of a kind VERICUT has no element for, as
// profile points (millimetres); empty for the kinds that have none.
VBArray<ProfilPoint> Points_Fraise(const Cutter& fraise, bool* connu = nullptr);

} // namespace ECRITURE_XML_VERICUT

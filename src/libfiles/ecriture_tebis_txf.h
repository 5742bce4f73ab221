#pragma once
// The Tebis TXF tool file writer: the whole library in three folders by
// element kind, the library as the tree shows it, one element, and the small
// contour file through which the profile editor hands a drawn holder or mill
// to the library.
//
// The dialect written follows the setting Version_Tebis (1.1 .. 4.1, the
// thresholds 2.0, 2.1, 2.2, 2.3 and 4.1 inclusive); MergeCuttingCondition,
// ForceAppairageTebis and TebisExportFileName change the content.
//
// Writing never changes the library: every element is written from a copy,
// on which the values the file needs are completed (an empty point kind
// written "C", empty key texts of cutting-data sets written "STANDARD",
// ratios of ap and ae, total lengths, the thread cutter's teeth, the boring
// cutter's eccentric values, a cutting profile built for a high-speed or
// barrel cutter, "Null" and 0.1 for a cutter without type).
//
// Files are written through a temporary file: a failure leaves the previous
// file whole. Results: 0 written, 1 nothing to write, 4 (or the run-time
// error's number) after a failure.

#include "libfiles/ecriture_xml_librairie.h"
#include "model/forme_proche.h"
#include "model/contourpoint.h"
#include "model/pertes_export.h"
#include "model/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ECRITURE_TEBIS_TXF {

using ECRITURE_XML::Sortie;

// The keyword field width that every writer passes to the line formatters.
constexpr int Largeur = 16;

// ---- Dialect ------------------------------------------------------------------

// The setting Version_Tebis as the writers compare it.
float Version();
// Sets Version_Tebis for the lifetime of the object (tltool's forced dialects).
class VersionForcee {
public:
    explicit VersionForcee(float version);
    ~VersionForcee();
    VersionForcee(const VersionForcee&) = delete;
    VersionForcee& operator=(const VersionForcee&) = delete;

private:
    float previous_;
};

// ---- The date and time of the contour file ---------------------------------------

struct Horodatage {
    QString Date; // "dd/MM/yyyy"
    QString Time; // "HH:mm:ss"
};
// The current date and time unless fixed below.
Horodatage Horodatage_Courant();
// Fixes the contour file's date and time for the lifetime of the object.
class HorodatageFixe {
public:
    explicit HorodatageFixe(Horodatage h);
    ~HorodatageFixe();
    HorodatageFixe(const HorodatageFixe&) = delete;
    HorodatageFixe& operator=(const HorodatageFixe&) = delete;

private:
    std::function<Horodatage()> previous_;
};

// ---- Profile editor state read by the contour writer -----------------------------

// The analysis of the cutting part of the drawing: the greatest radius and
// height over the end points of the cutting elements and the greatest arc
// radius among them.
struct AnalyseCoupe {
    float RayonMax = 0;
    float HauteurMax = 0;
    float RayonArcMax = 0;
};
// A mill's measures taken from its drawn contour (and its cutting edge when
// drawn apart), as the library keeps them: the diameter, the corner or ball
// radius, the cutting length, the shank diameter, the total length, and the
// body above the cutting length counted from there. Diametre 0: none.
struct MesuresFraise {
    float Diametre = 0, RayonCoin = 0, LongueurCoupe = 0, DiametreQueue = 0, Longueur = 0;
    VBArray<ContourPoint> Corps;
    // The cutting part as drawn, from the tip, when its dimensions cannot
    // hold its shape (written as the cutting edge); empty: none.
    VBArray<ContourPoint> Arete;
};
// What the profile editor fills: the drawing open in it, the text of its
// height field, and its analysis of the cutting part (run when the setting
// Action_Analyse_Cut is on; empty: a zero analysis).
struct EditeurProfil {
    QString FichierDXF;
    QString Hauteur = QStringLiteral("0");
    std::function<AnalyseCoupe()> Analyse_Coupe;
    // Empty: the mill is written from the contour's points as they come.
    std::function<MesuresFraise(const VBArray<ContourPoint>& contour, const VBArray<ContourPoint>& arete)>
        Mesures_Fraise;
};
EditeurProfil& editeurProfil();

// ---- Tree nodes -------------------------------------------------------------------

// One node of the library tree flattened in display order.
struct NoeudArbre {
    QString Cle;
    QString Texte;
    int Niveau = 0; // number of ancestors
};
// The key a flattened node is written with: the category groups of the tree
// by category ("LIB_CMP", "LIB_TOOL", "LIB_ASSEMBLY_TOOL") become the folders
// "LIB/" + texts 2011, 2012 and 2013; any other key is kept.
QString Cle_Noeud(const QString& cle);

// ---- What the dialect could not carry ----------------------------------------------

// Counted by each write of a whole file (the entry points below start it
// anew); each case is also written to the status line and the error log.
// Below 2.0 the dialect has no component code (IDN) and no corner radius for
// a flat mill; no dialect has spindles, and an ENUM connection is written as a
// CLAMP range without its list of diameters.
struct Pertes {
    int broches = 0;     // spindles left out
    int idn = 0;         // component codes (IDN) left out
    int enums = 0;       // ENUM diameter lists left out
    int rayons = 0;      // flat mills' corner radii left out
    int dossiers = 0;    // library folders left out (the flat file)
    int reglages = 0;    // setting lengths of cutters and assemblies left out
    int numeros = 0;     // assembly numbers left out
    int types = 0;       // assembly type codes left out
    int numerosFraises = 0; // cutter numbers (no dialect has a place for them)
    int longueurs = 0;   // components' overall lengths (below 2.0)
    int commentaires = 0; // sets whose comment or cut material is left out
    int passes = 0;      // sets whose depths of cut, work group or application are left out
    int arrondis = 0;    // sets whose depth or width ratio is rounded to six decimals
    int poches = 0;      // occupied pockets of the library's magazine (a tool file has no magazine: TSet has)
    int fabricants = 0;  // cutters whose maker, maker's reference or price is left out
    int sansForme = 0;   // components without outline, nor length and coupling diameters: no Contour line
    int relus = 0;       // cutters whose block reads back as another kind (7- and 10-parameter cutters as 3D cutters, kinds sharing a head below 2.0)
    // Sets whose speed, feeds or Vc the reader works out otherwise than
    // they are held: "element : value written -> value read back, ...".
    QStringList relectures{};
    QStringList nomsRelus{}; // the cutters read back as another type
    // Other values that come back otherwise (a number the format has no
    // place for, a total length shorter than the length): "element : value
    // written -> value read back".
    QStringList valeurs{};
    // The values few formats have a place for (a turning tool's insert and
    // lathe holder, catalogue data, collision settings, meshes, set dates,
    // clamping limits below 2.3).
    model::PertesDetails autres{};
    // Cutters the dialect has no type for (written as their nearest shape,
    // or left out) and cutters whose length could not be known.
    model::FormesEcrites formes{};
    bool vide() const
    {
        return formes.total() + broches + idn + enums + rayons + dossiers + reglages + numeros + types + numerosFraises + longueurs +
                   commentaires + passes + arrondis + poches + fabricants + sansForme + relus + autres.total() +
                   int(relectures.size() + valeurs.size()) ==
               0;
    }
};
// The counts of the last write; a caller may empty them before a write.
Pertes& Pertes_Ecriture();

// ---- Entry points -------------------------------------------------------------------

// The whole library, flat: folders of texts 2011, 2012, 2013.
int Ecriture_Librairie_TXF(const QString& path);
// The library as the tree shows it (the nodes of Liste_Noeuds_Arbre).
int Ecriture_Librairie_TXF_Repertoires(const QString& path, const QList<NoeudArbre>& noeuds);
// One element: kind 1 component (index in Holders), 2 cutter (in Cutters),
// 3 assembly (in Tools); entete -1 writes no file header. Index 0 or less: 1
// and no file; an index beyond its array: 9 (subscript out of range).
int Ecriture_Element_TXF(const QString& path, int index, int kind, int entete);
// The element for the TXF viewer: "tallemo_tempo.txf" in the program folder,
// without header. `path` receives the file's path.
int Ecriture_Element_TXF_Tempo(int index, int kind, QString* path = nullptr);
// The profile editor's contour file: kind 0 basic holder, 1 intermediate
// holder, 2 tool holder, 3 sphere mill, 4 torus mill. The mills' contour
// points are lowered by their cutting length (the caller's points change).
// 0 written, 1 no contour point, 4 the file could not be written.
int Ecriture_Contour_TXF(int nbPoints, VBArray<ContourPoint>& points, int nbCoupe, const VBArray<ContourPoint>& coupe,
                         const QString& path, const QString& nom, int kind);

// ---- Element writers (each writes from a copy) ----------------------------------

void Entete_TXF(Sortie& f, const QString& path);
void Entete_TXF_21(Sortie& f);
void Ecriture_Composant_TXF(const Holder& composant, Sortie& f);
// `assemblage`: the name of the assembly the cutter is written in, if any.
void Ecriture_Outil_TXF(const Cutter& outil, Sortie& f, const Coupling& remplacement, const QString& assemblage = QString());
void Ecriture_Assemblage_TXF(const Tool& assemblage, Sortie& f);
void Complete_Rapports_Coupe(CutParam& p, float diametre);

// ---- Line formatters of this module --------------------------------------------

QString Ligne_Couplage_TXF(const QString& motCle, const Coupling& c, int largeur);
// Values 1 .. 8 below 2.0, 1 .. 20 from 2.0.
QString Ligne_Liste_TXF(const QString& motCle, const float* valeurs, int borneHaute, int largeur);
// The set is completed in place ("STANDARD" keys from 2.0).
QString Ligne_MillCutPara(const QString& motCle, CutParam& p, int largeur);
QString Ligne_DrillCutPara(const QString& motCle, CutParam& p, int largeur);
QString Ligne_DeepCutPara(const QString& motCle, CutParam& p, int largeur);
QString Ligne_Contour_TXF(const QString& motCle, const ContourPoint& p, int largeur);

// The merge list (the sets of the assembly being written); its upper bound is
// 1 (one empty set) between assemblies.
const VBArray<CutParam>& ListeCoupeFusion();

} // namespace ECRITURE_TEBIS_TXF

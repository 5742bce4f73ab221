#pragma once
// VERICUT tool libraries (.tls) in their XML form, a CGTechToolLibrary
// document of one element per line, read without an XML parser:
//
//   <?xml version="1.0"?>
//   <CGTechToolLibrary Version="6.2">
//     <Tools>
//       <Tool ID="T1" Units="Millimeter">
//         <Type>Milling</Type>
//         <Description>Fraise D10</Description>
//         <OptipathReference>ALU-D10</OptipathReference>
//         <Cutter>
//           <Apt ID="Cutter1" Type="FLAT END" >
//             <D>10</D> ...
//           </Apt>
//         </Cutter>
//         <Holder>
//           <SOR ID="Mandrin"> <Pt><X>..</X><Z>..</Z></Pt> ... </SOR>
//           <Cylinder ID="Rallonge"> ... </Cylinder>
//         </Holder>
//         <GagePoint> <X>0</X><Y>0</Y><Z>80</Z> </GagePoint>
//       </Tool>
//     </Tools>
//     <OptiPath> <Record Units="Millimeter"> ... </Record> </OptiPath>
//   </CGTechToolLibrary>
//
// Windows-1252 text. An element may run over several lines: lines are
// joined until the text ends with ">". Each VERICUT tool becomes an assembly
// with its cutter and its stack of components, lengths in millimetres
// (inch values are multiplied by 25.4); unknown elements and attributes are
// logged one line each and skipped. The OptiPath records become cutting sets
// of the tools that name them (lecture_vericut_optipath.h).
//
// The older text form of the same file ("CGTECH Tool Library File") is only
// recognised here; its reader is a separate one.

#include "core/point3d.h"
#include "model/comptes_librairie.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace textlines {
class LineReader;
}

namespace LECTURE_VERICUT {

// The next line of a VERICUT file, cleaned (tabs to blanks, blanks at both
// ends and the line end removed); false at the end. Windows-1252, but UTF-8
// while an XML library that is UTF-8 is read.
bool Ligne_Suivante(textlines::LineReader& lignes, QString& ligne);

// One Tool element of the file, followed through the rebuilding so that its
// cutting conditions find the element it became.
struct Outil_Vericut {
    int Assemblage = 0;   // index in Tools; 0 once the assembly is gone
    int Outil = 0;        // index in Cutters of the stand-alone cutter it became; 0 otherwise
    QString Reference;    // its OptipathReference: the Description of its records
};

// What one read shares with the assembly rebuilding.
struct Etat_Vericut {
    model::ComptesLibrairie Avant; // the library's counts before the read
    QString Chemin;                // the file read
    int Assemblage = 0;            // the tool being read (index in Tools)
    // The values of the Cylinder or Cone being read (millimetres).
    float Rayon = 0;
    float RayonBas = 0;
    float RayonHaut = 0;
    float Hauteur = 0;
    // Set when a Cylinder or a Cone became the cutter's shank.
    bool CylindreFusionne = false;
    bool ConeFusionne = false;
    // The Origin written directly in the tool's Holder element (null when
    // none): each part of the Holder, at any depth, counts its own Origin
    // from it.
    Point3D OrigineHolder{};
    // Set when the tool's Holder holds a part turning about the spindle
    // axis (a SOR, a cylinder or a cone).
    bool PieceDeRevolution = false;
    // The tool's DrivenPoints (the points the NC program drives): how many
    // stand on the spindle axis, how many off it.
    int PilotesSurAxe = 0;
    int PilotesHorsAxe = 0;
    // Where the cutting part ends (mm from the tip) when the cutter gave a
    // stick-out shorter than it (a stack standing over the flutes), 0
    // otherwise: the cutter's shank stands there, not at the stick-out.
    float FinCoupante = 0;
    // Every Tool element kept, in file order.
    std::vector<Outil_Vericut> Outils;

    // To be called by a rebuilding step that removes assembly n (the later
    // ones moving down one place): `outil` is the stand-alone cutter it
    // became, 0 when it became nothing or a component.
    void Assemblage_Supprime(int n, int outil = 0);
    // The same for several tools removed at once: each pair is the tool's
    // index before any removal (ascending) and the cutter it became.
    void Assemblages_Supprimes(const std::vector<std::pair<int, int>>& retires);
};

// The steps that turn the parts of a VERICUT tool into an assembly of the
// library: at the end of a holder SOR, Sweep, Cylinder or Cone, at the end
// of the Holder element, and after the last line (before the cutting
// conditions are attached). A step left empty keeps the parts as read; the
// reader starts with every step of lecture_vericut_reconstruction.h.
struct Reconstruction_Vericut {
    std::function<void(Etat_Vericut&)> Fin_SOR_Holder;
    std::function<void(Etat_Vericut&)> Fin_Sweep_Holder;
    std::function<void(Etat_Vericut&, bool cone)> Fin_Cylindre_Cone;
    std::function<void(Etat_Vericut&)> Fin_Holder;
    std::function<void(Etat_Vericut&)> Fin_Outil;
    std::function<void(Etat_Vericut&)> Passes_Apres_Lecture;
};
Reconstruction_Vericut& reconstruction();

// Reads the file into the loaded library. Returns the number of Tool
// elements met (those dropped for an unknown Type included); 1 empty path or
// missing file; -4 the older text form of version 3 up to 6 (its own reader
// is to read it); -1 the text form of another version (message 6009 shown)
// or no CGTechToolLibrary line; -99 the reading failed: a run-time error, or
// the file ends inside an element spread over lines. After -99 the library
// is as it was before the call (elements, folders, name and stamp).
// A version above 9 shows message 6011 and is read.
int Lecture_Vericut_XML(const QString& chemin);

// A text of the file with its XML entities decoded: "&#x..;" and the named
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", in one pass.
QString Texte_XML(const QString& texte);

// What a failed read puts back besides the counts it cut the library back
// to (model::Revenir_Aux_Comptes): the library's name, stamp and selection,
// noted when the object is made.
class Entete_Librairie {
public:
    Entete_Librairie();
    void Restaurer() const;

private:
    QString ident_, date_, heure_;
    float version_ = 0;
    int selOutil_ = 0, selComposant_ = 0, selAssemblage_ = 0;
};

// A read that failed at `ligne`: "Erreur lecture fichier <quoi> <path> ligne
// N : <cause>" on the status line and in the log, the library put back as
// it was before the read. Returns -99, the readers' failed-read result.
int Echec_Lecture(const QString& quoi, const QString& chemin, int ligne, const std::exception& e,
                  const model::ComptesLibrairie& avant, const Entete_Librairie& entete);

// The Windows standard colour (0x00BBGGRR) of index 0 .. 15; any other
// index gives `defaut`.
int Couleur_Standard(int index, int defaut);

} // namespace LECTURE_VERICUT

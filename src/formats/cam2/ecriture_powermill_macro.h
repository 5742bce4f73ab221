#pragma once
// The PowerMILL tool-creation macro: a macro file that, run inside PowerMILL,
// creates each cutter and assembly of the library as a PowerMILL tool
// (form, dimensions, shank, holder, number, description) and loads its
// cutting data per workpiece material. Windows-1252 text, CR LF line ends,
// written whole (a failure leaves the old file in place).
//
// Every library text that lands in the macro (names, folders, remarks,
// original files, couplings, materials) goes through Texte_PowerMill: quotes
// become "`" and line breaks a blank, so that no imported name can close a
// macro string or start a command line of its own.
//
// Lengths are held in millimetres; with InchPowerMill on the file says
// "EDIT UNITS INCHES" and every length is divided by 25.4 (cutting speeds
// turned into feet per minute). An element's own unit does not change the
// factor: the file's units are the only ones PowerMILL reads.
//
// With ExportMacroCourbePowerMill on, cutting profiles, shanks and holders
// are written as curve files in Chemin_Macro_PowerMill (DUCT pictures with
// ExportCourbePicPowerMill, else IGES) that the macro imports.

#include "libfiles/ecriture_xml_librairie.h"
#include "model/forme_proche.h"
#include "model/library.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ECRITURE_PowerMill {

using ECRITURE_XML::Sortie;

// Mode 0: the selected assembly (Sel_Assm), then the selected cutter
// (Sel_Tool) into the same path, replacing the first file; nothing written
// when neither is selected. Mode 1: one file of every listed cutter and
// every assembly; other modes: the same without the hidden ones. A turning
// tool, and an assembly holding one, is never written (Pertes_Macro names
// it). `flag` non-zero leaves the closing information message out. 0 when
// done (also with no element); 1 when the selection held turning tools only
// (no file written); otherwise the run-time error's number, or 4.
int Export_Macro_PowerMill(const QString& path, int mode, int flag);
// A complete file of one cutter / one assembly.
int Export_Macro_Outil(const QString& path, const Cutter& cutter, int flag);
int Export_Macro_Assemblage(const QString& path, const Tool& assemblage, int flag);

void Entete_Macro(Sortie& f);
void Fin_Macro(Sortie& f, int flag);
// One cutting-data block (nothing for a set without WorkMat). A strategy of
// 0 or -1 is written as the dictionary's number of the set's application;
// the set itself keeps its value.
void Macro_Conditions_Coupe(Sortie& f, const CutParam& p, float facteur);
// "Tool\" followed by the folder key with "\" separators, as text fit for a
// macro string; "Tool" for an empty key.
QString Dossier_PowerMill(const QString& dossier);

// The lines of one cutter. A cutting profile the export needs and the cutter
// lacks is generated on a copy: the library keeps none.
void Macro_Definition_Outil(Sortie& f, const Cutter& cutter);
// The lines of one assembly, its cutting-data blocks included.
void Macro_Definition_Assemblage(Sortie& f, const Tool& assemblage);
// Shank components from the cutter's body profile.
void Macro_Queue_Outil(Sortie& f, const Cutter& cutter);
// The cutting profile of `nom` (its first `nb` points) as spans or a curve file.
void Macro_Profil_Coupe(Sortie& f, int nb, const VBArray<ProfilPoint>& profil, const QString& nom);
// Holder components of one component, its outline's arcs followed by short
// sections; the height and radius where its cone begins (nullopt when none
// or without a profile).
struct DebutCone {
    float hauteur = 0;
    float rayon = 0;
};
std::optional<DebutCone> Macro_Composants_Holder(Sortie& f, const Holder& composant);

// What the last macro export left out, counted per element (the export's
// result box names them): the macro creates milling tools only.
struct PertesMacro {
    int tournage = 0;     // turning tools (and the assemblies holding one): not written
    QStringList nomsTournage; // their names, in order
    int composants = 0;   // stand-alone components: the macro creates tools, not holders
    int textes = 0;       // texts written without quotes or line breaks (a remark of two lines)
    QStringList nomsTextes; // those texts as written, each once
    // Cutters PowerMILL has no form for (created as their nearest shape, or
    // left without a form) and tools whose overhang could not be known.
    model::FormesEcrites formes;
};
PertesMacro& Pertes_Macro();
// A turning tool: the macro has no PowerMILL form for it.
bool Outil_Tournage_Macro(const Cutter& cutter);

// Prepares a profile for a curve file: the cone part left out, a start at
// (0, 0), cut at `hauteur` (0 = no cut), shifted so that the first point is
// at height 0 when `decalage` is set, closed on the axis.
void Ajuster_Profil(VBArray<ProfilPoint>& points, float hauteur, int decalage);
// True when the cutting profile goes back towards the axis (or starts with
// a flat bottom): PowerMILL must then take it as a routing tool.
bool Profil_Non_Monotone(const Cutter& cutter);
// A library text as it may stand in a macro string or comment: "'" and '"'
// become "`", line breaks a blank; a status line tells when it changed, and
// the text is counted in Pertes_Macro() for the export's box.
QString Texte_PowerMill(const QString& texte);

} // namespace ECRITURE_PowerMill

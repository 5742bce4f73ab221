#pragma once
// Opening a file by its extension: the one table that routes a file named on
// the command line to its reader, turns the reader's result into the user's
// messages and says whether the library tree is rebuilt afterwards.
//
// Only the two letter cases of each row are recognised (".xml" and ".XML");
// an extension in mixed case is not one of the table's.
//
// Readers of other formats are reached through the functions of Lecteurs,
// which each format fills when it is part of the program. A row whose reader
// is missing answers NonImplemente (5) with text 3160 ("Format non encore
// totalement implémenté"), so the user is told plainly instead of seeing an
// empty library without a word.

#include "libfiles/ecriture_tebis_txf.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace DispatchFormats {

// The result of a row whose reader is not part of the program yet.
constexpr int NonImplemente = 5;

// The readers of the other formats, with the arguments the table passes.
struct Lecteurs {
    // LECTURE_TEBIS.Lecture_TSet_TXF(path, replace flag): >= 1 pockets read,
    // -1 a tool library, 0 nothing, -2 .. -11 another kind of TXF.
    std::function<int(const QString& chemin, int remplacer)> Lecture_TSet_TXF;
    // LECTURE_TEBIS.Lecture_Librairie_TXF(path, new library, original file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_Librairie_TXF;
    // LECTURE_OPENMIND.Lecture_HyperMILL_XML(path, new library, original file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_HyperMILL_XML;
    // LECTURE_WORKNC.Lecture_RGH(path, unit).
    std::function<int(const QString& chemin, const QString& unite)> Lecture_RGH;
    // LECTURE_WORKNC.Lecture_HLD(path, mode, tool-side diameter).
    std::function<int(const QString& chemin, int mode, float diametre)> Lecture_HLD;
    // LECTURE_VERICUT.Lecture_Vericut_XML(path): -4 an older text library.
    std::function<int(const QString& chemin)> Lecture_Vericut_XML;
    // LECTURE_VERICUT_TLS.Lecture_Vericut_TLS(path).
    std::function<int(const QString& chemin)> Lecture_Vericut_TLS;
    // LECTURE_WORKNC.Lecture_WKZ(path, LectureHLX, Niveau_Relecture_Wkz, unit).
    std::function<int(const QString& chemin, bool hlx, const QString& niveau, const QString& unite)> Lecture_WKZ;
    // LECTURE_PowerMill.Lecture_PMLTH(path, InchPowerMill, mode, clamp diameter).
    std::function<int(const QString& chemin, bool pouce, int mode, float diametre)> Lecture_PMLTH;
    // The profile editor opened on a drawing (the drawing case). Empty: the
    // editor's own services (EditeurProfil) when its window installed them.
    std::function<void(const QString& chemin)> Ouvrir_Dessin;

    // ---- The readers of the Import menu (one per reader it calls) ----
    // LECTURE_XML.Lecture_Librairie_XML(path, new library, original file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_Librairie_XML;
    // LECTURE_CSV_GENERIQUE.Lecture_CSV_Generique(path, new library, inch).
    std::function<int(const QString& chemin, bool nouvelle, bool pouce)> Lecture_CSV_Generique;
    // LECTURE_BDCI.Formatage_Fichiers_BDCI(folder) then Lecture_BDCI(folder,
    // new library): 0 read, 4 stopped by a failure. Neither may rewrite the
    // user's files: the reader breaks one-line packets in memory, so the
    // first slot stays empty.
    std::function<void(const QString& dossier)> Formatage_Fichiers_BDCI;
    std::function<int(const QString& dossier, bool nouvelle)> Lecture_BDCI;
    // LECTURE_WORKNC.Lecture_Repertoire(folder, pattern, file counter, folder
    // counter, recurse): the total size of the files matched.
    std::function<double(const QString& dossier, const QString& motif, int& fichiers, int& dossiers, bool recursif)>
        Lecture_Repertoire;
    // LECTURE_ISO13399.Lecture_ISO13399(path): 1 read, 0 refused, 4 a failure.
    std::function<int(const QString& chemin)> Lecture_ISO13399;
    // LECTURE_XML_DIN4000.Lecture_DIN4000, LECTURE_XML_MachiningCloud.Lecture_MachiningCloud,
    // LECTURE_XML_TopSolid.Lecture_TopSolid, LECTURE_XML_ZOLLER.Lecture_Zoller
    // (path, new library, record property codes).
    std::function<int(const QString& chemin, bool nouvelle, bool codes)> Lecture_DIN4000;
    std::function<int(const QString& chemin, bool nouvelle, bool codes)> Lecture_MachiningCloud;
    std::function<int(const QString& chemin, bool nouvelle, bool codes)> Lecture_TopSolid;
    std::function<int(const QString& chemin, bool nouvelle, bool codes)> Lecture_Zoller;
    // Import_STL.Import_Composant_STL(path).
    std::function<void(const QString& chemin)> Import_Composant_STL;
    // LECTURE_VERICUT.Type_Fichier_PLY(path): 1 binary, 2 text, 0 none; the two readers.
    std::function<int(const QString& chemin)> Type_Fichier_PLY;
    std::function<void(const QString& chemin)> Lecture_PLY_Binaire;
    std::function<void(const QString& chemin)> Lecture_PLY_Texte;
    // LECTURE_WINTOOL.Lecture_WinTool_Export(path, new library).
    std::function<int(const QString& chemin, bool nouvelle)> Lecture_WinTool_Export;
    // LECTURE_Mastercam.Lecture_Mastercam(path); Lecture_Porte_Outils_Mastercam(path,
    // loose elements, minimum clamp diameter).
    std::function<int(const QString& chemin)> Lecture_Mastercam;
    std::function<int(const QString& chemin, bool autonomes, float diametre)> Lecture_Porte_Outils_Mastercam;
    // LECTURE_Pokolm.Lecture_Pokolm(path).
    std::function<int(const QString& chemin)> Lecture_Pokolm;
    // LECTURE_NCSIMUL_LIB.Lecture_NCSimul_Lib, LECTURE_NCSIMUL.Lecture_NXF (path, clear, inch).
    std::function<int(const QString& chemin, bool nouvelle, bool pouce)> Lecture_NCSimul_Lib;
    std::function<int(const QString& chemin, bool nouvelle, bool pouce)> Lecture_NXF;
    // LECTURE_WORKNC_FTT.Lecture_FTT(path).
    std::function<int(const QString& chemin)> Lecture_FTT;
    // LECTURE_WORKNC.Lecture_HLX(path, flag): 999 not recognised (also for ".tlx").
    std::function<int(const QString& chemin, bool drapeau)> Lecture_HLX;
    // LECTURE_WORKNC.Lecture_CTX(path, cutter filled in place): -1 refused.
    std::function<int(const QString& chemin, Cutter& outil)> Lecture_CTX;
    // LECTURE_PowerMill_DATABASE.Lecture_Base_PowerMill(path) and the version
    // it read (VersionBasePowerMill).
    std::function<int(const QString& chemin)> Lecture_Base_PowerMill;
    std::function<QString()> VersionBasePowerMill;
    // LECTURE_FEATURECAM.Lecture_FeatureCAM_TDB, LECTURE_FEATURECAM_XML.Lecture_FeatureCAM_XML (path).
    std::function<int(const QString& chemin)> Lecture_FeatureCAM_TDB;
    std::function<int(const QString& chemin)> Lecture_FeatureCAM_XML;
    // LECTURE_CATIA.Format_Fichier_CATIA(path): 1 CHAPTER, 2 ObjectPath; the
    // two readers (path, new library, inch).
    std::function<int(const QString& chemin)> Format_Fichier_CATIA;
    std::function<int(const QString& chemin, bool nouvelle, bool pouce)> Lecture_CATIA_Chapter;
    std::function<int(const QString& chemin, bool nouvelle, bool pouce)> Lecture_CATIA_ObjectPath;
    // LECTURE_NX.Lecture_NX_DAT(path, inch).
    std::function<int(const QString& chemin, bool pouce)> Lecture_NX_DAT;
    // LECTURE_Esprit.Lecture_Esprit_ETL(path, new library).
    std::function<int(const QString& chemin, bool nouvelle)> Lecture_Esprit_ETL;
    // LECTURE_Missler.Lecture_Missler(path).
    std::function<int(const QString& chemin)> Lecture_Missler;
    // SolidCAM: XML and TLV (path, new library, original file), CSV and TLS
    // (path), and the tag layout step before TLV and TLS (it may not rewrite
    // the user's file).
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_SolidCAM_XML;
    std::function<int(const QString& chemin)> Lecture_SolidCAM_CSV;
    std::function<int(const QString& chemin)> Formatage_Balises_XML;
    std::function<int(const QString& chemin, bool nouvelle, const QString& origine)> Lecture_SolidCAM_TLV;
    std::function<int(const QString& chemin)> Lecture_SolidCAM_TLS;
    // LECTURE_FUSION360.Lecture_Fusion360_JSON, LECTURE_HSM.Lecture_HSMLIB (path).
    std::function<int(const QString& chemin)> Lecture_Fusion360_JSON;
    std::function<int(const QString& chemin)> Lecture_HSMLIB;
    // LECTURE_GDML.Lecture_GDML(path, assembly flag, assembly index).
    std::function<int(const QString& chemin, bool assemblage, int index)> Lecture_GDML;
    // LECTURE_SVG.Lecture_SVG(path, read profiles, mode, element index).
    std::function<int(const QString& chemin, bool profils, int mode, int index)> Lecture_SVG;
    // LECTURE_HEIDENHAIN.Lecture_Tool_T(path, create missing assemblies): the
    // highest tool number read, 0 when no row was read.
    std::function<int(const QString& chemin, int creerAssemblages)> Lecture_Tool_T;
    // LECTURE_SIEMENS.Lecture_Archive_Siemens(path): 0 read, 1 missing, 2 not
    // an archive, 4 a failure.
    std::function<int(const QString& chemin)> Lecture_Archive_Siemens;
    // LECTURE_SQL_TDM.Lecture_SQL_TDM(path of a TDM catalogue script): the
    // path of the item's drawing ("" when the script names none); fills the
    // current catalogue item.
    std::function<QString(const QString& chemin)> Lecture_SQL_TDM;
};
// The drawing opener in use: Lecteurs::Ouvrir_Dessin when installed, else the
// profile editor's when its window is part of the program; empty otherwise.
std::function<void(const QString& chemin)> Ouvreur_Dessin();
// The installed readers (opening a native library document calls its reader
// directly; the Import menu goes through Lecture_Librairie_XML).
Lecteurs& lecteurs();
// Back to the readers the program has today (tests).
void lecteursParDefaut();
// Tells the user that the reader or writer a command needs is not part of
// the program (text 3160); the command then does nothing else.
void Signaler_Non_Implemente();

// One row of the table.
struct Format {
    QStringList extensions;     // the two letter cases recognised, with the dot
    // True for the program's own library file: reading it opens a document,
    // which carries no modified mark. Any other format is an import, a change
    // to the library that the closing question must offer to save.
    bool document;
    // Runs the reader and shows its messages; returns true when the library
    // tree is to be rebuilt. `resultat` receives the reader's result.
    std::function<bool(const QString& chemin, int& resultat)> ouvrir;
    // False when the row's reader is not part of the program: the file is
    // then left as it is (no line-end repair) and the tree is not rebuilt, so
    // the empty library never carries the modified mark that would offer to
    // save it over the default library. Empty: always there.
    std::function<bool()> present;
};
const std::vector<Format>& table();

// What opening a file did.
struct Issue {
    bool reconnu = false;       // the extension is one of the table's
    int resultat = 0;           // the reader's result (0 when not recognised)
    bool arbre = false;         // the library tree was rebuilt
    // The file was opened: something was read into the library, or the
    // profile editor shows the drawing. False after every refusal.
    bool lu = false;
    // What was read is a library file of this program (or a magazine
    // document of it), which is then the library's own file; false for an
    // import of another format (a hyperMILL export saved as ".xml" included).
    bool document = false;
};

// Opens an existing file by its extension: repairs its line ends when the
// row says so, runs the row, rebuilds the tree when the row says so. An
// extension the table does not know shows text 1402, the extension, text 1403;
// a row whose reader is missing shows text 3160 and does nothing else.
Issue Ouvrir_Fichier(const QString& chemin);

// The extension with its dot ("" when the name has none), as the file name
// gives it (no case change).
QString Extension(const QString& chemin);

// The two status panels of the magazine: panel 1 the tools it holds
// followed by text 2014, panel 2 those found in the library followed by text
// 2015 (the counts DocumentBibliotheque::services() gives). Shown at start
// and after each command that changes the magazine.
void Afficher_Compteurs_Magasin();
// The library's magazine: its pockets that hold a tool (a name or an
// ident), and those of them found in the library (linked to a cutter or an
// assembly, or one of the pocket's name and folder is there).
int Outils_Dans_Magasin();
int Outils_Trouves_Magasin();

// ---- Writers ----------------------------------------------------------------------

// The writers the Export menu and the tree's pop-up exports call, with the
// arguments they pass. Results follow the writers' status convention (0
// written, 1 nothing to write, 4 a write failure, other values a run-time
// error's number) unless said otherwise. An empty writer is a format that
// is not part of the program yet: its entries stay in the menus, disabled.
struct Ecrivains {
    // ECRITURE_XML.Ecriture_Librairie_XML(path, mode).
    std::function<int(const QString& chemin, int mode)> Ecriture_Librairie_XML;
    // ECRITURE_TEBIS_TXF.Ecriture_Librairie_TXF(path) and, following the
    // library tree, Ecriture_Librairie_TXF_Repertoires(path, nodes).
    std::function<int(const QString& chemin)> Ecriture_Librairie_TXF;
    std::function<int(const QString& chemin, const QList<ECRITURE_TEBIS_TXF::NoeudArbre>& noeuds)>
        Ecriture_Librairie_TXF_Repertoires;
    // ECRITURE_TEBIS_TXF.Ecriture_Element_TXF(path, index, kind 1/2/3, header -1 none / 0 written).
    std::function<int(const QString& chemin, int index, int genre, int entete)> Ecriture_Element_TXF;
    // ECRITURE_XML_TALLEMO.Documentation_XML_Assemblage(path, assembly index).
    std::function<int(const QString& chemin, int assemblage)> Documentation_XML_Assemblage;
    // Export_STL.Export_Selection_STL(path): true when a file was written.
    std::function<bool(const QString& chemin)> Export_Selection_STL;
    // SaveIgesTXF.SaveIgesContour(profile, points, path, format, cone flag,
    // notes at the first point, the last point and the origin): 1 written,
    // 0 for an empty profile (the writer shows text 1109) or a failure.
    std::function<int(const VBArray<ProfilPoint>& profil, int nbPoints, const QString& chemin, int format, bool cone,
                      const QString& note1, const QString& note2, const QString& note3)>
        SaveIgesContour;
    // ECRITURE_XML_VERICUT.Export_Vericut, ECRITURE_NCSIMUL_LIB.Export_NCSimul
    // (path, mode: non-zero every element, 0 the selection).
    std::function<int(const QString& chemin, int mode)> Export_Vericut;
    std::function<int(const QString& chemin, int mode)> Export_NCSimul;
    // ECRITURE_WORKNC.Export_WNC(path, set to each file written; mode) and
    // Export_WNC_Assm(path, assembly).
    std::function<int(QString& chemin, int mode)> Export_WNC;
    std::function<int(const QString& chemin, const Tool& assemblage)> Export_WNC_Assm;
    // ECRITURE_PowerMill.Export_Macro_PowerMill(path, mode, closing line left out).
    std::function<int(const QString& chemin, int mode, bool sansFin)> Export_Macro_PowerMill;
    // ECRITURE_PowerMill.Lancement_Macro_PowerMill(macro path): true when sent.
    std::function<bool(const QString& chemin)> Lancement_Macro_PowerMill;
    // ECRITURE_PowerMill.Export_PMLTH and Export_PIC (path in/out, mode).
    std::function<int(QString& chemin, int mode)> Export_PMLTH;
    std::function<int(QString& chemin, int mode)> Export_PIC;
    // ECRITURE_CSV.Export_CSV(path, mode: 0 the selected cutter's sets, 2 the visible elements).
    std::function<int(const QString& chemin, int mode)> Export_CSV;
    // ECRITURE_BDCI_XML.Export_BDCI(folder): the number of stand-alone
    // cutters, -1 when a file could not be written.
    std::function<int(const QString& dossier)> Export_BDCI;
    // ECRITURE_ISO13399.Export_STP_Comp(path, component), Export_STP_Tool(path,
    // cutter, item number), Export_STP_Assm(path, assembly): 1 written, 0
    // after a logged error.
    std::function<int(const QString& chemin, const Holder& composant)> Export_STP_Comp;
    std::function<int(const QString& chemin, const Cutter& outil, int numero)> Export_STP_Tool;
    std::function<int(const QString& chemin, const Tool& assemblage)> Export_STP_Assm;
    // ECRITURE_TEBIS_TXF.Ecriture_TSet_TXF and ECRITURE_PowerMill.Ecriture_Macro_Magasin (path).
    std::function<int(const QString& chemin)> Ecriture_TSet_TXF;
    std::function<int(const QString& chemin)> Ecriture_Macro_Magasin;
    // ECRITURE_HEIDENHAIN.Export_Tool_T(path, layout): the number of rows written.
    std::function<int(const QString& chemin, int format)> Export_Tool_T;
    // The controllers' programs (path): ECRITURE_HEIDENHAIN.Ecriture_Programme_Mesure_Heidenhain,
    // ECRITURE_Siemens.Ecriture_Programme_Outils_Siemens and Ecriture_Programme_Mesure_Siemens.
    std::function<int(const QString& chemin)> Ecriture_Programme_Mesure_Heidenhain;
    std::function<int(const QString& chemin)> Ecriture_Programme_Outils_Siemens;
    std::function<int(const QString& chemin)> Ecriture_Programme_Mesure_Siemens;
};
// The installed writers.
Ecrivains& ecrivains();
// Back to the writers the program has today (tests).
void ecrivainsParDefaut();

// The text of a TXF kind that a reader found in place of the one it reads
// (-2 .. -11: texts 1410 to 1418 and 1424; any other: 1420).
int Texte_TXF_Refuse(int resultat);

} // namespace DispatchFormats

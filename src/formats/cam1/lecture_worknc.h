#pragma once
// The folder batch import: every file of a folder that matches one pattern,
// optionally in every sub-folder. DXF drawings are listed in the detail tree
// and loaded into the profile editor (and, with the setting
// Action_Importation_Automatique, turned into library elements through the
// editor's profile detection: each the kind the editor takes it for, as
// when it is opened alone); TDM SQL scripts are listed in the detail tree
// (a double click on one reads it); WorkNC tool, holder-library and outline
// files go to their readers.
//
// The detail tree and the profile editor are reached through the services
// their windows install (ModuleCommunEditeur::services(),
// EditeurProfil::services()); the WorkNC readers through the hooks below,
// which the main window installs. An empty service or hook is skipped: the
// file is still counted.

#include <QString>
#include <QStringList>
#include <functional>

namespace ModuleGeneral {
class NombresLecture;
}

namespace LECTURE_WORKNC {

// The readers the batch calls, with the arguments it passes. Results are
// not used: each reader reports its own errors.
struct Lecteurs {
    // Lecture_WKZ(path, setting LectureHLX, setting Niveau_Relecture_Wkz, unit "MM").
    std::function<int(const QString& chemin, bool hlx, const QString& niveau, const QString& unite)> Lecture_WKZ;
    // Lecture_HLD(path, mode -1 (stand-alone elements), tool-side diameter 0).
    std::function<int(const QString& chemin, int mode, float diametre)> Lecture_HLD;
    // Lecture_RGH(path, unit "MM").
    std::function<int(const QString& chemin, const QString& unite)> Lecture_RGH;
    // Lecture_HLX(path, flag false), for ".hlx" and ".tlx".
    std::function<int(const QString& chemin, bool drapeau)> Lecture_HLX;
};
Lecteurs& lecteurs();
// Every hook empty (tests).
void lecteursParDefaut();

// Imports the files of `dossier` that match `motif` ("*.dxf", "*.sql",
// "*.wkz", "*.hld", "*.rgh", "*.hlx", "*.tlx"; the case of the pattern and
// of the names does not matter). `dossier` is completed in place with a
// final "/". `fichiers` grows by one for each file matched, `dossiers` by
// one for each sub-folder met (recursing or not); with `recursif` every
// sub-folder follows, at every level. Names are taken in sorted order, so a
// batch always runs the same way; folders reached through a symbolic link
// are not entered (a link to a parent would never end).
//
// DXF and SQL files become detail-tree nodes keyed "DXF_COMP@n" /
// "TDM_COMP@n" (n from 1 in each folder), text the full path, image
// "DImportDxf" / "ImportSQL".
//
// Returns the sum of the sizes in bytes of the files matched; a folder that
// does not exist (or an empty text) gives 0 and changes no count.
double Lecture_Repertoire(QString& dossier, const QString& motif, int& fichiers, int& dossiers, bool recursif);

// A whole WorkNC folder import, pass after pass, runs inside one of these.
// While it stands, a holder library (.hlx, .tlx) that a tool file of the
// folder has already read as its holder (Noter_Holder_Lu), or whose outline
// of the same name beside it the tool read instead, is not read again in the
// holder-library pass: read again, the stack it holds came back a second
// time as an assembly without cutter beside the tool that has it.
// Such a file is still counted. Outlines (.hld) are read as the pass says:
// a holder a tool names also stands in the library as a component.
//
// Given the folder and the patterns of its passes, it also shows the
// import's progress: the files of the passes are counted first (a listing
// only), then each file read advances the count (ModuleGeneral::Avancement,
// text 21580), so that a folder of thousands of files lets the window
// repaint and answer Esc at the rate the exports do.
class ImportDossier {
public:
    ImportDossier();
    ImportDossier(const QString& dossier, const QStringList& motifs);
    ~ImportDossier();
    ImportDossier(const ImportDossier&) = delete;
    ImportDossier& operator=(const ImportDossier&) = delete;
};
// Notes a holder file read for a tool of the folder being imported;
// nothing outside an ImportDossier.
void Noter_Holder_Lu(const QString& chemin);

// Ends the number report of one WorkNC file: its own box when read alone;
// inside an ImportDossier no box (a folder of many files would show one per
// file), its values are kept for the import's closing box instead.
void Conclure_Nombres(ModuleGeneral::NombresLecture& nombres);
// How many outlines of the last folder import a tool of the folder read as
// its holder and the outline pass read again as components of their own.
int Contours_Relus_Import_Dossier();
// Notes a holder file a tool of the folder being imported names and the
// holder folder of the options does not hold (the tool is read without its
// holder); nothing outside an ImportDossier.
void Noter_Holder_Manquant(const QString& nom);
// The holders of the last folder import that were not found: how many, the
// folder they were looked for in and the first names ("" when none).
QString Holders_Manquants_Import_Dossier();
// What the last folder import left out ("" when nothing): how many values,
// then the first of them with file, line, field and text; then, apart, how
// many values with a fraction were rounded into a whole-number field and the
// first of them.
QString Refus_Import_Dossier();

} // namespace LECTURE_WORKNC

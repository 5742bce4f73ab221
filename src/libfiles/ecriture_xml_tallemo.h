#pragma once
// Documentation outputs: XML documents in the native library vocabulary that
// an XSL sheet of cnf/ turns into an HTML page, with a JPEG picture of each
// element taken from the 3D view.
//
// Pictures lie in a folder beside the document: the document's file name up
// to its last ".", then "_Image". Only the names this program makes are
// cleaned ("Ø" becomes "D", any other character outside ASCII "_"); the
// folder holding the document is kept as it is, so that the pictures lie
// beside the document whatever its parent folders are called.
//
// The view belongs to the main window. It installs a VueDocumentation; this
// code stays headless and, without one, writes no picture (the document
// still names each picture).

#include "libfiles/ecriture_xml_librairie.h"

#include <QSize>
#include <QString>
#include <functional>

namespace ECRITURE_XML_TALLEMO {

// What the outputs need of the 3D view.
struct VueDocumentation {
    // Draws the current selection with the zoom reset to its default and
    // fitted to the element, so that the view shows it whole.
    std::function<void()> Preparer;
    // The view's width and height in pixels (the size of each picture).
    std::function<QSize()> Taille;
};
// Installs the view (an empty one removes it) and returns the one it replaces.
VueDocumentation Installer_Vue(VueDocumentation vue);

// Library documentation: every listed component, listed cutter and assembly
// not hidden by the element filter, with pictures. 0 when written, else 4.
int Sortie_XML_Librairie(const QString& path);
// One assembly (index > 0: the view as it stands is its picture) or every
// assembly (0: each pictured in turn). 1 when the library holds no assembly.
int Documentation_XML_Assemblage(const QString& path, int index);
// The cutters and assemblies of the magazine pockets in pocket order. 16 when
// the library holds neither a cutter nor an assembly. The pocket numbers and
// the library name stay in the Number and ToolMagazine of the elements.
int Sortie_XML_Liste_Tset(const QString& path);
// The cutting-parameter sets of the selected cutter or assembly, or of all
// of them when the cutters' or assemblies' root is selected (Sel_... = -1).
int Sortie_Param_XML(const QString& path);
// Counts and shares by tool type and component class.
int Info_Librairie_XML(const QString& path);

// Tidies the folder path (given back in place) and creates every missing
// level; the first level that cannot be made is shown with text 6004.
void Creer_Repertoire(QString& chemin);

// The picture folder of a document path (not created): beside the
// document, named after it with "_Image", non-ASCII letters as "_" (and
// "Ø" as "D" when diametreEnD).
QString Dossier_Images(const QString& path, bool diametreEnD = true);

void Param_Outil_XML(ECRITURE_XML::Sortie& f, const Cutter& outil);
void Param_Assemblage_XML(ECRITURE_XML::Sortie& f, const Tool& assemblage);
void Outil_Liste_Tset_XML(ECRITURE_XML::Sortie& f, Cutter& outil);
void Fermer_ToolListe(ECRITURE_XML::Sortie& f);

} // namespace ECRITURE_XML_TALLEMO

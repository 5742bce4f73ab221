#pragma once
// WinTool ASCII exports: a text of ";"-separated records, one per cutter or
// component, each with the DXF drawing of the element's outline beside the
// export (field 0 names it, ".dxf" added). Every drawing goes through the
// profile editor's "Détection Profil" (EditeurProfil::services(), installed
// by the editor's window, or by tltool and the tests on a headless session),
// and the element is built from its record and the contour the detection
// left in modDrafting::editor().Contour.
//
// Line 1 names the format ("WinTool-Export", double quotes ignored) and ends
// with the version after its last space. Further lines: empty lines, lines
// starting with "*" and the "Start-of-Data" / "End-of-Data" markers are
// skipped; every other line, its double quotes removed, is a record whose
// field 1 is the record kind: FSN and FSJ cutters, MMX extensions, MHX basic
// holders, MWX and BNJ tool holders.

#include "model/contourpoint.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/vbarray.h"

#include <QString>
#include <QStringList>

namespace LECTURE_WINTOOL {

// Reads an export into the loaded library (appended; with `nouvelle` the
// library is emptied first, once line 1 has shown a WinTool export). The
// library takes the export's version and its path as name; the main
// window's detail tree is emptied and lists each element read ("TOOL@n" for
// a cutter, "TOOL_COMP@n" for a component, n its index, text the drawing's
// file name). The profile editor is shown during the read and hidden at the
// end; Esc stops the read after the current record.
//
// 1: empty path or no such file (nothing changed). 0 otherwise: read, not a
// WinTool export (text 1504, nothing changed), a record of unknown kind
// (text 1506; the elements before it stay, the editor stays open on its
// drawing), or a fault (noted with its line; the elements before it stay).
int Lecture_WinTool_Export(const QString& chemin, bool nouvelle);

// A record line (quotes removed) split into its fields.
QStringList Champs_WinTool(const QString& ligne);

// The record builders: the record's fields, the drawing's path and the
// contour the profile detection extracted from it (points 1 .. count; empty
// when there is none). A cutter's body profile is moved to start at height
// 0; a component's profile is scaled to millimetres. A number that does not
// fit its field raises vb::RuntimeError.
Cutter Outil_FSN(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);
Cutter Outil_FSJ(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);
Holder Composant_MMX(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);
Holder Composant_MHX(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);
Holder Composant_MWX(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);
Holder Composant_BNJ(const QStringList& champs, const QString& dessin, const VBArray<ContourPoint>& contour);

// A WinTool connection named in the coupling (its name kept) given its kind,
// diameter and clamping range by the table of WinTool connection names.
// `x2` is the radius of contour point 2, in millimetres; `avecX2` false
// (a contour without point 2) leaves a diameter that depends on it unchanged.
// Names are compared exactly; a name the table does not hold is a COMBI
// coupling of diameter 0.8 × 2 × x2.
Coupling Connexion_WinTool(const Coupling& c, float x2, bool avecX2);

} // namespace LECTURE_WINTOOL

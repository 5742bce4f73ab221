#pragma once
// Siemens NC programs written from the library's magazine:
// - the set-up program creates every magazine tool in the control's tool
//   data ($TC_ system variables) and puts it into its magazine place: each
//   tool's block loads R100 .. R107 and TOOL_NAME and jumps to the routine
//   DEF_OUTIL, which writes the tool data and jumps back to the block's label;
// - the measuring program changes to each tool to measure and measures its
//   length (and the radius of mills) with the cycle CYCLE971.
// Lines end with CR LF, in Windows-1252. Names put into the programs lose
// double quotes and control characters, so no name can alter the program.

#include <QString>
#include <QStringList>

struct Tset;

namespace ECRITURE_Siemens {

// 0 written, 1 when no pocket holds a tool to write (no file is written),
// 4 on a failure (the old file stays whole). A pocket without a number is
// written as the tool of its position, one without a type code with its
// element's type: both are worked out for the file, the library is not
// changed. A pocket linked to no element is written with its own values when
// it has a length or a radius (a magazine read from a controller table); a
// pocket whose tool number an earlier one has is left out and named
// (Poches_Doublons): its block would overwrite that tool. The measuring
// program, calling by number, leaves a pocket without one out and names it
// (TexteCN::Poches_Sans_Numero): its position is no number the control knows.
int Ecriture_Programme_Outils_Siemens(const QString& chemin);
int Ecriture_Programme_Mesure_Siemens(const QString& chemin);
// The pockets the last set-up program left out for a tool number already
// written: "name (T n)".
QStringList& Poches_Doublons();

// The head of the set-up program.
QStringList Entete_Programme_Outils();
// The block of library pocket `poche` appended to `lignes`.
void Write_TSET_Config(QStringList& lignes, int poche);
// The tool-data lines of the routine DEF_OUTIL.
const QStringList& Routine_DEF_OUTIL();
// The Siemens tool type of a tool type code; an unknown code is logged and
// gives 120 (end mill).
int Type_Siemens(int code);

// The head of the measuring program.
QStringList Entete_Programme_Mesure();
// The measuring block of a pocket, after its tool call line `appel`.
void Bloc_Mesure_Siemens(QStringList& lignes, const Tset& poche, const QString& appel);
// The error block and the end of the measuring program.
QStringList Fin_Programme_Mesure();

// A number of an R-parameter line: plain decimal text, "." and no needless
// zeros (100, 12.5, -0.25).
QString Nombre_CN(double valeur);

} // namespace ECRITURE_Siemens

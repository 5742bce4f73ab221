#pragma once
// The File menu's Export sub-menu: one Click handler for the ten entries of
// Mnu_Export, driven by a table (caption, dialog filter, preset name, start
// folder, question, filter warning, writer and mode), and the one routine
// that turns a writer's status into the closing message, which the tree's
// per-element exports and the magazine exports share.
//
// The writers are reached through DispatchFormats::ecrivains(); an entry
// whose writer is not installed stays in the menu, captioned and disabled.
// An export changes nothing in memory: the library, the tree and the
// caption's modified mark stay as they were.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TALLEMO_FRM;
namespace model {
struct PertesDetails;
}

namespace MenuExport {

// The writer status convention, shown in a message box titled
// DocumentBibliotheque::TitreMessages(): 0 text 1113 (information icon),
// 1 text 1114, 4 text 1100, any other value text 1107 (error icon).
void Afficher_Resultat(int resultat);
// The same box, with a text added after the result (a written file's losses).
void Afficher_Resultat(int resultat, const QString& complement);
// What a format could not carry, as a paragraph of a result box: text 19958
// (21571, which sends the user to error.log, when the log is on), then one
// line per kind left out ("count text"); "" when nothing was lost.
// Each pair is (count, text number).
QString Texte_Pertes(const QList<QPair<int, int>>& cas);
// The same, followed by the values few formats have a place for.
QString Texte_Pertes(QList<QPair<int, int>> cas, const model::PertesDetails& autres);
// The losses of the last TXF library file and of the last TSet magazine file.
QString Texte_Pertes_TXF();
// The same for the VERICUT and NCSIMUL tool library exports.
QString Texte_Pertes_Vericut();
QString Texte_Pertes_NCSimul();
// The same for the CSV export and the Heidenhain tool table.
QString Texte_Pertes_CSV();
QString Texte_Pertes_Tool_T();
QString Texte_Pertes_ISO13399();
QString Texte_Pertes_WorkNC();
QString Texte_Pertes_BDCI();
QString Texte_Pertes_PMLTH();
// The PowerMill tool macro's box: the turning tools not written (by name)
// and the stand-alone components.
QString Texte_Pertes_Macro_PowerMill();
QString Texte_Pertes_TSet();

// Runs a writer for the handler named `routine` ("Mnu_Export_Click"): the
// writer's status, or for a failure that escapes it its run-time error's
// number (4 when it has none), written to the status line and the error log.
int Appel_Ecrivain(const QString& routine, const std::function<int()>& ecrivain);

// The Click handler of the menu control array (index 1 to 10).
void Mnu_Export_Click(int index);

// The caption text number of an entry (0 for an index without entry).
int Texte_Legende(int index);
// True when the entry's writer is installed.
bool Entree_Disponible(int index);

// Connects the ten entries to the handler; each is enabled, when the
// sub-menu is about to show, when its writer is installed.
void Connecter(TALLEMO_FRM& fenetre);
void Actualiser(TALLEMO_FRM& fenetre);

} // namespace MenuExport

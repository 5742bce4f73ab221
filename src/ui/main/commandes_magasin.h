#pragma once
// The magazine commands of the main window: the pocket pop-up (copy, cut,
// paste, assign, empty, marks, element values, show the element), the
// magazine menu (properties, clear, validate, assign all, filter, machine
// table, the three magazine exports), the File menu's removal of the
// magazine, the root and element pop-ups' additions, and the NC menu's
// controller entries (Heidenhain TOOL.T and measuring program, Siemens
// archive, set-up and measuring programs).
//
// The library side of every command is MagasinCommandes (model); here are
// the questions, the messages, the tree and the detail panel. The exports
// and the controller entries reach their readers and writers through
// DispatchFormats::lecteurs() and ecrivains(); an entry whose reader or
// writer is not part of the program stays in its menu, disabled.

#include <QString>

class TALLEMO_FRM;

namespace CommandesMagasin {

// ---- Pocket pop-up and element pop-ups ----
void mnuAjouterTsetRacine_Click();
void mnuAjouterMagasin_Click();
void mnuAffichageElementTset_Click();
void mnuCopierTset_Click();
void mnuCouperTset_Click();
void mnuCollerTset_Click();
void mnuAssignerTset_Click();
void mnuSupprimerTset_Click();
void mnuProprieteTset_Click(int index);
void mnuUpdateToolInfos_Click();

// ---- Magazine menu, File menu ----
void mnuFiltreTset_Click();
void mnuAssignAll_Click();
void mnuValideTset_Click();
void mnuEffaceAllTset_Click();
void mnuRAZMagasin_Click(); // after a Yes/No question
// The machine table (MagasinCourant) in the detail tree (also mnuRevoirCorrespondance).
void mnuDisplayTset_Click();
// Opens the magazine properties dialog (FormOptionsTset) without waiting.
void mnuAjouterTset_Click();

// ---- Exports and controllers ----
// Index 1 native XML, 2 Tebis TSet, 3 PowerMill macro.
void mnuExportTset_Click(int index);
// Index 1 read TOOL.T, 2 write TOOL.T, 3 measuring program.
void MnuHeidenhain_Click(int index);
// Index 1 read an archive, 2 set-up program, 3 measuring program.
void MnuSiemens_Click(int index);

// The closing message of a magazine export (titled as the document commands):
// 0 text 1213, 1 text 1114, 4 text 1100, any other 1107.
void Afficher_Resultat_Export(int resultat);
// The same box with a text added after the result (what the file could not carry).
void Afficher_Resultat_Export(int resultat, const QString& complement);
// The message of a controller program writer: 0 text 11038, 1 text 11037,
// 4 text 11040, any other text 11041, a blank and the number.
QString Texte_Resultat_Programme(int resultat);

// True when the entry's reader or writer is part of the program.
bool Export_Disponible(int index);
bool Heidenhain_Disponible(int index);
bool Siemens_Disponible(int index);

// Connects every entry above and installs the model's refresh hooks.
void Connecter(TALLEMO_FRM& fenetre);
// Enables the export and controller entries whose formats are there.
void Actualiser(TALLEMO_FRM& fenetre);

} // namespace CommandesMagasin

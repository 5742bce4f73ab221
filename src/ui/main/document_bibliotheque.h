#pragma once
// The native library file as the main window's document: the File menu's
// open, save, save as, restore from the ".bak" copy, reload and clear, the
// loader Init_Librairie_outil that the start-up shares, and the closing
// question.
//
// The default library file is the setting Fichier_Lib. Open makes the chosen
// file the default only once it has been read as a file of this program (a
// library, or a magazine-only document, which empties the library), so a
// refused file (a foreign or hyperMILL XML) never becomes the target of the
// next save, and a library emptied by the open is never saved over the
// previous default library. A change of Fichier_Lib lives in
// memory; it reaches the registry when the Options dialog saves the settings.
//
// Everything is shown through the user interface (ui::current()); the tree is
// rebuilt through its rebuild request, which also puts the modified mark " *"
// on the caption. What the commands need of other parts of the window (the
// magazine table, the paste buffer, the assembly pane, the 3D view) goes
// through Services, which those parts fill; an empty service is skipped.

#include <QString>
#include <QStringList>
#include <functional>

namespace DocumentBibliotheque {

struct Services {
    // MagasinCourant emptied (no pockets).
    std::function<void()> viderMagasin;
    // The tools in the magazine (status panel 1); empty: the library's
    // magazine is counted (DispatchFormats::Outils_Dans_Magasin).
    std::function<int()> nbPochesMagasin;
    // The magazine's tools found in the library (status panel 2); empty: as
    // DispatchFormats::Outils_Trouves_Magasin counts them.
    std::function<int()> compteOutilsTrouves;
    // A pending cut or copy dropped (Annul_CopierColler).
    std::function<void()> annulerCopierColler;
    // The assembly pane closed: its tree and close button hidden, the detail
    // tree shown, the insertion position and the dragged node forgotten (the
    // edited assembly is forgotten by the command itself).
    std::function<void()> fermerVoletAssemblage;
    // Every node of the detail tree removed.
    std::function<void()> viderArbreDetail;
    // The machine magazine table the detail tree may show, removed (the
    // table it compared is gone with the magazine).
    std::function<void()> oublierTableMagasin;
    // The 3D view repainted (TALLEMO_FRM.Pic_Paint).
    std::function<void()> redessinerVue;
};
Services& services();
// Every service empty (tests).
void servicesParDefaut();

// The title of the document commands' message boxes.
QString TitreMessages();

// True while the library in memory has no file of its own: it came from a
// file of another format (or a drawing) named on the command line, or it was
// cleared. Save then
// asks for a name, and the closing question says that it will; the default
// library is never written over with an import the user did not save there.
// Cleared by every read of a native library and by a save to a chosen file.
bool& SansFichier();

// The library files that a read refused (a cut save full of NUL bytes, a
// foreign first line), as they were named. A save never writes over one
// without the user's word: "Enregistrer" asks (No by default) and so does
// the closing question, and a Yes first keeps its bytes under a name of
// their own (Nom_Copie_Refuse). A file is forgotten once it is read or
// written.
QStringList& FichiersRefuses();
// Those of them that were read only in part (a file cut inside an element,
// lines after the end of its list): what was read is the library in memory,
// and the questions say that the file was not read whole.
QStringList& FichiersIncomplets();
// The name the refused file's bytes are kept under: path + ".illisible",
// or the first of ".illisible-2", ".illisible-3"... that does not exist.
QString Nom_Copie_Refuse(const QString& path);
// After a read of `chemin` into an emptied library: a read that stopped
// before the file's end (LECTURE_XML::Fin_Anticipee) makes the file one a
// save asks about, as a refused one; a whole read forgets it.
void Apres_Lecture_Librairie(const QString& chemin);
// The box of such a read: what the reader says, then what a save will do.
void Dire_Fin_Anticipee(const QString& chemin, const QString& suites, const QString& message);

// Before a command replaces or empties a modified library: Yes/No/Cancel,
// Yes saving it first (as Save does). True when the command may go on: the
// library carries no modified mark, or the user answered No, or Yes and the
// library was saved.
bool Confirmer_Perte_Modifications();

// Loads a native library file in place of the library in memory. An empty
// path is replaced by Fichier_Lib (and the caller's variable receives it).
// The reader's result is not shown: a missing or foreign file leaves the
// library empty (or as it was, for a refused file) without a message. Then
// the selection is cleared, the magazine table emptied and the tree rebuilt;
// after a refused file the caption keeps the mark it had (the library did not
// change). Returns the reader's result.
int Init_Librairie_outil(QString& chemin);

// Save (Ctrl+S): writes every element and the magazine to Fichier_Lib and
// shows the result, the path and the time the save took. A library without a
// file of its own first asks for one (the save-as dialog, with the overwrite
// question), which then becomes Fichier_Lib. Returns the writer's result (0
// written), or -1 when the user gave no file.
int mnuSauver_Click();
// Open (Ctrl+O): asks for a native library file and reads it as the new library.
void mnuChargerFichierOutil_Click();
// Save as: asks for a file (with the overwrite question) and writes the
// library there; Fichier_Lib stays as it was.
void mnuEcrireFichierOutil_Click();
// Restore: reads Fichier_Lib + ".bak" when it exists.
void mnuRestaurerFichierOutil_Click();
// Reload: reads Fichier_Lib again, after Confirmer_Perte_Modifications.
void mnuChargerLibOutil_Click();
// Clear: empties the library (the magazine's name and table stay), after
// Confirmer_Perte_Modifications; the folder selection goes with the folders.
// The cleared library has no file of its own (SansFichier).
void mnuRAZLibOutil_Click();

// The closing question, which names the file Yes writes (or says that a name
// will be asked for a library without a file). True when the window may
// close: the caption carries no modified mark; or the user answered No; or
// Yes and the library was written. False when the user cancelled, or when the save
// failed (its error is shown, so nothing is lost by closing). A run-time
// failure inside the question is written to the status line and the error
// log, and the window closes.
bool Form_QueryUnload();

// The text of a writer's result as the save commands show it (0 uses okTexte).
QString Texte_Resultat_Ecriture(int resultat, int okTexte);
// The files the failed export's writer had already put in place, after a
// blank line ("" when none); taken once. A folder export stopped part-way
// leaves them beside the old files of its folder, and the user must know
// which they are.
QString Fichiers_Ecrits_Avant_Echec();
// Why the last write failed, as paragraphs that the box of a failed save or
// export adds to its text: the file and the system's reason (a full or
// read-only disk, a folder that may not be written in), and the line that a
// value that is not finite stopped; "" when nothing was noted. Taken once.
QString Pourquoi_Echec_Ecriture();

} // namespace DocumentBibliotheque

#pragma once
// The gamme editor's "Import Tebis" entry (mnuImportTebis): a Tebis NC job
// becomes the gamme shown, and its magazine the machine table shown in the
// main window's detail tree.

#include <QString>
#include <QtGlobal>

class FormGamme;

namespace ImportTebis {

// Reads the job from a temporary copy whose line ends were repaired, so the
// user's file is never rewritten and nothing is left beside it. Same results
// as LECTURE_TEBIS::Lecture_NCJob_TXF.
qint16 Lire_Job(const QString& chemin, qint16& toolset);

// The message text number of a negative result.
int Texte_Refus(qint16 code);

// The Click handler: the open dialog (starting in Chemin_Export_Tebis), the
// read, then the gamme and the machine table shown, or the message of the
// refused kind.
void mnuImportTebis_Click(FormGamme& fenetre);

// Enables the window's entry and connects it to the handler.
void Connecter(FormGamme& fenetre);

} // namespace ImportTebis

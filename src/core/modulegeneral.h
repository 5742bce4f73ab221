#pragma once
// The status line and the error log, and the process-wide values that go with them.

#include <QString>

namespace ModuleGeneral {

// Shows the message on the status bar (panel 1: the file being processed,
// panel 2: the message), lets events run, and appends it to error.log when
// CreateLogFile is on.
void Message_Statut(const QString& message);
// Same for a command sent to an external CAM process.
void Message_Commande(const QString& command);

// The file being processed (full path); starts empty.
QString& FichierEnCours();

} // namespace ModuleGeneral

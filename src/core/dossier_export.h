#pragma once
// The folders an export writes its files into.
//
// An export that writes a tree of files (one per element, under a folder of
// the options) must not go on file after file, or folder after folder, once
// the system has refused the folder: the user gets one box naming the
// folder and the system's reason, and the export stops there.

#include <QString>

namespace DossierExport {

// Makes FOLDER with its parents when it is missing, and checks that files
// can be written in it. "" when it is ready; otherwise the message for the
// user: the folder the system refused (the first level it could not make,
// or the folder itself) and its reason in the interface language.
QString Refus(const QString& dossier);

// A refusal met while an export writes: kept for the command that started
// it, which shows it (one box) in place of the export's own result.
void Noter(const QString& message);
// The refusal noted since the last call, then "".
QString Prendre();

} // namespace DossierExport

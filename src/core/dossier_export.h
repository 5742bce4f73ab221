#pragma once
// The folders an export writes its files into.
//
// An export that writes a tree of files (one per element, under a folder of
// the options) must not go on file after file, or folder after folder, once
// the system has refused the folder: the user gets one box naming the
// folder and the system's reason, and the export stops there.

#include <QSet>
#include <QString>

namespace DossierExport {

// Makes FOLDER with its parents when it is missing, and checks that files
// can be written in it. "" when it is ready; otherwise the message for the
// user: the folder the system refused (the first level it could not make,
// or the folder itself) and its reason in the interface language.
QString Refus(const QString& dossier);

// The folders of one export: each folder is made and checked once, and a
// folder below one already made is made from there, not from the root, so
// that an export of thousands of files into a few folders does not look at
// every level of every folder again for every file.
class Dossiers {
public:
    // As Refus, for a folder of this export.
    QString Refus(const QString& dossier);
    void vider()
    {
        prets_.clear();
        presents_.clear();
    }

private:
    QSet<QString> prets_;    // made and checked for files
    QSet<QString> presents_; // there (a level of a folder made)
};

// A refusal met while an export writes: kept for the command that started
// it, which shows it (one box) in place of the export's own result.
void Noter(const QString& message);
// The refusal noted since the last call, then "".
QString Prendre();

} // namespace DossierExport

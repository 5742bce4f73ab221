// tltool read-worknc-folder DIR: reads a WorkNC folder into an empty library
// as the Import menu's WorkNC folder entry does (with its sub-folders: the
// tool files first, then the outlines and holder libraries; settings
// LectureHLX and Niveau_Relecture_Wkz) and dumps the library.

#include "tltool.h"

#include "core/editeurprofil.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readWorkncFolder(const QStringList& a)
{
    if (a.size() != 1) {
        tltool::err() << "usage: tltool read-worknc-folder FOLDER\n";
        return 2;
    }
    const QString dir = a[0];
    if (!QFileInfo(dir).isDir())
        return tltool::notRead(dir, QStringLiteral("not a folder"));
    tltool::startLibrary();
    LECTURE_WORKNC::Lecteurs& l = LECTURE_WORKNC::lecteurs();
    l.Lecture_WKZ = LECTURE_WORKNC::Lecture_WKZ;
    l.Lecture_HLD = LECTURE_WORKNC::Lecture_HLD;
    l.Lecture_RGH = LECTURE_WORKNC::Lecture_RGH;
    l.Lecture_HLX = LECTURE_WORKNC::Lecture_HLX;
    const QStringList motifs = {QStringLiteral("*.wkz"), QStringLiteral("*.hld"), QStringLiteral("*.rgh"),
                                QStringLiteral("*.hlx"), QStringLiteral("*.tlx")};
    int fichiers = 0, dossiers = 0;
    {
        const LECTURE_WORKNC::ImportDossier unePasse(dir, motifs);
        model::DossierImport() = dir;
        DossierRacineWnc() = dir;
        for (const QString& motif : motifs) {
            QString racine = dir;
            LECTURE_WORKNC::Lecture_Repertoire(racine, motif, fichiers, dossiers, true);
            DossierRacineWnc().clear();
        }
    }
    LECTURE_WORKNC::lecteursParDefaut();
    tltool::out() << tltool::dumpLibrary();
    tltool::out() << "files " << fichiers << "\n";
    return 0;
}

const tltool::Command commande("read-worknc-folder",
                               "read-worknc-folder FOLDER  a WorkNC folder read as the folder import reads it",
                               readWorkncFolder);

} // namespace

// tltool read bdci FOLDER: a BDCI folder (nine table files) read into an
// empty library as the Import menu reads it (new library), then the library
// dump, the look-up tables the folder gave and the result.
// tltool write bdci IN.xml FOLDER: a native library written as a BDCI folder;
// prints the number of stand-alone cutters.

#include "tltool.h"

#include "core/vb.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/lecture_bdci.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

using namespace LECTURE_BDCI;

QString tables()
{
    QString t;
    for (int i = 1; i <= GeometriesBDCI().count(); ++i)
        t += QStringLiteral("geometrie %1 \"%2\"\n").arg(i).arg(GeometriesBDCI()[i]);
    for (int i = 1; i <= SeriesBDCI().count(); ++i)
        t += QStringLiteral("serie %1 \"%2\"\n").arg(i).arg(SeriesBDCI()[i]);
    for (int i = 1; i <= MatieresBDCI().count(); ++i) {
        const MatiereBDCI& m = MatieresBDCI()[i];
        t += QStringLiteral("matiere %1 \"%2\" %3 %4 %5\n")
                 .arg(i)
                 .arg(m.Nom, vb::CStr(m.FKc1), vb::CStr(m.FKc2), vb::CStr(m.FKc3));
    }
    const std::pair<const char*, VBArray<NomCode>*> listes[] = {
        {"operation", &OperationsBDCI()}, {"lubrification", &LubrifsBDCI()}, {"plaquette", &PlaquettesBDCI()}};
    for (const auto& [nom, liste] : listes)
        for (int i = 1; i <= liste->count(); ++i)
            t += QStringLiteral("%1 %2 \"%3\" %4\n").arg(QLatin1String(nom)).arg(i).arg((*liste)[i].Nom).arg((*liste)[i].Code);
    return t;
}

int readBdci(const QStringList& a)
{
    if (a.size() != 1) {
        tltool::err() << "usage: tltool read bdci FOLDER\n";
        return 2;
    }
    if (!QFileInfo(a[0]).isDir())
        return tltool::notRead(a[0], QStringLiteral("not a folder"));
    tltool::startLibrary();
    CompteRendu::Effacer();
    const int code = Lecture_BDCI(a[0], true);
    tltool::out() << tltool::dumpLibrary();
    tltool::out() << tables();
    for (const QString& c : Tables_Coupees())
        tltool::out() << "cut " << c << "\n";
    tltool::out() << "result " << code << "\n";
    if (CompteRendu::Signale())
        return tltool::notRead(CompteRendu::Fichier(), CompteRendu::Cause());
    return 0;
}

int writeBdci(const QString& out)
{
    const int n = ECRITURE_BDCI_XML::Export_BDCI(out);
    if (n < 0)
        return 1;
    tltool::out() << "tools " << n << "\n";
    return 0;
}

const tltool::Command read("read-bdci", "read bdci FOLDER      a BDCI folder of nine tables", readBdci);
const tltool::Writer write("bdci", writeBdci);

} // namespace

// tltool read ctx FILE: reads a WorkNC cutter file into an empty library as
// the Import menu does (one stand-alone cutter named after the file, unless
// refused) and dumps it.
// tltool read hld|rgh FILE: a holder outline read as a stand-alone component
// (as the Import menu reads it). tltool write hld IN.xml OUT: the first
// stand-alone component of a native library written as a .hld.
// tltool worknc-connector NAME [--out|--tool-side]: the coupling of a WorkNC
// connector name (spindle side unless --tool-side), or with --out the WorkNC
// connector of the coupling of that name, through the program folder's
// cnf/Import_WNC.ini (a name it does not know is added there, as a reader adds it).

#include "tltool.h"

#include "core/vb.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"

namespace {

int readCtx(const QString& file)
{
    tltool::startLibrary();
    Cutter c;
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lecture_CTX(file, c);
    tltool::Boites_Lecture().fin();
    if (r != -1) {
        c.OriginalFile = file;
        Librairie().addListedCutter(c);
    }
    return r;
}

const tltool::Reader reader("ctx", readCtx, [] { return tltool::Boites_Lecture().texte(); });

int readHld(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lecture_HLD(file, -1, 0);
    tltool::Boites_Lecture().fin();
    return r;
}
const tltool::Reader hld("hld", readHld, [] { return tltool::Boites_Lecture().texte(); });

int readRgh(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lecture_RGH(file, QStringLiteral("MM"));
    tltool::Boites_Lecture().fin();
    return r;
}
const tltool::Reader rgh("rgh", readRgh, [] { return tltool::Boites_Lecture().texte(); });

int writeHld(const QString& out)
{
    const ToolListe& lib = Librairie();
    if (lib.NB_Comp_Ind < 1) {
        tltool::err() << "tltool: the library has no stand-alone component\n";
        return 1;
    }
    return ECRITURE_WORKNC::Ecriture_HLD_Composant(out, lib.Holders[lib.Comp_Ind[1]]) ? 0 : 4;
}
const tltool::Writer hldWriter("hld", writeHld);

int connecteur(const QStringList& a)
{
    if (a.isEmpty() || a.size() > 2 || (a.size() == 2 && a[1] != QLatin1String("--out") &&
                                        a[1] != QLatin1String("--tool-side"))) {
        tltool::err() << "usage: tltool worknc-connector NAME [--out|--tool-side]\n";
        return 2;
    }
    LECTURE_WORKNC::Lecture_Import_WNC(LECTURE_WORKNC::Chemin_Import_WNC());
    LECTURE_WORKNC::CorrespondanceWNC c;
    if (a.size() == 2 && a[1] == QLatin1String("--out")) {
        Coupling cp;
        cp.Name = a[0];
        c = ECRITURE_WORKNC::Correspondance_Sortie(cp);
    } else {
        c = LECTURE_WORKNC::Correspondance_Connecteur(a[0], a.size() == 2 ? 0 : 1);
    }
    QTextStream& o = tltool::out();
    o << "NomWNC=" << c.NomWNC << "\n";
    o << "AjoutProfil=" << c.AjoutProfil << "\n";
    o << "Type=" << c.Couplage.Type << "\n";
    o << "Name=" << c.Couplage.Name << "\n";
    o << "Diam=" << vb::CStr(c.Couplage.Diam) << "\n";
    o << "MinDiam=" << vb::CStr(c.Couplage.MinDiam) << "\n";
    o << "MaxDiam=" << vb::CStr(c.Couplage.MaxDiam) << "\n";
    o << "Group=" << c.Couplage.Group << "\n";
    o << "Remark=" << c.Couplage.Remark << "\n";
    return 0;
}

const tltool::Command commande("worknc-connector",
                               "worknc-connector NAME [--out|--tool-side]  a WorkNC connector's coupling "
                               "(or, --out, a coupling's WorkNC connector)",
                               connecteur);

} // namespace

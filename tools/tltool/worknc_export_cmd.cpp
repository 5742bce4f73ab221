// tltool write worknc IN.xml DIR: the whole library exported as WorkNC files,
// as the Export menu does (mode -1), with the holder and tool folders set to
// DIR/Holder and DIR/Tools for the run (the other WorkNC settings come from
// the registry store); prints every file written, one a line.
// tltool write hlx IN.xml OUT: the first stand-alone component written as a
// WorkNC holder library.

#include "tltool.h"

#include "core/settings.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/ecriture_worknc_hlx.h"
#include "model/library.h"

namespace {

int writeWorknc(const QString& dir)
{
    Settings& s = settings();
    const QString holder = s.Chemin_HolderWnc;
    const QString outils = s.Chemin_ToolLibWnc;
    s.Chemin_HolderWnc = dir + QStringLiteral("/Holder");
    s.Chemin_ToolLibWnc = dir + QStringLiteral("/Tools");
    QString chemin;
    QStringList ecrits;
    const int r = ECRITURE_WORKNC::Export_WNC(chemin, -1, &ecrits);
    s.Chemin_HolderWnc = holder;
    s.Chemin_ToolLibWnc = outils;
    for (const QString& f : ecrits)
        tltool::out() << f << '\n';
    return r;
}
const tltool::Writer worknc("worknc", writeWorknc);

int writeHlx(const QString& out)
{
    const ToolListe& lib = Librairie();
    if (lib.NB_Comp_Ind < 1 || !lib.Holders.valid(lib.Comp_Ind[1])) {
        tltool::err() << "tltool: the library has no stand-alone component\n";
        return 1;
    }
    return ECRITURE_WORKNC::Ecriture_HLX_Composant(out, lib.Holders[lib.Comp_Ind[1]]) ? 0 : 4;
}
const tltool::Writer hlx("hlx", writeHlx);

} // namespace

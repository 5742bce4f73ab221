// tltool write pm-tools IN.xml OUT [--element IDENT]
//   writes the PowerMILL tool-creation macro of a native library: every
//   element not hidden (the Export menu's file), or with --element the one
//   cutter or assembly named IDENT (the element pop-up menu's file). The
//   curve files of the curve options go to Chemin_Macro_PowerMill.

#include "tltool.h"

#include "formats/cam2/ecriture_powermill_macro.h"
#include "model/library.h"

namespace {

int WritePmTools(const QStringList& a)
{
    if (a.size() != 2 && !(a.size() == 4 && a[2] == QLatin1String("--element"))) {
        tltool::err() << "usage: tltool write pm-tools IN.xml OUT [--element IDENT]\n";
        return 2;
    }
    const QString in = a[0], out = a[1];
    if (!tltool::inputReadable(in))
        return 1;
    const tltool::ReaderFn* native = tltool::reader("native");
    if (!native || (*native)(in) < 0) {
        tltool::err() << "tltool: " << in << " was not read\n";
        return 1;
    }
    ToolListe& lib = Librairie();
    int mode = 2;
    if (a.size() == 4) {
        mode = 0;
        lib.Sel_Tool = 0;
        lib.Sel_Assm = 0;
        lib.Sel_Comp = 0;
        for (int i = 1; i <= lib.NB_Assm && i <= lib.Tools.count() && !lib.Sel_Assm; ++i)
            if (lib.Tools[i].Ident == a[3])
                lib.Sel_Assm = i;
        for (int i = 1; i <= lib.Cutters.count() && !lib.Sel_Assm && !lib.Sel_Tool; ++i)
            if (lib.Cutters[i].Ident == a[3])
                lib.Sel_Tool = i;
        if (!lib.Sel_Assm && !lib.Sel_Tool) {
            tltool::err() << "tltool: no cutter or assembly " << a[3] << "\n";
            return 1;
        }
    }
    const int code = ECRITURE_PowerMill::Export_Macro_PowerMill(out, mode, 0);
    tltool::out() << "result " << code << "\n";
    return code == 0 ? 0 : 1;
}

tltool::Command writePmTools("write-pm-tools", "write pm-tools IN.xml OUT [--element IDENT]", WritePmTools);

} // namespace

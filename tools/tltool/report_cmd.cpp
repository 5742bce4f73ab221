// tltool report structure|assignment LIB.xml OUT.html: the library analysis
// pages of a native library. There is no view headless, so the assignment
// page names no picture.

#include "tltool.h"

#include "libfiles/module_analyse.h"

namespace {

int report(const QStringList& a)
{
    if (a.size() != 3)
        return 2;
    const bool structure = a[0] == QLatin1String("structure");
    if (!structure && a[0] != QLatin1String("assignment"))
        return 2;
    if (!tltool::inputReadable(a[1]))
        return 1;
    const tltool::ReaderFn* native = tltool::reader("native");
    if (!native || (*native)(a[1]) < 0) {
        tltool::err() << "tltool: " << a[1] << " was not read\n";
        return 1;
    }
    int r;
    if (structure) {
        Module_Analyse::Analyse_Structure_Parametres();
        r = Module_Analyse::Ecriture_HTML_Structure(a[2]);
    } else {
        r = Module_Analyse::Analyse_Affectation_Numeros(a[2]);
    }
    if (r != 0) {
        tltool::err() << "tltool: report failed with " << r << '\n';
        return 1;
    }
    return 0;
}

const tltool::Command reg("report", "report structure|assignment LIB.xml OUT.html  write an analysis page", report);

} // namespace

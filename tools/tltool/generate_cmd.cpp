// tltool generate native N OUT.xml: writes a generated library of N
// top-level elements (cutters, components and assemblies in turn, with
// folders and cutting data: the benchmarks' library), so that anyone can
// measure the program on big files.

#include "tltool.h"

#include "libfiles/ecriture_xml_librairie.h"
#include "library_generator.h"

namespace {

int generer(const QStringList& args)
{
    if (args.size() != 3 || args[0] != QLatin1String("native")) {
        tltool::err() << "usage: generate native N OUT.xml\n";
        return 2;
    }
    bool ok = false;
    const int n = args[1].toInt(&ok);
    if (!ok || n < 0 || n > 10'000'000) {
        tltool::err() << "N must be a whole number from 0 to 10000000\n";
        return 2;
    }
    libgen::generate(n);
    const int code = ECRITURE_XML::Ecriture_Librairie_XML(args[2], 1);
    tltool::out() << "elements " << n << "\nresult " << code << "\n";
    tltool::out().flush();
    return code == 0 ? 0 : 1;
}

const tltool::Command commande("generate", "generate native N OUT.xml  write a generated library of N elements",
                               generer);

} // namespace

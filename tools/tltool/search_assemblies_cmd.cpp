// tltool search-assemblies LIB.xml IDENT [--level N] [--plugsup NAME] [--min-length L] [--limit N]
// tltool search-assemblies --demo IDENT ...
// Runs the automatic assembly search for the library cutter named IDENT and
// prints the candidates one per line, in search order; a candidate that
// already exists in the library is followed by a tab and "existing". Limit
// messages go to standard error. --demo searches the small library built in
// code instead of a file.

#include "tltool.h"

#include "core/settings.h"
#include "core/userinterface.h"
#include "model/assemblagedetection.h"
#include "support/assemblagedetection_demo.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int searchAssemblies(const QStringList& args)
{
    QString file, ident;
    bool demo = false;
    AssemblageDetection::reset(); // the conditions of a start from the menu
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--level") && hasValue) {
            AssemblageDetection::NiveauAssemblage() = args[++i].toInt(&ok);
        } else if (a == QLatin1String("--plugsup") && hasValue) {
            AssemblageDetection::PlugSup() = args[++i];
        } else if (a == QLatin1String("--min-length") && hasValue) {
            AssemblageDetection::LgMiniAssemblage() = args[++i].toInt(&ok);
        } else if (a == QLatin1String("--limit") && hasValue) {
            settings().Limite_Affichage = args[++i].toInt(&ok);
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else if (!demo && file.isEmpty()) {
            file = a;
        } else if (ident.isNull()) {
            ident = a;
        } else {
            ok = false;
        }
        if (!ok) {
            tltool::err() << "tltool search-assemblies: unexpected argument '" << a << "'\n";
            return 2;
        }
    }
    if (ident.isNull() || (!demo && file.isEmpty())) {
        tltool::err() << "usage: tltool search-assemblies LIB.xml IDENT [--level N] [--plugsup NAME] "
                         "[--min-length L] [--limit N] | --demo IDENT ...\n";
        return 2;
    }

    if (demo) {
        AssemblageDetection::Demo::Bibliotheque_Essai();
    } else {
        const tltool::ReaderFn* native = tltool::reader(QStringLiteral("native"));
        if (!native) {
            tltool::err() << "tltool search-assemblies: the native library reader is not available in this build; "
                             "use --demo to search the built-in library\n";
            return 2;
        }
        if (!QFileInfo::exists(file)) {
            tltool::err() << "tltool search-assemblies: " << file << " does not exist\n";
            return 1;
        }
        model::reset();
        const int code = (*native)(file);
        if (code < 0) {
            tltool::err() << "tltool search-assemblies: " << file << " was not read (result " << code << ")\n";
            return 1;
        }
    }

    ToolListe& lib = model::library();
    int cutter = 0;
    for (int i : lib.Tool_Ind) {
        if (lib.Cutters.valid(i) && lib.Cutters[i].Ident == ident) {
            cutter = i;
            break;
        }
    }
    if (cutter == 0) {
        tltool::err() << "tltool search-assemblies: no library cutter named '" << ident << "'\n";
        return 1;
    }

    ui::HeadlessUserInterface quiet;
    quiet.verbose = true; // limit messages to standard error
    ui::install(&quiet);
    lib.Sel_Tool = cutter;
    AssemblageDetection::Detecte_Assemblages(lib.Cutters[cutter]);
    AssemblageDetection::Marque_Assemblages_Existants();
    ui::install(nullptr);

    QTextStream& out = tltool::out();
    for (const auto& r : AssemblageDetection::Liste_Resultats()) {
        out << r.Ident;
        if (r.Existe)
            out << "\texisting";
        out << '\n';
    }
    return 0;
}

const tltool::Command reg("search-assemblies",
                          "search-assemblies LIB.xml|--demo IDENT [--level N] [--plugsup NAME] [--min-length L] "
                          "[--limit N]  candidates of the automatic assembly search for a cutter",
                          searchAssemblies);

} // namespace

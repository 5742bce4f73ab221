#pragma once
// What the benchmarks that open the program's windows share: a throw-away
// folder for their files, and the offscreen application they run in, whose
// program folder and settings live in that folder, never the user's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "core/places.h"
#include "model/library.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

namespace programme_jetable {

inline QTemporaryDir& dossier()
{
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/tallemo-bench-XXXXXX"));
    return d;
}

inline std::unique_ptr<TALLEMO_FRM>& fenetreUnique()
{
    static std::unique_ptr<TALLEMO_FRM> f;
    return f;
}

// The main window, made the first time with the start-up's constants and
// configuration (it installs its own user interface).
inline TALLEMO_FRM& fenetre()
{
    std::unique_ptr<TALLEMO_FRM>& f = fenetreUnique();
    if (!f) {
        Demarrage::Constantes();
        Demarrage::Lire_Configuration();
        f = std::make_unique<TALLEMO_FRM>();
    }
    return *f;
}

// Runs the registered benchmarks in that application, then closes the main
// window and empties the library before the application ends.
inline int executer(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv("TALLEMO_HOME", QFile::encodeName(dossier().path() + QStringLiteral("/home")));
    qputenv("TALLEMO_REGISTRY", QFile::encodeName(dossier().path() + QStringLiteral("/registry.ini")));
    places::reset();
    places::ensureProgramFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fenetreUnique().reset();
    model::reset();
    return 0;
}

} // namespace programme_jetable

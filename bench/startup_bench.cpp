// Start-up on big default libraries, step by step as the start-up runs them:
// the library file read (the reader alone), the library tree filled, and the
// magazine counters of the status line. Generated libraries of 1,000, 10,000
// and 100,000 elements (written once in a temporary folder). The counters
// give each step's seconds per start and the time per element, which should
// stay flat as the library grows.
#include <benchmark/benchmark.h>

#include "core/places.h"
#include "core/userinterface.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "library_generator.h"
#include "programme_jetable.h"
#include "model/library.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

using programme_jetable::dossier;

QString fichier(int n)
{
    const QString chemin = dossier().path() + QStringLiteral("/lib%1.xml").arg(n);
    if (!QFileInfo::exists(chemin)) {
        libgen::generate(n);
        ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1);
        model::reset();
    }
    return chemin;
}

using programme_jetable::fenetre;

void BM_Startup(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString chemin = fichier(n);
    TALLEMO_FRM& f = fenetre();
    double lecture = 0, arbre = 0, compteurs = 0;
    ui::UserInterface& fenetreUi = ui::current();
    ui::HeadlessUserInterface sansFenetre;
    for (auto _ : state) {
        state.PauseTiming();
        model::reset();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The reader alone (its tree rebuild goes to a headless interface):
        // the window's tree fill is timed apart.
        QDir::setCurrent(QFileInfo(chemin).absolutePath());
        ui::install(&sansFenetre);
        const auto issue = DispatchFormats::Ouvrir_Fichier(chemin);
        ui::install(&fenetreUi);
        lecture += double(t.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(issue);
        t.restart();
        Chargement_outil::Remplir_Arbre_Librairie();
        arbre += double(t.nsecsElapsed()) / 1e9;
        t.restart();
        DispatchFormats::Afficher_Compteurs_Magasin();
        compteurs += double(t.nsecsElapsed()) / 1e9;
    }
    (void)f;
    const double k = double(state.iterations());
    state.counters["read_s"] = lecture / k;
    state.counters["tree_s"] = arbre / k;
    state.counters["counters_s"] = compteurs / k;
    state.counters["us_per_element"] = (lecture + arbre + compteurs) / k / n * 1e6;
}

} // namespace

// One start per run, as a user starts the program: later iterations would
// reuse the memory of the first and hide the cost of a fresh start.
BENCHMARK(BM_Startup)->ArgName("elements")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    return programme_jetable::executer(argc, argv);
}

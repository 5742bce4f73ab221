// Every whole-library writer against the native writer of the same library,
// at 1,000, 10,000 and 100,000 elements: native, TXF, TSet, VERICUT, NCSIMUL,
// CSV, BDCI, the WorkNC folder, ISO 13399 one file per element, TOOL.T and
// the .pmlth components. Each iteration writes the native file, then the
// format, each into a fresh folder; the counters are writer_ms, native_ms,
// their ratio, the files written and their size.
//
// The library is the generated one of library_generator.h (a third each of
// cutters, components and assemblies) with a magazine of one pocket per
// assembly, so that the magazine writers (TSet, TOOL.T) have something to
// write.
//
// Under callgrind the inclusive counts of writers::writer_pass and
// writers::native_pass are the writer's and the native writer's instructions:
//   valgrind --tool=callgrind --callgrind-out-file=out build/bin/writers_bench
//     --benchmark_filter='BM_Write/csv/10000'
//   callgrind_annotate --inclusive=yes out | grep writers::
// The multi-file writers' cost is mostly the disk: their wall time is the
// figure to read, not their instructions.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "library_generator.h"
#include "model/library.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>
#include <functional>

namespace writers {

// One run of a writer; kept out of line so that callgrind names it.
[[gnu::noinline]] inline bool writer_pass(const std::function<bool(const QString&)>& w, const QString& d)
{
    return w(d);
}

[[gnu::noinline]] inline bool native_pass(const QString& chemin)
{
    return ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1) == 0;
}

} // namespace writers

namespace {

const QString& racine()
{
    static const QString r = QDir::temp().filePath(QStringLiteral("tallemo-writers-bench"));
    return r;
}

void preparer()
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    settings().CreateBakFile = false;
    settings().GestionUID = false;
    ui::install(nullptr);
}

// The generated library, and a magazine of one pocket per assembly.
void bibliotheque(int n)
{
    libgen::generate(n);
    ToolListe& lib = Librairie();
    lib.Tset_Name = QStringLiteral("MAG1");
    lib.Tset_AddressMode = 0;
    lib.Tsets.resize(lib.Tools.count());
    lib.NB_Tset = lib.Tools.count();
    for (int i = 1; i <= lib.Tools.count(); ++i)
        libgen::pocheAssemblage(lib, i, i);
}

// The process's processor time (user and system), in seconds.
double processeur()
{
    rusage r {};
    ::getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Clock seconds of f; `cpu` gets the processor seconds it took.
double secondes(const std::function<void()>& f, double* cpu = nullptr)
{
    const double p = processeur();
    const auto debut = std::chrono::steady_clock::now();
    f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (cpu)
        *cpu += processeur() - p;
    return s;
}

using Ecrire = std::function<bool(const QString&)>;

void mesurer(benchmark::State& state, const char* nom, const Ecrire& ecrire)
{
    preparer();
    const int n = int(state.range(0));
    bibliotheque(n);
    const QString sortie = racine() + QStringLiteral("/%1%2").arg(QLatin1String(nom)).arg(n);
    const QString natif = racine() + QStringLiteral("/natif%1").arg(n);
    bool ecrit = true;
    double ecrivainS = 0, natifS = 0, ecrivainCpu = 0, natifCpu = 0;
    int fichiers = 0;
    qint64 octets = 0;
    for (auto _ : state) {
        QDir(natif).removeRecursively();
        QDir().mkpath(natif);
        // Each pass starts on a disk with nothing left to write of the passes
        // before (their files and their removal): both waits for the disk
        // count their own files only.
        ::sync();
        natifS += secondes([&] { ecrit = writers::native_pass(natif + QStringLiteral("/lib.xml")) && ecrit; }, &natifCpu);
        QDir(sortie).removeRecursively();
        QDir().mkpath(sortie);
        ::sync();
        const double e = secondes([&] { ecrit = writers::writer_pass(ecrire, sortie) && ecrit; }, &ecrivainCpu);
        ecrivainS += e;
        state.SetIterationTime(e);
        fichiers = 0;
        octets = 0;
        for (QDirIterator it(sortie, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            it.next();
            ++fichiers;
            octets += it.fileInfo().size();
        }
    }
    if (!ecrit)
        state.SkipWithError("the export failed");
    const double k = double(std::max<int64_t>(1, state.iterations()));
    state.counters["writer_ms"] = ecrivainS / k * 1e3;
    state.counters["native_ms"] = natifS / k * 1e3;
    // Processor time (user and system): the rest of the clock time is the
    // wait for the disk.
    state.counters["writer_cpu_ms"] = ecrivainCpu / k * 1e3;
    state.counters["native_cpu_ms"] = natifCpu / k * 1e3;
    state.counters["ratio"] = natifS > 0 ? ecrivainS / natifS : 0;
    state.counters["files"] = fichiers;
    state.counters["MB"] = double(octets) / 1e6;
    QDir(sortie).removeRecursively();
    QDir(natif).removeRecursively();
    model::reset();
}

QString fichier(const QString& d, const char* nom) { return d + QLatin1Char('/') + QLatin1String(nom); }

void BM_Write(benchmark::State& state, const char* nom, Ecrire ecrire) { mesurer(state, nom, ecrire); }

bool natif(const QString& d) { return ECRITURE_XML::Ecriture_Librairie_XML(fichier(d, "lib.xml"), 1) == 0; }

bool txf(const QString& d) { return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(fichier(d, "lib.txf")) == 0; }

bool tset(const QString& d) { return ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(fichier(d, "mag.txf")) == 0; }

bool vericut(const QString& d) { return ECRITURE_XML_VERICUT::Export_Vericut(fichier(d, "lib.tls"), -1) == 0; }

bool ncsimul(const QString& d) { return ECRITURE_NCSIMUL_LIB::Export_NCSimul(fichier(d, "lib.lib"), -1) == 0; }

bool csv(const QString& d) { return ECRITURE_CSV::Export_CSV(fichier(d, "lib.csv"), 2) == 0; }

bool bdci(const QString& d) { return ECRITURE_BDCI_XML::Export_BDCI(d) >= 0; }

// The WorkNC export with holder libraries at version 7, and with the options
// a user has by default (no holder libraries: every name is listed as read
// back under its file's name, a branch the first never takes).
bool exportWnc(const QString& d, bool hlx, int version)
{
    Settings& s = settings();
    s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
    s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
    s.ExportHLX = hlx;
    s.Version_WNC = version;
    QString chemin;
    return ECRITURE_WORKNC::Export_WNC(chemin, -1) == 0;
}

bool worknc(const QString& d) { return exportWnc(d, true, 7); }

bool workncDefaut(const QString& d)
{
    const Settings defaut;
    return exportWnc(d, defaut.ExportHLX, defaut.Version_WNC);
}

// One exchange file per element, as the element export writes them, here
// all of them in one batch of files (one wait for the disk at the end).
bool iso13399(const QString& d)
{
    const ToolListe& lib = Librairie();
    textlines::SyncBatch lot;
    for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
        ECRITURE_ISO13399::Export_STP_Tool(d + QStringLiteral("/c%1.p21").arg(k), lib.Cutters[lib.Tool_Ind[k]],
                                           lib.Tool_Ind[k]);
    for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
        ECRITURE_ISO13399::Export_STP_Comp(d + QStringLiteral("/h%1.p21").arg(k), lib.Holders[lib.Comp_Ind[k]]);
    for (int i = 1; i <= lib.Tools.count(); ++i)
        ECRITURE_ISO13399::Export_STP_Assm(d + QStringLiteral("/t%1.p21").arg(i), lib.Tools[i]);
    return lot.finish();
}

bool toolT(const QString& d) { return ECRITURE_HEIDENHAIN::Export_Tool_T(fichier(d, "TOOL.T"), 0) > 0; }

bool pmlth(const QString& d)
{
    settings().Chemin_Holder_PowerMill = d;
    QString chemin;
    return ECRITURE_PowerMill::Export_PMLTH(chemin, 1) == 0;
}

} // namespace

#define ECRIVAIN(NOM, F)                                                                                              \
    BENCHMARK_CAPTURE(BM_Write, NOM, #NOM, F)                                                                          \
        ->Arg(1000)                                                                                                    \
        ->Arg(10000)                                                                                                   \
        ->Arg(100000)                                                                                                  \
        ->UseManualTime()                                                                                              \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)

ECRIVAIN(native, natif);
ECRIVAIN(txf, txf);
ECRIVAIN(tset, tset);
ECRIVAIN(vericut, vericut);
ECRIVAIN(ncsimul, ncsimul);
ECRIVAIN(csv, csv);
ECRIVAIN(bdci, bdci);
ECRIVAIN(worknc, worknc);
ECRIVAIN(worknc_default, workncDefaut);
ECRIVAIN(iso13399, iso13399);
ECRIVAIN(toolt, toolT);
ECRIVAIN(pmlth, pmlth);

BENCHMARK_MAIN();

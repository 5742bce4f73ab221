// The WorkNC folder import over a generated tree: n tool files (.wkz) in
// 10 folders, each naming its holder by file name alone, and n holder
// outlines (.hld) in 50 sub-folders of the holder folder, which lies in the
// tree, for n = 1,000 and 10,000. With POManquant on, the holder of every
// tool is searched through the sub-folders; then the outlines are read again
// as elements of their own. The five passes run through Lecture_Repertoire
// inside one ImportDossier, as the Import menu runs them. Files per second:
// an import that grows as its files do keeps the same rate at both sizes.
#include <benchmark/benchmark.h>

#include "core/editeurprofil.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

constexpr int SousDossiers = 50;

QTemporaryDir& dossier()
{
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/tallemo-bench-XXXXXX"));
    return d;
}

void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(chemin.left(chemin.lastIndexOf(QLatin1Char('/'))));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenu);
}

QByteArray cle(const char* nom, const QByteArray& valeur)
{
    return QByteArray(nom).leftJustified(28, ' ') + ":       &" + nom + "=" + valeur + "\r\n";
}

QByteArray nomPorte(int i) { return "H" + QByteArray::number(i).rightJustified(5, '0'); }

// The tree of n tools, written once: <tmp>/wnc<n>/T00..T09/*.wkz,
// <tmp>/wnc<n>/Holder/S00..S49/*.hld.
QString arbre(int n)
{
    static QHash<int, QString> arbres;
    if (arbres.contains(n))
        return arbres.value(n);
    const int Outils = n;
    const int Porte = n;
    const QString racine = [&] {
        const QString r = dossier().path() + QStringLiteral("/wnc") + QString::number(n);
        for (int i = 0; i < Porte; ++i) {
            const QByteArray nom = nomPorte(i);
            const QString sous = QStringLiteral("/Holder/S%1/").arg(i % SousDossiers, 2, 10, QLatin1Char('0'));
            ecrire(r + sous + QString::fromLatin1(nom) + QStringLiteral(".hld"),
                   "#10 version=\"19\"\r\n#3 " + nom + "\r\n#1 4\r\n     0.000  0.000\r\n     12.000  0.000\r\n"
                   "     25.000  50.000\r\n     0.000  50.000\r\n");
        }
        for (int i = 0; i < Outils; ++i) {
            const QString sous = QStringLiteral("/T%1/").arg(i % 10, 2, 10, QLatin1Char('0'));
            ecrire(r + sous + QStringLiteral("t%1.wkz").arg(i, 5, 10, QLatin1Char('0')),
                   cle("TP_CCHOLDERNAME", "tlx-fs://wncdefault/Holder/" + nomPorte((i * 7) % Porte)) +
                       cle("TP_CPPNUM", QByteArray::number(i % 100)) + cle("TP_CCTOOLLENGTH", "60.00000") +
                       cle("TP_CCUTHEIGHT", "20.00000") + cle("TP_BRAD", "5.00000") + cle("TP_CRAD", "5.00000") +
                       cle("TP_SPINDLE", "8000.00000") + cle("TP_FRCUT", "1200.00000"));
        }
        return r;
    }();
    arbres.insert(n, racine);
    return racine;
}

void preparer(int n)
{
    qputenv("TALLEMO_HOME", QFile::encodeName(dossier().path() + QStringLiteral("/home")));
    places::reset();
    QDir().mkpath(places::cnfPath());
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    settings().POManquant = true;
    settings().Chemin_HolderWnc = arbre(n) + QStringLiteral("/Holder");
    // The readers the main window installs in the batch's hooks.
    LECTURE_WORKNC::Lecteurs& l = LECTURE_WORKNC::lecteurs();
    l.Lecture_WKZ = LECTURE_WORKNC::Lecture_WKZ;
    l.Lecture_HLD = LECTURE_WORKNC::Lecture_HLD;
    l.Lecture_RGH = LECTURE_WORKNC::Lecture_RGH;
    l.Lecture_HLX = LECTURE_WORKNC::Lecture_HLX;
}

} // namespace

static void BM_WorkNCFolderImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int Outils = n;
    const int Porte = n;
    preparer(n);
    const QString racine = arbre(n) + QStringLiteral("/");
    int fichiers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model::reset();
        fichiers = 0;
        state.ResumeTiming();
        int dossiers = 0;
        const LECTURE_WORKNC::ImportDossier unePasse(racine, {QStringLiteral("*.wkz"), QStringLiteral("*.hld"),
                                                               QStringLiteral("*.rgh"), QStringLiteral("*.hlx"),
                                                               QStringLiteral("*.tlx")});
        model::DossierImport() = racine;
        DossierRacineWnc() = racine;
        QString d = racine;
        LECTURE_WORKNC::Lecture_Repertoire(d, QStringLiteral("*.wkz"), fichiers, dossiers, true);
        DossierRacineWnc().clear();
        for (const char* motif : {"*.hld", "*.rgh", "*.hlx", "*.tlx"})
            LECTURE_WORKNC::Lecture_Repertoire(d, QString::fromLatin1(motif), fichiers, dossiers, true);
    }
    if (Librairie().NB_Assm != Outils || fichiers != Outils + Porte)
        state.SkipWithError("the tree was not read whole");
    state.counters["files_per_s"] =
        benchmark::Counter(double(state.iterations()) * (Outils + Porte), benchmark::Counter::kIsRate);
    model::reset();
    LECTURE_WORKNC::lecteursParDefaut();
}
BENCHMARK(BM_WorkNCFolderImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

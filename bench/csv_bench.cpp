// The generic CSV exchange: files of 1,000, 10,000 and 100,000 cutter rows
// (ident, type, folder, diameters, lengths, teeth, materials, cutting data,
// coolant) imported into an emptied library (against the line split of the
// same bytes), and the library of 100,000 exported again through the same
// columns; rows per second both ways.
#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "core/textlines.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/lecture_csv_generique.h"
#include "model/library.h"
#include "paired_limit.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int NbLignes = 100000; // the export's library

const char* const Colonnes = "Ident;Type;Folder;Diam;Shank;Radius;Length;Edge;Total;Z;Mat;ToolMat;Vc;Fz;F1;S;Ap;Ae;Cool";

QString dossier()
{
    static const QString d = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("tallemo_csv_bench"));
        QDir().mkpath(p);
        return p;
    }();
    return d;
}

// The definition file: every column mapped, the export header the same line.
void definition()
{
    const QString p = dossier() + QStringLiteral("/def.ini");
    QByteArray b = "[OUTPUT]\r\nHEADER=";
    b += Colonnes;
    b += "\r\n\r\n[TOOL_DEFINITION]\r\n";
    const char* const cles[][2] = {
        {"IDENT", "Ident"}, {"TYP", "Type"}, {"ORIGINEFOLDER", "Folder"}, {"DIAMETER", "Diam"},
        {"SHANKDIAM", "Shank"}, {"CORNERRAD", "Radius"}, {"LENGTH", "Length"}, {"CUTEDGELEN", "Edge"},
        {"TOTALLEN", "Total"}, {"EDGENR", "Z"}, {"CUTPARA_WORKMAT", "Mat"}, {"CUTPARA_WORKMETHOD", "ToolMat"},
        {"CUTPARA_VC", "Vc"}, {"CUTPARA_FZ", "Fz"}, {"CUTPARA_FEED1", "F1"}, {"CUTPARA_SPEED", "S"},
        {"CUTPARA_AP", "Ap"}, {"CUTPARA_AE", "Ae"}, {"CUTPARA_LUBRIF", "Cool"}};
    for (const auto& c : cles) {
        b += "TOOL_DEFINITION_";
        b += c[0];
        b += '=';
        b += c[1];
        b += ";1;x\r\n";
    }
    textlines::saveFileAtomically(p, b);
    settings().Fichier_Config_CSV = p;
    settings().CreateLogFile = false;
}

QString fichier(int n = NbLignes)
{
    const QString p = dossier() + QStringLiteral("/outils%1.csv").arg(n);
    if (QFile::exists(p))
        return p;
    definition();
    QByteArray b = Colonnes;
    b += "\r\n";
    for (int i = 0; i < n; ++i) {
        const int d = 2 + i % 30;
        b += QStringLiteral("Fraise %1;ENDCUTTER;Fraises/D%2;%2;%3;0.5;%4;%5;%6;4;ACIER;CARBURE;180;0.05;1146;5730;%2;1.5;AUCUNE\r\n")
                 .arg(i)
                 .arg(d)
                 .arg(d + 2)
                 .arg(3 * d)
                 .arg(d + d / 2)
                 .arg(4 * d + 20)
                 .toLatin1();
    }
    textlines::saveFileAtomically(p, b);
    return p;
}

void BM_ImportCsv(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString p = fichier(n);
    QByteArray octets;
    textlines::readFile(p, octets);
    paired::run(
        state, octets, paired::Limit::Lines,
        [&] { benchmark::DoNotOptimize(LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(p, true)); },
        [] { model::reset(); }, ';');
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ExportCsv(benchmark::State& state)
{
    model::reset();
    LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(fichier(), true);
    const QString sortie = dossier() + QStringLiteral("/sortie.csv");
    for (auto _ : state)
        benchmark::DoNotOptimize(ECRITURE_CSV::Export_CSV(sortie, 2));
    state.SetItemsProcessed(state.iterations() * NbLignes);
}

} // namespace

BENCHMARK(BM_ImportCsv)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(dossier()).removeRecursively();
    return 0;
}

// Importing a hyperMILL tool-database export: generated exports of n = 1,000,
// 10,000 and 100,000 holders (each with its parameters, a geometry of four contour elements and
// two couplings) in five folders, a coupling library, and n assemblies, each
// naming its holder. The file is read into an emptied library at every run,
// against pugixml's parse of the same bytes; elements (holders and assemblies) per second are reported as items.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "formats/cam2/lecture_openmind.h"
#include "model/library.h"
#include "paired_limit.h"
#include "une_ligne.h"

#include <QDir>
#include <QFile>

namespace {

// Builds a synthetic export in memory, saves it to a temporary file and times the reader on that
// file. The same bytes stay in memory for paired::run, which parses them after each read to give
// the limit figure. Each read starts from an emptied global model, and the model left by the last
// read is then checked against the counts that were generated, so a reader that drops elements
// shows up as an error rather than as a fast result.
QByteArray exportation(int NbPorteOutils, int NbAssemblages)
{
    QByteArray b = "<!-- OPEN MIND Tool Database Export -->\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<omtdx version=\"1.2\">\r\n<couplings>\r\n";
    for (const char* c : {"ER16", "ER25", "ER32", "HSK63", "SK40"})
        b += QStringLiteral("  <coupling type=\"collet\">\r\n    <param name=\"class\" value=\"%1\"/>\r\n"
                            "    <param name=\"gagePointOffset\" value=\"12\"/>\r\n  </coupling>\r\n")
                 .arg(QLatin1String(c))
                 .toUtf8();
    b += "</couplings>\r\n<holders>\r\n";
    for (int dossier = 0; dossier < 5; ++dossier) {
        b += QStringLiteral("  <holders folder=\"Famille %1\">\r\n").arg(dossier).toUtf8();
        // Deals the holders out to the folders by remainder: folder 2 gets 2, 7, 12 and so on. The
        // file order is therefore not the numeric order, and an assembly's holder has to be found
        // by name, not by position.
        for (int i = dossier; i < NbPorteOutils; i += 5) {
            // Diameters cycle from 20 to 59. For i = 7, d is 27, so %2 is 13.5 and %3 is 18.5: the
            // arc follows a line ending at (13.5, 40), is centred on (18.5, 40) and ends at (18.5,
            // 45), both ends 5 from the centre, which keeps the contour continuous.
            const double d = 20 + i % 40;
            b += QStringLiteral(
                     "    <holder name=\"Mandrin %1\">\r\n"
                     "      <param name=\"lengthOfUnit\" value=\"mm\"/>\r\n"
                     "      <param name=\"maxSpindleSpeed\" value=\"24000\"/>\r\n"
                     "      <param name=\"objGuid\" value=\"{6d2f%1-8c1a-4b7e-9f00-0a1b2c3d4e5f}\"/>\r\n"
                     "      <param name=\"comment\" value=\"Mandrin à pince %1\"/>\r\n"
                     "      <geometry name=\"Default\" active=\"true\" withCoupling=\"false\">\r\n"
                     "        <cont2D>\r\n"
                     "          <elem2D type=\"line\" sx=\"0\" sy=\"0\" ex=\"%2\" ey=\"0\"/>\r\n"
                     "          <elem2D type=\"line\" sx=\"%2\" sy=\"0\" ex=\"%2\" ey=\"40\"/>\r\n"
                     "          <elem2D type=\"ccwarc\" cx=\"%3\" cy=\"40\" ex=\"%3\" ey=\"45\"/>\r\n"
                     "          <elem2D type=\"line\" sx=\"%3\" sy=\"45\" ex=\"0\" ey=\"80\"/>\r\n"
                     "        </cont2D>\r\n"
                     "      </geometry>\r\n"
                     "      <coupling type=\"adaptor\" location=\"top\" class=\"HSK63\"/>\r\n"
                     "      <coupling type=\"collet\" location=\"bottom\" class=\"ER32\">\r\n"
                     "        <param name=\"minDia\" value=\"2\"/>\r\n"
                     "      </coupling>\r\n"
                     "    </holder>\r\n")
                     .arg(i)
                     .arg(d / 2)
                     .arg(d / 2 + 5)
                     .toUtf8();
        }
        b += "  </holders>\r\n";
    }
    b += "</holders>\r\n<ncTools>\r\n";
    // Assembly i names "Mandrin i", so each reference resolves only while NbAssemblages does not
    // exceed NbPorteOutils. The id is unique, but ncNumber wraps after 99: i = 98 gives 99 and i =
    // 99 gives 1 again. The &apos; entity makes the comment text need decoding.
    for (int i = 0; i < NbAssemblages; ++i)
        b += QStringLiteral("  <ncTool name=\"T%1\" ncNumber=\"%2\" id=\"%1\">\r\n"
                            "    <param name=\"lengthOfUnit\" value=\"mm\"/>\r\n"
                            "    <param name=\"gageLength\" value=\"150\"/>\r\n"
                            "    <param name=\"usableLength\" value=\"60\"/>\r\n"
                            "    <param name=\"comment\" value=\"Outil n&apos;%1\"/>\r\n"
                            "    <components>\r\n"
                            "      <component type=\"holder\" name=\"Mandrin %1\" reach=\"0\"/>\r\n"
                            "    </components>\r\n"
                            "    <coolant/>\r\n"
                            "  </ncTool>\r\n")
                 .arg(i)
                 .arg(1 + i % 99)
                 .toUtf8();
    b += "</ncTools>\r\n</omtdx>\r\n";
    return b;
}

} // namespace

// The export one element per line, or with every element on one line (as
// some exporters write it: laid out one element per line in memory before
// the line reader).
static void BM_ReadOmtdxExport(benchmark::State& state, bool uneLigne)
{
    const int NbPorteOutils = int(state.range(0));
    const int NbAssemblages = NbPorteOutils;
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    // The layout and the count are both part of the name, so the indented and one-line runs of
    // 10000 use different files.
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_omtdx_bench_%1%2.xml")
                                                   .arg(uneLigne ? QStringLiteral("ligne_") : QString())
                                                   .arg(NbPorteOutils));
    QByteArray octets = exportation(NbPorteOutils, NbAssemblages);
    if (uneLigne)
        octets = bench::surUneLigne(octets);
    if (!textlines::saveFileAtomically(path, octets)) {
        state.SkipWithError("the export could not be written");
        return;
    }
    int lus = 0;
    // The emptying callback runs before each read and outside its timing. None follows the last
    // read, so its result is still in the model for the check below.
    paired::run(
        state, octets, paired::Limit::Xml,
        [&] { lus = LECTURE_OPENMIND::Lecture_HyperMILL_XML(path, false, QString()); }, [] { model::reset(); });
    // The reader's return value is compared with the holders alone; assemblies are checked through
    // NB_Assm. For n = 1000 both must be 1000 and the last assembly, Tools[1000], must have its
    // one holder. The count is tested first, so Tools is indexed only once that many assemblies
    // are known to exist.
    if (lus != NbPorteOutils || Librairie().NB_Assm != NbAssemblages ||
        Librairie().Tools[NbAssemblages].NbHolder != 1)
        state.SkipWithError("the export was not read whole");
    state.SetItemsProcessed(state.iterations() * (NbPorteOutils + NbAssemblages));
    model::reset();
    QFile::remove(path);
}
// paired::run reports the reader's time through SetIterationTime, which counts only with
// UseManualTime; otherwise the emptying and the limit parse would be included in the result.
BENCHMARK_CAPTURE(BM_ReadOmtdxExport, indented, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOmtdxExport, one_line, true)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

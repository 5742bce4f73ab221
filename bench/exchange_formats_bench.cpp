// Exchange readers at 1,000, 10,000 and 100,000 elements, each against its
// limit in the same benchmark: DIN 4000 XML, VERICUT text, the SolidCAM
// tool library (.tlv) and the NCSIMUL library against a plain parse of the same bytes (pugixml for XML, the line
// splitter otherwise). The writers are measured in writers_bench.cpp.
// The libraries are the generated ones of library_generator.h (a third each
// of cutters, components and assemblies); the reader files are generated
// tool by tool, or written by the program's own writer and read back.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_vericut_tls.h"
#include "formats/cam2/lecture_tlv_solidcam.h"
#include "formats/iso13399/lecture_din4000.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "library_generator.h"
#include "model/library.h"
#include "paired_limit.h"
#include "une_ligne.h"

#include <QDir>
#include <QFile>

namespace {

// The generated files are kept from one run to the next (a run under
// callgrind then measures the read alone).
const QDir& dossier()
{
    static const QDir d = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("tallemo-exchange-bench"));
        QDir().mkpath(p);
        return QDir(p);
    }();
    return d;
}

void preparer()
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    ui::install(nullptr);
}

// The sizes written with a decimal comma ("12,5"), as makers whose files
// come from a German or French system write them, or with none.
QByteArray din4000(int n, bool virgules = false)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<Tool-Data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\r\n<Tool-Data>\r\n";
    auto propriete = [&b](const char* nom, const QByteArray& valeur) {
        b += "        <Property-Data>\r\n          <PropertyName>";
        b += nom;
        b += "</PropertyName>\r\n          <Value>" + valeur + "</Value>\r\n        </Property-Data>\r\n";
    };
    for (int i = 1; i <= n; ++i) {
        const QByteArray d = QByteArray::number(4 + i % 20);
        b += "  <Tool>\r\n    <Main-Data>\r\n      <Manufacturer name=\"Fraisa\"/>\r\n      <PrimaryId>EM-" +
             QByteArray::number(i) +
             "</PrimaryId>\r\n    </Main-Data>\r\n    <DIN4000-Data>\r\n      <Category>\r\n"
             "        <Category-Data>\r\n          <PropertyName>NSM</PropertyName>\r\n"
             "          <Value>DIN4000-82</Value>\r\n        </Category-Data>\r\n      </Category>\r\n"
             "      <Properties>\r\n";
        propriete("J21", "End mill D" + d + " n" + QByteArray::number(i));
        propriete("J22", "Solid Carbide Shoulder Milling Cutters");
        const QByteArray fraction = virgules ? QByteArray(",5") : QByteArray();
        propriete("A1", d + fraction);
        propriete("B4", QByteArray::number(2 * (4 + i % 20)) + fraction);
        propriete("B5", QByteArray::number(60 + i % 40) + fraction);
        propriete("B6", QByteArray::number(3 * (4 + i % 20)) + fraction);
        propriete("J6", "HA-0" + d + "-DIN6535");
        b += "      </Properties>\r\n    </DIN4000-Data>\r\n  </Tool>\r\n";
    }
    b += "</Tool-Data>\r\n</Tool-Data>\r\n";
    return b;
}

QByteArray vericutTexte(int n)
{
    QByteArray b = "CGTECH Tool Library File\r\nVersion - 5.2\r\n!\r\n";
    for (int i = 1; i <= n; ++i) {
        const QByteArray d = QByteArray::number(4 + i % 20);
        const QByteArray r = QByteArray::number((4 + i % 20) / 2.0);
        b += "TOOLID \"T" + QByteArray::number(i) +
             "\" {\r\n  UNITS MILLIMETER\r\n  TOOLTYPE MILLING\r\n  DESCRIPTION \"Fraise D" + d + " n" +
             QByteArray::number(i) + "\"\r\n  Teeth 4\r\n  CUTTER {\r\n    STANDARD (" + d +
             ", 0.5, 0, 0, 0, 0, 40)\r\n    SpindleDirection CW\r\n  }\r\n  HOLDER {\r\n    SOR {\r\n"
             "      PTS { (0, 0) (" + r + ", 0) (" + r + ", 10) (0, 10) }\r\n    }\r\n    SOR {\r\n"
             "      PTS { (0, 0) (15, 0) (15, 30) (10, 40) (0, 40) }\r\n    }\r\n  }\r\n}\r\n";
    }
    return b;
}

// Writes the file once per size and keeps its bytes.
QByteArray fichier(const QString& nom, const QByteArray& octets)
{
    const QString chemin = dossier().filePath(nom);
    if (!QFile::exists(chemin))
        textlines::saveFileAtomically(chemin, octets);
    return octets;
}

// The file one element per line, or with all of it on one line; its sizes
// whole or with a decimal comma.
void lireDin4000(benchmark::State& state, bool uneLigne, bool virgules = false)
{
    preparer();
    const int n = int(state.range(0));
    const QString nom = QStringLiteral("din%1%2%3.xml")
                            .arg(uneLigne ? QStringLiteral("ligne_") : QString())
                            .arg(virgules ? QStringLiteral("virgules_") : QString())
                            .arg(n);
    const QString chemin = dossier().filePath(nom);
    const QByteArray octets =
        fichier(nom, uneLigne ? bench::surUneLigne(din4000(n, virgules)) : din4000(n, virgules));
    int lus = 0;
    paired::run(
        state, octets, paired::Limit::Xml, [&] { lus = LECTURE_XML_DIN4000::Lecture_DIN4000(chemin, true, true); },
        [] { model::reset(); });
    if (Librairie().Cutters.count() != n)
        state.SkipWithError("the file was not read whole");
    state.counters["read"] = lus;
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadDin4000(benchmark::State& state) { lireDin4000(state, false); }
void BM_ReadDin4000OneLine(benchmark::State& state) { lireDin4000(state, true); }
void BM_ReadDin4000DecimalComma(benchmark::State& state) { lireDin4000(state, false, true); }

void BM_ReadVericutText(benchmark::State& state)
{
    preparer();
    const int n = int(state.range(0));
    const QString chemin = dossier().filePath(QStringLiteral("vericut%1.tls").arg(n));
    const QByteArray octets = fichier(QStringLiteral("vericut%1.tls").arg(n), vericutTexte(n));
    paired::run(
        state, octets, paired::Limit::Lines, [&] { LECTURE_VERICUT_TLS::Lecture_Vericut_TLS(chemin); },
        [] { model::reset(); });
    if (Librairie().Tools.count() + Librairie().Cutters.count() < n)
        state.SkipWithError("the file was not read whole");
    state.SetItemsProcessed(state.iterations() * n);
}

// A SolidCAM tool library as SolidCAM writes it: its declaration and root
// on the first line, then one element a line, each cutter in a folder of
// ten with its parameters, its outline and two sets of cutting data.
QByteArray solidcamTlv(int n)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"utf-8\"?><ToolsItemsManager version=\"3\" istoolkit=\"1\">\r\n"
                   " <Components>\r\n";
    for (int i = 1; i <= n; ++i) {
        if (i % 10 == 1)
            b += "  <CompTool type=\"6\" name=\"Dossier " + QByteArray::number(i / 10) + "\">\r\n";
        const QByteArray d = QByteArray::number(4 + i % 20);
        const QByteArray r = QByteArray::number((4 + i % 20) / 2.0);
        b += "   <CompTool ver=\"1\" type=\"1\" id=\"" + QByteArray::number(i) + "\" name=\"EM" + QByteArray::number(i) +
             "\" description=\"Fraise D" + d + "\" tooltype=\"1\" shapetype=\"0\" mass=\"0.25\" insertonly=\"0\">\r\n"
             "    <Shape ver=\"1\" inchmode=\"0\" numteeth=\"4\">\r\n     <Params>\r\n"
             "      <d units=\"0\" val=\"" + d + "\"/>\r\n      <r units=\"0\" val=\"0.5\"/>\r\n"
             "      <tl units=\"0\" val=\"80\"/>\r\n      <cl units=\"0\" val=\"25\"/>\r\n     </Params>\r\n"
             "     <Profile>\r\n      <line x1=\"0\" y1=\"0\"/>\r\n      <line x0=\"" + r + "\" y0=\"0\" x1=\"" + r +
             "\" y1=\"25\"/>\r\n      <line x1=\"" + r + "\" y1=\"80\"/>\r\n     </Profile>\r\n    </Shape>\r\n"
             "    <CuttingConditionsList>\r\n"
             "     <cc ver=\"1\" id=\"1\" name=\"Ebauche\" workmaterial=\"Acier\" operationtype=\"0\">\r\n"
             "      <MillingFeedSpin ver=\"1\" inchmode=\"0\">\r\n"
             "       <feeds ver=\"1\" units=\"0\" normal=\"1000\" finish=\"500\" z=\"300\" link=\"200\"/>\r\n"
             "       <spins ver=\"1\" rate=\"8000\" dir=\"0\"/>\r\n      </MillingFeedSpin>\r\n"
             "      <MachineCoolant ver=\"1\" flood=\"1\"/>\r\n     </cc>\r\n"
             "     <cc ver=\"1\" id=\"2\" name=\"Finition\" operationtype=\"1\">\r\n"
             "      <MillingFeedSpin ver=\"1\" inchmode=\"0\"><feeds normal=\"600\"/><spins rate=\"9000\" dir=\"0\"/>"
             "</MillingFeedSpin>\r\n     </cc>\r\n    </CuttingConditionsList>\r\n"
             "    <Mounting shank=\"1\">\r\n     <MountingPos x=\"0\" y=\"0\" z=\"-10\"/>\r\n    </Mounting>\r\n"
             "   </CompTool>\r\n";
        if (i % 10 == 0 || i == n)
            b += "  </CompTool>\r\n";
    }
    return b + " </Components>\r\n</ToolsItemsManager>\r\n";
}

void BM_ReadSolidCamTlv(benchmark::State& state)
{
    preparer();
    const int n = int(state.range(0));
    const QString nom = QStringLiteral("solidcam%1.tlv").arg(n);
    const QString chemin = dossier().filePath(nom);
    const QByteArray octets = fichier(nom, solidcamTlv(n));
    paired::run(
        state, octets, paired::Limit::Xml,
        [&] { LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(chemin, true, QString()); }, [] { model::reset(); });
    if (Librairie().Cutters.count() < n)
        state.SkipWithError("the file was not read whole");
    state.SetItemsProcessed(state.iterations() * n);
}

// The NCSIMUL library of a generated library, written by the program.
QString ncsimul(int n)
{
    const QString sous = dossier().filePath(QStringLiteral("ncsimul%1").arg(n));
    const QString chemin = sous + QStringLiteral("/bibliotheque.lib");
    if (!QFile::exists(chemin)) {
        QDir().mkpath(sous);
        libgen::generate(n);
        ECRITURE_NCSIMUL_LIB::Export_NCSimul(chemin, 1);
        model::reset();
    }
    return chemin;
}

void BM_ReadNCSimul(benchmark::State& state)
{
    preparer();
    const int n = int(state.range(0));
    const QString chemin = ncsimul(n);
    QByteArray octets;
    textlines::readFile(chemin, octets);
    paired::run(
        state, octets, paired::Limit::Lines, [&] { LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(chemin, 1, 0); },
        [] { model::reset(); }, '=');
    if (Librairie().Cutters.count() < n / 3)
        state.SkipWithError("the library was not read whole");
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_ReadDin4000)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDin4000OneLine)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDin4000DecimalComma)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVericutText)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSolidCamTlv)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNCSimul)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

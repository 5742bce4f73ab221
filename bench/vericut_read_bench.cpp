// Importing a VERICUT XML tool library: generated libraries of 1,000, 10,000
// and 100,000 tools, each an APT cutter with a two-part holder (a SOR chuck and a cylinder
// extension) and a gauge point, and 2,000 OptiPath records, one per tool,
// that become the tools' cutting sets. The file is read into an emptied
// library at every run, against pugixml's parse of the same bytes; tools per
// second are reported as items.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "model/library.h"
#include "paired_limit.h"
#include "une_ligne.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray point(const char* balise, double x, double z)
{
    return QStringLiteral("               <%1>\r\n                  <X>%2</X>\r\n                  <Z>%3</Z>\r\n"
                          "               </%1>\r\n")
        .arg(QLatin1String(balise))
        .arg(x)
        .arg(z)
        .toLatin1();
}

QByteArray bibliotheque(int NbOutils)
{
    QByteArray b = "<?xml version=\"1.0\"?>\r\n<CGTechToolLibrary Version=\"6.2\">\r\n  <Tools>\r\n";
    for (int i = 1; i <= NbOutils; ++i) {
        const double d = 2 + i % 30;
        b += QStringLiteral("    <Tool ID=\"T%1\" Units=\"Millimeter\">\r\n        <Teeth>%2</Teeth>\r\n"
                            "        <Type>Milling</Type>\r\n        <Description>Fraise %1</Description>\r\n"
                            "        <OptipathReference>R%1</OptipathReference>\r\n        <Cutter>\r\n"
                            "          <Apt ID=\"Cutter1\" Type=\"BULL NOSE\" > \r\n            <D>%3</D>\r\n"
                            "            <R>0.5</R>\r\n            <E>%4</E>\r\n            <F>0.5</F>\r\n"
                            "            <A>0</A>\r\n            <B>0</B>\r\n            <H>%5</H>\r\n"
                            "            <SpindleDirection>CW</SpindleDirection>\r\n          </Apt>\r\n"
                            "           </Cutter>\r\n           <Holder>\r\n             <SOR ID=\"Mandrin%1\">\r\n")
                 .arg(i)
                 .arg(2 + i % 4)
                 .arg(d)
                 .arg(d / 2 - 0.5)
                 .arg(3 * d)
                 .toLatin1();
        b += point("Pt", 0, -20) + point("Pt", 16, -20) + point("Arc", 16, -15) + point("Pt", 21, -15) +
             point("Pt", 21, 40) + point("Pt", 0, 40);
        b += QStringLiteral("              <Origin>\r\n                  <X>0</X>\r\n                  <Y>0</Y>\r\n"
                            "                  <Z>%1</Z>\r\n              </Origin>\r\n"
                            "            <NoSpin>0</NoSpin>\r\n          </SOR>\r\n"
                            "              <Cylinder ID=\"Rallonge%2\">\r\n            <Radius>%3</Radius>\r\n"
                            "            <Height>30</Height>\r\n                 <Origin>\r\n"
                            "                     <Z>%4</Z>\r\n                 </Origin>\r\n"
                            "              </Cylinder>\r\n          </Holder>\r\n           <GagePoint>\r\n"
                            "              <Z>%5</Z>\r\n           </GagePoint>\r\n    </Tool>\r\n")
                 .arg(6 * d)
                 .arg(i)
                 .arg(d)
                 .arg(3 * d)
                 .arg(6 * d + 40)
                 .toLatin1();
    }
    b += "  </Tools>\r\n  <OptiPath>\r\n";
    for (int i = 1; i <= NbOutils; ++i)
        b += QStringLiteral("    <Record Units=\"Millimeter\">\r\n      <Description>R%1</Description>\r\n"
                            "      <Machine>HSM</Machine>\r\n      <StockMaterial>AL6061</StockMaterial>\r\n"
                            "      <SurfaceSpeed>%2</SurfaceSpeed>\r\n      <FeedPerTooth>0.05</FeedPerTooth>\r\n"
                            "      <DepthTable Option=\"FeedPerMinute\">\r\n"
                            "      <Feedrate>1000 500 250 0</Feedrate>\r\n      </DepthTable>\r\n"
                            "      <AxialDepth>5</AxialDepth>\r\n    </Record>\r\n")
                 .arg(i)
                 .arg(3000 + i)
                 .toLatin1();
    b += "  </OptiPath>\r\n</CGTechToolLibrary>\r\n";
    return b;
}

} // namespace

// The library one element per line, or with all of it on one line (laid
// out one element per line in memory before the line reader).
static void lire(benchmark::State& state, bool uneLigne)
{
    const int NbOutils = int(state.range(0));
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_vericut_read_bench_%1%2.tls")
                                                   .arg(uneLigne ? QStringLiteral("ligne_") : QString())
                                                   .arg(NbOutils));
    const QByteArray octets = uneLigne ? bench::surUneLigne(bibliotheque(NbOutils)) : bibliotheque(NbOutils);
    if (!textlines::saveFileAtomically(path, octets)) {
        state.SkipWithError("the library could not be written");
        return;
    }
    int lus = 0;
    paired::run(
        state, octets, paired::Limit::Xml, [&] { lus = LECTURE_VERICUT::Lecture_Vericut_XML(path); },
        [] { model::reset(); });
    if (lus != NbOutils || Librairie().NB_Assm != NbOutils || Librairie().Tools[NbOutils].NbCutPara != 1)
        state.SkipWithError("the library was not read whole");
    state.SetItemsProcessed(state.iterations() * NbOutils);
    model::reset();
    QFile::remove(path);
}
static void BM_ReadVericutLibrary(benchmark::State& state) { lire(state, false); }
static void BM_ReadVericutLibraryOneLine(benchmark::State& state) { lire(state, true); }
BENCHMARK(BM_ReadVericutLibrary)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadVericutLibraryOneLine)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The gamme search window's listing over a folder of 200 or 2,000 generated
// gammes (three phases of eight operations each, written here when missing):
// the files read into the list and filtered with no criterion and with a
// radius; then the whole window opened, its grid and combos filled as the
// user waits for them. Gammes per second.
#include <benchmark/benchmark.h>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "gammes/recherche_gammes.h"
#include "ui/gammes/recherchegamme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

QByteArray gammeGeneree(int n)
{
    QString s = QStringLiteral("<?xml-stylesheet type=\"text/xsl\"?>\n<!-- externe XSL -->\n"
                               "<?xml-stylesheet type=\"text/xsl\" href=\"fiche_ref_gamme.xsl\" ?>\n<Gamme>\n"
                               "  <General>\n     <Version>2.00</Version>\n     <Part>Piece %1</Part>\n"
                               "     <Customer>Client %2</Customer>\n     <JobId>J%1</JobId>\n"
                               "     <Typologie>Moule</Typologie>\n     <Material>ACIER</Material>\n"
                               "     <BlockX>200</BlockX>\n     <BlockY>150</BlockY>\n     <BlockZ>80</BlockZ>\n"
                               "     <MaxiDepth>%3</MaxiDepth>\n     <MinimalRadius>%4</MinimalRadius>\n"
                               "     <CreationDate>01/02/2025</CreationDate>\n"
                               "     <ModificationDate>03/02/2025</ModificationDate>\n"
                               "     <Comment>Gamme g&#xE9;n&#xE9;r&#xE9;e</Comment>\n  </General>\n")
                    .arg(n)
                    .arg(n % 17)
                    .arg(10 + n % 50)
                    .arg(0.5 + (n % 40) * 0.1);
    int id = 0;
    for (int p = 1; p <= 3; ++p) {
        s += QStringLiteral("  <Phase>\n     <Id>%1</Id>\n     <Name>Phase %1</Name>\n     <Machine>DMU</Machine>\n")
                 .arg(p);
        for (int o = 0; o < 8; ++o) {
            ++id;
            s += QStringLiteral("        <Operation>\n          <Id>%1</Id>\n          <Name>%1_EBAUCHE_D10</Name>\n"
                                "          <Strategy>EBAUCHE</Strategy>\n          <CamFunction>Offset</CamFunction>\n"
                                "          <Tool>FR D10 R1</Tool>\n          <Geometry>Torique</Geometry>\n"
                                "          <Diameter>10</Diameter>\n          <CornerRadius>1</CornerRadius>\n"
                                "          <Teeth>4</Teeth>\n          <Tol>0.05</Tol>\n"
                                "          <Thickness>0.3</Thickness>\n          <Ap>0.5</Ap>\n          <Ae>6</Ae>\n"
                                "          <Vc>180.0</Vc>\n          <fz>0.080</fz>\n          <N>5730</N>\n"
                                "          <Vf>1834</Vf>\n          <Vp>600</Vp>\n          <OutputLength>45</OutputLength>\n"
                                "          <Color>255</Color>\n        </Operation>\n")
                     .arg(id);
        }
        s += QStringLiteral("  </Phase>\n");
    }
    s += QStringLiteral("</Gamme>\n");
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toLatin1();
}

QString dossierGenere(int n)
{
    const QString d = QDir::temp().filePath(QStringLiteral("tallemo_recherche_gammes_bench_%1").arg(n));
    QDir().mkpath(d);
    for (int i = 1; i <= n; ++i) {
        const QString f = d + QStringLiteral("/gamme_%1.gxml").arg(i, 5, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(f))
            textlines::saveFileAtomically(f, gammeGeneree(i));
    }
    return d;
}

} // namespace

static void BM_ListerGammes(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    const int n = int(state.range(0));
    const QString dossier = dossierGenere(n);
    GestGammes::CriteresGamme rayon;
    rayon.CritereRayon = QStringLiteral("2");
    int montrees = 0;
    for (auto _ : state) {
        GestGammes::recherche().reset();
        int fichiers = 0, dossiers = 0;
        GestGammes::Lister_Gammes_Repertoire(dossier, QStringLiteral("*.gxml"), fichiers, dossiers, false);
        const auto& l = GestGammes::recherche().ListeGammes;
        montrees = int(GestGammes::Filtrer_Gammes(l, {}, 0.49f, 9.99f).Index.size());
        montrees += int(GestGammes::Filtrer_Gammes(l, rayon, 0.49f, 9.99f).Index.size());
        benchmark::DoNotOptimize(montrees);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["gammes_per_s"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListerGammes)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_FenetreRechercheGamme(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    const int n = int(state.range(0));
    settings().Chemin_Gamme = dossierGenere(n);
    int lignes = 0;
    for (auto _ : state) {
        auto* r = new RechercheGamme;
        lignes = r->GridChoixGamme->rowCount();
        delete r;
    }
    if (lignes != n)
        state.SkipWithError("the window did not list every gamme");
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["gammes_per_s"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FenetreRechercheGamme)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings and files of a throw-away program folder, never the user's.
    QTemporaryDir home;
    qputenv("TALLEMO_HOME", QFile::encodeName(home.path() + QStringLiteral("/home")));
    qputenv("TALLEMO_REGISTRY", QFile::encodeName(home.path() + QStringLiteral("/registry.ini")));
    places::reset();
    places::ensureProgramFolder();
    resetSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

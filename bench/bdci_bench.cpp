// The BDCI import: a folder of 1,000, 10,000 or 100,000 cutters and 20 cutting-data
// rows per cutter (over 5 operations, 8 materials, 3 coolants and 2 inserts)
// read into an emptied library; rows per second. The tables hold no total
// length, so every cutter is named as one that got an estimated length: the
// largest folder shows whether that naming stays linear.
#include <benchmark/benchmark.h>

#include "core/places.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "cutting/basematiere.h"
#include "formats/tables/lecture_bdci.h"
#include "model/library.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

constexpr int DonneesParOutil = 20;

QByteArray entete(const char* champs)
{
    QByteArray b = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n<METADATA>\r\n<FIELDS>\r\n";
    b += champs;
    b += "</FIELDS>\r\n</METADATA>\r\n<ROWDATA>\r\n";
    return b;
}
const QByteArray Fin = "</ROWDATA>\r\n</DATAPACKET>\r\n";

void table(const QString& dossier, const char* nom, const char* champs, const QList<QByteArray>& lignes)
{
    QByteArray b = entete(champs);
    for (const QByteArray& l : lignes)
        b += l + "\r\n";
    b += Fin;
    textlines::saveFileAtomically(dossier + QLatin1Char('/') + QLatin1String(nom), b);
}

QList<QByteArray> noms(const char* colonne, const QList<QByteArray>& valeurs)
{
    QList<QByteArray> l;
    for (int i = 0; i < valeurs.size(); ++i)
        l << "<ROW RowState=\"4\" id=\"" + QByteArray::number(i + 1) + "\" " + colonne + valeurs[i] + "/>";
    return l;
}

// The program folder in the temporary folder, with the shipped name table:
// the import reads it, and must not learn into the user's. The tables of
// NbOutils cutters are written there before each run.
QString dossier(int NbOutils)
{
    const int NbDonnees = NbOutils * DonneesParOutil;
    const QString home = QDir::temp().filePath(QStringLiteral("tallemo_bdci_bench"));
    qputenv("TALLEMO_HOME", home.toLocal8Bit());
    places::reset();
    places::ensureProgramFolder();
    settings().CreateLogFile = false;
    BaseMatiereChargee() = -1;
    const QString t = home + QStringLiteral("/tables_%1").arg(NbOutils);
    QDir().mkpath(t);
    table(t, "geometries.xml", "", noms("nom=", {"\"Fraise torique\"", "\"Fraise boule\"", "\"FORET 130\xb0\""}));
    table(t, "series.xml", "", noms("nom=", {"\"Standard\"", "\"Longue\""}));
    table(t, "plaquettes.xml", "", noms("nom=", {"\"Carbure P25\" nbre_arretes=\"4\"", "\"Cermet\" nbre_arretes=\"3\""}));
    table(t, "matieres.xml", "",
          noms("nom=", {"\"Acier C45\" fkc1=\"1500\" fkc2=\"1400\" fkc3=\"1300\"", "\"Inox 304\"", "\"Alu 6061\"",
                        "\"Fonte GG25\"", "\"Titane\"", "\"Laiton\"", "\"Cuivre\"", "\"Acier tremp\xe9\""}));
    table(t, "operations.xml", "",
          noms("nom=", {"\"Ebauche\" ebauche=\"TRUE\"", "\"Finition\" ebauche=\"FALSE\"", "\"Rainurage\" ebauche=\"TRUE\"",
                        "\"Contournage\" ebauche=\"FALSE\"", "\"Per\xe7" "age\" ebauche=\"FALSE\""}));
    table(t, "lubrifications.xml", "",
          noms("nom=", {"\"Aucune\" worknc=\"-1\"", "\"Ext\xe9rieur Arrosage\" worknc=\"1\"", "\"Int\xe9rieur Air\" worknc=\"4\""}));
    table(t, "versions.xml", "",
          {"<ROW RowState=\"4\" id=\"1\" date=\"20261214T10:00:00000\" version=\"2\" description=\"Banc\" auteur=\"B\"/>"});
    QList<QByteArray> outils;
    for (int i = 1; i <= NbOutils; ++i) {
        const QByteArray d = QByteArray::number(2 + i % 30);
        outils << "<ROW RowState=\"4\" id=\"" + QByteArray::number(i) + "\" nom=\"Outil " + QByteArray::number(i) +
                      "\" id_geometrie=\"" + QByteArray::number(1 + i % 3) + "\" id_serie=\"" +
                      QByteArray::number(1 + i % 2) + "\" diametre=\"" + d + "\" rayon_coin=\"0.5\" haut_coupe=\"" +
                      QByteArray::number(10 + i % 40) + "\" nbre_dents=\"4\" diametre_queue=\"" + d +
                      "\" longueur_cone=\"" + QByteArray::number(60 + i % 40) + "\"/>";
    }
    table(t, "outils.xml", "", outils);
    QList<QByteArray> donnees;
    donnees.reserve(NbDonnees);
    for (int i = 1; i <= NbDonnees; ++i) {
        const int outil = 1 + (i - 1) / (NbDonnees / NbOutils);
        donnees << "<ROW RowState=\"4\" id=\"" + QByteArray::number(i) + "\" id_operation=\"" +
                       QByteArray::number(1 + i % 5) + "\" id_matiere=\"" + QByteArray::number(1 + i % 8) +
                       "\" id_outil=\"" + QByteArray::number(outil) + "\" id_plaquette=\"" +
                       QByteArray::number(i % 3) + "\" vc=\"" + QByteArray::number(100 + i % 200) +
                       "\" fz=\"0.0" + QByteArray::number(1 + i % 9) + "\" ap=\"2.5\" ae=\"1.2\" long_sortie=\"" +
                       QByteArray::number(30 + i % 50) + "\" lubrification=\"" + QByteArray::number(1 + i % 3) +
                       "\"/>";
    }
    table(t, "donnees.xml", "", donnees);
    return t;
}

void BM_ImportBdci(benchmark::State& state)
{
    const int NbOutils = int(state.range(0));
    const int NbDonnees = NbOutils * DonneesParOutil;
    const QString d = dossier(NbOutils);
    for (auto _ : state) {
        model::reset();
        benchmark::DoNotOptimize(LECTURE_BDCI::Lecture_BDCI(d, true));
        if (model::library().NB_Tool_Ind != NbOutils)
            state.SkipWithError("cutters missing");
        if (LECTURE_BDCI::Longueurs_Totales_Estimees().size() != NbOutils)
            state.SkipWithError("estimated lengths not named");
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(double(NbOutils + NbDonnees) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportBdci)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

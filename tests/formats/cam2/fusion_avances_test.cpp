// Fusion 360's feeds through an import, a save in the program's own library
// file and its reading after a restart. Fusion gives fz per tooth on every
// tool; the program counts the feed of drills, counterbores, chamfer mills...
// per revolution, so their fz is brought to a feed per revolution when read
// (the box says so once) and every feed rate stays Fusion's, then and after
// the library is saved and opened again.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/settings.h"
#include "formats/cam2/lecture_fusion360.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <algorithm>
#include <cmath>

using LECTURE_FUSION360::Lecture_Fusion360_JSON;

namespace {

class FusionAvances : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CreateLogFile = false;
        settings().CreateBakFile = false;
        model::reset();
        CompteRendu::Effacer();
        dir = testenv::freshDir(QStringLiteral("fusion_avances"));
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }

    // Every set of the library with the name of its element, in library order.
    struct Jeu {
        QString element;
        CutParam p;
    };
    static QList<Jeu> jeux()
    {
        QList<Jeu> l;
        const ToolListe& lib = Librairie();
        for (const Tool& t : lib.Tools)
            for (int k = 1; k <= t.NbCutPara; ++k)
                l.append({t.Ident, t.Param[k]});
        for (const Cutter& c : lib.Cutters)
            for (int k = 1; k <= c.NbCutPara; ++k)
                l.append({c.Ident, c.Param[k]});
        return l;
    }
    // The values of a set a machine runs on, as text.
    static std::string valeurs(const CutParam& p)
    {
        QStringList v{QStringLiteral("Vc %1").arg(double(p.Vc), 0, 'g', 9),
                      QStringLiteral("Fz %1").arg(double(p.Fz), 0, 'g', 9), QStringLiteral("S %1").arg(p.S)};
        for (int k = 1; k <= 9; ++k)
            v << QStringLiteral("F%1 %2").arg(k).arg(p.Fn(k));
        for (int k = 2; k <= 9; ++k)
            v << QStringLiteral("Pc_F%1 %2").arg(k).arg(double(p.Pc_Fn(k)), 0, 'g', 9);
        return v.join(QLatin1Char(' ')).toStdString();
    }
    // Feeds and speeds exactly; Vc, fz and the ratios to the precision of the
    // file (7 significant digits; an inch element's Vc and fz go through
    // inches there).
    static bool memes(const CutParam& a, const CutParam& b)
    {
        auto proche = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(std::fabs(x), std::fabs(y)); };
        bool r = proche(a.Vc, b.Vc) && proche(a.Fz, b.Fz) && a.S == b.S;
        for (int k = 1; k <= 9; ++k)
            r = r && a.Fn(k) == b.Fn(k) && a.Sn(k) == b.Sn(k);
        for (int k = 2; k <= 9; ++k)
            r = r && proche(a.Pc_Fn(k), b.Pc_Fn(k));
        return r;
    }

    // The library saved in the native file, emptied and read from it again.
    void enregistrerEtRelire()
    {
        const QString chemin = dir + QStringLiteral("/lib.xml");
        ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
        model::reset();
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(chemin, -1, QString()), 0);
    }

    static void expectMemesJeux(const QList<Jeu>& avant, const QList<Jeu>& apres)
    {
        ASSERT_EQ(avant.size(), apres.size());
        for (qsizetype i = 0; i < avant.size(); ++i) {
            EXPECT_EQ(avant[i].element, apres[i].element);
            EXPECT_TRUE(memes(avant[i].p, apres[i].p))
                << avant[i].element.toStdString() << "\n  " << valeurs(avant[i].p) << "\n  " << valeurs(apres[i].p);
        }
    }

    ScriptedUi ui;
    QString dir;
};

QByteArray entree(const char* nom, const char* type, const char* unite, const char* dc, int nof,
                  const QByteArray& presets)
{
    return QByteArray("    {\n      \"description\": \"") + nom +
           "\",\n      \"geometry\": {\n        \"DC\": " + dc + ",\n        \"NOF\": " + QByteArray::number(nof) +
           "\n      },\n      \"start-values\": {\n        \"presets\": [\n" + presets +
           "        ]\n      },\n      \"type\": \"" + type + "\",\n      \"unit\": \"" + unite + "\"\n    }";
}

const CutParam* jeu(const char* element, int n = 1)
{
    for (const Cutter& c : Librairie().Cutters)
        if (c.Ident == QLatin1String(element) && c.NbCutPara >= n)
            return &c.Param[n];
    return nullptr;
}

TEST_F(FusionAvances, AFeedPerToothIsCountedPerRevolutionWhereTheProgramDoesAndTheFeedsStayFusions)
{
    const QByteArray lib =
        "{\n  \"data\": [\n" +
        entree("Lamage", "counter bore", "millimeters", "6", 4,
               "          {\n            \"f_z\": 0.05,\n            \"n\": 5000,\n            \"name\": \"A\",\n"
               "            \"v_c\": 94.24778,\n            \"v_f\": 1000,\n            \"v_f_leadIn\": 1000,\n"
               "            \"v_f_plunge\": 333\n          },\n"
               // a preset that gives no fz inherits the one above, converted once
               "          {\n            \"n\": 4000,\n            \"name\": \"B\",\n            \"v_f\": 800\n"
               "          }\n") +
        ",\n" +
        entree("Pointeur", "spot drill", "millimeters", "6", 2,
               "          {\n            \"f_z\": 0.05,\n            \"n\": 5000,\n            \"v_f\": 500\n"
               "          }\n") +
        ",\n" +
        entree("Fraise", "flat end mill", "millimeters", "6", 3,
               "          {\n            \"f_z\": 0.05,\n            \"n\": 5000,\n            \"v_f\": 750\n"
               "          }\n") +
        ",\n" +
        entree("Fraisure", "counter sink", "inches", "0.25", 3,
               "          {\n            \"f_z\": 0.002,\n            \"n\": 5000,\n            \"v_f\": 30\n"
               "          }\n") +
        "\n  ]\n}\n";
    const QString chemin = dir + QStringLiteral("/lib.json");
    ASSERT_TRUE(testenv::writeAll(chemin, lib));
    ASSERT_EQ(Lecture_Fusion360_JSON(chemin), 0);

    struct Attendu {
        const char* element;
        int n;
        float fz;
        int s, f1;
    };
    const Attendu attendus[] = {
        {"Lamage", 1, 0.2f, 5000, 1000},  // 0.05 x 4 teeth
        {"Lamage", 2, 0.2f, 4000, 800},   // inherited, not multiplied again
        {"Pointeur", 1, 0.1f, 5000, 500},
        {"Fraise", 1, 0.05f, 5000, 750},  // milling: per tooth, as Fusion
        {"Fraisure", 1, 0.1524f, 5000, 762}, // 0.002 in x 3 teeth; 30 in/min
    };
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(std::string(a.element) + " " + std::to_string(a.n));
        const CutParam* p = jeu(a.element, a.n);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->Fz, a.fz, 1e-5);
        EXPECT_EQ(p->S, a.s);
        EXPECT_EQ(p->F1, a.f1);
    }
    EXPECT_EQ(jeu("Lamage")->F2, 333);
    EXPECT_EQ(jeu("Lamage")->F3, 1000);

    // One box says which presets were converted, naming their Fusion types.
    int boites = 0;
    for (const ScriptedUi::Box& b : ui.boxes) {
        if (b.text.contains(QLatin1String("counter bore"))) {
            ++boites;
            EXPECT_TRUE(b.text.contains(QLatin1String("spot drill"))) << b.text.toStdString();
            EXPECT_TRUE(b.text.contains(QLatin1String("counter sink"))) << b.text.toStdString();
            EXPECT_FALSE(b.text.contains(QLatin1String("flat end mill"))) << b.text.toStdString();
        }
    }
    EXPECT_EQ(boites, 1);

    // Saved and opened again: the same values.
    const QList<Jeu> importes = jeux();
    enregistrerEtRelire();
    expectMemesJeux(importes, jeux());
}

// A shop's library in inches: every set comes back from a save and a reading
// as the import gave it, and every feed Fusion gives is the feed of the set,
// to the whole millimetre a minute the program's feed rates hold, and to the
// whole turn a minute of its spindle speeds (fz x S x Z with S rounded).
TEST_F(FusionAvances, AShopsLibraryKeepsFusionsFeedsThroughASaveAndARestart)
{
    const QString chemin = testenv::sourcePath(QStringLiteral("../shared/corpus/fusion/BROTHER SPEEDIO ALUMINUM.json"));
    if (!QFileInfo::exists(chemin))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    ASSERT_EQ(Lecture_Fusion360_JSON(chemin), 0);
    const QList<Jeu> importes = jeux();

    // Fusion's feeds, in mm/min, preset by preset in the file's order, and
    // what half a turn a minute of the spindle moves them (fz x flutes / 2).
    QList<double> fusion, demiTour;
    const QJsonArray data = QJsonDocument::fromJson(testenv::readAll(chemin)).object().value("data").toArray();
    for (const QJsonValue& e : data) {
        const QJsonObject o = e.toObject();
        const double facteur = o.value("unit").toString() == QLatin1String("inches") ? 25.4 : 1.0;
        const double dents = o.value("geometry").toObject().value("NOF").toDouble();
        double fz = 0; // a preset without fz goes on with the one before it
        for (const QJsonValue& p : o.value("start-values").toObject().value("presets").toArray()) {
            fz = p.toObject().value("f_z").toDouble(fz);
            fusion << p.toObject().value("v_f").toDouble(-1) * facteur;
            demiTour << fz * facteur * dents / 2;
        }
    }
    ASSERT_EQ(fusion.size(), importes.size());
    for (qsizetype i = 0; i < fusion.size(); ++i) {
        if (fusion[i] < 0)
            continue;
        const CutParam& p = importes[i].p;
        SCOPED_TRACE(importes[i].element.toStdString());
        EXPECT_LE(std::fabs(p.F1 - fusion[i]), 0.5 + demiTour[i]) << valeurs(p);
    }

    enregistrerEtRelire();
    expectMemesJeux(importes, jeux());
}

} // namespace

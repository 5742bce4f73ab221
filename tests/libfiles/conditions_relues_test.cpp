// Cutting data read back from the program's own library file: every value a
// set holds stays as it was stored, even where the calculator's rule would
// give another (a library saved after a Fusion 360 import holds Fusion's
// feeds); only what a set lacks is worked out, from what it holds. A library
// read and saved again gives back its sets byte for byte.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

class ConditionsRelues : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        settings().CreateBakFile = false;
        dir = testenv::freshDir(QStringLiteral("conditions_relues"));
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
    }

    // Every Param block of a native file, in the file's order, each with the
    // Ident of the element above it, as lines without their indentation.
    struct Bloc {
        QString element;
        QStringList lignes;
    };
    static QList<Bloc> blocs(const QByteArray& octets)
    {
        QList<Bloc> l;
        QString ident;
        bool dedans = false;
        for (const QByteArray& brute : octets.split('\n')) {
            const QString ligne = QString::fromLatin1(brute).trimmed();
            if (!dedans && ligne.startsWith(QLatin1String("<Ident>")))
                ident = ligne;
            if (ligne == QLatin1String("<Param>")) {
                dedans = true;
                l.append({ident, {}});
            } else if (ligne == QLatin1String("</Param>")) {
                dedans = false;
            } else if (dedans) {
                l.last().lignes << ligne;
            }
        }
        return l;
    }

    // The file read into an empty library and saved again; the saved bytes.
    QByteArray relireEtEnregistrer(const QString& chemin)
    {
        EXPECT_GT(LECTURE_XML::Lecture_Librairie_XML(chemin, -1, QString()), 0);
        const QString sortie = dir + QStringLiteral("/relu.xml");
        EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(sortie, 1), 0);
        return testenv::readAll(sortie);
    }

    // The sets whose lines differ, one line each: element, then read / saved.
    static QStringList differences(const QList<Bloc>& avant, const QList<Bloc>& apres)
    {
        QStringList d;
        if (avant.size() != apres.size())
            d << QStringLiteral("%1 sets read, %2 saved").arg(avant.size()).arg(apres.size());
        for (qsizetype i = 0; i < std::min(avant.size(), apres.size()); ++i)
            if (avant[i].lignes != apres[i].lignes)
                d << avant[i].element + QStringLiteral(": ") + avant[i].lignes.join(QLatin1Char(' ')) +
                         QStringLiteral("  ->  ") + apres[i].lignes.join(QLatin1Char(' '));
        return d;
    }

    ScriptedUi ui;
    QString dir;
};

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n"
                          "<!-- externe XSL -->\r\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"fiche_ref.xsl\" ?>\r\n"
                          "<ToolListe>\r\n";

// One listed cutter of that type, diameter and teeth with the given Param
// lines (each already a whole element).
QByteArray outil(const char* type, const char* ident, const char* diametre, int dents, const QByteArray& param)
{
    return QByteArray("  <Cutter>\r\n      <Type>") + type + "</Type>\r\n      <Ident>" + ident +
           "</Ident>\r\n      <Unit>MM</Unit>\r\n      <Length>50</Length>\r\n      <Diameter>" + diametre +
           "</Diameter>\r\n      <CutEdgeLen>10</CutEdgeLen>\r\n      <UseableLen>20</UseableLen>\r\n"
           "      <TotalLen>60</TotalLen>\r\n      <EdgeNr>" +
           QByteArray::number(dents) +
           "</EdgeNr>\r\n      <NbCutPara>1</NbCutPara>\r\n        <Param>\r\n"
           "            <ToolMat>HM</ToolMat>\r\n            <WorkMat>C45</WorkMat>\r\n" +
           param + "        </Param>\r\n  </Cutter>\r\n";
}

const CutParam& jeu(const char* ident)
{
    for (const Cutter& c : Librairie().Cutters)
        if (c.Ident == QLatin1String(ident) && c.NbCutPara > 0)
            return c.Param[1];
    static const CutParam vide;
    ADD_FAILURE() << "no set for " << ident;
    return vide;
}

// The library a Fusion 360 import left (61 sets: counterbores, centre and spot
// drills among them, whose feed the program counts per revolution while the
// file holds Fusion's feed per tooth): opened and saved, every set comes back
// as it was.
TEST_F(ConditionsRelues, ALibrarySavedAfterAFusionImportKeepsEveryCuttingValue)
{
    const QString chemin = testenv::sourcePath(QStringLiteral("../shared/corpus/saved/timm.xml"));
    if (!QFileInfo::exists(chemin))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    const QList<Bloc> lus = blocs(testenv::readAll(chemin));
    ASSERT_EQ(lus.size(), 61); // 13 of listed cutters, 48 of assemblies
    const QList<Bloc> ecrits = blocs(relireEtEnregistrer(chemin));
    const QStringList d = differences(lus, ecrits);
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();

    // The counterbore the issue names, as the program holds it.
    const CutParam& p = jeu("\xD8" "6 counterborecutter");
    EXPECT_FLOAT_EQ(p.Fz, 0.05f);
    EXPECT_FLOAT_EQ(p.Vc, 94.24778f);
    EXPECT_EQ(p.S, 5000);
    EXPECT_EQ(p.F1, 1000);
    EXPECT_EQ(p.F2, 333);
    EXPECT_EQ(p.F3, 1000);
    EXPECT_FLOAT_EQ(p.Pc_F3, 1.0f);
}

// What a set holds wins over the calculator's rule, on every technology and
// whatever the rounding setting; what it lacks is worked out from what it
// holds: S from Vc, F1 from fz, S and the teeth (1 for a drill), the feeds
// from their ratios, Vc and fz rounded only where they were worked out, and
// nothing rounded to hundreds where that would part it from a held value.
TEST_F(ConditionsRelues, HeldValuesStayAndMissingOnesFollowThem)
{
    settings().CorrectionVcFz = true; // would round S and the feeds to hundreds
    const QByteArray corps =
        // held: a feed per tooth on a counterbore (per revolution for the program)
        outil("counterborecutter", "Tenu", "6", 4,
              "            <Vc>94.24778</Vc>\r\n            <Fz>0.05</Fz>\r\n            <Pc_F2>0.333</Pc_F2>\r\n"
              "            <F1>1000</F1>\r\n            <F2>333</F2>\r\n            <S>5000</S>\r\n") +
        // milling: Vc and fz only
        outil("endcutter", "Fraise", "10", 4, "            <Vc>100</Vc>\r\n            <Fz>0.05</Fz>\r\n") +
        // a drill: S and F1 only
        outil("twistcutter", "Foret", "8", 2, "            <F1>477</F1>\r\n            <S>3183</S>\r\n") +
        // a feed ratio held, its feed absent
        outil("endcutter", "Rapport", "10", 2,
              "            <Vc>100</Vc>\r\n            <Fz>0.1</Fz>\r\n            <Pc_F3>0.5</Pc_F3>\r\n"
              "            <F1>637</F1>\r\n            <S>3183</S>\r\n");
    const QString chemin = dir + QStringLiteral("/lib.xml");
    ASSERT_TRUE(testenv::writeAll(chemin, Entete + corps + "</ToolListe>\r\n"));
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(chemin, -1, QString()), 4);

    const CutParam& t = jeu("Tenu");
    EXPECT_FLOAT_EQ(t.Vc, 94.24778f);
    EXPECT_FLOAT_EQ(t.Fz, 0.05f);
    EXPECT_EQ(t.S, 5000);
    EXPECT_EQ(t.F1, 1000);
    EXPECT_EQ(t.F2, 333);
    EXPECT_FLOAT_EQ(t.Pc_F2, 0.333f);
    EXPECT_EQ(t.F3, 1000); // absent: F1 times its ratio 1

    // Worked out and not rounded to hundreds: the rounding would move the
    // held Vc and fz away from them.
    const CutParam& f = jeu("Fraise");
    EXPECT_EQ(f.S, 3183);
    EXPECT_EQ(f.F1, 637);
    EXPECT_FLOAT_EQ(f.Vc, 100.0f);
    EXPECT_FLOAT_EQ(f.Fz, 0.05f);

    const CutParam& d = jeu("Foret");
    EXPECT_EQ(d.S, 3183);
    EXPECT_EQ(d.F1, 477);
    EXPECT_FLOAT_EQ(d.Vc, 80.0f);  // Dec1(3183 x 8 x pi / 1000)
    EXPECT_FLOAT_EQ(d.Fz, 0.15f);  // per revolution: Z is 1

    const CutParam& r = jeu("Rapport");
    EXPECT_EQ(r.F1, 637);
    EXPECT_EQ(r.S, 3183);
    EXPECT_FLOAT_EQ(r.Pc_F3, 0.5f);
    EXPECT_EQ(r.F3, 318); // 318.5 to even, not rounded to hundreds: F1 is held

    // Saved and read again: nothing moves any more.
    const QByteArray une = relireEtEnregistrer(dir + QStringLiteral("/lib.xml"));
    const QString deuxieme = dir + QStringLiteral("/deux.xml");
    ASSERT_TRUE(testenv::writeAll(deuxieme, une));
    const QByteArray deux = relireEtEnregistrer(deuxieme);
    const QStringList ecarts = differences(blocs(une), blocs(deux));
    EXPECT_TRUE(ecarts.isEmpty()) << ecarts.join(QLatin1Char('\n')).toStdString();
}

} // namespace

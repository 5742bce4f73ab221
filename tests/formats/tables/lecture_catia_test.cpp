#include <gtest/gtest.h>

#include "core/fonction_geometrie.h"
#include "core/ressource.h"
#include "formats/tables/lecture_catia.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"


using namespace LECTURE_CATIA;

namespace {

class Catia : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { model::reset(); }
    static ToolListe& lib() { return model::library(); }

    // A file written from text whose lines end with "\n" (turned into CR LF
    // unless told otherwise).
    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("a.csv"), bool crlf = true)
    {
        QByteArray b = texte;
        if (crlf)
            b.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, b));
        return p;
    }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }
    int cutter(const QString& ident) const
    {
        for (int i = 1; i <= lib().NB_Tool; ++i)
            if (lib().Cutters[i].Ident == ident)
                return i;
        return 0;
    }

    // The golden dump of a fixture read through the layout it is detected as.
    void compareGolden(const QString& csv, const QString& golden)
    {
        const QString p = testenv::fixture(QStringLiteral("catia/") + csv);
        const int layout = Format_Fichier_CATIA(p);
        ASSERT_EQ(layout == 1 ? Lecture_CATIA_Chapter(p, true, false) : Lecture_CATIA_ObjectPath(p, true, false), 0);
        const QByteArray dump = model::dumpLibrary().toUtf8();
        const QString g = testenv::fixture(QStringLiteral("catia/") + golden);
        // TALLEMO_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change.
        if (qEnvironmentVariableIsSet("TALLEMO_UPDATE_GOLDEN"))
            testenv::writeAll(g, dump);
        EXPECT_EQ(dump, testenv::readAll(g));
    }

    ScriptedUi ui;
    QString dir;
};

TEST_F(Catia, TellsTheLayoutsApart)
{
    struct Cas {
        const char* texte;
        int attendu;
    };
    const Cas cas[] = {
        {"CHAPTER;x\n", 1},
        {"ENDCHAPTER;Outils\n", 1},
        {"ObjectPath;ObjectType\n", 2},
        {"ObjectPath,ObjectType,MFG_NAME\n", 2}, // comma-separated
        {"chapter;x\n", 99},
        {"MFG_NAME;x\n", 99},
        {"\nCHAPTER\n", 99},
        {"", 99},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Format_Fichier_CATIA(fichier(c.texte)), c.attendu) << c.texte;
    EXPECT_EQ(Format_Fichier_CATIA(QString()), 1);
    EXPECT_EQ(Format_Fichier_CATIA(dir + QStringLiteral("/absent.csv")), 1);
    EXPECT_EQ(Lecture_CATIA_Chapter(dir + QStringLiteral("/absent.csv"), true, false), 1);
    EXPECT_EQ(Lecture_CATIA_ObjectPath(QString(), true, false), 1);
    EXPECT_EQ(Premier_Champ(QStringLiteral("END")), QStringLiteral("END"));
    EXPECT_EQ(Premier_Champ(QStringLiteral(";a;b")), QString());
}

TEST_F(Catia, ReadsValuesWithTheirUnitWords)
{
    struct Cas {
        const char* texte;
        double attendu;
    };
    const Cas cas[] = {
        {"12,5 mm", 12.5}, {"0.5 m", 500}, {"1 in", 25.4}, {"0.1 rad", 0.1 * Fonction::RadToDeg},
        {"12.5", 12.5},    {"", 0},        {"3 mm_turn", 3}, {"abc", 0}, {"90 deg", 90},
        // The unit word against its number, as CATIA also writes it.
        {"8mm", 8}, {"3in", 3 * 25.4}, {"0.5rad", 0.5 * Fonction::RadToDeg}, {"2m", 2000}, {"30deg", 30},
        {"12,5mm_mn", 12.5}, {"1e1mm", 10},
        // Letters that are no unit word there: nothing is read.
        {"8xyz", 0}, {"8MM", 0}, {"2e", 0}, {"mm", 0}, {"8 mmx", 8},
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(Valeur_Unite(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

TEST_F(Catia, LooksUpTypesResourcesAndCoolants)
{
    EXPECT_EQ(Code_Type_Outil_CATIA(QStringLiteral("MfgFaceMillTool")), 22);
    EXPECT_EQ(Code_Type_Outil_CATIA(QStringLiteral("hémisphérique")), 1);
    EXPECT_EQ(Code_Type_Outil_CATIA(QString()), 0);
    EXPECT_EQ(Code_Type_Outil_CATIA(QStringLiteral("Whatever")), 12);
    EXPECT_EQ(Code_Ressource_CATIA(QStringLiteral("MfgTwoSidesChamferingTool")), 27);
    EXPECT_EQ(Code_Ressource_CATIA(QStringLiteral("MfgMillAndDrillToolAssembly")), 98);
    EXPECT_EQ(Code_Ressource_CATIA(QStringLiteral("MfgRoundInsert")), 0);
    EXPECT_FALSE(logue(QStringLiteral("Type Outil catia inconnue MfgRoundInsert")));
    EXPECT_EQ(Code_Ressource_CATIA(QStringLiteral("mfgdrilltool")), 2);
    EXPECT_TRUE(logue(QStringLiteral("Type Outil catia inconnue mfgdrilltool")));
    EXPECT_EQ(Code_Arrosage_CATIA(QString()), 0);
    EXPECT_EQ(Code_Arrosage_CATIA(QStringLiteral("Intérieur MicroLub")), 3);
    EXPECT_EQ(Code_Arrosage_CATIA(QStringLiteral("on")), 5);
    EXPECT_EQ(Code_Arrosage_CATIA(QStringLiteral("On")), -1);
    EXPECT_EQ(Cles_CATIA().size(), 213);
}

// The chapter fixture holds every case of the layout; each is checked by
// name, then the whole library against its golden dump.
TEST_F(Catia, ReadsTheChapterLayout)
{
    const QString p = testenv::fixture(QStringLiteral("catia/chapter.csv"));
    ASSERT_EQ(Format_Fichier_CATIA(p), 1);
    ASSERT_EQ(Lecture_CATIA_Chapter(p, true, false), 0);

    const Cutter& fs6 = lib().Cutters[cutter(QStringLiteral("FS6"))];
    EXPECT_EQ(fs6.NumType, 2);
    EXPECT_EQ(fs6.Type, QStringLiteral("ENDCUTTER"));
    EXPECT_FLOAT_EQ(fs6.Diameter, 6);
    EXPECT_EQ(fs6.OrigineFolder, QStringLiteral("Fraises a surfacer"));
    // The coolant column came before the cutting data: no set had it.
    ASSERT_EQ(fs6.NbCutPara, 1);
    EXPECT_EQ(fs6.Param[1].TypeOfApplication, QStringLiteral("ROUGH"));
    EXPECT_EQ(fs6.Param[1].Lub, 0);
    EXPECT_TRUE(fs6.Param[1].Code_Lub.isEmpty());
    EXPECT_FLOAT_EQ(fs6.Param[1].Fz, 0.05f);

    const Cutter& fc10 = lib().Cutters[cutter(QStringLiteral("FC10"))];
    EXPECT_EQ(fc10.NumType, 3);
    EXPECT_FLOAT_EQ(fc10.PointAng, 60);
    EXPECT_FLOAT_EQ(fc10.PointDiam, 10);
    // MFG_NAME_BAS after the angle: the angle was read as a cone's.
    const Cutter& fm50 = lib().Cutters[cutter(QStringLiteral("FM50"))];
    EXPECT_EQ(fm50.NumType, 22);
    EXPECT_EQ(fm50.Type, QStringLiteral("FACEMILL"));
    EXPECT_FLOAT_EQ(fm50.PointAng, 90);
    // The code it gave holds for the next row: its angle is taken as is.
    EXPECT_FLOAT_EQ(lib().Cutters[cutter(QStringLiteral("FM63"))].PointAng, 45);
    EXPECT_FLOAT_EQ(lib().Cutters[cutter(QStringLiteral("CS12"))].PointAng, 60);

    const Cutter& d8 = lib().Cutters[cutter(QStringLiteral("D8"))];
    EXPECT_EQ(d8.NumType, 7);
    EXPECT_FLOAT_EQ(d8.PointAng, 30);
    EXPECT_EQ(d8.RotDir, QStringLiteral("L"));
    EXPECT_FLOAT_EQ(d8.TotalLen, 100);
    EXPECT_EQ(d8.Param[1].Lub, 5);
    const Cutter& d5 = lib().Cutters[cutter(QStringLiteral("D5"))];
    EXPECT_EQ(d5.Param[1].Code_Lub, QStringLiteral("Brouillard"));
    EXPECT_FLOAT_EQ(d5.TotalLen, 76.2f);

    const Cutter& tap = lib().Cutters[cutter(QStringLiteral("TAP M10"))];
    EXPECT_EQ(tap.NumType, 9);
    EXPECT_EQ(tap.ThreadType, QStringLiteral("Metrisch"));
    EXPECT_FLOAT_EQ(tap.Pitch, 1.5f);
    ASSERT_EQ(tap.NbCutPara, 2);
    EXPECT_TRUE(tap.Param[1].TypeOfApplication.isEmpty());
    EXPECT_TRUE(tap.Param[1].WorkGroup.isEmpty() == false); // set 1 takes the default group
    EXPECT_EQ(tap.Param[2].TypeOfApplication, QStringLiteral("FINISH"));
    EXPECT_EQ(tap.Param[2].TypeOfUse, 1);
    EXPECT_TRUE(tap.Param[2].WorkGroup.isEmpty());
    EXPECT_FLOAT_EQ(tap.Param[2].Vc, 12);

    const Cutter& sp = lib().Cutters[cutter(QStringLiteral("SP10"))];
    EXPECT_FLOAT_EQ(sp.CutEdgeLen, 5);
    // Two cutters of one name; the second, Ø10 r5, is a sphere cutter.
    const int em1 = cutter(QStringLiteral("EM10"));
    const int em2 = lib().NB_Tool >= em1 ? [&] {
        for (int i = lib().NB_Tool; i > 0; --i)
            if (lib().Cutters[i].Ident == QStringLiteral("EM10"))
                return i;
        return 0;
    }() : 0;
    ASSERT_LT(em1, em2);
    EXPECT_EQ(lib().Cutters[em1].NumType, 2);
    EXPECT_EQ(lib().Cutters[em2].NumType, 1);
    EXPECT_EQ(lib().Cutters[em2].Type, QStringLiteral("SPHERECUTTER"));
    // The machining quality leaves the insert-holder flag to MFG_COMPOSITION.
    EXPECT_EQ(lib().Cutters[em1].EdgeType, 0);
    EXPECT_EQ(lib().Cutters[em2].EdgeType, 1);

    // The separators-only row and the skipped turning block made nothing.
    EXPECT_EQ(lib().NB_Tool, 11);
    EXPECT_EQ(cutter(QStringLiteral("LATHE1")), 0);

    ASSERT_EQ(lib().NB_Assm, 3);
    const Tool& a1 = lib().Tools[1];
    EXPECT_EQ(a1.Ident, QStringLiteral("A1"));
    EXPECT_EQ(a1.CutterIndex, em2);
    EXPECT_EQ(lib().Cutters[em2].AssemblyOnly, 1);
    EXPECT_EQ(lib().Cutters[em1].AssemblyOnly, 0);
    EXPECT_EQ(lib().NB_Tool_Ind, 11); // linked cutters stay listed
    EXPECT_EQ(a1.Number, 1);
    EXPECT_FLOAT_EQ(a1.Length, 150);
    ASSERT_EQ(a1.NbHolder, 1);
    const Holder& h1 = lib().Holders[a1.HolderList[1]];
    EXPECT_EQ(h1.Ident, QStringLiteral("A1_COMP"));
    EXPECT_EQ(h1.Type, QStringLiteral("BASICHOLDER"));
    EXPECT_EQ(h1.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(h1.Length, 60);
    EXPECT_FLOAT_EQ(a1.LengthToolHolder, 60);
    EXPECT_FLOAT_EQ(a1.LengthOutPut, 90);
    EXPECT_DOUBLE_EQ(h1.Origin.Z, 150);
    ASSERT_EQ(h1.NbProfil, 4);
    const float attendu[4][2] = {{0, 0}, {16, 0}, {16, 30}, {0, 60}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(h1.Profil[i].X, attendu[i - 1][0]) << i;
        EXPECT_FLOAT_EQ(h1.Profil[i].Y, attendu[i - 1][1]) << i;
        EXPECT_EQ(h1.Profil[i].Kind, QStringLiteral("C")) << i;
    }
    EXPECT_EQ(h1.CpUp.Name, QStringLiteral("SPDL Base"));
    EXPECT_FLOAT_EQ(h1.CpUp.Diam, 32);
    EXPECT_EQ(h1.CpDn.Name, QStringLiteral("GENERIC D0-32"));

    // TL_SET_Z alone: a component of axis points only, gauge length 0.
    const Tool& a2 = lib().Tools[2];
    EXPECT_EQ(a2.CutterIndex, cutter(QStringLiteral("D8")));
    ASSERT_EQ(a2.NbHolder, 1);
    const Holder& h2 = lib().Holders[a2.HolderList[1]];
    EXPECT_FLOAT_EQ(h2.Length, 0);
    EXPECT_FLOAT_EQ(a2.LengthOutPut, 120);
    ASSERT_EQ(h2.NbProfil, 2);
    EXPECT_FLOAT_EQ(h2.Profil[1].X + h2.Profil[2].X, 0);
    EXPECT_EQ(h2.CpDn.Name, QStringLiteral("GENERIC D0-0"));
    EXPECT_EQ(lib().Tools[3].CutterIndex, 0);
    EXPECT_EQ(lib().Tools[3].NbHolder, 0);

    for (const char* m :
         {"Mot clé inconnu lecture fichier CATIA CHAPTERMfgUnknownThing",
          "Mot clé inconnu lecture fichier CATIA ENDCHAPTERInconnu", "Mot clé inconnu lecture fichier CATIAX1",
          "Mot clé inconnu lecture fichier CATIAEND", "Keyword inconnu pour Outil MFG_HOLDER_LENGTH_5",
          "Keyword inconnu pour Outil MFG_SPECIAL_THING", "Mot clé inconnu pour assemblage Catia : MFG_NAME_BAS"})
        EXPECT_TRUE(logue(QString::fromUtf8(m))) << m;
    EXPECT_FALSE(logue(QStringLiteral("Keyword inconnu pour Outil MFG_MACH_QUALITY")));
    EXPECT_TRUE(ui.boxes.isEmpty());

    compareGolden(QStringLiteral("chapter.csv"), QStringLiteral("chapter.dump"));
}

TEST_F(Catia, ReadsTheObjectPathLayout)
{
    const QString p = testenv::fixture(QStringLiteral("catia/objectpath.csv"));
    ASSERT_EQ(Format_Fichier_CATIA(p), 2);
    ASSERT_EQ(Lecture_CATIA_ObjectPath(p, true, false), 0);
    ASSERT_EQ(lib().NB_Tool, 4); // the insert and the corrector are not read
    const Cutter& t0 = lib().Cutters[cutter(QStringLiteral("T0"))];
    EXPECT_TRUE(t0.OrigineFolder.isEmpty());
    EXPECT_EQ(t0.NumType, 2);
    const Cutter& t1 = lib().Cutters[cutter(QStringLiteral("T1"))];
    EXPECT_EQ(t1.OrigineFolder, QStringLiteral("MfgEndMillTool"));
    EXPECT_FLOAT_EQ(t1.Diameter, 10);
    // A turning resource leaves the folder; its tool gets code 0.
    const Cutter& l1 = lib().Cutters[cutter(QStringLiteral("L1"))];
    EXPECT_EQ(l1.OrigineFolder, QStringLiteral("MfgEndMillTool"));
    EXPECT_EQ(l1.NumType, 0);
    const Cutter& d5 = lib().Cutters[cutter(QStringLiteral("Drill 5"))];
    EXPECT_EQ(d5.OrigineFolder, QStringLiteral("MfgDrillTool"));
    EXPECT_EQ(d5.NumType, 7);
    EXPECT_TRUE(logue(QStringLiteral("Type Outil catia inconnue MfgPlasmaTool")));
    ASSERT_EQ(lib().NB_Assm, 1);
    EXPECT_EQ(lib().Tools[1].Ident, QStringLiteral("A1"));
    EXPECT_EQ(lib().Tools[1].OrigineFolder, QStringLiteral("MfgMillAndDrillToolAssembly"));
    EXPECT_EQ(lib().Tools[1].CutterIndex, cutter(QStringLiteral("T1")));
    EXPECT_FLOAT_EQ(lib().Tools[1].Length, 100);

    compareGolden(QStringLiteral("objectpath.csv"), QStringLiteral("objectpath.dump"));
}

// The path names the cutter unless MFG_NAME comes after it.
TEST_F(Catia, NameFromThePathUnlessMfgNameFollows)
{
    const QString p = fichier("ObjectPath;ObjectType;MFG_NAME\nx;x\nNC_TOOLS#MfgEndMillTool#A;DESCRIPTION;B\n"
                              "NC_TOOLS#MfgEndMillTool#C;DESCRIPTION\n");
    ASSERT_EQ(Lecture_CATIA_ObjectPath(p, true, false), 0);
    ASSERT_EQ(lib().NB_Tool, 2);
    EXPECT_EQ(lib().Cutters[1].Ident, QStringLiteral("B"));
    EXPECT_EQ(lib().Cutters[2].Ident, QString()); // the empty value after the path wins too
}

// A comma-separated copy and an LF-only copy of each fixture read the same.
TEST_F(Catia, CommaAndLineEndVariantsReadTheSame)
{
    for (const char* nom : {"chapter.csv", "objectpath.csv"}) {
        const QByteArray original = testenv::readAll(testenv::fixture(QStringLiteral("catia/") + QLatin1String(nom)));
        QByteArray lf = original;
        lf.replace("\r\n", "\n");
        QByteArray virgules = original;
        virgules.replace(';', ',');
        QString dumps[3];
        const QString chemins[3] = {testenv::fixture(QStringLiteral("catia/") + QLatin1String(nom)),
                                    fichier(lf, QStringLiteral("lf.csv"), false),
                                    fichier(virgules, QStringLiteral("virgules.csv"), false)};
        for (int i = 0; i < 3; ++i) {
            model::reset();
            const int layout = Format_Fichier_CATIA(chemins[i]);
            ASSERT_EQ(layout == 1 ? Lecture_CATIA_Chapter(chemins[i], true, false)
                                  : Lecture_CATIA_ObjectPath(chemins[i], true, false),
                      0)
                << nom << i;
            dumps[i] = model::dumpLibrary();
        }
        EXPECT_EQ(dumps[1], dumps[0]) << nom;
        EXPECT_EQ(dumps[2], dumps[0]) << nom;
    }
}

// A fault mid-file keeps what was read, still links the assemblies read and
// notes the line; the result stays 4.
TEST_F(Catia, AFaultMidFileStillLinksTheAssembliesRead)
{
    const QString p = fichier("ENDCHAPTER;NC_TOOLS\n;MFG_NAME\nx\n;T1\nEND\n"
                              "CHAPTER;x\na\nb\nMfgMillAndDrillToolAssembly;Assemblies\nEND\n"
                              "ENDCHAPTER;Assemblies\n;MFG_NAME;MFG_TOOL_NAME\nx\n;A1;T1\nEND\n"
                              "ENDCHAPTER\n;T2\n");
    EXPECT_EQ(Lecture_CATIA_Chapter(p, true, false), 4);
    ASSERT_EQ(lib().NB_Tool, 1);
    ASSERT_EQ(lib().NB_Assm, 1);
    EXPECT_EQ(lib().Tools[1].CutterIndex, 1);
    EXPECT_EQ(lib().Cutters[1].AssemblyOnly, 1);
    EXPECT_EQ(lib().Cutters[1].NumType, 0);
    EXPECT_TRUE(logue(Ressource::Lire_Texte(20520).arg(16).arg(Ressource::Lire_Texte(20522))));
    EXPECT_TRUE(ui.boxes.isEmpty()); // the caller's message is the only one
}

TEST_F(Catia, OtherFaultsEndTheReadingWith4)
{
    const char* cas[] = {
        "CHAPTER;x\n",                          // ends right after CHAPTER
        "CHAPTER;x\na\nb\nMfgDrillTool\nEND\n", // a known resource without chapter name
        "ENDCHAPTER;NC_TOOLS\n;MFG_NAME\n",     // second header line missing
        "ENDCHAPTER;NC_TOOLS\n;MFG_TOOL_NUMBER\nx\n;99999\nEND\n", // too large for its field
    };
    for (const char* c : cas) {
        model::reset();
        EXPECT_EQ(Lecture_CATIA_Chapter(fichier(c), true, false), 4) << c;
    }
    const char* objectPath[] = {
        "ObjectPath;x\nx\n\n",                  // an empty line
        "ObjectPath;x\nx\nNC_TOOLS\n",          // one field
        "ObjectPath;x\nx\nNC_TOOLS;DESCRIPTION\n", // a description without "#"
    };
    for (const char* c : objectPath) {
        model::reset();
        EXPECT_EQ(Lecture_CATIA_ObjectPath(fichier(c), true, false), 4) << c;
    }
}

TEST_F(Catia, ChapterSelectionFollowsTheTableOrder)
{
    // Two resources share a chapter name: the drill, earlier in the order,
    // wins. Resource names used as their own chapter names work as well.
    const QString p = fichier("CHAPTER;x\na\nb\nMfgEndMillTool;Same\nMfgDrillTool;Same\n"
                              "MfgTapTool;MfgTapTool\nEND\n"
                              "ENDCHAPTER;Same\n;MFG_NAME\nx\n;S1\nEND\n"
                              "ENDCHAPTER;MfgTapTool\n;MFG_NAME\nx\n;T1\nEND\n");
    ASSERT_EQ(Lecture_CATIA_Chapter(p, true, false), 0);
    ASSERT_EQ(lib().NB_Tool, 2);
    EXPECT_EQ(lib().Cutters[1].NumType, 7);
    EXPECT_EQ(lib().Cutters[2].NumType, 9);
}

TEST_F(Catia, ShortProfileEndsTheComponentCompletionQuietly)
{
    lib().addTool(Tool{});
    Etage_Porte_Outil_CATIA(QStringLiteral("CONE_LENGTH"), 0, 10);
    Etage_Porte_Outil_CATIA(QStringLiteral("BOGUS"), 0, 10);
    EXPECT_TRUE(logue(QStringLiteral("Keyword inconnu pour Holder CATIA :BOGUS")));
    lib().Tools[1].Ident = QStringLiteral("A");
    Finalise_Assemblage_CATIA(1);
    const Holder& h = lib().Holders[1];
    EXPECT_EQ(h.Ident, QStringLiteral("A_COMP"));
    EXPECT_EQ(h.NbProfil, 1);
    EXPECT_FLOAT_EQ(h.Length, 0);
    EXPECT_TRUE(h.CpUp.isAbsent());
}

} // namespace

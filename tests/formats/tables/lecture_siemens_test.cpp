#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_siemens.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/magasin_fixture.h"
#include "support/test_env.h"

using namespace LECTURE_SIEMENS;

namespace {

class SiemensArchive : public TestMagasinMachine {
protected:
    static ToolListe& lib() { return model::library(); }
    QString archive(const char* texte, const QString& nom = QStringLiteral("arch.ini"))
    {
        QByteArray b(texte);
        b.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, b));
        return p;
    }
    bool statut(const QString& texte) const { return ui.status2.contains(texte); }
    static void cutter(const QString& ident, int type)
    {
        Cutter c;
        c.Ident = ident;
        c.NumType = type;
        c.Length = 60;
        lib().addListedCutter(c);
    }

};

TEST_F(SiemensArchive, ReadsToolsIntoTheMachineTableAndPlacesIntoTheLibrary)
{
    cutter("MILL D10", 2);
    cutter("DRILL D8.5", 7);
    cutter("FACE D50", 22);
    for (const char* propriete : {"", "F", "", "M"}) {
        Tset t;
        t.Property = QString::fromLatin1(propriete);
        lib().addTset(t);
    }
    const QString f = testenv::fixture(QStringLiteral("siemens/archive.ini"));
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(Lecture_Archive_Siemens(f), 0);
    EXPECT_EQ(testenv::readAll(f), avant) << "reading never changes the file";

    const Magasin& m = MagasinCourant();
    EXPECT_EQ(m.Nom, "archive");
    EXPECT_EQ(lib().Tset_Name, "archive");
    EXPECT_EQ(m.Version, "06.03.04");
    EXPECT_EQ(m.AddressMode, 1);
    // Tools listed from 5 down: the first $TC_TP1 sizes the table.
    ASSERT_EQ(m.NbPoche, 5);
    EXPECT_EQ(m.NbPlace, 5);
    const Tset& t3 = m.Poches[3];
    EXPECT_EQ(t3.Number, 3);
    EXPECT_EQ(t3.Name, "MILL D10");
    EXPECT_EQ(t3.Ident, "MILL D10");
    EXPECT_EQ(t3.NumTyp, 2);
    EXPECT_FLOAT_EQ(t3.L, 120.5f);
    EXPECT_FLOAT_EQ(t3.SettingLen, 120.5f);
    EXPECT_FLOAT_EQ(t3.R, 5);
    EXPECT_FLOAT_EQ(t3.R2, 0.5f);
    EXPECT_FLOAT_EQ(t3.R_TIP, 0);
    EXPECT_FLOAT_EQ(t3.CH_ANGLE, 30);
    EXPECT_FLOAT_EQ(t3.DL, 0.02f);
    EXPECT_FLOAT_EQ(t3.DR, -0.01f);
    EXPECT_FLOAT_EQ(t3.CUT, 4);
    const Tset& t4 = m.Poches[4];
    EXPECT_EQ(t4.NumTyp, 22);
    EXPECT_FLOAT_EQ(t4.R_TIP, 0.8f) << "a face mill's $TC_DP7 is its tip radius";
    EXPECT_FLOAT_EQ(t4.R2, 0);
    const Tset& t5 = m.Poches[5];
    EXPECT_EQ(t5.Name, "DRILL D8.5");
    EXPECT_EQ(t5.NumTyp, 7);
    EXPECT_FLOAT_EQ(t5.L, 95.5f) << "the second edge's length must not replace the first one's";
    EXPECT_FLOAT_EQ(t5.T_ANGLE, 118);
    EXPECT_TRUE(m.Poches[1].Name.isEmpty());
    EXPECT_EQ(m.Poches[3].Name, "MILL D10") << "nothing after M30 is read";

    // Places: 2 <- tool 3 (the reserved mark goes), 4 <- tool 4 (the manual
    // measuring mark stays), 7 <- tool 5 (the magazine grows).
    ASSERT_EQ(lib().NB_Tset, 7);
    EXPECT_EQ(lib().Tsets[2].Name, "MILL D10");
    EXPECT_EQ(lib().Tsets[2].Property, "");
    EXPECT_EQ(lib().Tsets[2].Number, 2);
    EXPECT_EQ(lib().Tsets[4].Name, "FACE D50");
    EXPECT_EQ(lib().Tsets[4].Property, "M");
    EXPECT_EQ(lib().Tsets[7].Name, "DRILL D8.5");
    EXPECT_EQ(lib().Tsets[7].Number, 7);
    EXPECT_FLOAT_EQ(lib().Tsets[7].R, 4.25f);
    // Validated against the library: each placed tool found its cutter.
    for (int p : {2, 4, 7})
        EXPECT_EQ(lib().Tsets[p].Correspondance, 1) << p;
    EXPECT_TRUE(lib().Tsets[5].Name.isEmpty());

    EXPECT_TRUE(statut("Erreur relecture achive siement première ligne code inconnue COLOR"));
    EXPECT_TRUE(statut("Variable lecture fichier archive Siemens inconnue : $TC_MAP1"));
    EXPECT_FALSE(statut("Variable lecture fichier archive Siemens inconnue : $P_UIFR"));
    EXPECT_FALSE(statut("Variable lecture fichier archive Siemens inconnue : CHANDATA(1)"));
    EXPECT_FALSE(statut("Variable lecture fichier archive Siemens inconnue : ;$A_TOOLMN"));
    // The validation's count, then the lines left out: the two second-edge
    // lines and the two indexes beyond 9999.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(Ressource::MyLoadResString(3776)));
    EXPECT_TRUE(ui.boxes[1].text.contains("13, 14, 33, 38")) << ui.boxes[1].text.toStdString();
}

TEST_F(SiemensArchive, RefusesWhatIsNotAnArchive)
{
    lib().Tset_Name = "KEPT";
    MagasinCourant().Nom = "KEPT";
    // Each refusal says why, for the box that names the file.
    const QString entete = Ressource::MyLoadResString(22358).arg(";TOOL MAGAZIN ZEROPOINT");
    EXPECT_EQ(Lecture_Archive_Siemens(archive(";TOOL MAGAZIN ZEROPOINT\n$TC_TP1[1]=1\n")), 2);
    EXPECT_EQ(CompteRendu::CauseNotee(), entete.arg(";TOOL MAGAZIN ZEROPOINT"));
    EXPECT_EQ(Lecture_Archive_Siemens(archive(";TOOL MAGAZIN,VERSION=1\n$TC_TP1[1]=1\n")), 2);
    EXPECT_EQ(CompteRendu::CauseNotee(), entete.arg(";TOOL MAGAZIN,VERSION=1"));
    EXPECT_EQ(Lecture_Archive_Siemens(archive("")), 2);
    EXPECT_EQ(CompteRendu::CauseNotee(), Ressource::MyLoadResString(22357));
    EXPECT_EQ(lib().Tset_Name, "KEPT");
    EXPECT_EQ(MagasinCourant().Nom, "KEPT");
    EXPECT_EQ(Lecture_Archive_Siemens(QString()), 1);
    EXPECT_EQ(Lecture_Archive_Siemens(dir + "/missing.ini"), 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SiemensArchive, APlaceNamingAToolNotYetDescribedStopsTheReading)
{
    // Tool 3 described only after its place: the table holds one tool then.
    const QString f = archive(";TOOL MAGAZIN ZEROPOINT,VERSION=1\n$TC_TP1[1]=1\n$TC_TP2[1]=\"A\"\n$TC_MPP6[1,1]=1\n"
                              "$TC_MPP6[1,7]=3\n$TC_TP1[3]=3\nM30\n");
    EXPECT_EQ(Lecture_Archive_Siemens(f), 4);
    EXPECT_EQ(lib().NB_Tset, 1) << "what was placed stays";
    EXPECT_EQ(lib().Tsets[1].Name, "A");
    EXPECT_EQ(lib().Tsets[1].Property, "") << "not validated: no element check";
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_FALSE(ui.status2.isEmpty());
    EXPECT_TRUE(ui.lastStatus().contains("ligne 5")) << ui.lastStatus().toStdString();
    EXPECT_TRUE(ui.lastStatus().endsWith("$TC_MPP6[1,7]=3"));

    // Once the table holds 5 tools, undescribed tool 3 puts an empty pocket there.
    model::reset();
    const QString g = archive(";TOOL MAGAZIN ZEROPOINT,VERSION=1\n$TC_TP1[5]=5\n$TC_MPP6[1,7]=3\n", "b.ini");
    EXPECT_EQ(Lecture_Archive_Siemens(g), 0);
    ASSERT_EQ(lib().NB_Tset, 7);
    EXPECT_TRUE(lib().Tsets[7].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[7].Number, 7);
}

TEST_F(SiemensArchive, TheMagazineIsNamedAfterTheFileWhateverTheSeparator)
{
    const QString f = archive(";TOOL MAGAZIN ZEROPOINT,VERSION=2\n", "DMU 50.ini");
    ASSERT_EQ(Lecture_Archive_Siemens(f), 0);
    EXPECT_EQ(MagasinCourant().Nom, "DMU 50");
    EXPECT_EQ(Lecture_Archive_Siemens_Octets(";TOOL MAGAZIN ZEROPOINT,VERSION=2\r\n", "C:\\cn\\M1.ini"), 0);
    EXPECT_EQ(MagasinCourant().Nom, "M1");
}

TEST(SiemensLigne, CutsALineIntoNameIndexesAndValue)
{
    struct Cas {
        const char* ligne;
        const char* nom;
        int i1, i2;
        const char* valeur;
    };
    const Cas cas[] = {
        {"$TC_TP2[3]=\"MILL D10\"", "$TC_TP2", 3, 0, "\"MILL D10\""},
        {"$TC_DP6[3,1]=5.5", "$TC_DP6", 3, 1, "5.5"},
        {"$TC_MPP6[1, 7] = 12", "$TC_MPP6", 1, 7, "12"},
        {"$TC_TP1[70000]=1", "$TC_TP1", 70000, 0, "1"},
        {"$TC_TP1[99999999999]=1", "$TC_TP1", 1000000000, 0, "1"},
        {"$TC_TP1[X]=1", "$TC_TP1", 0, 0, "1"},
        {"$TC_TP1[2.5]=1", "$TC_TP1", 2, 0, "1"},
        {"$P_UIFR=A[1]=B", "$P_UIFR", 0, 0, "A[1]=B"},
        {"CHANDATA(1)", "CHANDATA(1)", 0, 0, ""},
        {" M30 ", "M30", 0, 0, ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.ligne);
        const LigneArchive l = Decoupe_Ligne_Archive(QString::fromUtf8(k.ligne));
        EXPECT_EQ(l.Nom, QString::fromUtf8(k.nom));
        EXPECT_EQ(l.Index1, k.i1);
        EXPECT_EQ(l.Index2, k.i2);
        EXPECT_EQ(l.Valeur, QString::fromUtf8(k.valeur));
    }
}

TEST(SiemensLigne, HeaderAndTypes)
{
    ScriptedUi ui;
    EnteteArchive e;
    EXPECT_TRUE(Lecture_Entete_Archive(";TOOL MAGAZIN ZEROPOINT,VERSION=3,TOOL=1,MAGAZIN=0,CHAN=1,IS_METRIC=1", e));
    EXPECT_EQ(e.Version, "3");
    EXPECT_TRUE(e.Tool);
    EXPECT_FALSE(e.Magazin);
    EXPECT_TRUE(e.Chan);
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_FALSE(Lecture_Entete_Archive(";TOOL MAGAZIN ZEROPOINT", e));

    const int siemens[] = {100, 110, 111, 220, 120, 121, 230, 140, 155, 157, 200, 205, 210, 231, 240, 250, 700, 710, 711};
    const int codes[] = {23, 1, 6, 6, 2, 8, 8, 22, 3, 26, 7, 24, 11, 21, 9, 10, 27, 16, 12};
    for (size_t i = 0; i < std::size(siemens); ++i)
        EXPECT_EQ(Code_Type_Siemens(siemens[i]), codes[i]) << siemens[i];
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Code_Type_Siemens(999), 12);
    EXPECT_EQ(ui.lastStatus(), "Type relecture Siemens inconnue : 999");
}

} // namespace

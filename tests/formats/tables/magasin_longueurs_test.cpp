// A magazine read from a TSet file names its tools and holds no length or
// radius of its own: the controller tables and the PowerMill magazine macro
// take them from the assemblies the pockets are linked to, and agree.
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/lecture_heidenhain.h"
#include "libfiles/ecriture_powermill.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/mesures_poche.h"
#include "support/magasin_fixture.h"

#include <QRegularExpression>

namespace {

class LongueursMagasin : public TestMagasinMachine {
protected:
    void SetUp() override
    {
        TestMagasinMachine::SetUp();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        Ressource::reset();
        TestMagasinMachine::TearDown();
    }
    static ToolListe& lib() { return model::library(); }

    // An assembly of a cutter (diameter, corner radius, out length, overall
    // length) in a stack of `pile`, of stored length `longueur` (0: none).
    static void assemblage(const QString& nom, float d, float r, float sortie, float totale, float pile,
                           float longueur, int type = 2)
    {
        Cutter c;
        c.Ident = nom;
        c.Type = type == 2 ? QStringLiteral("ENDCUTTER") : QStringLiteral("TWISTCUTTER");
        c.NumType = type;
        c.Diameter = d;
        c.CornerRad = r;
        c.Length = sortie;
        c.TotalLen = totale;
        Tool t;
        t.Ident = nom;
        t.NumType = type;
        t.Length = longueur;
        t.CutterIndex = lib().addCutter(c);
        if (pile > 0) {
            Holder h;
            h.Ident = nom + QStringLiteral(" HSK");
            h.NumTyp = 1;
            h.Length = pile;
            t.HolderList.append(lib().addHolder(h));
            t.NbHolder = 1;
        }
        lib().addTool(t);
    }

    // A magazine as a TSet file gives it: pocket 1's assembly stores no length (its
    // 60 mm holder and its cutter standing out 69.54 give 129.54), pocket 2's
    // stores 100, pocket 3's drill has only an overall length, pocket 4's
    // has no length at all.
    void magasin()
    {
        assemblage(QStringLiteral("D10 R1"), 10, 1, 69.54f, 80, 60, 0);
        assemblage(QStringLiteral("D16"), 16, 0, 40, 50, 60, 100);
        assemblage(QStringLiteral("Foret 8.2"), 8.2f, 0, 0, 129, 0, 0, 7);
        assemblage(QStringLiteral("Sans longueur"), 6, 0, 0, 0, 0, 0);
        const QByteArray tset = "Version : 1.1\r\n"
                                "Toolmagazine : 'DMU', ''\r\n"
                                "Magazine     : 1, 4\r\n"
                                "Tool         : '', 1, '', 'D10 R1', '', ''\r\n"
                                "Tool         : '', 2, '', 'D16', '', ''\r\n"
                                "Tool         : '', 3, '', 'Foret 8.2', '', ''\r\n"
                                "Tool         : '', 4, '', 'Sans longueur', '', ''\r\n"
                                "End          : 'DMU'\r\n";
        ASSERT_EQ(LECTURE_TEBIS::Lecture_TSet_TXF_Octets(tset, 1), 4);
        ASSERT_EQ(lib().NB_Tset, 4);
        for (int i = 1; i <= 4; ++i) {
            ASSERT_EQ(lib().Tsets[i].Correspondance, 2) << i;
            ASSERT_EQ(lib().Tsets[i].L, 0.0f) << "a TSet pocket holds no length of its own";
        }
    }

    // The value after `cle` on each line of the file that has it.
    QStringList valeurs(const QString& fichier, const QString& motif)
    {
        QStringList r;
        const QRegularExpression re(motif);
        for (const QString& l : QString::fromLatin1(testenv::readAll(fichier)).split(QStringLiteral("\r\n"))) {
            const auto m = re.match(l);
            if (m.hasMatch())
                r << m.captured(1);
        }
        return r;
    }
};

TEST_F(LongueursMagasin, ControllerTablesTakeTheLinkedAssemblysLengthAsTheMacroDoes)
{
    magasin();
    const QStringList longueurs{QStringLiteral("129.54"), QStringLiteral("100"), QStringLiteral("129"),
                                QStringLiteral("0")};
    const QString sansLongueur = QStringLiteral("Sans longueur (T 4)");

    const QString macro = dir + QStringLiteral("/Tset.mac");
    ASSERT_EQ(ECRITURE_PowerMill::Ecriture_Macro_Magasin(macro), 0);
    EXPECT_EQ(valeurs(macro, QStringLiteral("COMPONENT \\$MillePos LENGTH '([^']*)'")), longueurs);
    EXPECT_EQ(model::Poches_Sans_Longueur(), QStringList{sansLongueur});

    const QString siemens = dir + QStringLiteral("/tool.mpf");
    ASSERT_EQ(ECRITURE_Siemens::Ecriture_Programme_Outils_Siemens(siemens), 0);
    EXPECT_EQ(valeurs(siemens, QStringLiteral("^R103=(\\S+) ; L$")), longueurs);
    EXPECT_EQ(valeurs(siemens, QStringLiteral("^R104=(\\S+) ; R$")),
              (QStringList{QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("4.1"), QStringLiteral("3")}));
    EXPECT_EQ(valeurs(siemens, QStringLiteral("^R105=(\\S+) ; R2$")),
              (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(model::Poches_Sans_Longueur(), QStringList{sansLongueur});
    // The box of the set-up program names it.
    EXPECT_TRUE(model::Texte_Poches_Sans_Longueur().contains(sansLongueur));

    const QString toolT = dir + QStringLiteral("/TOOL.T");
    ASSERT_EQ(ECRITURE_HEIDENHAIN::Export_Tool_T(toolT, 0), 5);
    EXPECT_EQ(model::Poches_Sans_Longueur(), QStringList{sansLongueur});
    // The library's pockets are not changed by the writers.
    EXPECT_EQ(lib().Tsets[1].L, 0.0f);
    EXPECT_EQ(lib().Tsets[1].R, 0.0f);
    // Read back by the control's reader: the rows carry the lengths and radii.
    ASSERT_EQ(LECTURE_HEIDENHAIN::Lecture_Tool_T(toolT, 0), 4);
    const float attendus[][3] = {{129.54f, 5, 1}, {100, 8, 0}, {129, 4.1f, 0}, {0, 3, 0}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(lib().Tsets[i].L, attendus[i - 1][0]);
        EXPECT_FLOAT_EQ(lib().Tsets[i].R, attendus[i - 1][1]);
        EXPECT_FLOAT_EQ(lib().Tsets[i].R2, attendus[i - 1][2]);
    }
}

TEST_F(LongueursMagasin, APocketsOwnValuesComeFirst)
{
    // A controller table's own length and radius (a measured tool) stay,
    // whatever setting length the measuring program checks them against;
    // a pocket without a length of its own takes its setting length.
    assemblage(QStringLiteral("D10 R1"), 10, 1, 69.54f, 80, 60, 0);
    Tset p;
    p.Name = QStringLiteral("D10 R1");
    p.Correspondance = 2;
    p.Adresse = 1;
    struct Cas {
        const char* quoi;
        float setting, l, r, r2;
        float attenduL, attenduR, attenduR2;
    } cas[] = {
        {"nothing of its own", 0, 0, 0, 0, 129.54f, 5, 1},
        {"a measured length and radius", 0, 129.61f, 4.995f, 0.98f, 129.61f, 4.995f, 0.98f},
        {"a setting length beside its own length", 130, 129.61f, 0, 0, 129.61f, 5, 1},
        {"a setting length alone", 130, 0, 0, 0, 130, 5, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        p.SettingLen = c.setting;
        p.L = c.l;
        p.R = c.r;
        p.R2 = c.r2;
        const Tset m = model::Poche_Mesuree(lib(), p);
        EXPECT_FLOAT_EQ(m.L, c.attenduL);
        EXPECT_FLOAT_EQ(m.R, c.attenduR);
        EXPECT_FLOAT_EQ(m.R2, c.attenduR2);
    }
    // A pocket linked to nothing knows nothing.
    p = Tset();
    p.Name = QStringLiteral("ailleurs");
    EXPECT_EQ(model::Longueur_Poche(lib(), p), 0.0f);
    EXPECT_EQ(model::Rayons_Poche(lib(), p).R, 0.0f);
}

} // namespace

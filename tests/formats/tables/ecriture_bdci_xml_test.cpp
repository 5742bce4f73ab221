// BDCI folders written from the library: the nine files byte for byte, an
// empty library, a folder that cannot be written, and a folder written then
// read back.

#include <gtest/gtest.h>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/version.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/lecture_bdci.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/traduction.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/ini_bdci.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using ECRITURE_BDCI_XML::Export_BDCI;

class BdciExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
        resetDataBaseMat();
        BaseMatiereChargee() = -1;
        Traduction::reset();
        ASSERT_FALSE(testenv::installerIniBdci().isEmpty());
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { model::reset(); }

    static ToolListe& lib() { return model::library(); }

    static CutParam jeu(const char* application, int usage, const char* matiere, const char* outil, float vc,
                        float fz, float ap, float ae, int lub)
    {
        CutParam s;
        s.TypeOfApplication = QString::fromUtf8(application);
        s.TypeOfUse = usage;
        s.WorkMat = QString::fromUtf8(matiere);
        s.ToolMat = QString::fromUtf8(outil);
        s.WorkGroup = QStringLiteral("STANDARD");
        s.Vc = vc;
        s.Fz = fz;
        s.AP = ap;
        s.AE = ae;
        s.Lub = lub;
        return s;
    }
    static void ajouterJeu(Cutter& c, const CutParam& s)
    {
        c.Param.append(s);
        c.NbCutPara = c.Param.count();
    }
    static void profil(Cutter& c, std::initializer_list<std::pair<float, float>> points)
    {
        for (const auto& [x, y] : points) {
            ProfilPoint p;
            p.X = x;
            p.Y = y;
            p.Kind = QStringLiteral("C");
            c.Profil.append(p);
        }
        c.NbProfil = c.Profil.count();
    }

    QString dir;
    ScriptedUi ui;
};

TEST_F(BdciExport, NineFilesAsTheGoldensHaveThem)
{
    MatiereUsinee acier;
    acier.Nom = "Acier C45";
    acier.FKc1 = 1500;
    acier.FKc2 = 1400;
    acier.FKc3 = 1300;
    DataBaseMat().addMatiereUsinee(acier);
    lib().Version = 2.5f;

    // A torus cutter with a name to escape and a body of 3 points (no cone length).
    Cutter a;
    a.Ident = "Fraise D'10";
    a.NumType = 2;
    a.Series = 1;
    a.Diameter = 10;
    a.CornerRad = 1;
    a.CutEdgeLen = 22;
    a.EdgeNr = 4;
    a.ShankDiam = 10;
    a.Length = 35;
    profil(a, {{0, 0}, {5, 0}, {5, 30}});
    ajouterJeu(a, jeu("Ebauche", 0, "Acier C45", "Carbure", 200, 0.08f, 5, 3, 5));
    // The same operation used for finishing later: it stays a roughing one.
    ajouterJeu(a, jeu("Ebauche", 1, "Alu <6061> & \"T6\"", "Carbure", 150, 0.05f, 1, 0.5f, 0));
    lib().addListedCutter(a);
    // A hidden cutter: no row, and its position is skipped.
    Cutter cache;
    cache.Ident = "Cachée";
    cache.NumType = 1;
    cache.Hidden = 1;
    ajouterJeu(cache, jeu("Perçage", 0, "Inox", "HSS", 20, 0.1f, 0, 0, 2));
    lib().addListedCutter(cache);
    // A second torus cutter (the geometry row is shared), with inserts and a six-point body.
    Cutter b;
    b.Ident = "Fraise D6";
    b.NumType = 2;
    b.Series = 5;
    b.Diameter = 6;
    b.CornerRad = 0.5f;
    b.CutEdgeLen = 12;
    b.EdgeNr = 3;
    b.ShankDiam = 6;
    b.Length = 25;
    b.EdgeType = 1;
    profil(b, {{0, 0}, {3, 0}, {3, 8}, {3, 8}, {3, 40}, {0, 40}});
    ajouterJeu(b, jeu("Finition", 1, "Acier C45", "Carbure", 180, 0.04f, 0.3f, 0.2f, 2));
    lib().addListedCutter(b);
    // A cutter without type nor series.
    Cutter c;
    c.Ident = "Sans type";
    c.Diameter = 4;
    c.CutEdgeLen = 8;
    c.EdgeNr = 2;
    c.ShankDiam = 4;
    lib().addListedCutter(c);

    ASSERT_EQ(Export_BDCI(dir), 4);
    // The hidden cutter is named as left out.
    EXPECT_EQ(ECRITURE_BDCI_XML::Pertes_Ecriture().nomsMasquees, QStringList{QStringLiteral("Cachée")});
    for (const QString& f : LECTURE_BDCI::Fichiers_BDCI()) {
        SCOPED_TRACE(f.toStdString());
        // The author is the program with its version.
        const QByteArray attendu =
            testenv::readAll(testenv::fixture("bdci/export/" + f)).replace("@VERSION@", VersionProgramme().toLatin1());
        EXPECT_EQ(testenv::readAll(dir + "/" + f), attendu);
    }
    // The mode of writing is the library's: it was not changed.
    EXPECT_EQ(lib().Cutters[1].Ident, "Fraise D'10");
}

TEST_F(BdciExport, EmptyLibraryWritesNineFilesAndAnswersZero)
{
    EXPECT_EQ(Export_BDCI(dir), 0);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 9);
    for (const QString& f : LECTURE_BDCI::Fichiers_BDCI()) {
        const QByteArray b = testenv::readAll(dir + "/" + f);
        SCOPED_TRACE(f.toStdString());
        EXPECT_TRUE(b.endsWith("<ROWDATA>\r\n</ROWDATA>\r\n</DATAPACKET>\r\n") || f == "versions.xml");
    }
    EXPECT_EQ(testenv::readAll(dir + "/versions.xml").count("<ROW "), 1);
}

TEST_F(BdciExport, AFolderThatCannotBeWrittenAnswersMinusOne)
{
    EXPECT_EQ(Export_BDCI(dir + "/absent/sous"), -1);
    EXPECT_FALSE(QFileInfo::exists(dir + "/absent"));
}

TEST_F(BdciExport, DatesAsTheTablesWriteThem)
{
    EXPECT_EQ(ECRITURE_BDCI_XML::Date_BDCI("14/12/2026"), "20261214");
    EXPECT_EQ(ECRITURE_BDCI_XML::Date_BDCI("4/2/2026"), "20260204");
    EXPECT_EQ(ECRITURE_BDCI_XML::Date_BDCI(""), "");
    EXPECT_EQ(ECRITURE_BDCI_XML::Date_BDCI("demain"), "demain");
    EXPECT_EQ(ECRITURE_BDCI_XML::Echapper("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
}

// What the tables carry comes back: the cutters, their sets and the header.
TEST_F(BdciExport, WrittenThenReadGivesTheSameCuttersAndSets)
{
    ToolListe& l = lib();
    l.Date = "14/12/2026";
    l.Time = "10:20:30";
    l.Description = "Atelier & \"fraises\"";
    struct Modele {
        const char* nom;
        int type, serie, dents, plaquettes;
        float d, r, hc, ds, lg;
    };
    // Corner radii: the tables hold the cutting height without them.
    const Modele modeles[] = {{"Boule D'8", 1, 3, 2, 0, 8, 4, 16, 8, 30},
                              {"Torique <D20>", 2, 1, 4, 1, 20, 2.5f, 30, 20, 60},
                              {"Conique", 3, 0, 3, 0, 6, 0, 12, 6, 25}};
    for (const Modele& m : modeles) {
        Cutter c;
        c.Ident = QString::fromUtf8(m.nom);
        c.NumType = m.type;
        c.Series = m.serie;
        c.EdgeNr = m.dents;
        c.EdgeType = m.plaquettes;
        c.Diameter = m.d;
        c.CornerRad = m.r;
        c.CutEdgeLen = m.hc;
        c.ShankDiam = m.ds;
        c.Length = m.lg;
        ajouterJeu(c, jeu("Ebauche", 0, "Acier C45", m.plaquettes ? "Carbure P40" : "HSS", 180, 0.06f, 4, 2, 5));
        ajouterJeu(c, jeu("Finition d'angle", 1, "Alu & Co", m.plaquettes ? "Carbure P40" : "HSS", 400, 0.03f, 0.5f,
                          0.4f, 0));
        for (int j = 1; j <= c.NbCutPara; ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[j], -1, -1);
        l.addListedCutter(c);
    }
    const ToolListe avant = l;
    ASSERT_EQ(Export_BDCI(dir), 3);
    // Nothing of these cutters is lost: the feeds come back from the feed
    // per tooth, the insert's material is written, the others' is the
    // import's default: the result box lists nothing.
    {
        const ECRITURE_BDCI_XML::Pertes& p = ECRITURE_BDCI_XML::Pertes_Ecriture();
        EXPECT_EQ(p.details + p.unites + p.contours + p.filetages + p.remarques + p.dossiers + p.numeros + p.idn +
                      p.composants + p.assemblages,
                  0);
        EXPECT_EQ((QStringList() << p.types << p.jauges << p.coupes << p.angles << p.plongees << p.jeux).join('\n'),
                  "");
    }

    model::reset();
    ASSERT_EQ(LECTURE_BDCI::Lecture_BDCI(dir, true), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(lib().Date, "14/12/2026");
    EXPECT_EQ(lib().Time, "10:20:30");
    EXPECT_EQ(lib().Description, avant.Description);
    EXPECT_EQ(lib().Auteur(), "Tallemo " + VersionProgramme());
    ASSERT_EQ(lib().NB_Tool_Ind, 3);
    for (int i = 1; i <= 3; ++i) {
        const Cutter& a = avant.Cutters[avant.Tool_Ind[i]];
        const Cutter& b = lib().Cutters[lib().Tool_Ind[i]];
        SCOPED_TRACE(a.Ident.toStdString());
        EXPECT_EQ(b.Ident, a.Ident);
        EXPECT_EQ(b.NumType, a.NumType);
        EXPECT_EQ(b.Series, a.Series);
        EXPECT_EQ(b.EdgeNr, a.EdgeNr);
        EXPECT_EQ(b.EdgeType, a.EdgeType);
        EXPECT_FLOAT_EQ(b.Diameter, a.Diameter);
        EXPECT_FLOAT_EQ(b.CornerRad, a.CornerRad);
        EXPECT_FLOAT_EQ(b.CutEdgeLen, a.CutEdgeLen);
        EXPECT_FLOAT_EQ(b.ShankDiam, a.ShankDiam);
        EXPECT_FLOAT_EQ(b.Length, a.Length);
        ASSERT_EQ(b.NbCutPara, a.NbCutPara);
        for (int j = 1; j <= a.NbCutPara; ++j) {
            const CutParam& x = a.Param[j];
            const CutParam& y = b.Param[j];
            SCOPED_TRACE(j);
            EXPECT_EQ(y.TypeOfApplication, x.TypeOfApplication);
            EXPECT_EQ(y.TypeOfUse, x.TypeOfUse);
            EXPECT_EQ(y.WorkMat, x.WorkMat);
            EXPECT_EQ(y.ToolMat, x.ToolMat);
            EXPECT_EQ(y.WorkGroup, x.WorkGroup);
            EXPECT_EQ(y.Lub, x.Lub);
            EXPECT_FLOAT_EQ(y.Vc, x.Vc);
            EXPECT_FLOAT_EQ(y.Fz, x.Fz);
            EXPECT_FLOAT_EQ(y.AP, x.AP);
            EXPECT_FLOAT_EQ(y.AE, x.AE);
            EXPECT_EQ(y.S, x.S);
            EXPECT_EQ(y.F1, x.F1);
        }
    }
}

// A twist drill's point angle comes back where a geometry name of the table
// holds it (with its cutting length: the point is taken off the height
// written, as reading adds it); any other angle, a plunge angle, a type
// without a geometry name and a unit other than the tables' millimetres are
// named with both values, and every cutter comes back in millimetres.
TEST_F(BdciExport, DrillAnglesComeBackInTheGeometryNameWhatCannotIsNamed)
{
    struct Cas {
        const char* nom;
        int type;
        float d, hc, angle, plongee;
        const char* unite;
        float angleRelu, hcRelu;
        const char* nomme; // the list that names it, with both values
    };
    const Cas cas[] = {
        {"F130", 7, 10, 40, 130, 0, "MM", 130, 40, nullptr},
        {"F140", 7, 10, 40, 140, 0, "MM", 140, 40, nullptr},
        {"F145", 7, 8, 30, 145, 0, "", 145, 30, nullptr},
        {"F118", 7, 10, 40, 118, 0, "MM", 118, 40, nullptr},
        {"F90", 7, 10, 40, 90, 0, "MM", 118, 40, "angles:F90 : 90 -> 118"},
        {"F125", 7, 10, 40, 125, 0, "MM", 118, 40, "angles:F125 : 125 -> 118"},
        // A point higher than the cutting length: the plain name keeps the
        // length, the angle is named.
        {"Court", 7, 20, 2, 140, 0, "MM", 118, 2, "angles:Court : 140 -> 118"},
        {"Pouce", 2, 25.4f, 50, 0, 0, "IN", 0, 50, "unites:Pouce : IN -> MM"},
        {"Rampe", 2, 10, 20, 0, 15, "MM", 0, 20, "plongees:Rampe : 15 -> 90"},
        {"Laser", 37, 1, 1, 0, 0, "MM", 0, 1, "types:Laser : 37 -> 0"},
    };
    for (const Cas& k : cas) {
        Cutter c;
        c.Ident = QString::fromUtf8(k.nom);
        c.NumType = k.type;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(k.type);
        c.Diameter = k.d;
        c.ShankDiam = k.d;
        c.CutEdgeLen = k.hc;
        c.Length = 60;
        c.EdgeNr = 2;
        c.RotDir = "R";
        c.PointAng = k.angle;
        c.PlungeAng = k.plongee;
        c.Unit = QString::fromLatin1(k.unite);
        ajouterJeu(c, jeu("Perçage", 1, "Acier C45", "HSS", 80, 0.1f, 0, 0, 0));
        lib().addListedCutter(c);
    }
    ASSERT_EQ(Export_BDCI(dir), int(std::size(cas)));
    const ECRITURE_BDCI_XML::Pertes p = ECRITURE_BDCI_XML::Pertes_Ecriture();
    QStringList nommes;
    for (const auto& [liste, noms] : {std::pair("angles", &p.angles), std::pair("unites", &p.nomsUnites),
                                      std::pair("plongees", &p.plongees), std::pair("types", &p.types),
                                      std::pair("coupes", &p.coupes)})
        for (const QString& n : *noms)
            nommes << QLatin1String(liste) + QLatin1Char(':') + n;
    QStringList attendus;
    for (const Cas& k : cas)
        if (k.nomme)
            attendus << QString::fromUtf8(k.nomme);
    std::sort(nommes.begin(), nommes.end());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(nommes, attendus);

    model::reset();
    ASSERT_EQ(LECTURE_BDCI::Lecture_BDCI(dir, true), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, int(std::size(cas)));
    for (int i = 0; i < int(std::size(cas)); ++i) {
        const Cas& k = cas[i];
        const Cutter& b = lib().Cutters[lib().Tool_Ind[i + 1]];
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(b.NumType, k.type == 37 ? 0 : k.type);
        EXPECT_FLOAT_EQ(b.PointAng, k.angleRelu);
        EXPECT_NEAR(b.CutEdgeLen, k.hcRelu, 1e-4);
        EXPECT_EQ(b.PlungeAng, 0);
        EXPECT_EQ(b.Unit, "MM");
    }
}

} // namespace

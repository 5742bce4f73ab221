// SolidCAM CSV tool tables: the title line, tool rows (types, the ball-mill
// rule, the name fields, holders and their assemblies, short rows), the
// Shapes and Holders contours, and the faults that end the reading.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/settings.h"
#include "formats/cam2/lecture_solidcam.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_SOLIDCAM;

namespace {

// A row of 57 fields with the values given.
QString Rangee(std::initializer_list<std::pair<int, QString>> valeurs, int nombre = 57)
{
    QStringList f(nombre);
    for (const auto& [i, v] : valeurs)
        f[i] = v;
    return f.join(',');
}

QString Titres(int nombre)
{
    QStringList f{"Tool"};
    while (f.size() < nombre)
        f << QString("C%1").arg(f.size());
    return f.join(',');
}

class SolidCamCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("solidcam_csv");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    QString fichier(const QString& nom, const QStringList& lignes)
    {
        return testenv::writeCrLf(dir, nom, lignes.join('\n').toLatin1());
    }
    static QList<QPointF> profil(const VBArray<ProfilPoint>& p) { return testenv::points(p); }
    QString dir;
};

TEST_F(SolidCamCsv, TheHandWrittenTableGivesToolsHoldersAssembliesAndContours)
{
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_CSV(testenv::fixture("solidcam/table.csv")), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 4);
    ASSERT_EQ(lib.NB_Comp, 2);
    ASSERT_EQ(lib.NB_Assm, 2);
    // The cutters of the assemblies are theirs alone; so are the holders.
    EXPECT_EQ(lib.NB_Tool_Ind, 2);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);

    // An end mill whose corner radius is its radius is a ball mill. Its
    // number is emptied once its contour is read.
    const Cutter& a = lib.Cutters[1];
    EXPECT_EQ(a.Ident, "T12");
    EXPECT_EQ(a.IDN, "");
    EXPECT_EQ(a.Type, "SPHERECUTTER");
    EXPECT_EQ(a.NumType, 1);
    EXPECT_EQ(a.Diameter, 10.0f);
    EXPECT_EQ(a.CornerRad, 5.0f);
    EXPECT_EQ(a.EdgeNr, 2);
    EXPECT_EQ(a.ShankDiam, 10.0f);
    EXPECT_EQ(a.Length, 40.0f);
    EXPECT_EQ(a.TotalLen, 75.0f);
    EXPECT_EQ(a.CutEdgeLen, 25.0f);
    EXPECT_EQ(a.AssemblyOnly, 1);
    // Six points, the last (back on the first) dropped; the second contour
    // of number 12 finds no tool.
    EXPECT_EQ(profil(a.ProfilFF), (QList<QPointF>{{0, 0}, {5, 0}, {5, 5}, {5, 20}, {0, 20}}));
    EXPECT_EQ(a.NbProfilFF, 5);
    EXPECT_EQ(a.ProfilFF[1].Kind, "C");
    EXPECT_EQ(a.ProfilFF[3].Kind, "");
    EXPECT_EQ(a.ProfilFF[4].Kind, "C");

    const Cutter& b = lib.Cutters[2];
    EXPECT_EQ(b.Ident, "FR13");
    EXPECT_EQ(b.IDN, "13");
    EXPECT_EQ(b.Type, "FLATMILL");
    EXPECT_EQ(b.NumType, 23);
    EXPECT_EQ(b.AssemblyOnly, 0);
    EXPECT_EQ(b.NbProfilFF, 0);

    EXPECT_EQ(lib.Cutters[3].Type, "SPECIALCUTTER");
    // A short row reads its missing fields as empty and is listed.
    const Cutter& d = lib.Cutters[4];
    EXPECT_EQ(d.Ident, "SONDE");
    EXPECT_EQ(d.Type, "SPECIALCUTTER");
    EXPECT_EQ(d.Length, 50.0f);
    EXPECT_EQ(d.AssemblyOnly, 0);
    EXPECT_EQ(lib.Tool_Ind[2], 4);

    // Each row naming a holder has a component of its own; the Holders
    // contour goes to the last of that name.
    for (int i = 1; i <= 2; ++i) {
        const Holder& h = lib.Holders[i];
        EXPECT_EQ(h.Ident, "BT40 ER32");
        EXPECT_EQ(h.Type, "BASICHOLDER");
        EXPECT_EQ(h.NumTyp, 1);
        EXPECT_EQ(h.AssemblyOnly, 1);
    }
    EXPECT_EQ(lib.Holders[1].NbProfil, 0);
    EXPECT_EQ(profil(lib.Holders[2].Profil), (QList<QPointF>{{10, 0}, {20, 30}, {25, 70}}));
    EXPECT_EQ(lib.Holders[2].NbProfil, 3);

    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "T12");
    EXPECT_EQ(t.CutterIndex, 1);
    ASSERT_EQ(t.NbHolder, 1);
    EXPECT_EQ(t.HolderList[1], 1);
    EXPECT_EQ(t.LengthOutPut, 40.0f);
    EXPECT_EQ(t.Length, 40.0f);
    EXPECT_EQ(lib.Tools[2].CutterIndex, 3);
    EXPECT_EQ(lib.Tools[2].HolderList[1], 2);

    // 999 is logged, 711 is not; and the unknown section.
    EXPECT_EQ(ui.status2.filter("Type relecture SolidCAM inconnue").size(), 1);
    EXPECT_TRUE(ui.status2.contains("Type relecture SolidCAM inconnue : 999"));
    EXPECT_TRUE(ui.status2.contains(" Lecture fichier SolidCAM,  section inconnue Extras"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SolidCamCsv, TheTitleLineNeedsToolAndFiftyOneFields)
{
    EXPECT_EQ(Lecture_SolidCAM_CSV(QString()), 1);
    EXPECT_EQ(Lecture_SolidCAM_CSV(dir + "/absent.csv"), 1);
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("vide.csv", {})), -1);
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("50.csv", {Titres(50), Rangee({{0, "1"}})})), -1);
    EXPECT_EQ(Librairie().NB_Tool, 0);
    QString guillemets = Titres(57);
    guillemets.replace(0, 4, "\"Tool\"");
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("guillemets.csv", {guillemets})), -1);
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("51.csv", {Titres(51), Rangee({{0, "1"}})})), 0);
    EXPECT_EQ(Librairie().NB_Tool, 1);
}

TEST_F(SolidCamCsv, ToolRowsByTheirFields)
{
    ScriptedUi ui;
    struct Cas {
        const char* nom;
        QString rangee;
        QString ident, idn, type;
        int numType;
        bool assemblage;
    };
    const Cas cas[] = {
        {"field 9 wins over 0", Rangee({{0, "12"}, {9, "T12"}, {30, ""}, {2, "240"}}), "T12", "12", "TAPCUTTER", 0, false},
        {"field 30 wins over 9", Rangee({{0, "12"}, {9, "T12"}, {30, "\"F 12\""}}), "F 12", "12", "SPECIALCUTTER", 0, false},
        {"blank names count for nothing", Rangee({{0, "7"}, {9, "  "}, {30, " "}, {32, "  "}}), "7", "7", "SPECIALCUTTER", 0, false},
        {"end mill of radius 4 stays flat", Rangee({{0, "1"}, {2, "END MILL"}, {5, "10"}, {7, "4"}}), "1", "1", "FLATMILL", 23, false},
        {"end mill of radius 5 is a ball", Rangee({{0, "1"}, {2, "END MILL"}, {5, "10"}, {7, "5"}}), "1", "1", "SPHERECUTTER", 1, false},
        {"a ball mill as written", Rangee({{0, "2"}, {2, "BALL MILL"}, {5, "6"}}), "2", "2", "SPHERECUTTER", 1, false},
        {"a short row with its holder", Rangee({{0, "3"}, {2, "200"}, {32, "HSK"}}, 33), "3", "3", "TWISTCUTTER", 0, true},
        {"a row of two fields", "4,x", "4", "4", "SPECIALCUTTER", 0, false},
    };
    for (const Cas& c : cas) {
        model::reset();
        EXPECT_EQ(Lire_Ligne_Outil(c.rangee), 0);
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Tool, 1) << c.nom;
        const Cutter& o = lib.Cutters[1];
        EXPECT_EQ(o.Ident, c.ident) << c.nom;
        EXPECT_EQ(o.IDN, c.idn) << c.nom;
        EXPECT_EQ(o.Type, c.type) << c.nom;
        if (c.numType) {
            EXPECT_EQ(o.NumType, c.numType) << c.nom;
        }
        EXPECT_EQ(lib.NB_Assm, c.assemblage ? 1 : 0) << c.nom;
        EXPECT_EQ(lib.NB_Tool_Ind, c.assemblage ? 0 : 1) << c.nom;
    }
    // The type texts, exactly as written.
    const std::pair<const char*, const char*> types[] = {
        {"BULL NOSE MILL", "ENDCUTTER"}, {"111", "SPOTCUTTER"}, {"121", "BURRCUTTER"}, {"140", "FACEMILL"},
        {"155", "CONECUTTER"}, {"157", "CONICBULLNOSECUTTER"}, {"205", "INSERTDRILL"}, {"210", "BORINGCUTTER"},
        {"220", "SPOTCUTTER"}, {"230", "BURRCUTTER"}, {"231", "COUNTERBORECUTTER"}, {"250", "REAMERCUTTER"},
        {"700", "TSLOTCUTTER"}, {"710", "TOUCHPROBE"}, {"711", "SPECIALCUTTER"}};
    ui.status2.clear();
    for (const auto& [texte, mot] : types)
        EXPECT_EQ(Type_Outil_SolidCam_CSV(texte), mot) << texte;
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Type_Outil_SolidCam_CSV("end mill"), "SPECIALCUTTER");
    EXPECT_EQ(ui.lastStatus(), "Type relecture SolidCAM inconnue : end mill");
}

TEST_F(SolidCamCsv, ContourHeadersAndPoints)
{
    int numero = 0;
    QString a, b;
    EXPECT_EQ(Entete_Forme_Outil("12,cut,x,points=6", numero, a, b), 6);
    EXPECT_EQ(numero, 12);
    EXPECT_EQ(a, "cut");
    EXPECT_EQ(b, "x");
    EXPECT_EQ(Entete_Forme_Holder("2.5,\"BT40\",x,a=1=3", numero, a, b), 3);
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(a, "BT40");
    EXPECT_EQ(Entete_Forme_Outil("12,cut,x,6", numero, a, b), 0);
    EXPECT_EQ(Entete_Forme_Outil("12,cut,x", numero, a, b), 0);

    struct Point {
        const char* ligne;
        float x, y;
        const char* kind;
    };
    const Point points[] = {{"L:y=3,x=4", 4, 3, "C"},       {"A:y=3,x=4", 4, 3, ""},
                            {"C:y=3,x=4,0,0,0", 4, 3, "C"}, {"L:y=3,x=4,0,0,0", 4, 3, ""},
                            {"L:y=3,x=4,0", 0, 0, ""},      {"L:y=3", 0, 0, ""}};
    for (const Point& p : points) {
        const ProfilPoint q = Lire_Point_Forme(p.ligne);
        EXPECT_FLOAT_EQ(q.X, p.x) << p.ligne;
        EXPECT_FLOAT_EQ(q.Y, p.y) << p.ligne;
        EXPECT_EQ(q.Kind, p.kind) << p.ligne;
    }
}

// A contour short of the points its header counts, and a section name
// without its column titles, end a file cut short: the cut is told with the
// file's last line, the contour it stops in is left out (the tool keeps its
// number and has no points), and the tool read before stays.
TEST_F(SolidCamCsv, AContourShortOfItsCountIsACutFileAndIsLeftOut)
{
    ScriptedUi ui;
    const QString outil = Rangee({{0, "5"}, {2, "END MILL"}, {5, "8"}});
    CompteRendu::Effacer();
    const QString court =
        fichier("court.csv", {Titres(57), outil, "Shapes", "titres", "5,a,b,n=4", "L:y=0,x=0", "L:y=0,x=4"});
    EXPECT_EQ(Lecture_SolidCAM_CSV(court), 0);
    EXPECT_TRUE(CompteRendu::Coupe());
    EXPECT_EQ(CompteRendu::FichierCoupe(), court);
    EXPECT_EQ(CompteRendu::LigneCoupe(), 7);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "5");
    EXPECT_EQ(lib.Cutters[1].IDN, "5");
    EXPECT_EQ(lib.Cutters[1].NbProfilFF, 0);
    EXPECT_TRUE(lib.Cutters[1].ProfilFF.isEmpty());
    EXPECT_TRUE(ui.status2.filter("Erreur lecture fichier SolidCAM").isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A file ending right after a section name has no column titles.
    model::reset();
    CompteRendu::Effacer();
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("fin.csv", {Titres(57), outil, "Holders"})), 0);
    EXPECT_TRUE(CompteRendu::Coupe());
    EXPECT_EQ(CompteRendu::LigneCoupe(), 3);
    EXPECT_EQ(Librairie().NB_Tool, 1);

    // The count reached is a whole file.
    model::reset();
    CompteRendu::Effacer();
    EXPECT_EQ(Lecture_SolidCAM_CSV(fichier("entier.csv", {Titres(57), outil, "Shapes", "titres", "5,a,b,n=2",
                                                          "L:y=0,x=0", "L:y=0,x=4"})),
              0);
    EXPECT_FALSE(CompteRendu::Coupe());
    EXPECT_EQ(Librairie().Cutters[1].NbProfilFF, 1);
}

TEST(SolidCamCsvTltool, ReadsTheTable)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "solidcam-csv", testenv::fixture("solidcam/table.csv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("T12")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("BT40 ER32"));
}

} // namespace

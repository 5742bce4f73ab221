#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/module_analyse.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace Module_Analyse;

namespace {

class Analyse : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        TableNumeros() = AnalyseNumeros{};
    }
    void TearDown() override
    {
        Installe_Image_Element({});
        model::reset();
        resetSettings();
        Ressource::reset();
    }

    static QByteArray golden(const char* name) { return testenv::readAll(testenv::fixture(QStringLiteral("analyse/") + QLatin1String(name))); }

    static int cutter(const QString& ident, int number, const QString& folder = {})
    {
        Cutter c;
        c.Ident = ident;
        c.Number = number;
        c.OrigineFolder = folder;
        return Librairie().addListedCutter(c);
    }
    static int assembly(const QString& ident, int number, const QString& folder = {})
    {
        Tool t;
        t.Ident = ident;
        t.Number = number;
        t.OrigineFolder = folder;
        return Librairie().addTool(t);
    }
    template <typename E>
    static void keys(E& e, const QList<QStringList>& k)
    {
        e.NbCutPara = int(k.size());
        e.Param.resize(e.NbCutPara);
        for (int i = 0; i < k.size(); ++i) {
            CutParam& p = e.Param[i + 1];
            p.WorkGroup = k[i][0];
            p.TypeOfApplication = k[i][1];
            p.WorkMat = k[i][2];
            p.ToolMat = k[i][3];
        }
    }

    ScriptedUi ui_;
};

} // namespace

// Pocket 5 twice (red, two cutters plus heading), 3 and 4 empty (plain,
// ROWSPAN=0), 2 with a cutter and an assembly (both headings), 1 alone (green);
// markup characters in names, folders and picture paths are escaped.
TEST_F(Analyse, AssignmentPageMatchesTheGolden)
{
    Ajoute_Element_Numero(1, 1, QStringLiteral("ASM1"), QStringLiteral("LIB/Assemblages"), {});
    Ajoute_Element_Numero(0, 5, QStringLiteral("FRAISE D10"), QStringLiteral("LIB/Fraises"), {});
    Ajoute_Element_Numero(0, 0, QStringLiteral("SANS NUMERO"), {}, {});
    Ajoute_Element_Numero(0, 2, QStringLiteral("FORET \u00E9"), {}, {});
    Ajoute_Element_Numero(0, 5, QStringLiteral("A<B & C \"x\" \u2126"), QStringLiteral("LIB/a&b"),
                          QStringLiteral("/img/A<B & C\".jpg"));
    Ajoute_Element_Numero(1, 2, QStringLiteral("ASM 2"), QStringLiteral("LIB"), QStringLiteral("/img/ASM 2.jpg"));
    const AnalyseNumeros& t = TableNumeros();
    EXPECT_EQ(t.MaxNumero, 5);
    EXPECT_EQ(t.Numeros.size(), 5);
    EXPECT_EQ(t.NbOutils, 3);
    EXPECT_EQ(t.NbAssemblages, 2);
    EXPECT_EQ(t.Numeros[4].NbOutil, 2);

    const QString out = testenv::freshDir(QStringLiteral("analyse-golden")) + QStringLiteral("/poche.html");
    ASSERT_EQ(Ecriture_HTML_Affectation(out), 0);
    EXPECT_EQ(testenv::readAll(out), golden("affectation.html"));
}

TEST_F(Analyse, PictureFolderNames)
{
    EXPECT_EQ(Dossier_Image(QStringLiteral("/tmp/r/num\u00E9ros.htm")), QStringLiteral("/tmp/r/num_ros_Image"));
    EXPECT_EQ(Dossier_Image(QStringLiteral("/tmp/r/a.b.html")), QStringLiteral("/tmp/r/a.b_Image"));
    EXPECT_EQ(Dossier_Image(QStringLiteral("/tmp/r/rapport")), QStringLiteral("/tmp/r/rapport_Image"));
}

// Every numbered listed cutter, then every numbered assembly, is selected and
// pictured into the folder beside the report; the selection stays on the last.
TEST_F(Analyse, AssignmentPicturesEachNumberedElement)
{
    cutter(QStringLiteral("F\u00C91"), 3, QStringLiteral("LIB/F"));
    cutter(QStringLiteral("NON"), 0);
    const int c2 = cutter(QStringLiteral("F2"), 1);
    assembly(QStringLiteral("A1"), 3);
    QStringList vus;
    Installe_Image_Element([&vus](const QString& jpg) {
        const ToolListe& l = Librairie();
        vus << QStringLiteral("%1/%2/%3 %4").arg(l.Sel_Comp).arg(l.Sel_Tool).arg(l.Sel_Assm).arg(QFileInfo(jpg).fileName());
        QFile f(jpg);
        return f.open(QIODevice::WriteOnly) && f.write("jpg") == 3;
    });
    const QString dir = testenv::freshDir(QStringLiteral("analyse-pictures"));
    const QString out = dir + QStringLiteral("/num\u00E9ros.htm");
    ASSERT_EQ(Analyse_Affectation_Numeros(out), 0);

    EXPECT_EQ(vus, QStringList({QStringLiteral("0/1/0 F_1.jpg"), QStringLiteral("0/%1/0 F2.jpg").arg(c2),
                                QStringLiteral("0/0/1 A1.jpg")}));
    const QString images = dir + QStringLiteral("/num_ros_Image");
    EXPECT_EQ(QDir(images).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("A1.jpg"), QStringLiteral("F2.jpg"), QStringLiteral("F_1.jpg")}));
    EXPECT_EQ(Librairie().Sel_Assm, 1);
    const AnalyseNumeros& t = TableNumeros();
    EXPECT_EQ(t.MaxNumero, 3);
    EXPECT_EQ(t.Numeros[2].Outils[0].Image, images + QStringLiteral("/F_1.jpg"));
    EXPECT_EQ(t.Numeros[2].Assemblages[0].Dossier, QString());
    EXPECT_EQ(ui_.status1, QStringList({QStringLiteral("Création Image Outil :1/3"),
                                        QStringLiteral("Création Image Outil :3/3"),
                                        QStringLiteral("Création Image Outil :1/1")}));
    const QString page = QString::fromLatin1(testenv::readAll(out));
    EXPECT_TRUE(page.contains(QStringLiteral("SRC=\"file://") + QString::fromLatin1(QUrl::fromLocalFile(images).toEncoded()).mid(7) + QStringLiteral("/F_1.jpg\"")))
        << page.toStdString();
}

// A name holding separators (a translation table or an old file can give one)
// never puts its picture outside the report's picture folder.
TEST_F(Analyse, PictureNamesStayInsideTheirFolder)
{
    cutter(QStringLiteral("../../evil/F1"), 1);
    cutter(QStringLiteral("a\\b/c"), 2);
    QStringList noms;
    Installe_Image_Element([&noms](const QString& jpg) {
        noms << jpg;
        QFile f(jpg);
        return f.open(QIODevice::WriteOnly) && f.write("jpg") == 3;
    });
    const QString dir = testenv::freshDir(QStringLiteral("analyse-separators"));
    ASSERT_EQ(Analyse_Affectation_Numeros(dir + QStringLiteral("/r.htm")), 0);
    const QString images = dir + QStringLiteral("/r_Image");
    ASSERT_EQ(noms.size(), 2);
    for (const QString& jpg : noms)
        EXPECT_EQ(QFileInfo(jpg).absolutePath(), images) << jpg.toStdString();
    EXPECT_EQ(QDir(images).entryList(QDir::Files | QDir::Hidden, QDir::Name), // ".._" begins a hidden name
              QStringList({QStringLiteral(".._.._evil_F1.jpg"), QStringLiteral("a_b_c.jpg")}));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/../evil")));
}

// A picture that cannot be made, or no picture maker at all, leaves the
// element without picture and the report goes on.
TEST_F(Analyse, AssignmentWithoutPicturesNamesNone)
{
    cutter(QStringLiteral("F1"), 1);
    cutter(QStringLiteral("F2"), 2);
    const QString dir = testenv::freshDir(QStringLiteral("analyse-nopic"));
    ASSERT_EQ(Analyse_Affectation_Numeros(dir + QStringLiteral("/a.html")), 0);
    EXPECT_TRUE(TableNumeros().Numeros[0].Outils[0].Image.isEmpty());
    Installe_Image_Element([](const QString&) { return false; });
    ASSERT_EQ(Analyse_Affectation_Numeros(dir + QStringLiteral("/b.html")), 0);
    EXPECT_EQ(TableNumeros().NbOutils, 2);
    EXPECT_TRUE(TableNumeros().Numeros[1].Outils[0].Image.isEmpty());
    EXPECT_TRUE(QString::fromLatin1(testenv::readAll(dir + QStringLiteral("/b.html")))
                    .contains(QStringLiteral("ALT=\"\" SRC=\"\"")));
}

// Keys are trimmed and compared exactly: a trailing blank does not make a new
// value; cutters private to an assembly are not counted.
TEST_F(Analyse, StructurePageMatchesTheGolden)
{
    ToolListe& l = Librairie();
    const int c1 = cutter(QStringLiteral("F1"), 0);
    keys(l.Cutters[c1], {{"FRAISAGE", "Ebauche", "Acier", "HSS"},
                         {"FRAISAGE", "Ebauche", "Acier", "Carbure  "},
                         {"FRAISAGE ", "Ebauche", "Alu & co", "Carbure"}});
    Cutter prive;
    prive.AssemblyOnly = 1;
    keys(prive, {{"PRIVE", "X", "Y", "Z"}});
    l.addCutter(prive);
    Tool a;
    keys(a, {{"FRAISAGE", "Finition", "Acier", "Carbure"},
             {"PERCAGE", "Ebauche", "Acier", "HSS"},
             {"  PERCAGE", "Ebauche ", "Acier", "HSS "}});
    l.addTool(a);

    EXPECT_EQ(Analyse_Structure_Parametres(), 0);
    EXPECT_EQ(ClesParametres().size(), 6);
    const StructureParametres& s = Structure();
    EXPECT_EQ(s.Nb, 2);
    EXPECT_EQ(s.MatieresOutil, QStringList({QStringLiteral("HSS"), QStringLiteral("Carbure")}));
    const QString out = testenv::freshDir(QStringLiteral("analyse-structure")) + QStringLiteral("/s.html");
    ASSERT_EQ(Ecriture_HTML_Structure(out), 0);
    EXPECT_EQ(testenv::readAll(out), golden("structure.html"));
}

TEST_F(Analyse, StructureOfALibraryWithoutCuttingData)
{
    cutter(QStringLiteral("F1"), 1);
    EXPECT_EQ(Analyse_Structure_Parametres(), 0);
    EXPECT_EQ(Structure().Nb, 0);
    EXPECT_TRUE(Structure().Groupes.isEmpty());
    const QString out = testenv::freshDir(QStringLiteral("analyse-empty")) + QStringLiteral("/s.html");
    ASSERT_EQ(Ecriture_HTML_Structure(out), 0);
    EXPECT_EQ(testenv::readAll(out), golden("structure_vide.html"));
}

// A page that cannot be written gives 4 and leaves an existing file whole.
TEST_F(Analyse, WriteFailuresGiveFour)
{
    const QString dir = testenv::freshDir(QStringLiteral("analyse-fail"));
    EXPECT_EQ(Ecriture_HTML_Structure(dir + QStringLiteral("/absent/s.html")), 4);
    EXPECT_EQ(Ecriture_HTML_Affectation(dir + QStringLiteral("/absent/a.html")), 4);
    EXPECT_EQ(Ecriture_HTML_Affectation(QString()), 4);
}

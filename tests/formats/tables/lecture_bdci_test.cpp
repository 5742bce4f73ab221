// BDCI folders read into the library: the tables, the rows that reach each
// cutter, the names resolved through the name table and learned into it, and
// the rows that cannot be taken in.

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "formats/tables/lecture_bdci.h"
#include "model/library.h"
#include "model/traduction.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/ini_bdci.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

using namespace LECTURE_BDCI;
using Ressource::MyLoadResString;

class Bdci : public ::testing::Test {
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
        Vider_Tables_BDCI();
        // The shipped name table, as a fresh program folder has it.
        ini = testenv::installerIniBdci();
        ASSERT_FALSE(ini.isEmpty());
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { model::reset(); }

    static ToolListe& lib() { return model::library(); }
    static const Cutter& cutter(const char* ident) { return lib().Cutters[testenv::cutterNamed(ident)]; }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }
    // The fixture folder copied, so that nothing can touch the fixture itself.
    QString copieImport(const char* fixture = "bdci/import")
    {
        const QDir src(testenv::fixture(fixture));
        for (const QString& f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), dir + "/" + f);
        return dir;
    }
    // One table file of a test folder: the header lines, then `lignes` (CR LF).
    void table(const QString& nom, const QByteArray& lignes)
    {
        testenv::writeCrLf(dir, nom, "<?xml version=\"1.0\" standalone=\"yes\"?>\n" + lignes);
    }

    QString ini;
    QString dir;
    ScriptedUi ui;
};

TEST_F(Bdci, FolderReadIntoTheLibrary)
{
    // Dictionary entries the tables meet: a factor already known is kept.
    MatiereUsinee acier;
    acier.Nom = "Acier C45";
    acier.FKc2 = 1800;
    DataBaseMat().addMatiereUsinee(acier);
    OperationMatiere ebauche;
    ebauche.Nom = "Ebauche";
    DataBaseMat().Operations.add(ebauche);

    const QString d = copieImport();
    const QByteArray avant = testenv::readAll(d + "/geometries.xml");
    ASSERT_EQ(Lecture_BDCI(d, true), 0);
    // The packet on one line is read; the file is left as it was, with nothing beside it.
    EXPECT_EQ(testenv::readAll(d + "/geometries.xml"), avant);
    EXPECT_EQ(QDir(d).entryList(QDir::Files).size(), 9);
    ASSERT_EQ(GeometriesBDCI().count(), 4);
    EXPECT_EQ(GeometriesBDCI()[1], QString::fromUtf8("FORET 130°"));

    // The header from the versions row.
    EXPECT_FLOAT_EQ(lib().Version, 3.5f);
    EXPECT_EQ(lib().Date, "05/11/2023");
    EXPECT_EQ(lib().Time, "14:30:00000");
    EXPECT_EQ(lib().Auteur(), "BDCI 2");
    EXPECT_EQ(lib().Description, "Base atelier");

    // Four cutters: the indented row, the geometry beyond its table and the
    // id that is no number are left out.
    ASSERT_EQ(lib().NB_Tool_Ind, 4);
    EXPECT_EQ(testenv::cutterNamed("INDENTE"), 0);

    const Cutter& foret = cutter("FORET D8");
    EXPECT_EQ(foret.NumType, 7);
    EXPECT_EQ(foret.Type, "TWISTCUTTER");
    EXPECT_FLOAT_EQ(foret.PointAng, 130.0f);
    EXPECT_EQ(foret.Series, 1);
    EXPECT_EQ(foret.NbProfil, 0); // longueur_cone 0: no body

    const Cutter& tor = cutter("TOR D10");
    EXPECT_EQ(tor.IDN, "2");
    EXPECT_EQ(tor.NumType, 2);
    EXPECT_EQ(tor.Type, "ENDCUTTER");
    EXPECT_EQ(tor.Series, 5);
    EXPECT_FLOAT_EQ(tor.Diameter, 10);
    EXPECT_FLOAT_EQ(tor.CornerRad, 1);
    EXPECT_FLOAT_EQ(tor.CutEdgeLen, 21); // the corner belongs to the cutting length
    EXPECT_EQ(tor.EdgeNr, 4);
    EXPECT_FLOAT_EQ(tor.ShankDiam, 12);
    EXPECT_FLOAT_EQ(tor.Length, 40);
    EXPECT_FLOAT_EQ(tor.TotalLen, 105); // cutting length x series beats 1.5 x length
    EXPECT_EQ(tor.EdgeType, 1);
    ASSERT_EQ(tor.NbProfil, 6);
    const float hauteurs[] = {0, 0, 15, 16, 84, 84};
    const float rayons[] = {0, 5, 5, 6, 6, 0};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(tor.Profil[i].X, rayons[i - 1]);
        EXPECT_FLOAT_EQ(tor.Profil[i].Y, hauteurs[i - 1]);
        EXPECT_EQ(tor.Profil[i].Kind, "C");
    }

    ASSERT_EQ(tor.NbCutPara, 2);
    const CutParam& s1 = tor.Param[1];
    EXPECT_EQ(s1.TypeOfApplication, "Ebauche");
    EXPECT_EQ(s1.TypeOfUse, 0);
    EXPECT_EQ(s1.WorkMat, "Acier C45");
    EXPECT_EQ(s1.ToolMat, "Carbure P25");
    EXPECT_EQ(s1.WorkGroup, "STANDARD");
    EXPECT_NEAR(s1.Vc, 250, 0.1);
    EXPECT_NEAR(s1.Fz, 0.1, 0.001);
    EXPECT_FLOAT_EQ(s1.AP, 5);
    EXPECT_FLOAT_EQ(s1.AE, 2);
    EXPECT_GT(s1.S, 0);
    EXPECT_EQ(s1.Code_Lub, QString::fromUtf8("Extérieur Arrosage"));
    EXPECT_EQ(s1.Lub, 5);
    // "true" in lower case is no roughing; no insert: the default tool material.
    const CutParam& s2 = tor.Param[2];
    EXPECT_EQ(s2.TypeOfApplication, "Finition");
    EXPECT_EQ(s2.TypeOfUse, 1);
    EXPECT_EQ(s2.WorkMat, "Alu & Co");
    EXPECT_EQ(s2.ToolMat, "HSS");
    EXPECT_EQ(s2.Code_Lub, "Brouillard");
    EXPECT_EQ(s2.Lub, 0);

    // No insert: the edge type stays; no projection: the cutting length.
    const Cutter& f = cutter("FORET D8");
    ASSERT_EQ(f.NbCutPara, 1);
    EXPECT_EQ(f.EdgeType, 0);
    EXPECT_EQ(f.Param[1].TypeOfApplication, QString::fromUtf8("Contournage d'îlot"));
    EXPECT_FLOAT_EQ(f.Length, f.CutEdgeLen);

    // The cone length before the diameter and the cutting height: the body
    // built with D = 0 and hc = 0.
    const Cutter& cone = cutter("CONE AVANT");
    ASSERT_EQ(cone.NbProfil, 6);
    EXPECT_FLOAT_EQ(cone.Profil[2].X, 0);
    EXPECT_FLOAT_EQ(cone.Profil[3].X, 0);
    EXPECT_FLOAT_EQ(cone.Profil[3].Y, 30);
    EXPECT_FLOAT_EQ(cone.Diameter, 6);
    EXPECT_EQ(cone.NumType, 1);

    // An unknown geometry: type 0, both log lines, and learned.
    const Cutter& m = cutter("MYSTERE");
    EXPECT_EQ(m.NumType, 0);
    EXPECT_TRUE(logue(QString::fromUtf8("Correspondance type outil BDCI Base inconnue :FRAISE MYSTÈRE")));
    EXPECT_TRUE(logue(QString::fromUtf8("Correspondance type outil BDCI inconnue :FRAISE MYSTÈRE")));
    EXPECT_TRUE(logue(QStringLiteral("Correspondance type Lubrif BDCI inconnue :BROUILLARD")));
    // Names of the table are not logged.
    EXPECT_FALSE(logue(QStringLiteral("Correspondance type outil BDCI inconnue :FRAISE TORIQUE")));

    // The dictionary: the missing factors given, the new material and operations added.
    const BaseMatiere& base = DataBaseMat();
    ASSERT_EQ(base.NbMatiereUsinee, 2);
    EXPECT_FLOAT_EQ(base.MatieresUsinees[1].FKc1, 1500);
    EXPECT_FLOAT_EQ(base.MatieresUsinees[1].FKc2, 1800);
    EXPECT_FLOAT_EQ(base.MatieresUsinees[1].FKc3, 1300);
    EXPECT_EQ(base.MatieresUsinees[2].Nom, "Alu & Co");
    EXPECT_FLOAT_EQ(base.MatieresUsinees[2].FKc3, 600);
    ASSERT_EQ(base.Operations.Nb, 3);
    EXPECT_EQ(base.Operations.Liste[2].Nom, "Finition");

    // Each row left out is told with its file, and a box per file says how many.
    EXPECT_EQ(ui.status2.filter("id \"0\"").size(), 1);
    EXPECT_EQ(ui.status2.filter(QStringLiteral("Attention ref Outil non trouve pour opération dans lecture BDCI")).size(), 1);
    EXPECT_EQ(ui.status2.filter(QStringLiteral("id_geometrie=\"9\"")).size(), 1);
    EXPECT_EQ(ui.status2.filter(QStringLiteral("id_matiere=\"7\"")).size(), 1);
    EXPECT_EQ(ui.status2.filter(QStringLiteral("\"abc\"")).size(), 1);
    QStringList boites;
    for (const auto& b : ui.boxes)
        boites << b.text;
    EXPECT_EQ(boites.filter("matieres.xml").size(), 1);
    EXPECT_EQ(boites.filter("outils.xml").size(), 1);
    EXPECT_EQ(boites.filter("donnees.xml").size(), 1);
    EXPECT_EQ(ui.boxes.size(), 3);
}

// Names the table lacks are learned: written into their section (each after
// its header, so the table reads them back) and resolved at once.
TEST_F(Bdci, UnknownNamesAreLearnedIntoTheTable)
{
    Lecture_BDCI(copieImport(), true);
    Traduction::Lecture_Import_BDCI(ini);
    auto code = [](const VBArray<NomCode>& l, const QString& nom) {
        for (const NomCode& e : l)
            if (e.Nom == nom)
                return e.Code;
        return -99;
    };
    EXPECT_EQ(code(Traduction::CodesOutilBDCI(), QString::fromUtf8("Fraise mystère")), 0);
    EXPECT_EQ(code(Traduction::CodesLubrifBDCI(), "Brouillard"), 0);
    // The shipped entries are still read.
    EXPECT_EQ(code(Traduction::CodesOutilBDCI(), "Fraise torique"), 2);
    EXPECT_EQ(code(Traduction::CodesLubrifBDCI(), QString::fromUtf8("Extérieur Arrosage")), 5);

    // A second reading resolves them from the table: nothing logged.
    ui.status2.clear();
    Lecture_BDCI(dir, true);
    EXPECT_TRUE(ui.status2.filter("inconnue").isEmpty());

    // A name that would break the file's lines is learned under a safe key.
    Traduction::reset();
    EXPECT_EQ(Code_Geometrie_BDCI(QStringLiteral("a=b[c]\r\nd")), 0);
    EXPECT_EQ(Code_Geometrie_BDCI(QStringLiteral("a=b[c]\r\nd")), 0);
    EXPECT_EQ(ui.status2.filter("BDCI Base inconnue").size(), 1); // the second time from the table
    Traduction::Lecture_Import_BDCI(ini);
    EXPECT_EQ(code(Traduction::CodesOutilBDCI(), "a_b_c___d"), 0);
    EXPECT_EQ(code(Traduction::CodesOutilBDCI(), "Fraise torique"), 2);
}

TEST_F(Bdci, BuiltInGeometryNames)
{
    // Without the table: the built-in names, compared in upper case.
    Traduction::reset();
    const std::pair<const char*, int> cas[] = {
        {"Fraise torique", 2}, {"hémisphérique", 1}, {"FORET 130°", 7}, {"Croix 140°", 7},
        {"alésoir", 10},       {"3 tailles", 14},    {"HPM", 2},         {"ThreadIng", 35},
        {"", 0},               {"Fraise conique", 0}};
    for (const auto& [nom, attendu] : cas) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(Code_Geometrie_BDCI(QString::fromUtf8(nom)), attendu);
    }
    // Every shipped name gives the code of its type; a name met in another
    // letter case did not overwrite the shipped one.
    Traduction::Lecture_Import_BDCI(ini);
    EXPECT_EQ(Code_Geometrie_BDCI("Fraise conique"), 3);
    EXPECT_GE(Traduction::CodesOutilBDCI().count(), 36 + 57);
    for (const NomCode& e : Traduction::CodesOutilBDCI()) {
        const int integre = Code_Geometrie_Integre(e.Nom.toUpper());
        if (integre >= 0) {
            EXPECT_EQ(e.Code, integre) << e.Nom.toStdString();
        }
    }
}

TEST_F(Bdci, RowSplittingAndEntities)
{
    const QList<NomValeur> a = Decoupe_Ligne_ROW(
        QStringLiteral("<ROW RowState=\"4\" id=\"7\"  nom=\"D&apos;un &amp; l&lt;autre&gt; &quot;x&quot; &#233;&#xE8; &bad; &amp\" vide=\"\" fin=\"a  \"/>"));
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a[0].Nom, "RowState");
    EXPECT_EQ(a[1].Nom, "id");
    EXPECT_EQ(a[1].Valeur, "7");
    EXPECT_EQ(a[2].Nom, "nom");
    EXPECT_EQ(a[2].Valeur, QString::fromUtf8("D'un & l<autre> \"x\" éè &bad; &amp"));
    EXPECT_EQ(a[3].Valeur, "");
    EXPECT_EQ(a[4].Valeur, "a"); // right-trimmed
    EXPECT_TRUE(Decoupe_Ligne_ROW("<ROW/>").isEmpty());
    // An unfinished value ends the row.
    EXPECT_EQ(Decoupe_Ligne_ROW("<ROW id=\"3\" nom=\"abc").last().Valeur, "abc");

    EXPECT_EQ(Formatage_BDCI("<?xml?>  <A><B/></A>"), QByteArray("<?xml?>\r\n<A>\r\n<B/>\r\n</A>"));
}

// The packet's break into lines, and the row's split, at the edges of what
// they look for: a "?>" with other than two blanks, a ">" that ends the
// packet, an "=" left only inside a value, a name without its "=".
TEST_F(Bdci, LineBreaksAndRowSplitAtTheirEdges)
{
    const std::pair<QByteArray, QByteArray> paquets[] = {
        {"", ""},
        {">", ">"},
        {"><", ">\r\n<"},
        {"?>  <", "?>\r\n<"},
        {"?> <a>", "?> <a>"},
        {"?>   <a>", "?>   <a>"},
        {"x>  <a>", "x>  <a>"},
        {"?>  ", "?>  "},
        {"?><a>  <b>", "?>\r\n<a>  <b>"},
        {"<a/>\r\n<b/>\r\n", "<a/>\r\n<b/>\r\n"},
        {"<?x?>  <?y?>  <z>", "<?x?>\r\n<?y?>\r\n<z>"},
    };
    for (const auto& [entree, sortie] : paquets) {
        EXPECT_EQ(Formatage_BDCI(entree), sortie) << entree.toStdString();
    }

    // The value "x=y" holds the row's last "=": the row ends after it.
    const QList<NomValeur> a = Decoupe_Ligne_ROW(QStringLiteral("<ROW a=\"1\" b=\"x=y\" c/>"));
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[1].Nom, "b");
    EXPECT_EQ(a[1].Valeur, "x=y");
    // A quoted text without its name, while an "=" follows: an empty name.
    const QList<NomValeur> b = Decoupe_Ligne_ROW(QStringLiteral("<ROW  \"v\" id=\"2\" nom = \"n\"/>"));
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].Nom, "");
    EXPECT_EQ(b[0].Valeur, "v");
    EXPECT_EQ(b[1].Nom, "id");
    EXPECT_EQ(b[2].Nom, "nom "); // only the blanks before a name go
    // No "=" after the element's name: no attribute.
    EXPECT_TRUE(Decoupe_Ligne_ROW(QStringLiteral("<ROW \"a\" \"b\"/>")).isEmpty());
}

TEST_F(Bdci, WhatHidesRows)
{
    // No "<ROWDATA>": no row is read.
    table("series.xml", "<DATAPACKET Version=\"2.0\">\n<ROW RowState=\"4\" id=\"1\" nom=\"Standard\"/>\n</DATAPACKET>\n");
    // Rows after "</ROWDATA>" are not read; a row id beyond 16 bits is left out.
    table("geometries.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"2\" nom=\"Fraise boule\"/>\n"
                            "<ROW RowState=\"4\" id=\"70000\" nom=\"Loin\"/>\n"
                            "</ROWDATA>\n<ROW RowState=\"4\" id=\"5\" nom=\"Apres\"/>\n");
    // A file of other columns: they are ignored.
    table("outils.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"1\" nom=\"A\" couleur=\"rouge\" id_geometrie=\"2\" id_serie=\"0\"/>\n"
                        "<ROW RowState=\"4\" id=\"2\" nom=\"B\" nbre_dents=\"40000\"/>\n</ROWDATA>\n");
    EXPECT_EQ(Lecture_BDCI(dir, true), 0);
    EXPECT_EQ(SeriesBDCI().count(), 0);
    ASSERT_EQ(GeometriesBDCI().count(), 2);
    EXPECT_EQ(GeometriesBDCI()[1], "");
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    EXPECT_EQ(cutter("A").NumType, 1);
    EXPECT_EQ(cutter("A").Series, 0);
    // The missing files are told, one box each; the coolants are optional.
    QStringList manquants;
    for (const auto& b : ui.boxes)
        if (b.text.startsWith(MyLoadResString(1208)))
            manquants << b.text;
    EXPECT_EQ(manquants.size(), 5);
    EXPECT_TRUE(manquants.contains(MyLoadResString(1208) + "donnees.xml" + MyLoadResString(1209)));
    EXPECT_TRUE(manquants.filter("lubrifications").isEmpty());
}

// Tables cut short, as a copy stopped before its end leaves them: the cutters
// cut inside a row, the cutting data between two rows. Each is told in its
// own box, the row cut in two does not enter, and what came before stays.
TEST_F(Bdci, ACutTableIsToldInItsOwnBoxAndItsHalfRowLeftOut)
{
    const QString d = copieImport("bdci/coupe");
    EXPECT_EQ(Lecture_BDCI(d, true), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 2);
    EXPECT_EQ(testenv::cutterNamed("CONE AVANT"), 0);
    EXPECT_EQ(cutter("TOR D10").NbCutPara, 2);
    EXPECT_EQ(cutter("FORET D8").NbCutPara, 0);
    EXPECT_EQ(Tables_Coupees(), QStringList({MyLoadResString(22352).arg("outils.xml").arg(20),
                                             MyLoadResString(22352).arg("donnees.xml").arg(20)}));

    const QString coupeOutils = MyLoadResString(22350).arg(d + "/outils.xml").arg(20);
    const QString coupeDonnees = MyLoadResString(22350).arg(d + "/donnees.xml").arg(20);
    QStringList coupees;
    for (const auto& b : ui.boxes)
        if (b.text.startsWith(coupeOutils) || b.text.startsWith(coupeDonnees))
            coupees << b.text;
    ASSERT_EQ(coupees.size(), 2) << ui.boxes.last().text.toStdString();
    // Each box names its own file; the cutters' also names the row cut in two.
    EXPECT_TRUE(coupees[0].startsWith(coupeOutils));
    EXPECT_TRUE(coupees[0].contains(MyLoadResString(19901).arg(d + "/outils.xml").arg(1).arg(20)));
    EXPECT_EQ(coupees[1], coupeDonnees);
    EXPECT_EQ(ui.status2.filter(MyLoadResString(22351).arg(20)).size(), 1);
    // The one box about cutting data is the cut: no row blamed for the cutters missing.
    QStringList donnees;
    for (const auto& b : ui.boxes)
        if (b.text.contains("donnees.xml"))
            donnees << b.text;
    EXPECT_EQ(donnees.size(), 1);

    // The whole folder read again: nothing cut.
    for (const QString& f : QDir(d).entryList(QDir::Files))
        QFile::remove(d + "/" + f);
    model::reset();
    ui.boxes.clear();
    EXPECT_EQ(Lecture_BDCI(copieImport(), true), 0);
    EXPECT_TRUE(Tables_Coupees().isEmpty());
}

// A row element over two lines is read whole; one that another element
// follows before its end is left out, and the table, whole, is not cut.
TEST_F(Bdci, RowsOverLinesAndRowsThatNeverEnd)
{
    table("outils.xml", "<DATAPACKET Version=\"2.0\">\n<ROWDATA>\n"
                        "<ROW RowState=\"4\" id=\"1\" nom=\"DEUX LIGNES\"\n   diametre=\"8\" haut_coupe=\"20\"/>\n"
                        "<ROW RowState=\"4\" id=\"2\" nom=\"SANS FIN\" diametre=\"1\" haut_co\n"
                        "<ROW RowState=\"4\" id=\"3\" nom=\"APRES\" diametre=\"3\"/>\n"
                        "</ROWDATA>\n</DATAPACKET>\n");
    EXPECT_EQ(Lecture_BDCI(dir, true), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 2);
    EXPECT_FLOAT_EQ(cutter("DEUX LIGNES").Diameter, 8);
    EXPECT_FLOAT_EQ(cutter("DEUX LIGNES").CutEdgeLen, 20);
    EXPECT_EQ(testenv::cutterNamed("SANS FIN"), 0);
    EXPECT_FLOAT_EQ(cutter("APRES").Diameter, 3);
    EXPECT_EQ(ui.status2.filter(MyLoadResString(22351).arg(6)).size(), 1);
    EXPECT_TRUE(Tables_Coupees().isEmpty());
}

// A turning tool has no teeth and no round shank: the table's values stay
// (none), where a mill without them still gets the usual two teeth.
TEST_F(Bdci, TurningToolsGetNoInventedTeethOrShank)
{
    table("geometries.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"1\" nom=\"ISOTURNING\"/>\n"
                            "<ROW RowState=\"4\" id=\"2\" nom=\"ENDCUTTER\"/>\n</ROWDATA>\n");
    table("outils.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"1\" nom=\"CNMG\" id_geometrie=\"1\" rayon_coin=\"0.8\"/>\n"
                        "<ROW RowState=\"4\" id=\"2\" nom=\"FRAISE\" id_geometrie=\"2\" diametre=\"6\"/>\n</ROWDATA>\n");
    EXPECT_EQ(Lecture_BDCI(dir, true), 0);
    EXPECT_EQ(cutter("CNMG").NumType, 32);
    EXPECT_EQ(cutter("CNMG").EdgeNr, 0);
    EXPECT_FLOAT_EQ(cutter("CNMG").ShankDiam, 0);
    EXPECT_EQ(cutter("FRAISE").EdgeNr, 2);
    EXPECT_FLOAT_EQ(cutter("FRAISE").ShankDiam, 6);
}

// Cutter ids are the 4-byte integers the files declare: a library of more
// than 32,767 cutters reads whole, and its cutting data reach their cutters.
TEST_F(Bdci, CutterIdsBeyondSixteenBits)
{
    table("outils.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"40000\" nom=\"LOIN\" diametre=\"6\" haut_coupe=\"10\"/>\n"
                        "<ROW RowState=\"4\" id=\"2147483648\" nom=\"TROP\"/>\n</ROWDATA>\n");
    table("donnees.xml", "<ROWDATA>\n<ROW RowState=\"4\" id=\"1\" id_outil=\"40000\" vc=\"120\" long_sortie=\"30\"/>\n"
                         "</ROWDATA>\n");
    EXPECT_EQ(Lecture_BDCI(dir, true), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    EXPECT_EQ(cutter("LOIN").IDN, "40000");
    ASSERT_EQ(cutter("LOIN").NbCutPara, 1);
    EXPECT_FLOAT_EQ(cutter("LOIN").Param[1].Vc, 120);
}

TEST_F(Bdci, SecondReadWithoutNewLibraryAppends)
{
    const QString d = copieImport();
    Lecture_BDCI(d, true);
    Lecture_BDCI(d, false);
    ASSERT_EQ(lib().NB_Tool_Ind, 8);
    // The cutting data of the second reading go to the first cutter of each id.
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[2]].Ident, "TOR D10");
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[2]].NbCutPara, 4);
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[6]].Ident, "TOR D10");
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[6]].NbCutPara, 0);
}

TEST_F(Bdci, AFileThatCannotBeReadStopsTheReading)
{
    // A pipe under the cutters' name: never waited on, and the reading stops there.
    const QString d = copieImport();
    QFile::remove(d + "/outils.xml");
    ASSERT_EQ(mkfifo(QFile::encodeName(d + "/outils.xml").constData(), 0600), 0);
    EXPECT_EQ(Lecture_BDCI(d, true), 4);
    // What was read before stays; the failure is noted, without a box of its
    // own (the one box is the materials' row left out).
    EXPECT_EQ(GeometriesBDCI().count(), 4);
    EXPECT_FLOAT_EQ(lib().Version, 3.5f);
    EXPECT_EQ(lib().NB_Tool_Ind, 0);
    EXPECT_EQ(ui.status2.filter(MyLoadResString(20663).section('%', 0, 0)).size(), 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("matieres.xml"));
}

} // namespace

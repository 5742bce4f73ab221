// HSM tool libraries: acceptance of line 1, the tools of a hand-written
// library (units, number, body, shaft, cutting data, default names), the
// unknown names logged and the values that are not numbers.

#include <gtest/gtest.h>

#include <QPointF>
#include <QRegularExpression>
#include <QStringEncoder>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/cam2/lecture_hsm.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using LECTURE_HSM::Lecture_HSMLIB;

namespace {

class Hsm : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("hsm");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    QString fichier(const QString& nom, const QByteArray& octets)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, octets));
        return c;
    }
    static QList<QPointF> profil(const Cutter& c) { return profil_(c.Profil); }
    static QList<QPointF> profil_(const VBArray<ProfilPoint>& p)
    {
        QList<QPointF> l;
        for (int i = 1; i <= p.count(); ++i)
            l << QPointF(p[i].X, p[i].Y);
        return l;
    }
    QString dir;
};

TEST_F(Hsm, LineOneMustBeAnXmlDeclarationAndAMissingFileGivesOne)
{
    ScriptedUi ui;
    const QByteArray corps = "<tool-library>\r\n<tool type=\"drill\">\r\n</tool>\r\n</tool-library>\r\n";
    struct Cas {
        QByteArray premiere;
        int attendu;
    };
    const std::vector<Cas> cas = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0},
        {"<?xml encoding=\"UTF-8\"?>", 0},
        {"<?xml standalone=\"yes\"?>", 0},
        {"<!-- HSM tool library -->", 4},
        {"<?xml version='1.0'?>", 4},
        {"", 4},
    };
    for (const Cas& c : cas) {
        model::reset();
        Librairie().Ident = "Ma librairie";
        Librairie().addListedCutter(Cutter());
        const QString f = fichier("a.hsmlib", c.premiere + "\r\n" + corps);
        EXPECT_EQ(Lecture_HSMLIB(f), c.attendu) << c.premiere.constData();
        // A refused file leaves the library as it was.
        EXPECT_EQ(Librairie().NB_Tool, c.attendu == 0 ? 2 : 1) << c.premiere.constData();
        EXPECT_EQ(Librairie().Ident, "Ma librairie");
    }
    model::reset();
    EXPECT_EQ(Lecture_HSMLIB(dir + "/absent.hsmlib"), 1);
    EXPECT_EQ(Lecture_HSMLIB(QString()), 1);
    EXPECT_EQ(Librairie().NB_Tool, 0);
}

TEST_F(Hsm, TheHandWrittenLibraryGivesThreeStandAloneCutters)
{
    ScriptedUi ui;
    const QString f = testenv::fixture("hsm/bibliotheque.hsmlib");
    ASSERT_EQ(Lecture_HSMLIB(f), 0);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.Ident, f);
    EXPECT_FALSE(lib.Date.isEmpty());
    ASSERT_EQ(lib.NB_Tool, 3);
    ASSERT_EQ(lib.NB_Tool_Ind, 3);
    EXPECT_EQ(lib.NB_Assm, 0);
    EXPECT_EQ(lib.NB_Comp, 0);

    // An inch tool: lengths in millimetres, angles as they are, named after
    // its diameter in inches.
    const Cutter& pouce = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(pouce.UID, "{a1}");
    EXPECT_EQ(pouce.NumType, 2);
    EXPECT_EQ(pouce.Type, "ENDCUTTER");
    EXPECT_EQ(pouce.Unit, "IN");
    EXPECT_FLOAT_EQ(pouce.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(pouce.CutEdgeLen, 25.4f);
    EXPECT_FLOAT_EQ(pouce.PointAng, 118.0f);
    EXPECT_EQ(pouce.EdgeNr, 4);
    EXPECT_EQ(pouce.Number, 12);
    EXPECT_EQ(pouce.Ident, QString::fromUtf8("Ø1/2 endcutter"));
    EXPECT_EQ(pouce.NbCutPara, 0);  // no coolant, material or speed: no set
    EXPECT_EQ(pouce.Param.count(), 0);

    // A millimetre tool with its texts, its shaft and its cutting data.
    const Cutter& mm = lib.Cutters[lib.Tool_Ind[2]];
    EXPECT_EQ(mm.Unit, "MM");
    EXPECT_EQ(mm.NumType, 1);
    // Its product id names it, as the JSON export of the library does; the
    // description is its remark.
    EXPECT_EQ(mm.Ident, "AB-12");
    EXPECT_EQ(mm.Remark, QString::fromUtf8("Fraise boule Ø6 longue"));
    EXPECT_EQ(mm.Fabricant, "Acme & Fils");
    EXPECT_EQ(mm.REF_Fabricant, "AB-12");
    EXPECT_FLOAT_EQ(mm.Diameter, 6.0f);
    EXPECT_FLOAT_EQ(mm.CornerRad, 3.0f);
    EXPECT_EQ(mm.EdgeNr, 2);
    EXPECT_EQ(mm.PitchNr, 2);
    EXPECT_EQ(profil(mm), (QList<QPointF>{{5, 20}, {6, 35}}));
    ASSERT_EQ(mm.NbProfil, 2);
    EXPECT_EQ(mm.Profil[1].Kind, "C");
    EXPECT_EQ(mm.Profil[2].Kind, "C");
    ASSERT_EQ(mm.NbCutPara, 1);
    ASSERT_EQ(mm.Param.count(), 1);
    const CutParam& jeu = mm.Param[1];
    EXPECT_EQ(jeu.Lub, 8);
    EXPECT_EQ(jeu.ToolMat, "carbide");
    EXPECT_EQ(jeu.S, 8000);
    // Completed by the calculator: Vc = pi x 6 x 8000 / 1000, to 1 decimal.
    EXPECT_NEAR(jeu.Vc, 150.8, 0.05);
    EXPECT_FALSE(jeu.WorkMat.isEmpty());

    // Unknown type: logged, no type; numbers read as every peer reader reads
    // them (a decimal comma taken, an empty value none).
    const Cutter& faute = lib.Cutters[lib.Tool_Ind[3]];
    EXPECT_EQ(faute.NumType, 0);
    EXPECT_EQ(faute.Type, "");
    EXPECT_FLOAT_EQ(faute.Diameter, 1.5f);
    EXPECT_FLOAT_EQ(faute.TotalLen, 0.0f);
    EXPECT_EQ(faute.Ident, QString::fromUtf8("Ø1.5 "));

    const QStringList attendus = {
        "Mot clé inconnu lecture fichier HSMLIB tool NC Niveau 2 :spare",
        "Mot clé inconnu lecture fichier HSMLIB motion tool Niveau 2 :colour",
        "Type Outil inconnu lecture fichier Autodesk :boring bar",
        "Mot clé inconnu lecture fichier HSMLIB holder Niveau 3 :name",
    };
    for (const QString& l : attendus)
        EXPECT_TRUE(ui.status2.contains(l)) << l.toStdString() << "\n" << ui.status2.join("\n").toStdString();
    // The comment is no element, and the layout that leaves it out leaves out
    // the empty line between two tools with it: neither is an unknown word.
    EXPECT_TRUE(ui.status2.filter("!--Use").isEmpty());
    EXPECT_TRUE(ui.status2.filter(QString::fromUtf8("HSMLIB  Niveau 0 :")).isEmpty());
    EXPECT_TRUE(ui.status2.filter("Niveau 0 :tool-library").isEmpty());
    // The holder whose layout is not known is told once at the end, with its
    // line; then the tool whose type the program does not know.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[0].text.contains(Ressource::MyLoadResString(21710).arg(QString::fromUtf8("Ø1.5 "))))
        << ui.boxes[0].text.toStdString();
    EXPECT_EQ(ui.boxes[1].text, Ressource::MyLoadResString(21601).arg(f, "1", "boring bar"));
}

TEST_F(Hsm, AToolWithoutUnitKeepsTheFactorOfTheToolBeforeAndUnknownNamesAreLogged)
{
    ScriptedUi ui;
    const QString f = fichier("b.hsmlib",
                              "<?xml version=\"1.0\"?>\n<tool-library>\n"
                              "<tool unit=\"inches\" type=\"drill\" size=\"big\">\n</tool>\n"
                              "<tool type=\"DRILL\">\n<body diameter=\"0.25\" taper-angle=\"90\" weight=\"3\"/>\n"
                              "<shaft>\n<section diameter=\"1\"/>\n<section length=\"2\" colour=\"blue\"/>\n<cone/>\n</shaft>\n"
                              "<coolant mode=\"Spécial 10\"/>\n</tool>\n"
                              "</tool-library>\n<tool type=\"drill\">\n");
    ASSERT_EQ(Lecture_HSMLIB(f), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);  // nothing is read after the end of the library
    const Cutter& c = lib.Cutters[2];
    EXPECT_EQ(c.NumType, 7);
    EXPECT_FLOAT_EQ(c.Diameter, 6.35f);
    EXPECT_FLOAT_EQ(c.PointAng, 90.0f);
    // A section without length keeps the height before; one without
    // diameter the radius before.
    EXPECT_EQ(profil(c), (QList<QPointF>{{qreal(12.7f), 0}, {qreal(12.7f), qreal(50.8f)}}));
    ASSERT_EQ(c.Param.count(), 1);
    EXPECT_EQ(c.Param[1].Lub, 19);
    for (const QString& l : {QString("Mot clé inconnu lecture fichier HSMLIB tool Niveau 0 :size"),
                             QString("Mot clé inconnu lecture fichier HSMLIB tool body Niveau 2 :weight"),
                             QString("Mot clé inconnu lecture fichier HSMLIB section Niveau 4 :colour"),
                             QString("Mot clé inconnu lecture fichier HSMLIB pour schaft niveau 4 : cone/")})
        EXPECT_TRUE(ui.status2.contains(l)) << l.toStdString() << "\n" << ui.status2.join("\n").toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// Texts as other writers give them: a product id in a CDATA section, a
// control character written raw or as an entity. The raw one is named as a
// line read with a blank for it, not as a line left out.
TEST_F(Hsm, TextsInCdataAndControlCharactersReachTheirFieldsClean)
{
    ScriptedUi ui;
    const QString f = fichier("c.hsmlib", "<?xml version=\"1.0\"?>\n<tool-library>\n"
                                          "<tool type=\"flat end mill\" unit=\"millimeters\">\n"
                                          "<description>Fraise&#x1;12</description>\n"
                                          "<product-id><![CDATA[GM-4E \"12\" & co]]></product-id>\n"
                                          "<manufacturer>Outi\x02lleur</manufacturer>\n"
                                          "<body diameter=\"12\" flute-length=\"26\"/>\n"
                                          "</tool>\n</tool-library>\n");
    ASSERT_EQ(Lecture_HSMLIB(f), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.REF_Fabricant, QStringLiteral("GM-4E \"12\" & co"));
    EXPECT_EQ(c.Fabricant, QStringLiteral("Outi lleur"));
    EXPECT_FLOAT_EQ(c.Diameter, 12.0f);
    // The description's entity gave a control character: a blank now.
    const QString dump = model::dumpLibrary();
    EXPECT_TRUE(dump.contains(QStringLiteral("Fraise 12"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QChar(1)));
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_EQ(boite, Ressource::MyLoadResString(22101).arg(f, QStringLiteral("1"), QStringLiteral("6")));
}

TEST_F(Hsm, TheTestDriverReadsTheLibrary)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "hsm", testenv::fixture("hsm/bibliotheque.hsmlib")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Ø1/2 endcutter"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Fraise boule")) << r.out.toStdString();
}

// Inventor CAM and Fusion 360 write their libraries in UTF-16 with a
// byte-order mark: the same library in every encoding the peers write gives
// the same dump, through the driver as through the reader.
TEST_F(Hsm, TheSameLibraryInUtf16AndUtf8ReadsTheSame)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString utf16le = testenv::fixture("hsm/bibliotheque_utf16le.hsmlib");
    const QString texte = QString::fromUtf8(testenv::readAll(testenv::fixture("hsm/bibliotheque.hsmlib")));
    ASSERT_EQ(testenv::readAll(utf16le).left(2), QByteArray("\xFF\xFE"));
    const auto encode = [&](QStringEncoder::Encoding e, const QByteArray& marque) {
        QStringEncoder enc(e);
        return marque + QByteArray(enc.encode(QString(texte).replace("encoding=\"utf-8\"", "encoding=\"UTF-16\"")));
    };
    const auto reference = testenv::runTltoolText({"read", "hsm", testenv::fixture("hsm/bibliotheque.hsmlib")});
    ASSERT_EQ(reference.code, 0) << reference.err.toStdString();
    ASSERT_TRUE(reference.out.contains(QString::fromUtf8("Fraise boule Ø6 longue"))) << reference.out.toStdString();
    const QStringList variantes = {
        utf16le,
        fichier("be.hsmlib", encode(QStringEncoder::Utf16BE, "\xFE\xFF")),
        fichier("le_sans_marque.hsmlib", encode(QStringEncoder::Utf16LE, "")),
        fichier("utf8_marque.hsmlib", "\xEF\xBB\xBF" + texte.toUtf8()),
    };
    // The library takes the file's path as its name and the time of the read
    // as its stamp: the rest is compared.
    const auto stable = [](QString dump, const QString& f) {
        dump.replace(f, QStringLiteral("(fichier)"));
        dump.replace(QRegularExpression(QStringLiteral("\n  (Date|Time)=[^\n]*")), QString());
        return dump.toStdString();
    };
    const std::string attendu = stable(reference.out, testenv::fixture("hsm/bibliotheque.hsmlib"));
    for (const QString& f : variantes) {
        SCOPED_TRACE(f.toStdString());
        const auto r = testenv::runTltoolText({"read", "hsm", f});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(stable(r.out, f), attendu);
    }
    // The reader itself, for the cutters' values.
    ScriptedUi ui;
    ASSERT_EQ(Lecture_HSMLIB(utf16le), 0);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 3);
    EXPECT_EQ(Librairie().Cutters[2].Remark, QString::fromUtf8("Fraise boule Ø6 longue"));
    EXPECT_EQ(Librairie().Cutters[2].Fabricant, "Acme & Fils");
    EXPECT_FLOAT_EQ(Librairie().Cutters[1].Diameter, 12.7f);
}

// A tool type the program has no type for comes in without one, and the
// read says so in a box that names the file and the types.
TEST_F(Hsm, ToolsOfAnUnknownTypeAreNamedInTheReadsBox)
{
    ScriptedUi ui;
    const QString f = fichier("types.hsmlib", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tool-library>\r\n"
                                              "<tool type=\"circle segment barrel\">\r\n</tool>\r\n"
                                              "<tool type=\"flat end mill\">\r\n</tool>\r\n"
                                              "<tool type=\"circle segment barrel\">\r\n</tool>\r\n"
                                              "<tool type=\"boring bar\">\r\n</tool>\r\n</tool-library>\r\n");
    ASSERT_EQ(Lecture_HSMLIB(f), 0);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 4);
    EXPECT_NE(Librairie().Cutters[2].NumType, 0);
    EXPECT_TRUE(Librairie().Cutters[1].Type.isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              Ressource::MyLoadResString(21601).arg(f, "3", "circle segment barrel, boring bar"));
    // A library whose types are all known shows no box.
    ScriptedUi calme;
    model::reset();
    ASSERT_EQ(Lecture_HSMLIB(fichier("connus.hsmlib", "<?xml version=\"1.0\"?>\r\n<tool-library>\r\n"
                                                      "<tool type=\"flat end mill\">\r\n</tool>\r\n</tool-library>\r\n")),
              0);
    EXPECT_TRUE(calme.boxes.isEmpty());
}

// One Fusion 360 library through its two exports, the JSON and the .hsmlib,
// gives the same tools field by field: names, numbers, lengths, angles (the
// HSM taper angle is a half angle, as the JSON one), and the holder.
TEST_F(Hsm, TheJsonAndTheHsmExportsOfOneLibraryGiveTheSameTools)
{
    ScriptedUi ui;
    const auto dump = [](int (*lire)(const QString&), const char* fixture) {
        model::reset();
        EXPECT_EQ(lire(testenv::fixture(QString::fromUtf8(fixture))), 0) << fixture;
        Librairie().Ident.clear();
        Librairie().Date.clear();
        Librairie().Time.clear();
        return model::dumpLibrary();
    };
    const QString json = dump(LECTURE_FUSION360::Lecture_Fusion360_JSON, "fusion/meme_bibliotheque.json");
    const QString hsm = dump(Lecture_HSMLIB, "hsm/meme_bibliotheque.hsmlib");
    const QStringList a = json.split('\n'), b = hsm.split('\n');
    ASSERT_EQ(a.size(), b.size()) << hsm.toStdString();
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "line " << i + 1;

    // What the two agree on.
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    ASSERT_EQ(lib.NB_Tool_Ind, 2);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, QString::fromUtf8("Fraise chanfrein 90° D12"));
    EXPECT_EQ(t.Number, 3);
    const Cutter& chanfrein = lib.Cutters[t.CutterIndex];
    EXPECT_EQ(chanfrein.Type, "BURRCUTTER");
    EXPECT_FLOAT_EQ(chanfrein.PointAng, 90);
    EXPECT_FLOAT_EQ(chanfrein.ChamferAng, 45);
    EXPECT_EQ(chanfrein.RotDir, "L");
    EXPECT_EQ(chanfrein.Cooling, 1);
    EXPECT_EQ(chanfrein.OriginalFile, "https://example.com/chanfrein");
    ASSERT_EQ(t.NbHolder, 1);
    const Holder& h = lib.Holders[t.HolderList[1]];
    EXPECT_EQ(h.Ident, "BT30 - Blank");
    EXPECT_EQ(h.Fabricant, "Acme");
    EXPECT_FLOAT_EQ(h.Length, 40);
    EXPECT_FLOAT_EQ(t.Length, 70);
    const Cutter& fraise = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(fraise.Ident, "Fraise 10 R0.5");
    EXPECT_EQ(fraise.Number, 4);
    EXPECT_FLOAT_EQ(fraise.CutEdgeLen, 22);
    EXPECT_FLOAT_EQ(fraise.UseableLen, 30);
    EXPECT_FLOAT_EQ(fraise.CornerRad, 0.5f);
    const Cutter& foret = lib.Cutters[lib.Tool_Ind[2]];
    EXPECT_EQ(foret.Ident, "DR-0250");
    EXPECT_EQ(foret.Number, 7);
    EXPECT_FLOAT_EQ(foret.Length, 50.8f);
    EXPECT_FLOAT_EQ(foret.PointAng, 118);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A holder whose layout the reader does not know (no section, no name) is
// not made up: the read's box names it, and the tool stays a cutter.
TEST_F(Hsm, AHolderOfAnUnknownLayoutIsNamedInTheBox)
{
    ScriptedUi ui;
    const QString f = fichier("porte.hsmlib", "<?xml version=\"1.0\"?>\n<tool-library>\n"
                                              "<tool type=\"drill\" unit=\"millimeters\">\n"
                                              "<description>Foret 6</description>\n<body diameter=\"6\"/>\n"
                                              "<holder>\n<gauge length=\"80\"/>\n</holder>\n</tool>\n"
                                              "<tool type=\"drill\" unit=\"millimeters\">\n"
                                              "<description>Foret 8</description>\n<body diameter=\"8\"/>\n"
                                              "<holder>\n<description>ER25</description>\n"
                                              "<section diameter=\"40\" length=\"30\"/>\n</holder>\n</tool>\n"
                                              "</tool-library>\n");
    ASSERT_EQ(Lecture_HSMLIB(f), 0);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.NB_Comp, 1);
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, "Foret 6");
    const Holder& h = lib.Holders[lib.Tools[1].HolderList[1]];
    EXPECT_EQ(h.Ident, "ER25");
    EXPECT_EQ(profil_(h.Profil), (QList<QPointF>{{0, 0}, {20, 0}, {20, 30}, {0, 30}}));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(Ressource::MyLoadResString(21710).arg("Foret 6")))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(f)) << ui.boxes[0].text.toStdString();
}

// Autodesk writes the whole point angle in taper-angle for drills, centre
// and spot drills and countersinks, the angle from the axis for chamfer and
// tapered mills; a thread mill's teeth are the rows of its thread, never its
// flutes. The HSM export and the Fusion 360 export of the same tools read
// alike.
TEST_F(Hsm, TaperAngleAsTheTypeWritesItAndTeethNeverOverwriteFlutes)
{
    ScriptedUi ui;
    const struct {
        const char* nom;
        float pointe, chanfrein;
        int aretes, dents;
    } attendus[] = {
        {"Foret 8.5", 118, 0, 2, 0},
        {"Foret a pointer 120", 120, 0, 2, 0},
        {"Foret a pointer 90", 90, 0, 2, 0},
        {"Foret a pointer 60", 60, 0, 2, 0},
        {"Foret a centrer A4", 118, 60, 2, 0},
        // Its countersink as the second taper angle (HSM), the taper angle
        // (JSON); the pilot's point as the taper angle (HSM), the point
        // angle (JSON).
        {"Foret a centrer 90", 118, 90, 2, 0},
        {"Fraise a chambrer 90", 90, 0, 3, 0},
        {"Fraise a chambrer 82", 82, 0, 3, 0},
        {"Fraise chanfrein 60", 60, 30, 4, 0},
        {"Fraise conique 3", 6, 3, 3, 0},
        {"Fraise a fileter M10", 0, 0, 3, 1},
        {"Fraise a fileter dents seules", 0, 0, 4, 4},
        {"Fraise a fileter dents avant aretes", 0, 0, 3, 1},
    };
    const struct {
        int (*lire)(const QString&);
        const char* fixture;
        bool pasDeFilet; // the JSON's NT gives no thread rows
    } lectures[] = {{Lecture_HSMLIB, "hsm/angles_dents.hsmlib", false},
                    {LECTURE_FUSION360::Lecture_Fusion360_JSON, "fusion/angles_dents.json", true}};
    for (const auto& l : lectures) {
        SCOPED_TRACE(l.fixture);
        model::reset();
        ASSERT_EQ(l.lire(testenv::fixture(QString::fromUtf8(l.fixture))), 0);
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Tool_Ind, int(std::size(attendus)));
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
            const Cutter& c = lib.Cutters[lib.Tool_Ind[i]];
            const auto& a = attendus[i - 1];
            SCOPED_TRACE(a.nom);
            EXPECT_EQ(c.Ident, a.nom);
            EXPECT_FLOAT_EQ(c.PointAng, a.pointe);
            if (a.chanfrein != 0) {
                EXPECT_FLOAT_EQ(c.ChamferAng, a.chanfrein);
            }
            EXPECT_EQ(c.EdgeNr, a.aretes);
            if (!l.pasDeFilet) {
                EXPECT_EQ(c.PitchNr, a.dents);
            }
        }
    }
}

// A tapered bull nose whose file gives neither a corner radius nor a tip
// diameter has no corner radius: 0, as its Fusion twin (whose tip diameter
// is its cutting diameter) says, not half its diameter. A tip diameter
// smaller than the cutting one leaves the corners between them.
TEST_F(Hsm, ATaperedBullNoseHasTheCornerRadiusItsFileGives)
{
    const struct {
        const char* corps;
        float rayon;
    } cas[] = {
        {"diameter=\"2\" flute-length=\"10\" taper-angle=\"3\"", 0},
        {"diameter=\"2\" tip-diameter=\"2\" flute-length=\"10\" taper-angle=\"3\"", 0},
        {"diameter=\"4\" tip-diameter=\"2\" flute-length=\"10\" taper-angle=\"3\"", 1},
        {"diameter=\"4\" corner-radius=\"0.5\" tip-diameter=\"2\" flute-length=\"10\" taper-angle=\"3\"", 0.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.corps);
        model::reset();
        const QString f = fichier("conique.hsmlib", QByteArray("<?xml version=\"1.0\"?>\n<tool-library>\n"
                                                                "<tool type=\"tapered mill\" unit=\"millimeters\">\n"
                                                                "<description>Conique</description>\n<body ") +
                                                         c.corps +
                                                         " tapered-type=\"tapered_bull_nose\"/>\n"
                                                         "</tool>\n</tool-library>\n");
        ASSERT_EQ(Lecture_HSMLIB(f), 0);
        ASSERT_EQ(Librairie().NB_Tool, 1);
        EXPECT_FLOAT_EQ(Librairie().Cutters[1].CornerRad, c.rayon);
    }
}

} // namespace

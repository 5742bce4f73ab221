// The editor's commands run headless: loading a DXF, "Détection Profil", and
// the test driver's profile-from-dxf on a hand-made holder.

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/basregistry.h"
#include "core/editeurprofil.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "draft_builders.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace modDrafting;

namespace {

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
    }
    void TearDown() override
    {
        modDrafting::reset();
        resetSettings();
    }
    ScriptedUi ui;
};

TEST_F(Session, DxfWithCutAndNoCutLayers)
{
    const QString path = testenv::fixture("dxf/cut_nocut.dxf");
    for (const bool option : {false, true}) {
        SetUp();
        settings().Action_Utilisation_CutNoCut = option;
        SessionEditeur s;
        s.Charger_dxf(path);
        EXPECT_EQ(s.Caption, Ressource::Lire_Texte(10910) + path + " (3/5)");
        EXPECT_EQ(s.CutCount, 3);
        EXPECT_EQ(s.NoCutCount, 5);
        EXPECT_EQ(s.TextLayer, option ? "NOCUT" : "1");
        EXPECT_EQ(s.TextLayer2, option ? "CUT" : "SK1");
        EXPECT_EQ(s.OptionType, option ? 4 : 0);
        EXPECT_EQ(s.DeuxPasses(), option);
        EXPECT_EQ(editor().MinRadius, 4);
        EXPECT_EQ(editor().ContourReady, 0);
        EXPECT_LT(s.ViewWindow.P1.Y, -20);
        EXPECT_GT(s.ViewWindow.P2.Y, 70);
    }
    // A missing file changes nothing.
    SessionEditeur s;
    s.Caption = "kept";
    s.Charger_dxf(path + ".missing");
    EXPECT_EQ(s.Caption, "kept");
}

// A load replaces the drawing: a selection made in the old drawing names
// nothing in the new one, and "Effacer Sélection" then deletes nothing.
TEST_F(Session, LoadingADrawingEmptiesTheSelection)
{
    const QString first = testenv::fixture("dxf/cut_nocut.dxf");
    const QString second = testenv::fixture("dxf/holder.dxf");
    SessionEditeur s;
    int forgotten = 0;
    s.rappels.NouveauDessin = [&forgotten] { ++forgotten; };
    s.Charger_dxf(first);
    // Every load: DXF, editor drawing, SVG, point list.
    const std::vector<std::pair<QString, std::function<void()>>> loads = {
        {"dxf", [&] { s.Charger_dxf(second); }},
        {"geo", [&] { CommandesEditeur::Charger_GEO(s, testenv::fixture("geo/component_axis.geo")); }},
        {"svg", [&] { CommandesEditeur::Charger_SVG(s, testenv::fixture("svg/nocut_holder.svg")); }},
        {"hld", [&] { CommandesEditeur::Charger_HLD(s, testenv::fixture("hld/chain.hld")); }},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.first.toStdString());
        s.SelectedRefs = ListElements(Drawings()[0]);
        s.SelectedRefs.push_back({"Line", 0});
        editor().SelectedCount = int(s.SelectedRefs.size());
        forgotten = 0;
        load.second();
        EXPECT_TRUE(s.SelectedRefs.empty());
        EXPECT_EQ(editor().SelectedCount, 0);
        EXPECT_EQ(forgotten, 1);
        const size_t before = ListElements(Drawings()[0]).size();
        ASSERT_GT(before, 0u);
        s.CmdEfface_Click();
        EXPECT_EQ(ListElements(Drawings()[0]).size(), before);
    }
}

TEST_F(Session, DetectionKeepsTheCuttingPartUnlessAskedToRemoveIt)
{
    for (const bool remove : {false, true}) {
        SetUp();
        Drawings().resize(1);
        Drawing& g = Drawings()[0];
        g.Lines = {LineFromCoords(4, 0, 4, 12), LineFromCoords(4, 12.5f, 8, 12.5f), LineFromCoords(8, 12.5f, 8, 40)};
        for (DraftLine& l : g.Lines)
            l.Props.Name = "1"; // the layer box's default: other layers are deleted
        SessionEditeur s;
        s.TextRCorner = "12";
        editor().RemoveCuttingPart = remove;
        s.ZoomCentre();
        s.CmdFull_Click();
        ASSERT_EQ(editor().ContourReady, -1);
        const auto& c = editor().Contour;
        ASSERT_GE(c.count(), 2);
        EXPECT_EQ(c[1].Y, remove ? 12.5f : 0.f) << "with remove " << remove;
        EXPECT_EQ(c[2].X, remove ? 8.f : 4.f);
        EXPECT_EQ(c.count(), remove ? 4 : 7);
    }
}

std::string ContourText() { return ::ContourText(editor().Contour); }

// "Sélection X-" takes the left half of a whole drawing and the axis; what
// starts or ends on the axis from the right (a ball, a drill point) stays,
// and what crosses the axis is cut there, so "Détection Profil" keeps it.
TEST_F(Session, DetectionKeepsWhatStartsOrEndsOnTheAxis)
{
    struct Case {
        const char* name;
        std::vector<DraftLine> lines;
        std::vector<DraftArc> arcs;
        std::string contour;
    };
    const std::string ball = "C(0,0) M(0,5) C(5,5) C(5,40) C(0,40) ";
    const Case cases[] = {
        {"half ball", {LineFromCoords(5, 5, 5, 40)}, {Arc(0, 5, 5, 270, 360)}, ball},
        {"whole ball with its axis",
         {LineFromCoords(-5, 5, -5, 40), LineFromCoords(5, 5, 5, 40), LineFromCoords(0, -2, 0, 45)},
         {Arc(0, 5, 5, 180, 360)},
         ball},
        // Drawn on the other side of its axis: turned over, the axis left out.
        {"half ball left of its axis", {LineFromCoords(-5, 5, -5, 40), LineFromCoords(0, -2, 0, 45)},
         {Arc(0, 5, 5, 180, 270)},
         ball},
        {"drill point", {LineFromCoords(0, 0, 5, 3), LineFromCoords(5, 3, 5, 40)}, {},
         "C(0,0) C(5,3) C(5,40) C(0,40) "},
        {"corner radius", {LineFromCoords(0, 0, 3, 0), LineFromCoords(5, 2, 5, 40)}, {Arc(3, 2, 2, 270, 360)},
         "C(0,0) C(3,0) M(3,2) C(5,2) C(5,40) C(0,40) "},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        Drawings().resize(1);
        Drawing& g = Drawings()[0];
        g.Lines = c.lines;
        g.Arcs = c.arcs;
        for (DraftLine& l : g.Lines)
            l.Props.Name = "1";
        for (DraftArc& a : g.Arcs)
            a.Props.Name = "1";
        SessionEditeur s;
        s.ZoomCentre();
        s.CmdFull_Click();
        ASSERT_EQ(editor().ContourReady, -1);
        EXPECT_EQ(ContourText(), c.contour);
    }
}

// An outline on layers other than the layer boxes name is not deleted by
// the detection: the layer step is skipped and said. Every read and the
// detection say what they did not take, by kind.
TEST_F(Session, DetectionAndReadsSayWhatTheyDidNotTake)
{
    Drawings().resize(1);
    Drawing& g = Drawings()[0];
    g.Lines = {LineFromCoords(4, 0, 4, 20), LineFromCoords(4, 20, 6, 22), LineFromCoords(6, 22, 6, 40)};
    for (DraftLine& l : g.Lines)
        l.Props.Name = "CONTOUR";
    g.Texts.push_back(DraftText{});
    SessionEditeur s;
    QStringList rapports;
    s.rappels.Rapport = [&rapports](const QString& r) { rapports << r; };
    s.ZoomCentre();
    s.CmdFull_Click();
    ASSERT_EQ(editor().ContourReady, -1);
    EXPECT_EQ(ContourText(), "C(0,0) C(4,0) C(4,20) C(6,22) C(6,40) C(0,40) ");
    const QString calques = Ressource::Lire_Texte(20002) + " 1, SK1" + Ressource::Lire_Texte(20003);
    EXPECT_EQ(s.Rapport_Lecture, Ressource::Lire_Texte(20001) + " 1 Text ; " + calques);
    EXPECT_EQ(rapports.value(rapports.size() - 1), s.Rapport_Lecture);

    // A DXF read: the kinds it does not read, by kind; an SVG read likewise.
    const QString dxf = testenv::freshDir("report") + "/hatch.dxf";
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n11\r\n5\r\n21\r\n5\r\n"
            "0\r\nHATCH\r\n8\r\n0\r\n0\r\n3DFACE\r\n8\r\n0\r\n0\r\nHATCH\r\n8\r\n0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    f.close();
    s.Charger_dxf(dxf);
    EXPECT_EQ(s.Rapport_Lecture, Ressource::Lire_Texte(20000) + " 1 3DFACE, 2 HATCH");
    CommandesEditeur::Charger_SVG(s, testenv::fixture("svg/generic_paths.svg"));
    EXPECT_EQ(s.Rapport_Lecture, Ressource::Lire_Texte(20000) + " 1 image, 1 path B, 1 text");
    CommandesEditeur::Charger_HLD(s, testenv::fixture("hld/chain.hld")); // a second chain
    EXPECT_EQ(s.Rapport_Lecture, Ressource::Lire_Texte(20000) + " 1 #1");
    CommandesEditeur::Charger_SVG(s, testenv::fixture("svg/nocut_holder.svg"));
    EXPECT_TRUE(s.Rapport_Lecture.isEmpty());
}

// A drawing file cut short is asked about before its tool can enter: the
// question names the cut and the sizes read; Yes keeps the tool, No (the
// highlighted answer) leaves nothing to enter and says why.
TEST_F(Session, AToolReadFromAFileCutShortEntersOnlyOnYes)
{
    const QString dxf = testenv::freshDir("cut-short") + "/coupe.dxf";
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A Ø12 mill 40 long, the file stopped in its entities (no ENDSEC, no EOF).
    f.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n"
            "0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n6\r\n21\r\n0\r\n"
            "0\r\nLINE\r\n8\r\n0\r\n10\r\n6\r\n20\r\n0\r\n11\r\n6\r\n21\r\n40\r\n"
            "0\r\nLINE\r\n8\r\n0\r\n10\r\n6\r\n20\r\n40\r\n11\r\n0\r\n21\r\n40\r\n");
    f.close();
    const QString question =
        Ressource::Lire_Texte(22714).arg(Ressource::Lire_Texte(22450), QStringLiteral("12"), QStringLiteral("40"));
    for (const ui::Answer reponse : {ui::Answer::Yes, ui::Answer::No}) {
        SCOPED_TRACE(reponse == ui::Answer::Yes ? "Yes" : "No");
        SetUp();
        ui.boxes.clear();
        ui.answers = {reponse};
        SessionEditeur s;
        s.Charger_dxf(dxf);
        s.OptionType = 4;
        s.CmdFull_Click();
        QStringList questions;
        for (const ScriptedUi::Box& b : ui.boxes)
            if (b.buttons == ui::Buttons::YesNo)
                questions << b.text;
        EXPECT_EQ(questions, QStringList{question});
        if (reponse == ui::Answer::Yes) {
            EXPECT_NE(editor().ContourReady, 0);
            EXPECT_TRUE(s.RaisonEchec.isEmpty()) << s.RaisonEchec.toStdString();
        } else {
            EXPECT_EQ(editor().ContourReady, 0);
            EXPECT_TRUE(s.RaisonEchec.startsWith(Ressource::Lire_Texte(22715))) << s.RaisonEchec.toStdString();
        }
        EXPECT_TRUE(s.Rapport_Lecture.contains(Ressource::Lire_Texte(22450))) << s.Rapport_Lecture.toStdString();
    }
}

TEST_F(Session, SelectionLeftOfTheAxisCutsWhatCrossesIt)
{
    Drawings().resize(1);
    Drawing& g = Drawings()[0];
    g.Lines = {LineFromCoords(-4, 0, 4, 8), LineFromCoords(0.05f, 0, 0.05f, 10), LineFromCoords(0, 0, 6, 0)};
    g.Arcs = {Arc(0, 5, 5, 180, 360), Arc(20, 0, 3, 0, 360)};
    SessionEditeur s;
    s.ZoomCentre();
    s.CmdSelectBox_Click();
    // The slanted line and the lower half circle are cut at X = 0; their left
    // pieces are appended and taken, with the line along the axis.
    ASSERT_EQ(g.Lines.size(), 4u);
    EXPECT_EQ(g.Lines[0].P2.X, 0);
    EXPECT_EQ(g.Lines[0].P2.Y, 4);
    EXPECT_EQ(g.Lines[3].P1.X, 0);
    EXPECT_EQ(g.Lines[3].P2.X, 4);
    ASSERT_EQ(g.Arcs.size(), 3u);
    EXPECT_EQ(g.Arcs[0].StartAngle, 180);
    EXPECT_FLOAT_EQ(g.Arcs[0].EndAngle, 270);
    EXPECT_FLOAT_EQ(g.Arcs[2].StartAngle, 270);
    EXPECT_EQ(g.Arcs[2].EndAngle, 360);
    QStringList taken;
    for (const ElementRef& r : s.SelectedRefs)
        taken << r.Kind + QString::number(r.Index);
    EXPECT_EQ(taken, (QStringList{"Line0", "Line1", "Arc0"}));
    EXPECT_EQ(editor().SelectedCount, 3);
}

// "Enregistrer le profil TXF" replaces a file only after the question, and
// never the drawing the profile comes from.
TEST_F(Session, TxfExportAsksBeforeReplacingAndKeepsTheDrawing)
{
    const QString dir = testenv::freshDir("txf-export");
    const QString dessin = dir + "/outil.dxf";
    const QString txf = dir + "/outil.txf";
    const QString neuf = dir + "/neuf.txf";
    const auto ecrire = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    const auto lire = [](const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ecrire(dessin, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    ecrire(txf, "ancien");
    const QByteArray dessinAvant = lire(dessin);
    editor().FichierDXF = dessin;
    EditeurProfil::valeurs().FichierDXF = dessin;
    SessionEditeur s;
    const auto contour = [] {
        VBArray<ContourPoint>& c = editor().Contour;
        c.clear();
        for (const auto& [x, y] : {std::pair{0.f, 0.f}, std::pair{5.f, 0.f}, std::pair{5.f, 30.f}, std::pair{0.f, 30.f}})
            c.append(ContourPoint{x, y, "C"});
        editor().ContourReady = -1;
    };

    struct Cas {
        const char* nom;
        QStringList fichiers;
        QList<ui::Answer> reponses;
        QList<int> textes; // the boxes shown, in order
        QByteArray ancienApres; // outil.txf afterwards; empty: replaced
        bool neufEcrit;
    };
    const Cas cas[] = {
        {"the drawing itself, then a new name", {dessin, neuf}, {}, {21400}, "ancien", true},
        {"an existing file, No", {txf}, {ui::Answer::No}, {1133}, "ancien", false},
        {"an existing file, Cancel then a new name", {txf, neuf}, {ui::Answer::Cancel}, {1133}, "ancien", true},
        {"an existing file, Yes", {txf}, {ui::Answer::Yes}, {1133}, {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(neuf);
        ecrire(txf, "ancien");
        contour();
        ui.boxes.clear();
        ui.fileNames = c.fichiers;
        ui.answers = c.reponses;
        CommandesEditeur::CmdExport_Click(s);
        ASSERT_EQ(ui.boxes.size(), c.textes.size());
        for (int i = 0; i < c.textes.size(); ++i)
            EXPECT_EQ(ui.boxes[i].text, Ressource::Lire_Texte(c.textes[i]));
        EXPECT_TRUE(ui.fileNames.isEmpty());
        EXPECT_EQ(lire(dessin), dessinAvant);
        if (c.ancienApres.isEmpty())
            EXPECT_TRUE(lire(txf).contains("End 'outil'"));
        else
            EXPECT_EQ(lire(txf), c.ancienApres);
        EXPECT_EQ(QFile::exists(neuf), c.neufEcrit);
    }
}

// Runs the test driver with a registry store of its own.
QString RunProfile(const QString& file, bool cutNoCut)
{
    const QString dir = testenv::freshDir(cutNoCut ? "profile-from-dxf-cut" : "profile-from-dxf");
    const QString registry = dir + "/registry.ini";
    if (cutNoCut) {
        const QByteArray old = qgetenv("TALLEMO_REGISTRY");
        qputenv("TALLEMO_REGISTRY", QFile::encodeName(registry));
        places::reset();
        basRegistry::resetStore();
        basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", "Action_Utilisation_CutNoCut", "1",
                                   basRegistry::HKEY_CURRENT_USER, "SOFTWARE");
        qputenv("TALLEMO_REGISTRY", old);
        places::reset();
        basRegistry::resetStore();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLEMO_REGISTRY", registry);
    p.setProcessEnvironment(env);
    p.start(testenv::tltoolPath(), {"profile-from-dxf", file});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ProfileFromDxf, HolderGivesTheGoldenContour)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dxf = testenv::fixture("dxf/holder.dxf");
    EXPECT_EQ(RunProfile(dxf, false), QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/holder.profile"))));
    EXPECT_EQ(RunProfile(dxf, true),
              QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/holder_cutnocut.profile"))));

    const auto bad = testenv::runTltoolText({"profile-from-dxf", dxf, "--rot"});
    EXPECT_EQ(bad.code, 2);
    const auto none = testenv::runTltoolText({"profile-from-dxf", dxf + ".missing"});
    EXPECT_EQ(none.code, 1);
}


// The test driver on the drawings of other CAD programs: a flat end mill
// drawn as one closed LWPOLYLINE without bulges gives its contour; a ½" end
// mill in an inch drawing gives 6.35 mm at its flank and says the unit.
TEST(ProfileFromDxf, ALightPolylineAndAnInchDrawing)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dir = testenv::freshDir("profile-from-dxf-autres");
    auto ecrire = [&dir](const QString& nom, const QStringList& entete, const QStringList& entites) {
        QStringList l{"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015"};
        l << entete << "0" << "ENDSEC" << "0" << "SECTION" << "2" << "ENTITIES" << entites << "0" << "ENDSEC" << "0"
          << "EOF";
        const QString chemin = dir + "/" + nom + ".dxf";
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((l.join("\n") + "\n").toLatin1()); // LF line ends, as many writers use
        return chemin;
    };
    // Ø12 cut 25 on a Ø10 shank chamfered 0.5, 70 long, lying tip right.
    const QStringList plat = {"0",  "LWPOLYLINE", "8",  "0",     "90", "10",    "70", "1",     "10", "0",
                              "20", "-6",         "10", "0",     "20", "6",     "10", "-25",   "20", "6",
                              "10", "-26",        "20", "5",     "10", "-69.5", "20", "5",     "10", "-70",
                              "20", "4.5",        "10", "-70",   "20", "-4.5",  "10", "-69.5", "20", "-5",
                              "10", "-26",        "20", "-5",    "10", "-25",   "20", "-6"};
    const auto a = testenv::runTltoolText({"profile-from-dxf", ecrire("plat", {}, plat), "--rot", "90", "--type", "4"});
    EXPECT_EQ(a.code, 0) << a.err.toStdString();
    // The contour printed, to the thousandth (turning goes through polar form).
    auto contour = [](const QString& sortie) {
        QStringList points;
        bool dedans = false;
        for (const QString& l : sortie.split('\n')) {
            if (l.startsWith("contour "))
                dedans = true;
            else if (l.startsWith("edgecontour"))
                break;
            else if (dedans) {
                const QStringList c = l.split(' ');
                if (c.size() == 3)
                    points << c[0] + QString::number(std::round(vb::Val(c[1]) * 1000) / 1000) + "," +
                                  QString::number(std::round(vb::Val(c[2]) * 1000) / 1000);
            }
        }
        return points.join(' ').toStdString();
    };
    EXPECT_EQ(contour(a.out), "C0,0 C6,0 C6,25 C5,26 C5,69.5 C4.5,70 C0,70") << a.out.toStdString();

    // Ø½" cut 1" on a ⅜" shank, 3" long, its lines in inches.
    QStringList pouce;
    auto ligne = [&pouce](double x1, double y1, double x2, double y2) {
        pouce << "0" << "LINE" << "8" << "0" << "10" << QString::number(x1) << "20" << QString::number(y1) << "11"
              << QString::number(x2) << "21" << QString::number(y2);
    };
    for (const double sgn : {1.0, -1.0}) {
        ligne(0, 0.25 * sgn, -1, 0.25 * sgn);
        ligne(-1, 0.25 * sgn, -1.0625, 0.1875 * sgn);
        ligne(-1.0625, 0.1875 * sgn, -3, 0.1875 * sgn);
    }
    const auto b = testenv::runTltoolText({"profile-from-dxf",
                                           ecrire("pouce", {"9", "$INSUNITS", "70", "1", "9", "$MEASUREMENT", "70", "0"}, pouce),
                                           "--rot", "90", "--type", "4"});
    EXPECT_EQ(b.code, 0) << b.err.toStdString();
    EXPECT_TRUE(b.out.contains("\nunit ")) << b.out.toStdString();
    EXPECT_EQ(contour(b.out), "C0,0 C6.35,0 C6.35,25.4 C4.763,26.988 C4.763,76.2 C0,76.2") << b.out.toStdString();
}


// The ends of a contour as the detection tells them apart: a face or a
// chamfer that only takes an edge off is flat (a shank's end); an arc is a
// ball or a corner radius; a slanted line from the axis or near it is a
// point (drill, centre drill, chamfer mill). A mill is turned over when its
// tip is at the top only.
TEST(BoutsDeContour, FlatRoundedAndPointedEnds)
{
    using ModuleCommunEditeur::Bout;
    // Points from the bottom axis point up; the top end is a Ø10 shank end
    // chamfered 0.5 unless the case says otherwise.
    struct Cas {
        const char* nom;
        std::vector<ContourPoint> points;
        Bout bas, haut;
    };
    const std::vector<ContourPoint> queue = {{5, 40, "C"}, {4.5f, 40.5f, "C"}, {0, 40.5f, "C"}};
    auto avec = [&queue](std::vector<ContourPoint> p) {
        p.insert(p.end(), queue.begin(), queue.end());
        return p;
    };
    const std::vector<Cas> cas = {
        {"flat end", avec({{0, 0, "C"}, {5, 0, "C"}, {5, 40, "C"}}), Bout::Plat, Bout::Plat},
        {"chamfered end", avec({{0, 0, "C"}, {4.5f, 0, "C"}, {5, 0.5f, "C"}}), Bout::Plat, Bout::Plat},
        {"ball", avec({{0, 0, "C"}, {0, 0, "C"}, {0, 5, "M"}, {5, 5, "C"}}), Bout::Arrondi, Bout::Plat},
        {"corner radius", avec({{0, 0, "C"}, {4, 0, "C"}, {4, 1, "M"}, {5, 1, "C"}}), Bout::Arrondi, Bout::Plat},
        {"drill point", avec({{0, 0, "C"}, {0, 0, "C"}, {5, 3, "C"}}), Bout::Pointu, Bout::Plat},
        {"chamfer mill", avec({{0, 0, "C"}, {0.5f, 0, "C"}, {5, 4.5f, "C"}}), Bout::Pointu, Bout::Plat},
        {"ball at the top", {{0, 0, "C"}, {4.5f, 0, "C"}, {5, 0.5f, "C"}, {5, 35, "C"}, {0, 35, "M"}, {0, 40, "C"}, {0, 40, "C"}},
         Bout::Plat, Bout::Arrondi},
        {"point at the top", {{0, 0, "C"}, {5, 0, "C"}, {5, 37, "C"}, {0, 40, "C"}, {0, 40, "C"}}, Bout::Plat, Bout::Pointu},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        VBArray<ContourPoint> v;
        for (const ContourPoint& p : c.points)
            v.append(p);
        EXPECT_EQ(ModuleCommunEditeur::Forme_Bout(v, false), c.bas);
        EXPECT_EQ(ModuleCommunEditeur::Forme_Bout(v, true), c.haut);
        EXPECT_EQ(ModuleCommunEditeur::Pointe_En_Haut(v), c.bas == Bout::Plat && c.haut != Bout::Plat);
    }
}

} // namespace

// A drawing named on the command line, all the way into the library: the
// editor opens on it, "Détection Profil" finds the profile, and closing the
// editor hands the profile over as a new holder with its detail-tree node.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_tebis.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frmdxfcad.h"

namespace {

TEST(EditeurVersBibliotheque, ADrawingFromTheCommandLineBecomesAHolder)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
    auto fenetre = std::make_unique<TALLEMO_FRM>();
    fenetre->show();
    QApplication::processEvents();
    ScriptedUi ui;
    const int avant = Librairie().NB_Comp;

    const QString dessin = testenv::fixture(QStringLiteral("dxf/holder.dxf"));
    DispatchFormats::Ouvrir_Fichier(dessin);
    frmDXFCAD* e = frmDXFCAD::instance(false);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    ASSERT_FALSE(modDrafting::Drawings().empty());
    EXPECT_FALSE(modDrafting::Drawings()[0].Lines.empty() && modDrafting::Drawings()[0].PolyLines.empty());

    e->CmdFull->click();
    QApplication::processEvents();
    ASSERT_GT(modDrafting::editor().Contour.count(), 2);
    e->Redraw(e->session.LayerFilter);
    EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_detection.png")));

    e->close();
    QApplication::processEvents();
    EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    const Holder& h = Librairie().Holders[avant + 1];
    EXPECT_EQ(h.Ident, "holder");
    EXPECT_GT(h.NbProfil, 2);
    EXPECT_TRUE(fenetre->TreeViewDetail->contient(QStringLiteral("TOOL_COMP@%1").arg(avant + 1)));
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    fenetre.reset();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
}

// One line or arc of a drawing, on its layer (an arc: centre, radius and
// angles in degrees).
struct Trait {
    const char* calque;
    double x1, y1, x2, y2;
    bool arc = false;
    double rayon = 0;
};
Trait ligne(const char* calque, double x1, double y1, double x2, double y2) { return {calque, x1, y1, x2, y2}; }
Trait arc(const char* calque, double cx, double cy, double r, double debut, double fin)
{
    return {calque, cx, cy, debut, fin, true, r};
}

// One vertex of a polyline and the bulge of the segment it starts.
struct Sommet {
    double x, y, bulge = 0;
};
// A polyline as CAD programs write it: a light one (LWPOLYLINE) or one of
// VERTEX entities (POLYLINE), open or closed.
struct Poly {
    const char* calque;
    std::vector<Sommet> sommets;
    bool fermee = false;
    bool legere = true;
};
// A whole drawing: its lines and arcs, its polylines, the header variables
// (name, group code, value, ...) and whether it has a LAYER table.
struct Dessin {
    std::vector<Trait> traits;
    std::vector<Poly> polys;
    QStringList entete;
    bool table = false;
};

// A drawing as small CAD exporters write it, with or without the LAYER
// table; the file is named after the element it draws.
QString ecrireDessin(const QString& dossier, const QString& nom, const Dessin& d)
{
    QStringList l;
    auto paire = [&l](const QString& code, const QString& valeur) { l << code << valeur; };
    auto nombre = [](double v) { return QString::number(v, 'f', 6); };
    paire("0", "SECTION");
    paire("2", "HEADER");
    paire("9", "$ACADVER");
    paire("1", "AC1015");
    for (int i = 0; i + 2 < d.entete.size(); i += 3) {
        paire("9", d.entete[i]);
        paire(d.entete[i + 1], d.entete[i + 2]);
    }
    paire("0", "ENDSEC");
    if (d.table) {
        QStringList calques;
        for (const Trait& t : d.traits)
            if (!calques.contains(t.calque))
                calques << t.calque;
        for (const Poly& p : d.polys)
            if (!calques.contains(p.calque))
                calques << p.calque;
        paire("0", "SECTION");
        paire("2", "TABLES");
        paire("0", "TABLE");
        paire("2", "LAYER");
        paire("70", QString::number(calques.size()));
        for (const QString& c : calques) {
            paire("0", "LAYER");
            paire("2", c);
            paire("70", "0");
            paire("62", "7");
            paire("6", "CONTINUOUS");
        }
        paire("0", "ENDTAB");
        paire("0", "ENDSEC");
    }
    paire("0", "SECTION");
    paire("2", "ENTITIES");
    for (const Trait& t : d.traits) {
        paire("0", t.arc ? "ARC" : "LINE");
        paire("8", t.calque);
        paire("10", nombre(t.x1));
        paire("20", nombre(t.y1));
        if (t.arc) {
            paire("40", nombre(t.rayon));
            paire("50", nombre(t.x2));
            paire("51", nombre(t.y2));
        } else {
            paire("11", nombre(t.x2));
            paire("21", nombre(t.y2));
        }
    }
    for (const Poly& p : d.polys) {
        if (p.legere) {
            paire("0", "LWPOLYLINE");
            paire("8", p.calque);
            paire("90", QString::number(p.sommets.size()));
            paire("70", p.fermee ? "1" : "0");
            for (const Sommet& v : p.sommets) {
                paire("10", nombre(v.x));
                paire("20", nombre(v.y));
                if (v.bulge != 0)
                    paire("42", nombre(v.bulge));
            }
        } else {
            paire("0", "POLYLINE");
            paire("8", p.calque);
            paire("66", "1");
            paire("10", "0.0");
            paire("20", "0.0");
            paire("30", "0.0");
            paire("70", p.fermee ? "1" : "0");
            for (const Sommet& v : p.sommets) {
                paire("0", "VERTEX");
                paire("8", p.calque);
                paire("10", nombre(v.x));
                paire("20", nombre(v.y));
                paire("30", "0.0");
                if (v.bulge != 0)
                    paire("42", nombre(v.bulge));
            }
            paire("0", "SEQEND");
            paire("8", p.calque);
        }
    }
    paire("0", "ENDSEC");
    paire("0", "EOF");
    const QString chemin = dossier + "/" + nom + ".dxf";
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((l.join("\r\n") + "\r\n").toLatin1());
    return chemin;
}

QString ecrireDxf(const QString& dossier, const QString& nom, const std::vector<Trait>& traits, bool tableDesCalques)
{
    Dessin d;
    d.traits = traits;
    d.table = tableDesCalques;
    return ecrireDessin(dossier, nom, d);
}

// An end mill of Ø12 with R1 corners, cut 25 long, on a Ø10 shank whose
// end is chamfered 0.5, 70 long in all, lying with its tip at the origin;
// its axis on AXE and a dimension line, with its extension lines, on COTES.
std::vector<Trait> fraiseCotee()
{
    std::vector<Trait> t;
    for (const double s : {1.0, -1.0}) {
        t.push_back(ligne("CONTOUR", -1, 6 * s, -25, 6 * s));
        t.push_back(ligne("CONTOUR", -25, 6 * s, -26, 5 * s));
        t.push_back(ligne("CONTOUR", -26, 5 * s, -69.5, 5 * s));
        t.push_back(ligne("CONTOUR", -69.5, 5 * s, -70, 4.5 * s));
    }
    t.push_back(arc("CONTOUR", -1, 5, 1, 0, 90));
    t.push_back(arc("CONTOUR", -1, -5, 1, 270, 360));
    t.push_back(ligne("CONTOUR", 0, -5, 0, 5));
    t.push_back(ligne("CONTOUR", -70, -4.5, -70, 4.5));
    t.push_back(ligne("AXE", 5, 0, -80, 0));
    t.push_back(ligne("COTES", 0, 15, -70, 15));
    t.push_back(ligne("COTES", 0, 7, 0, 17));
    t.push_back(ligne("COTES", -70, 6, -70, 17));
    return t;
}

// The drawn holder of both holder drawings (a Ø24 nose, a Ø18 top): its
// lengths, its couplings and its profile from the nose.
void verifierMandrin(const Holder& h, float longueur, const char* profil)
{
    EXPECT_NEAR(h.TotalLen, longueur, 1e-3);
    EXPECT_NEAR(h.Length, longueur, 1e-3);
    EXPECT_NEAR(h.CpDn.Diam, 24, 1e-3);
    EXPECT_NEAR(h.CpUp.Diam, 18, 1e-3);
    QStringList points;
    for (int i = 1; i <= h.NbProfil; ++i)
        points << QStringLiteral("%1,%2").arg(std::round(h.Profil[i].X * 1000) / 1000).arg(std::round(h.Profil[i].Y * 1000) / 1000);
    EXPECT_EQ(points.join(' ').toStdString(), profil);
}

// The main window, the library emptied, the editor opened on a drawing as
// the command line opens it.
class DessinVersBibliotheque : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        modDrafting::reset();
        EditeurProfil::reset();
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        // The window installs its own interface; the boxes are the test's.
        ui::install(&ui);
    }
    void TearDown() override
    {
        if (frmDXFCAD* e = frmDXFCAD::instance(false))
            e->close();
        fenetre.reset();
        model::reset();
        modDrafting::reset();
        EditeurProfil::reset();
    }
    frmDXFCAD* ouvrir(const QString& fixture) { return ouvrirChemin(testenv::fixture(fixture)); }
    frmDXFCAD* ouvrirChemin(const QString& chemin)
    {
        DispatchFormats::Ouvrir_Fichier(chemin);
        frmDXFCAD* e = frmDXFCAD::instance(false);
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_TRUE(e->isVisible());
        }
        return e;
    }
    void detecter(frmDXFCAD* e)
    {
        e->CmdFull->click();
        QApplication::processEvents();
    }
    // The detection keeping the layer CONTOUR alone, for that kind of element.
    void detecterSurContour(frmDXFCAD* e, int genre)
    {
        e->TextLayer->setText("CONTOUR");
        e->TextLayer2->setText("CONTOUR");
        e->OptionType[size_t(genre)]->click();
        detecter(e);
    }
    // Closes the editor, answering Oui to any question.
    void fermer(frmDXFCAD* e)
    {
        ui.answers = {ui::Answer::Yes, ui::Answer::Yes};
        e->close();
        QApplication::processEvents();
        EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
    }
    std::unique_ptr<TALLEMO_FRM> fenetre;
    ScriptedUi ui;
};

// A ball-end mill drawn whole and lying, as tool drawings are (the editor
// turns it upright by its default 90 degrees), its axis on a layer of its
// own, becomes a cutter of its drawn dimensions: the axis line is no part of
// its contour.
TEST_F(DessinVersBibliotheque, ABallEndMillKeepsItsDimensions)
{
    const int avant = Librairie().NB_Tool;
    frmDXFCAD* e = ouvrir(QStringLiteral("dxf/ball_end_mill.dxf"));
    ASSERT_NE(e, nullptr);
    e->OptionType[3]->click(); // "Outil Boule"
    detecter(e);
    const auto& contour = modDrafting::editor().Contour;
    ASSERT_GT(contour.count(), 2);
    // From the tip on the axis, never along it.
    EXPECT_NEAR(contour[1].X, 0, 1e-3);
    EXPECT_NEAR(contour[1].Y, 0, 1e-3);
    for (int i = 2; i < contour.count(); ++i)
        if (contour[i].Kind == "C") {
            EXPECT_GT(contour[i].X, 0.01f) << i;
        }
    fermer(e);

    ASSERT_EQ(Librairie().NB_Tool, avant + 1);
    const Cutter& c = Librairie().Cutters[avant + 1];
    EXPECT_EQ(c.Ident, "ball_end_mill");
    EXPECT_NEAR(c.Diameter, 10, 1e-3);
    EXPECT_NEAR(c.CornerRad, 5, 1e-3);
    EXPECT_NEAR(c.ShankDiam, 12, 1e-3);
    EXPECT_NEAR(c.CutEdgeLen, 25, 1e-3);
    EXPECT_NEAR(c.TotalLen, 75, 1e-3);
    EXPECT_NEAR(c.Length, 75, 1e-3);
    // The body goes on from the top of the cutting part up to the top.
    ASSERT_GT(c.NbProfil, 2);
    EXPECT_NEAR(c.Profil[1].Y, 0, 1e-3);
    EXPECT_NEAR(c.Profil[2].X, 5, 1e-3);
    EXPECT_NEAR(c.Profil[c.NbProfil].X, 0, 1e-3);
    EXPECT_NEAR(c.Profil[c.NbProfil].Y + c.CutEdgeLen, c.TotalLen, 1e-3);
    EXPECT_TRUE(fenetre->TreeViewDetail->contient(QStringLiteral("TOOL@%1").arg(avant + 1)));
}

// The same for a holder: its couplings and lengths from its contour.
TEST_F(DessinVersBibliotheque, AHolderWithItsAxisOnALayerOfItsOwn)
{
    const int avant = Librairie().NB_Comp;
    frmDXFCAD* e = ouvrir(QStringLiteral("dxf/holder_axis_layer.dxf"));
    ASSERT_NE(e, nullptr);
    e->OptionType[0]->click(); // "Mandrin"
    detecter(e);
    fermer(e);

    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    const Holder& h = Librairie().Holders[avant + 1];
    EXPECT_EQ(h.Ident, "holder_axis_layer");
    verifierMandrin(h, 95, "0,0 12,0 12,40 20,50 20,70 9,75 9,95 0,95");
}

// A second detection on the same drawing still hands the holder over on
// closing, or says why it cannot.
TEST_F(DessinVersBibliotheque, ASecondDetectionStillHandsTheHolderOver)
{
    for (const char* dessin : {"dxf/holder.dxf", "dxf/holder_axis_layer.dxf"}) {
        SCOPED_TRACE(dessin);
        const int avant = Librairie().NB_Comp;
        frmDXFCAD* e = ouvrir(QString::fromLatin1(dessin));
        ASSERT_NE(e, nullptr);
        detecter(e);
        const int points = modDrafting::editor().Contour.count();
        ASSERT_GT(points, 2);
        detecter(e);
        EXPECT_EQ(modDrafting::editor().Contour.count(), points);
        EXPECT_EQ(modDrafting::editor().ContourReady, -1);
        fermer(e);
        ASSERT_EQ(Librairie().NB_Comp, avant + 1);
        EXPECT_GT(Librairie().Holders[avant + 1].NbProfil, 2);
    }
}

// An end mill drawn with its axis and a dimension line on layers of their
// own, kept apart by the layer boxes: the layers the entities name filter the
// same whether the file has a LAYER table or not, and the mill enters with
// its drawn dimensions, its shank measured on the shank, not on its chamfer.
TEST_F(DessinVersBibliotheque, TheLayersOfADrawingWithoutTableFilterAsWithIt)
{
    for (const bool table : {true, false}) {
        SCOPED_TRACE(table ? "with a LAYER table" : "ENTITIES only");
        const QString dessin = ecrireDxf(testenv::freshDir(table ? "calques_table" : "calques_entites"),
                                         "fraise_cotee", fraiseCotee(), table);
        const int avant = Librairie().NB_Tool;
        frmDXFCAD* e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        QStringList calques;
        for (const auto& c : modDrafting::DraftLayers())
            calques << c.Name;
        EXPECT_EQ(calques.join(' ').toStdString(), "CONTOUR AXE COTES");
        detecterSurContour(e, 4); // "Outil Torique"
        EXPECT_FALSE(ui.lastStatus().contains(Ressource::Lire_Texte(20002))) << ui.lastStatus().toStdString();
        fermer(e);

        ASSERT_EQ(Librairie().NB_Tool, avant + 1);
        const Cutter& c = Librairie().Cutters[avant + 1];
        EXPECT_EQ(c.Ident, "fraise_cotee");
        EXPECT_NEAR(c.Diameter, 12, 1e-3);
        EXPECT_FLOAT_EQ(c.CornerRad, 1); // as drawn, not as its arc's points give it
        EXPECT_NEAR(c.ShankDiam, 10, 1e-3);
        EXPECT_NEAR(c.CutEdgeLen, 25, 1e-3);
        EXPECT_NEAR(c.TotalLen, 70, 1e-3);
        EXPECT_NEAR(c.Length, 70, 1e-3);
    }
}

// "Enregistrer le profil TXF" writes the mill as it enters the library, and
// closing the editor afterwards still hands it over: the saved file read
// back gives the same cutter.
TEST_F(DessinVersBibliotheque, TheSavedTxfHoldsTheCutterHandedOver)
{
    const QString dossier = testenv::freshDir("profil_txf");
    const QString dessin = ecrireDxf(dossier, "fraise_txf", fraiseCotee(), false);
    const QString txf = dossier + "/sauve.txf";
    frmDXFCAD* e = ouvrirChemin(dessin);
    ASSERT_NE(e, nullptr);
    detecterSurContour(e, 4);
    ui.fileNames = {txf};
    e->CmdExport->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(txf));
    QFile f(txf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromLatin1(f.readAll());
    EXPECT_EQ(texte.count(QRegularExpression("^ Length ", QRegularExpression::MultilineOption)), 1) << texte.toStdString();

    const int avant = Librairie().NB_Tool;
    ui.boxes.clear();
    fermer(e);
    ASSERT_EQ(Librairie().NB_Tool, avant + 1) << "closing after the save hands nothing over";
    const Cutter remis = Librairie().Cutters[avant + 1];

    LECTURE_TEBIS::Lecture_Librairie_TXF(txf, 0, dessin);
    ASSERT_EQ(Librairie().NB_Tool, avant + 2);
    const Cutter& lu = Librairie().Cutters[avant + 2];
    EXPECT_NEAR(remis.Diameter, 12, 1e-3);
    EXPECT_NEAR(remis.ShankDiam, 10, 1e-3);
    for (const auto& [nom, a, b] : std::vector<std::tuple<const char*, float, float>>{
             {"Diameter", remis.Diameter, lu.Diameter},
             {"ShankDiam", remis.ShankDiam, lu.ShankDiam},
             {"CutEdgeLen", remis.CutEdgeLen, lu.CutEdgeLen},
             {"UseableLen", remis.UseableLen, lu.UseableLen},
             {"Length", remis.Length, lu.Length},
             {"TotalLen", remis.TotalLen, lu.TotalLen},
             {"CornerRad", remis.CornerRad, lu.CornerRad}})
        EXPECT_NEAR(a, b, 1e-4) << nom;
    ASSERT_EQ(remis.NbProfil, lu.NbProfil);
    for (int i = 1; i <= remis.NbProfil; ++i) {
        EXPECT_NEAR(remis.Profil[i].X, lu.Profil[i].X, 1e-3) << i;
        EXPECT_NEAR(remis.Profil[i].Y, lu.Profil[i].Y, 1e-3) << i;
    }
}

// A holder drawn lying with its spindle end at the origin (its nose 100
// away) is measured from its nose: its drawn length comes in.
TEST_F(DessinVersBibliotheque, AHolderDrawnFromItsSpindleEndGetsItsLength)
{
    // (radius, height from the nose) along the outline.
    const std::vector<std::pair<double, double>> profil = {{12, 0}, {12, 40}, {20, 50}, {20, 70}, {9, 75}, {9, 100}};
    std::vector<Trait> t;
    for (size_t i = 1; i < profil.size(); ++i)
        for (const double s : {1.0, -1.0})
            t.push_back(ligne("CONTOUR", 100 - profil[i - 1].second, s * profil[i - 1].first, 100 - profil[i].second,
                              s * profil[i].first));
    t.push_back(ligne("CONTOUR", 100, -12, 100, 12));
    t.push_back(ligne("CONTOUR", 0, -9, 0, 9));
    t.push_back(ligne("AXE", 105, 0, -5, 0));
    const QString dessin = ecrireDxf(testenv::freshDir("mandrin_broche"), "mandrin_broche", t, false);
    const int avant = Librairie().NB_Comp;
    frmDXFCAD* e = ouvrirChemin(dessin);
    ASSERT_NE(e, nullptr);
    detecterSurContour(e, 0); // "Mandrin"
    fermer(e);

    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    verifierMandrin(Librairie().Holders[avant + 1], 100, "0,0 12,0 12,40 20,50 20,70 9,75 9,100 0,100");
}

// Closing an editor opened on a drawing for the library without building
// a contour says that nothing was added.
TEST_F(DessinVersBibliotheque, ClosingWithoutAContourSaysNothingWasAdded)
{
    const int avant = Librairie().NB_Comp + Librairie().NB_Tool;
    frmDXFCAD* e = ouvrir(QStringLiteral("dxf/holder.dxf"));
    ASSERT_NE(e, nullptr);
    ui.boxes.clear();
    fermer(e);
    EXPECT_EQ(Librairie().NB_Comp + Librairie().NB_Tool, avant);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21402));
}


// ---- Drawings of other CAD programs ----------------------------------------------------

// What a mill must measure once in the library.
struct Mesures {
    float diametre, rayonCoin, queue, coupe, longueur;
};
void verifierFraise(const Cutter& c, const Mesures& m)
{
    EXPECT_NEAR(c.Diameter, m.diametre, 1e-3);
    EXPECT_NEAR(c.CornerRad, m.rayonCoin, 1e-3);
    EXPECT_NEAR(c.ShankDiam, m.queue, 1e-3);
    EXPECT_NEAR(c.CutEdgeLen, m.coupe, 1e-3);
    EXPECT_NEAR(c.TotalLen, m.longueur, 1e-3);
    EXPECT_NEAR(c.Length, m.longueur, 1e-3);
}

// The editor's contour as text, to the thousandth.
std::string texteContour()
{
    QStringList t;
    for (const ContourPoint& p : modDrafting::editor().Contour)
        t << QStringLiteral("%1 %2,%3").arg(p.Kind).arg(std::round(p.X * 1000) / 1000).arg(std::round(p.Y * 1000) / 1000);
    return t.join(' ').toStdString();
}

// The outline of an element as its vertices, both halves, around: a
// closed chain (the last vertex joins the first).
std::vector<Sommet> contourFermePlat()
{
    // A flat end mill of Ø12 cut 25 long on a Ø10 shank chamfered 0.5, 70
    // long, lying with its tip at the origin.
    return {{0, -6}, {0, 6}, {-25, 6}, {-26, 5}, {-69.5, 5}, {-70, 4.5}, {-70, -4.5}, {-69.5, -5}, {-26, -5}, {-25, -6}};
}

std::vector<Trait> lignesDe(const std::vector<Sommet>& v, const char* calque)
{
    std::vector<Trait> t;
    for (size_t i = 0; i < v.size(); ++i) {
        const Sommet& a = v[i];
        const Sommet& b = v[(i + 1) % v.size()];
        t.push_back(ligne(calque, a.x, a.y, b.x, b.y));
    }
    return t;
}

// The end mill with R1 corners of fraiseCotee, its outline as polyline
// vertices: the corners are the bulges of a quarter turn, counter-clockwise.
std::vector<Sommet> contourFermeCoins()
{
    const double b = std::tan(M_PI / 8);
    return {{0, -5}, {0, 5, b}, {-1, 6}, {-25, 6}, {-26, 5}, {-69.5, 5}, {-70, 4.5}, {-70, -4.5}, {-69.5, -5},
            {-26, -5}, {-25, -6}, {-1, -6, b}};
}

// Draws an outline placed otherwise: every point through f (x, y) -> (x', y'),
// an arc by its centre and end points, run the other way round when f
// mirrors the drawing.
template <typename F>
std::vector<Trait> placer(const std::vector<Trait>& traits, F f)
{
    std::vector<Trait> out;
    const std::pair<double, double> o = f(0.0, 0.0), u = f(1.0, 0.0), v = f(0.0, 1.0);
    const bool miroir = (u.first - o.first) * (v.second - o.second) - (u.second - o.second) * (v.first - o.first) < 0;
    for (const Trait& t : traits) {
        if (!t.arc) {
            const std::pair<double, double> a = f(t.x1, t.y1), b = f(t.x2, t.y2);
            out.push_back(ligne(t.calque, a.first, a.second, b.first, b.second));
            continue;
        }
        const std::pair<double, double> c = f(t.x1, t.y1);
        auto angle = [&](double deg) {
            const std::pair<double, double> p =
                f(t.x1 + t.rayon * std::cos(deg * M_PI / 180), t.y1 + t.rayon * std::sin(deg * M_PI / 180));
            const double a = std::atan2(p.second - c.second, p.first - c.first) * 180 / M_PI;
            return a < 0 ? a + 360 : a;
        };
        const double debut = angle(t.x2), fin = angle(t.y2);
        out.push_back(arc(t.calque, c.first, c.second, t.rayon, miroir ? fin : debut, miroir ? debut : fin));
    }
    return out;
}

// A ball-end mill of Ø8 cut 20 long on a Ø10 shank chamfered 0.5, 65 long,
// lying with its tip at the origin.
std::vector<Trait> fraiseBoule()
{
    std::vector<Trait> t;
    t.push_back(arc("0", -4, 0, 4, 270, 90));
    for (const double s : {1.0, -1.0}) {
        t.push_back(ligne("0", -4, 4 * s, -20, 4 * s));
        t.push_back(ligne("0", -20, 4 * s, -21, 5 * s));
        t.push_back(ligne("0", -21, 5 * s, -64.5, 5 * s));
        t.push_back(ligne("0", -64.5, 5 * s, -65, 4.5 * s));
    }
    t.push_back(ligne("0", -65, -4.5, -65, 4.5));
    return t;
}

// A Ø10 drill with a 118° point, 60 long, lying with its point at the origin.
std::vector<Trait> foret()
{
    const double h = 5 / std::tan(59 * M_PI / 180);
    std::vector<Trait> t;
    for (const double s : {1.0, -1.0}) {
        t.push_back(ligne("0", 0, 0, -h, 5 * s));
        t.push_back(ligne("0", -h, 5 * s, -60, 5 * s));
    }
    t.push_back(ligne("0", -60, -5, -60, 5));
    return t;
}

class DessinsDAutresLogiciels : public DessinVersBibliotheque {
protected:
    // Opens the drawing, chooses the kind and the rotation, runs the detection.
    frmDXFCAD* detecterDessin(const QString& chemin, int genre, const QString& rotation = QStringLiteral("90"))
    {
        frmDXFCAD* e = ouvrirChemin(chemin);
        if (!e)
            return nullptr;
        e->txtRot->setText(rotation);
        e->OptionType[size_t(genre)]->click();
        detecter(e);
        return e;
    }
    // The mill the closing handed over (nullptr when none was).
    const Cutter* fermerEtLire(frmDXFCAD* e, QList<ui::Answer> reponses = {})
    {
        const int avant = Librairie().NB_Tool;
        ui.answers = reponses;
        e->close();
        QApplication::processEvents();
        EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
        return Librairie().NB_Tool == avant + 1 ? &Librairie().Cutters[avant + 1] : nullptr;
    }
    QString rapport(frmDXFCAD* e) { return e->findChild<QLabel*>(QStringLiteral("Rapport"))->text(); }
};

// An outline drawn as one polyline, light or of vertices, open or closed,
// straight or with bulges, gives the contour and the mill of the same
// outline drawn with lines and arcs.
TEST_F(DessinsDAutresLogiciels, PolylinesGiveTheToolOfTheirLinesAndArcs)
{
    const std::vector<Sommet> plat = contourFermePlat();
    std::vector<Sommet> platRepete = plat;
    platRepete.push_back(plat.front());
    const std::vector<Sommet> demiPlat = {{0, 0}, {0, 6}, {-25, 6}, {-26, 5}, {-69.5, 5}, {-70, 4.5}, {-70, 0}};
    const Mesures mesuresPlat{12, 0, 10, 25, 70};
    const Mesures mesuresCoins{12, 1, 10, 25, 70};
    struct Cas {
        const char* nom;
        Dessin dessin;
        Mesures mesures;
        const char* reference; // the case whose contour it must give
    };
    const std::vector<Cas> cas = {
        {"lines", {lignesDe(plat, "0"), {}, {}, false}, mesuresPlat, nullptr},
        {"closed LWPOLYLINE", {{}, {{"0", plat, true, true}}, {}, false}, mesuresPlat, "lines"},
        {"open LWPOLYLINE ending on its start", {{}, {{"0", platRepete, false, true}}, {}, false}, mesuresPlat, "lines"},
        {"closed POLYLINE", {{}, {{"0", plat, true, false}}, {}, false}, mesuresPlat, "lines"},
        {"open POLYLINE ending on its start", {{}, {{"0", platRepete, false, false}}, {}, false}, mesuresPlat, "lines"},
        {"half outline as an open LWPOLYLINE", {{}, {{"0", demiPlat, false, true}}, {}, false}, mesuresPlat, "lines"},
        {"lines and arcs", {fraiseCotee(), {}, {}, false}, mesuresCoins, nullptr},
        {"closed LWPOLYLINE with bulges", {{}, {{"CONTOUR", contourFermeCoins(), true, true}}, {}, false}, mesuresCoins,
         "lines and arcs"},
        {"closed POLYLINE with bulges", {{}, {{"CONTOUR", contourFermeCoins(), true, false}}, {}, false}, mesuresCoins,
         "lines and arcs"},
    };
    QMap<QString, std::string> contours;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin =
            ecrireDessin(testenv::freshDir("polylignes"), QStringLiteral("fraise%1").arg(++n), c.dessin);
        frmDXFCAD* e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        // The dimension lines of fraiseCotee are left out by the layer boxes.
        if (QString(c.nom).startsWith("lines and") || QString(c.nom).contains("bulges"))
            detecterSurContour(e, 4);
        else {
            e->OptionType[4]->click();
            detecter(e);
        }
        ASSERT_EQ(modDrafting::editor().ContourReady, -1);
        contours[c.nom] = texteContour();
        if (c.reference) {
            EXPECT_EQ(contours[c.nom], contours[c.reference]);
        }
        const Cutter* f = fermerEtLire(e);
        ASSERT_NE(f, nullptr);
        verifierFraise(*f, c.mesures);
    }
}

// An inch drawing enters in millimetres and the status line says so; a
// drawing that gives no unit, or millimetres, stays as it is read; a unit
// the editor does not convert is read as it is, and said.
TEST_F(DessinsDAutresLogiciels, TheDrawingUnitComesFromTheHeader)
{
    // A ½" end mill cut 1" long on a ⅜" shank, 3" long, lying tip right.
    std::vector<Trait> t;
    for (const double s : {1.0, -1.0}) {
        t.push_back(ligne("0", 0, 0.25 * s, -1, 0.25 * s));
        t.push_back(ligne("0", -1, 0.25 * s, -1.0625, 0.1875 * s));
        t.push_back(ligne("0", -1.0625, 0.1875 * s, -3, 0.1875 * s));
    }
    t.push_back(ligne("0", 0, -0.25, 0, 0.25));
    t.push_back(ligne("0", -3, -0.1875, -3, 0.1875));
    struct Cas {
        const char* nom;
        QStringList entete;
        float facteur;
        int note; // 0: none
    };
    const std::vector<Cas> cas = {
        {"$INSUNITS 1 and $MEASUREMENT 0", {"$INSUNITS", "70", "1", "$MEASUREMENT", "70", "0"}, 25.4f, 21411},
        {"$MEASUREMENT 0 alone", {"$MEASUREMENT", "70", "0"}, 25.4f, 21411},
        {"unitless $INSUNITS 0, $MEASUREMENT 0", {"$INSUNITS", "70", "0", "$MEASUREMENT", "70", "0"}, 25.4f, 21411},
        {"$INSUNITS 4 over $MEASUREMENT 0", {"$INSUNITS", "70", "4", "$MEASUREMENT", "70", "0"}, 1, 21413},
        {"$MEASUREMENT 1 alone", {"$MEASUREMENT", "70", "1"}, 1, 21413},
        {"no unit", {}, 1, 0},
        {"$INSUNITS 5 (centimetres)", {"$INSUNITS", "70", "5"}, 10, 21830},
        // 3 m long in metres: asked about, and kept in metres on No.
        {"$INSUNITS 6 (metres)", {"$INSUNITS", "70", "6"}, 1000, 21830},
        {"$INSUNITS 3 (miles): no tool unit", {"$INSUNITS", "70", "3"}, 1, 21412},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin = ecrireDessin(testenv::freshDir("unites"), QStringLiteral("fraise_pouce%1").arg(++n),
                                            {t, {}, c.entete, false});
        const bool metres = c.facteur == 1000;
        ui.boxes.clear();
        if (metres)
            ui.answers = {ui::Answer::No};
        frmDXFCAD* e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ui.boxes.size(), metres ? 1 : 0);
        // The note's words up to its first place holder.
        const QString note = c.note ? Ressource::Lire_Texte(c.note).section(QLatin1Char('%'), 0, 0) : QString();
        if (c.note) {
            EXPECT_TRUE(rapport(e).startsWith(note)) << rapport(e).toStdString();
        } else {
            EXPECT_TRUE(rapport(e).isEmpty()) << rapport(e).toStdString();
        }
        e->OptionType[4]->click();
        detecter(e);
        // The detection's report keeps saying it.
        if (c.note) {
            EXPECT_TRUE(ui.lastStatus().startsWith(note)) << ui.lastStatus().toStdString();
        }
        const Cutter* f = fermerEtLire(e);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->Diameter, 0.5 * c.facteur, 1e-3 * c.facteur);
        EXPECT_NEAR(f->TotalLen, 3 * c.facteur, 1e-3 * c.facteur);
        if (c.facteur == 25.4f) {
            // The ⅜" shank to the hundredth, as the editor's TXF writes it.
            verifierFraise(*f, {12.7f, 0, f->ShankDiam, 25.4f, 76.2f});
            EXPECT_NEAR(f->ShankDiam, 9.525, 0.0051);
        }
    }
}

// Layer names typed in any letter case name the layer; a name that names
// no layer stops the detection with a box that lists the drawing's layers,
// and closing says why nothing was added.
TEST_F(DessinsDAutresLogiciels, LayerNamesInAnyCaseAndALayerThatIsNot)
{
    const QString dessin = ecrireDxf(testenv::freshDir("casse_calques"), "fraise_casse", fraiseCotee(), true);
    for (const char* nom : {"contour", "Contour", "CONTOUR"}) {
        SCOPED_TRACE(nom);
        frmDXFCAD* e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        e->TextLayer->setText(nom);
        e->TextLayer2->setText(nom);
        e->OptionType[4]->click();
        ui.boxes.clear();
        detecter(e);
        EXPECT_TRUE(ui.boxes.isEmpty());
        const Cutter* f = fermerEtLire(e, {ui::Answer::Yes}); // a second one of that name: yes
        ASSERT_NE(f, nullptr);
        verifierFraise(*f, {12, 1, 10, 25, 70});
    }

    frmDXFCAD* e = ouvrirChemin(dessin);
    ASSERT_NE(e, nullptr);
    e->TextLayer->setText("contuor");
    e->OptionType[4]->click();
    ui.boxes.clear();
    detecter(e);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString texte = ui.boxes[0].text;
    EXPECT_TRUE(texte.startsWith(Ressource::Lire_Texte(21414) + " contuor")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(Ressource::Lire_Texte(21415) + " CONTOUR, AXE, COTES")) << texte.toStdString();
    EXPECT_EQ(modDrafting::editor().ContourReady, 0);
    ui.boxes.clear();
    EXPECT_EQ(fermerEtLire(e), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21402) + "\n" + texte);
}

// Wherever the drawing puts the tip of a mill and whatever the rotation,
// the mill enters tip down, with its drawn dimensions; the status line says
// when the detection turned it.
TEST_F(DessinsDAutresLogiciels, TheTipEndsAtZeroWhicheverEndItIsDrawnAt)
{
    using P = std::pair<double, double>;
    struct Cas {
        const char* nom;
        std::vector<Trait> traits;
        const char* rotation;
        bool retourne;
        Mesures mesures;
    };
    const Mesures boule{8, 4, 10, 20, 65};
    const std::vector<Cas> cas = {
        {"ball, lying, tip right", fraiseBoule(), "90", false, boule},
        {"ball, lying, tip left", placer(fraiseBoule(), [](double x, double y) { return P{-65 - x, y}; }), "90", true, boule},
        {"ball, standing, tip down", placer(fraiseBoule(), [](double x, double y) { return P{y, -x}; }), "0", false, boule},
        {"ball, standing, tip up", placer(fraiseBoule(), [](double x, double y) { return P{y, 65 + x}; }), "0", true, boule},
        {"corner radius, lying, tip left", placer(fraiseCotee(), [](double x, double y) { return P{-70 - x, y}; }), "90",
         true, {12, 1, 10, 25, 70}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin =
            ecrireDxf(testenv::freshDir("pointe"), QStringLiteral("fraise_pointe%1").arg(++n), c.traits, false);
        frmDXFCAD* e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        e->txtRot->setText(c.rotation);
        if (QString(c.nom).startsWith("corner"))
            detecterSurContour(e, 4);
        else {
            e->OptionType[3]->click();
            detecter(e);
        }
        ASSERT_EQ(modDrafting::editor().ContourReady, -1);
        const auto& contour = modDrafting::editor().Contour;
        EXPECT_NEAR(contour[1].Y, 0, 1e-3);
        EXPECT_EQ(ui.lastStatus().contains(Ressource::Lire_Texte(21417)), c.retourne) << ui.lastStatus().toStdString();
        if (n == 2) {
            // The ball mill drawn tip left, turned: for a look at the window.
            e->Redraw(e->session.LayerFilter);
            EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_tip_turned.png")));
        }
        const Cutter* f = fermerEtLire(e);
        ASSERT_NE(f, nullptr);
        verifierFraise(*f, c.mesures);
    }
}

// A drill drawing (its point at either end): a torus mill is made of it only
// when the user says so, a ball mill never; the box says why.
TEST_F(DessinsDAutresLogiciels, ADrillIsAskedAboutOrRefused)
{
    using P = std::pair<double, double>;
    const QString pointe = Ressource::Lire_Texte(21418);
    for (const bool aGauche : {false, true}) {
        SCOPED_TRACE(aGauche ? "point left" : "point right");
        const std::vector<Trait> t = aGauche ? placer(foret(), [](double x, double y) { return P{-60 - x, y}; }) : foret();
        const QString dessin = ecrireDxf(testenv::freshDir("foret"), aGauche ? "foret_gauche" : "foret", t, false);

        // A torus mill: No adds nothing.
        frmDXFCAD* e = detecterDessin(dessin, 4);
        ASSERT_NE(e, nullptr);
        ui.boxes.clear();
        EXPECT_EQ(fermerEtLire(e, {ui::Answer::No}), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, pointe + "\n" + Ressource::Lire_Texte(21419));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);

        // Yes: the torus mill of the drill's diameter and length, no corner.
        e = detecterDessin(dessin, 4);
        ASSERT_NE(e, nullptr);
        const Cutter* f = fermerEtLire(e, {ui::Answer::Yes});
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->Diameter, 10, 1e-3);
        EXPECT_NEAR(f->ShankDiam, 10, 1e-3);
        EXPECT_NEAR(f->TotalLen, 60, 1e-3);
        EXPECT_NEAR(f->CornerRad, 0, 1e-3);

        // A ball mill: refused, and said.
        e = detecterDessin(dessin, 3);
        ASSERT_NE(e, nullptr);
        ui.boxes.clear();
        EXPECT_EQ(fermerEtLire(e), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text,
                  pointe + "\n" + Ressource::Lire_Texte(21420) + "\n" + Ressource::Lire_Texte(21402));
    }
}

// The smaller points: a second element of one name is asked about; a file
// that is no DXF drawing says so; a detection that finds nothing to order
// says why at closing; the holder's TXF holds its overall length.
TEST_F(DessinsDAutresLogiciels, SecondElementNotADxfNothingToOrderAndTheHolderTotalLength)
{
    const QString dossier = testenv::freshDir("petits_points");
    const QString dessin = ecrireDxf(dossier, "fraise_nom", fraiseCotee(), false);
    const int outils = Librairie().NB_Tool;
    frmDXFCAD* e = ouvrirChemin(dessin);
    ASSERT_NE(e, nullptr);
    detecterSurContour(e, 4);
    ui.boxes.clear();
    ASSERT_NE(fermerEtLire(e), nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
    for (const ui::Answer reponse : {ui::Answer::No, ui::Answer::Yes}) {
        e = ouvrirChemin(dessin);
        ASSERT_NE(e, nullptr);
        detecterSurContour(e, 4);
        ui.boxes.clear();
        const Cutter* f = fermerEtLire(e, {reponse});
        EXPECT_EQ(f != nullptr, reponse == ui::Answer::Yes);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21423) + QString::fromUtf8(" « fraise_nom »\n") +
                                        Ressource::Lire_Texte(21424));
    }
    EXPECT_EQ(Librairie().NB_Tool, outils + 2);

    // Not a DXF drawing, or an empty file named .dxf.
    for (const QByteArray& contenu : {QByteArray("Bonjour,\r\nceci est une liste de courses\r\n"), QByteArray()}) {
        const QString faux = dossier + "/liste.dxf";
        QFile f(faux);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        ui.boxes.clear();
        e = ouvrirChemin(faux);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21410) + "\n" + faux);
        ui.boxes.clear();
        e->close();
        QApplication::processEvents();
    }

    // Nothing drawn: nothing to order, and closing says so.
    e = ouvrirChemin(ecrireDxf(dossier, "vide", {}, false));
    ASSERT_NE(e, nullptr);
    detecter(e);
    ui.boxes.clear();
    EXPECT_EQ(fermerEtLire(e), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(Ressource::Lire_Texte(21402) + "\n" + Ressource::Lire_Texte(21422)))
        << ui.boxes[0].text.toStdString();

    // The holder saved with "Enregistrer le profil TXF" reads back with its
    // overall length.
    e = ouvrir(QStringLiteral("dxf/holder_axis_layer.dxf"));
    ASSERT_NE(e, nullptr);
    e->OptionType[0]->click();
    detecter(e);
    const QString txf = dossier + "/mandrin.txf";
    ui.fileNames = {txf};
    e->CmdExport->click();
    QApplication::processEvents();
    const int avant = Librairie().NB_Comp;
    LECTURE_TEBIS::Lecture_Librairie_TXF(txf, 0, txf);
    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    EXPECT_NEAR(Librairie().Holders[avant + 1].TotalLen, 95, 1e-3);
    fermer(e);
}

} // namespace

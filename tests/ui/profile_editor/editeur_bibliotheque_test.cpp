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

// A drawing as small CAD exporters write it, with or without the LAYER
// table; the file is named after the element it draws.
QString ecrireDxf(const QString& dossier, const QString& nom, const std::vector<Trait>& traits, bool tableDesCalques)
{
    QStringList l;
    auto paire = [&l](const QString& code, const QString& valeur) { l << code << valeur; };
    auto nombre = [](double v) { return QString::number(v, 'f', 4); };
    paire("0", "SECTION");
    paire("2", "HEADER");
    paire("9", "$ACADVER");
    paire("1", "AC1009");
    paire("0", "ENDSEC");
    if (tableDesCalques) {
        QStringList calques;
        for (const Trait& t : traits)
            if (!calques.contains(t.calque))
                calques << t.calque;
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
    for (const Trait& t : traits) {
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
    paire("0", "ENDSEC");
    paire("0", "EOF");
    const QString chemin = dossier + "/" + nom + ".dxf";
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((l.join("\r\n") + "\r\n").toLatin1());
    return chemin;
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

} // namespace

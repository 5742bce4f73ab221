// Drawings as CAD programs write them, in the real editor window: a flat end
// mill drawn tip-left, a ball as an arc, a spline or an ellipse arc, a ball
// and a torus inside a mirrored block, a standing drawing left at the
// rotation 90 and a metre header are detected, handed over on closing and
// saved; the library read back holds the tool drawn, corner radius included.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "../../profile_editor/dessins_dxf.h"
#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frmdxfcad.h"

namespace {

using namespace dessins;

struct Mesures {
    float diametre, rayonCoin, queue, coupe, longueur;
};

class DessinsCaoFenetre : public ::testing::Test {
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
        ui::install(&ui);
        dossier = testenv::freshDir("dessins-cao-fenetre");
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
    // Opens the drawing as the Import menu does, sets the rotation and the
    // kind, and runs "Détection Profil": the editor window (null when none).
    frmDXFCAD* Detecter(const QString& dessin, const QString& rotation, int genre)
    {
        DispatchFormats::Ouvrir_Fichier(dessin);
        frmDXFCAD* e = frmDXFCAD::instance(false);
        if (!e)
            return nullptr;
        e->txtRot->setText(rotation);
        e->OptionType[size_t(genre)]->click();
        e->CmdFull->click();
        QApplication::processEvents();
        return e;
    }
    std::unique_ptr<TALLEMO_FRM> fenetre;
    ScriptedUi ui;
    QString dossier;
};

void Verifier(const Cutter& c, const Mesures& m)
{
    EXPECT_NEAR(c.Diameter, m.diametre, 1e-3);
    EXPECT_NEAR(c.CornerRad, m.rayonCoin, 1e-3);
    EXPECT_NEAR(c.ShankDiam, m.queue, 1e-3);
    EXPECT_NEAR(c.CutEdgeLen, m.coupe, 1e-3);
    EXPECT_NEAR(c.TotalLen, m.longueur, 1e-3);
    // The body stands on the cutting length and reaches the top: counted
    // from a tip elsewhere than 0 it would not.
    float haut = 0;
    for (int i = 1; i <= std::min(c.NbProfil, c.Profil.count()); ++i)
        haut = std::max(haut, c.Profil[i].Y);
    EXPECT_NEAR(haut, m.longueur - m.coupe, 1e-3);
}

TEST_F(DessinsCaoFenetre, EachDrawingGivesTheToolDrawnThroughHandOverAndSave)
{
    struct Cas {
        const char* nom;
        QStringList entete, blocs, entites;
        const char* rotation;
        int genre;
        int questions; // boxes asked (and answered Yes) before the hand-over
        Mesures mesures;
    };
    const std::vector<Trait> plate = FraisePlate();
    std::vector<Trait> boule = CorpsBoule();
    boule.push_back(arc(0, 5, 5, 180, 360));
    const Mesures mPlate{12, 0, 12, 25, 83};
    const Mesures mBoule{10, 5, 10, 59.5f, 60};
    const std::vector<Cas> cas = {
        {"flat end mill lying tip left", {}, {}, Entites(Placer(plate, [](double x, double y) { return P{y, x}; })),
         "90", 4, 0, mPlate},
        {"ball in a mirrored block", {}, BlocsMiroir(boule), InsertMiroir, "0", 3, 0, mBoule},
        {"standing, left at rotation 90", {}, {}, Entites(plate), "90", 4, 1, mPlate},
        {"metre header", {"9", "$INSUNITS", "70", "6"}, {}, Entites(plate), "0", 4, 1, mPlate},
        {"ball as an arc", {}, {}, Entites(boule), "0", 3, 0, mBoule},
        {"ball as a spline", {}, {}, Entites(CorpsBoule()) + BouleSpline(), "0", 3, 0, mBoule},
        {"ball as an ellipse arc", {}, {}, Entites(CorpsBoule()) + BouleEllipse(5, 0, M_PI, 2 * M_PI), "0", 3, 0,
         mBoule},
        {"torus in a mirrored block", {}, BlocsMiroir(FraiseTorique()), InsertMiroir, "0", 4, 0, {12, 2, 12, 25, 83}},
    };
    const int avant = Librairie().NB_Tool;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin = Ecrire(dossier, QStringLiteral("outil%1").arg(++n), c.entete, c.blocs, c.entites);
        ui.boxes.clear();
        ui.answers = {ui::Answer::Yes, ui::Answer::Yes};
        frmDXFCAD* e = Detecter(dessin, c.rotation, c.genre);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ui.boxes.size(), c.questions);
        for (const auto& b : ui.boxes) {
            EXPECT_EQ(b.buttons, ui::Buttons::YesNo) << b.text.toStdString();
        }
        ASSERT_EQ(modDrafting::editor().ContourReady, -1) << ui.lastStatus().toStdString();
        EXPECT_NEAR(modDrafting::editor().Contour[1].Y, 0, 1e-3);
        if (n == 2) {
            e->Redraw(e->session.LayerFilter);
            EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_block.png")));
        }
        ui.answers.clear();
        e->close();
        QApplication::processEvents();
        ASSERT_EQ(Librairie().NB_Tool, avant + n);
        Verifier(Librairie().Cutters[avant + n], c.mesures);
    }

    // Saved and read back, every tool keeps what the drawing gave it.
    const QString bibliotheque = dossier + "/outils.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(bibliotheque, 1), 0);
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(bibliotheque, 1, QString()), 0);
    ASSERT_EQ(Librairie().NB_Tool, avant + static_cast<int>(cas.size()));
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].nom);
        Verifier(Librairie().Cutters[avant + 1 + static_cast<int>(i)], cas[i].mesures);
    }
}

// Drawings as tool makers and catalogues draw them, in the window: the
// shank's rounded end, a line across the outline at the end of the cutting
// part, an end view beside the side view, construction lines on a layer
// switched off. Each is detected without a question, the status line says
// what was left out, and the tool handed over on closing is the one drawn.
TEST_F(DessinsCaoFenetre, ToolMakersDrawingsEnterAsDrawn)
{
    const std::vector<Trait> plate = FraisePlate();
    std::vector<Trait> coupe = Contour({{5, 0}, {5, 69.5}, {4.5, 70}});
    coupe.push_back(ligne(-5, 15, 5, 15));
    QStringList vue = Entites(plate);
    vue << Entites({arc(40, 10, 6, 0, 360), arc(40, 10, 3, 0, 360)});
    QStringList eteint = Entites(plate);
    eteint << Entites({ligne(-30, -10, 30, -10), ligne(30, -10, 30, 120), ligne(30, 120, -30, 120)}, "CONSTR");
    struct Cas {
        const char* nom;
        QStringList entites, tables;
        Mesures mesures;
        int texte; // what the status line names, 0: nothing in particular
    };
    const Mesures mPlate{12, 0, 12, 25, 83};
    const std::vector<Cas> cas = {
        {"shank end rounded, tip at 0", Entites(FraisePlateQueueArrondie()), {}, mPlate, 0},
        {"line across the cutting part's end", Entites(coupe), {}, {10, 0, 10, 15, 70}, 21995},
        {"end view beside the side view", vue, {}, mPlate, 21987},
        {"construction lines on a layer off", eteint, Calque("0", 0, 7) + Calque("CONSTR", 0, -1), mPlate, 21984},
    };
    const int avant = Librairie().NB_Tool;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin = Ecrire(dossier, QStringLiteral("outilleur%1").arg(++n), {}, {}, c.entites, c.tables);
        ui.boxes.clear();
        DispatchFormats::Ouvrir_Fichier(dessin);
        frmDXFCAD* e = frmDXFCAD::instance(false);
        ASSERT_NE(e, nullptr);
        e->txtRot->setText("0");
        e->OptionType[4]->click();
        e->CmdFull->click();
        QApplication::processEvents();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text.toStdString();
        ASSERT_EQ(modDrafting::editor().ContourReady, -1) << ui.lastStatus().toStdString();
        EXPECT_FALSE(ui.lastStatus().contains(Ressource::Lire_Texte(21417))) << ui.lastStatus().toStdString();
        if (c.texte != 0) {
            const QString t = Ressource::Lire_Texte(c.texte);
            EXPECT_TRUE(ui.lastStatus().contains(t.left(t.indexOf('%')))) << ui.lastStatus().toStdString();
        }
        if (n == 3) {
            e->Redraw(e->session.LayerFilter);
            EXPECT_TRUE(
                e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_end_view.png")));
        }
        e->close();
        QApplication::processEvents();
        ASSERT_EQ(Librairie().NB_Tool, avant + n);
        Verifier(Librairie().Cutters[avant + n], c.mesures);
    }
}

// A holder 27 high whose gauge plane the user types at 20 before closing:
// its overall length shown after the hand-over is the one saved.
TEST_F(DessinsCaoFenetre, TheHoldersOverallLengthIsKeptBySave)
{
    const std::vector<P> profil = {{8, 0}, {8, 15}, {16, 20}, {16, 27}};
    std::vector<Trait> t = {ligne(-8, 0, 8, 0), ligne(-16, 27, 16, 27)};
    for (size_t i = 1; i < profil.size(); ++i)
        for (const double s : {1.0, -1.0})
            t.push_back(ligne(s * profil[i - 1].first, profil[i - 1].second, s * profil[i].first, profil[i].second));
    const int avant = Librairie().NB_Comp;
    DispatchFormats::Ouvrir_Fichier(Ecrire(dossier, "mandrin", {}, {}, Entites(t)));
    frmDXFCAD* e = frmDXFCAD::instance(false);
    ASSERT_NE(e, nullptr);
    e->txtRot->setText("0");
    e->OptionType[0]->click();
    e->CmdFull->click();
    QApplication::processEvents();
    ASSERT_EQ(modDrafting::editor().ContourReady, -1);
    e->txtMY->setText("20");
    ui.answers = {ui::Answer::Yes, ui::Answer::Yes};
    e->close();
    QApplication::processEvents();
    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    EXPECT_NEAR(Librairie().Holders[avant + 1].Length, 20, 1e-3);
    EXPECT_NEAR(Librairie().Holders[avant + 1].TotalLen, 27, 1e-3);

    const QString bibliotheque = dossier + "/mandrins.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(bibliotheque, 1), 0);
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(bibliotheque, 1, QString()), 0);
    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    EXPECT_NEAR(Librairie().Holders[avant + 1].Length, 20, 1e-3);
    EXPECT_NEAR(Librairie().Holders[avant + 1].TotalLen, 27, 1e-3);
}


// The drawings users draw, in the window with the answers a user gives: a
// mill in its ER32 collet and holder on layers (upright, and lying at the
// rotation 0), a ball with its end view and a torus lying tip right at the
// rotation 180, a mill drawn at 2:1 whose dimensions say so, a
// corner-rounding cutter kept as drawn; each enters as drawn, is saved and
// read back. The editor is shown in French and in English.
TEST_F(DessinsCaoFenetre, DrawingsAsUsersDrawThemEnterAsDrawn)
{
    struct Cas {
        const char* fichier;
        const char* rotation;
        int genre;
        Mesures mesures;
        int questions; // Yes/No boxes asked before the hand-over
        bool boitePiece, profilCoupe;
    };
    const std::vector<Cas> cas = {
        {"dxf/fraise_er32_sk40.dxf", "0", 4, {10, 0, 10, 72, 72}, 0, true, false},
        {"dxf/fraise_er32_sk40_couchee.dxf", "0", 4, {10, 0, 10, 72, 72}, 1, true, false},
        {"dxf/boule_d12_vue_de_bout.dxf", "180", 3, {12, 6, 12, 30, 80}, 1, false, false},
        {"dxf/tore_d12_couche_pointe_droite.dxf", "180", 4, {12, 2, 12, 25, 83}, 1, false, false},
        {"dxf/echelle_2_1_dimlfac_header.dxf", "0", 4, {6, 0, 6, 57, 57}, 1, false, false},
        {"dxf/arrondi_concave_d16_r3.dxf", "0", 4, {16, 0, 12, 12, 60}, 0, false, true},
    };
    const int avant = Librairie().NB_Tool;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        ++n;
        ui.boxes.clear();
        ui.answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
        frmDXFCAD* e = Detecter(testenv::fixture(c.fichier), c.rotation, c.genre);
        ASSERT_NE(e, nullptr);
        int questions = 0;
        bool boitePiece = false;
        for (const auto& b : ui.boxes) {
            questions += b.buttons == ui::Buttons::YesNo;
            boitePiece = boitePiece || b.text == Ressource::Lire_Texte(22457).arg("OUTIL", "PINCE, PORTE-OUTIL");
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(boitePiece, c.boitePiece);
        ASSERT_EQ(modDrafting::editor().ContourReady, -1) << ui.lastStatus().toStdString();
        if (c.boitePiece) {
            EXPECT_TRUE(ui.lastStatus().contains(Ressource::Lire_Texte(22457).arg("OUTIL", "PINCE, PORTE-OUTIL")));
        }
        if (n == 2) {
            e->Redraw(e->session.LayerFilter);
            EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_er32.png")));
        }
        e->close();
        QApplication::processEvents();
        ASSERT_EQ(Librairie().NB_Tool, avant + n);
        const Cutter& t = Librairie().Cutters[avant + n];
        Verifier(t, c.mesures);
        EXPECT_EQ(t.NbProfilFF > 0, c.profilCoupe);
    }
    const QString bibliotheque = dossier + "/dessins_utilisateurs.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(bibliotheque, 1), 0);
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(bibliotheque, 1, QString()), 0);
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].fichier);
        Verifier(Librairie().Cutters[avant + 1 + static_cast<int>(i)], cas[i].mesures);
    }

    // The holder with its collet, in English.
    settings().MYLangId = 1033;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const int composants = Librairie().NB_Comp;
    ui.boxes.clear();
    ui.answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
    frmDXFCAD* e = Detecter(testenv::fixture("dxf/fraise_er32_sk40.dxf"), "0", 0);
    ASSERT_NE(e, nullptr);
    const QString dit = Ressource::Lire_Texte(22701).arg("PINCE, PORTE-OUTIL", "OUTIL");
    EXPECT_TRUE(dit.startsWith("Tool drawn with its holder"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.front().text, dit);
    EXPECT_TRUE(ui.lastStatus().contains(dit)) << ui.lastStatus().toStdString();
    e->Redraw(e->session.LayerFilter);
    EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_er32_holder_en.png")));
    e->close();
    QApplication::processEvents();
    ASSERT_EQ(Librairie().NB_Comp, composants + 1);
    EXPECT_NEAR(Librairie().Holders[composants + 1].TotalLen, 141.4, 1e-3);
}

} // namespace

namespace {

// A D10 torus mill beside a curve of 20,000 control points of another size
// (a logo, a sketch) that joins nothing of it, in the window: far larger,
// it is asked about (No, the highlighted answer, leaves it out); of a size
// near the tool's, it is left out as a piece apart. Either way the torus
// enters as drawn, never a mill the curve's size.
TEST_F(DessinsCaoFenetre, ALongCurveBesideTheToolIsNotTheTool)
{
    const std::vector<Trait> tore = {ligne(-4, 0, 4, 0),  arc(4, 1, 1, 270, 360), arc(-4, 1, 1, 180, 270),
                                     ligne(5, 1, 5, 60),  ligne(-5, 1, -5, 60),   ligne(-5, 60, 5, 60)};
    auto courbe = [](double largeur) {
        constexpr int n = 20000;
        QStringList sp{"0", "SPLINE", "8", "0", "70", "8", "71", "3", "72", QString::number(n + 4), "73",
                       QString::number(n), "74", "0"};
        for (int i = 0; i < n + 4; ++i)
            sp << "40" << N(std::clamp(i - 3, 0, n - 3) / double(n - 3));
        for (int i = 0; i < n; ++i) {
            const double t = i / double(n - 1);
            sp << "10" << N(40 + largeur * t) << "20" << N(30 + 20 * std::sin(60 * t)) << "30" << "0";
        }
        return sp;
    };
    struct Cas {
        const char* nom;
        double largeur;
        int question; // the question asked, 0: none
    };
    const std::vector<Cas> cas = {{"curve 50 times the tool", 500, 22703}, {"curve 3 times the tool", 200, 0}};
    const int avant = Librairie().NB_Tool;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dessin = Ecrire(dossier, QStringLiteral("tore_courbe%1").arg(++n), {}, {}, Entites(tore) + courbe(c.largeur));
        ui.boxes.clear();
        ui.answers = {ui::Answer::No};
        frmDXFCAD* e = Detecter(dessin, "0", 4);
        ASSERT_NE(e, nullptr);
        QStringList questions;
        for (const auto& b : ui.boxes)
            if (b.buttons == ui::Buttons::YesNo)
                questions << b.text;
        if (c.question != 0) {
            ASSERT_EQ(questions.size(), 1) << questions.join('|').toStdString();
            const QString t = Ressource::Lire_Texte(c.question);
            EXPECT_TRUE(questions[0].startsWith(t.left(t.indexOf('%')))) << questions[0].toStdString();
        } else {
            EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
        }
        ASSERT_EQ(modDrafting::editor().ContourReady, -1) << ui.lastStatus().toStdString();
        ui.answers.clear();
        e->close();
        QApplication::processEvents();
        ASSERT_EQ(Librairie().NB_Tool, avant + n);
        Verifier(Librairie().Cutters[avant + n], {10, 1, 10, 60, 60});
    }
}

} // namespace

namespace {

// "Pince" asked of a collet chuck drawn with its nut, its collet and its
// mill, each on a layer of its own, in the window in English: the collet
// enters, and the box and the status line say it was taken.
TEST_F(DessinsCaoFenetre, AColletAskedEntersTheColletDrawn)
{
    settings().MYLangId = 1033;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const QStringList entites = Entites(Contour({{5, 0}, {5, 72}}), "TOOL") +
                                Entites(Contour({{9, 34}, {9, 38}, {16, 60}, {16, 72}}), "COLLET") +
                                Entites(Contour({{21, 42}, {25, 46}, {25, 62}}), "NUT") +
                                Entites(Contour({{25, 62}, {25, 80}, {20, 80}, {20, 120}, {31.5, 122}, {31.5, 140},
                                                 {22, 140}, {16, 190}}),
                                        "BODY");
    const int composants = Librairie().NB_Comp;
    ui.boxes.clear();
    ui.answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
    frmDXFCAD* e = Detecter(Ecrire(dossier, "er32_collet", {}, {}, entites), "0", 2);
    ASSERT_NE(e, nullptr);
    const QString dit = Ressource::Lire_Texte(22719).arg("COLLET", "BODY, NUT, TOOL");
    EXPECT_TRUE(dit.startsWith("Holder drawn with its collet"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.front().text, dit);
    EXPECT_TRUE(ui.lastStatus().contains(dit)) << ui.lastStatus().toStdString();
    e->close();
    QApplication::processEvents();
    ASSERT_EQ(Librairie().NB_Comp, composants + 1);
    EXPECT_NEAR(Librairie().Holders[composants + 1].TotalLen, 38, 1e-3);
}

} // namespace

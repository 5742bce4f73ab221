// Commands that were built but out of reach: the File menu's documentation
// outputs, the GDML and SVG imports and the geometry entries of the element
// pop-up, each used through its menu entry as the user uses it.

#include <gtest/gtest.h>

#include "../../../tools/tltool/native_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

using Ressource::MyLoadResString;

namespace {

class Entrees : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        settings().Fichier_XSL = testenv::sourcePath(QStringLiteral("cnf/fiche_ref.xsl"));
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fenetre = std::make_unique<TALLEMO_FRM>();
    }
    void TearDown() override
    {
        fenetre.reset();
        FiltreActif() = 0;
        model::reset();
        resetSettings();
    }
    // The entry as the menu offers it: enabled, then triggered.
    void choisir(const char* nom)
    {
        QAction* a = fenetre->action(QString::fromLatin1(nom));
        ASSERT_NE(a, nullptr) << nom;
        ASSERT_TRUE(a->isEnabled()) << nom;
        a->trigger();
        QApplication::processEvents();
    }
    static ToolListe& lib() { return model::library(); }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    QString dossier;
};

TEST_F(Entrees, DocumentationOutputsOfTheFileMenu)
{
    nativesample::build();
    lib().Ident = QStringLiteral("Atelier & Fils \u00E9t\u00E9");
    ScriptedUi ui;

    // Every assembly, rendered with the sheet; no question, no message.
    const QString doc = dossier + QStringLiteral("/doc.xml");
    ui.fileNames << doc;
    choisir("mnuEcrireFichierXML");
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    const QString html = QString::fromUtf8(testenv::readAll(xml::Chemin_HTML(doc)));
    EXPECT_TRUE(html.contains(QStringLiteral("Atelier &amp; Fils"))) << html.left(2000).toStdString();

    // With an element filter active the user confirms first; Cancel writes nothing.
    FiltreActif() = -1;
    const QString filtre = dossier + QStringLiteral("/filtre.xml");
    ui.fileNames << filtre;
    ui.answers << ui::Answer::Cancel;
    choisir("mnuEcrireFichierXML");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1139));
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1135));
    EXPECT_FALSE(QFileInfo::exists(filtre));
    ui.fileNames << filtre;
    ui.answers << ui::Answer::Ok;
    choisir("mnuEcrireFichierXML");
    EXPECT_TRUE(QFileInfo::exists(xml::Chemin_HTML(filtre)));
    FiltreActif() = 0;

    // The magazine's elements in pocket order.
    const QString liste = dossier + QStringLiteral("/liste.xml");
    ui.boxes.clear();
    ui.fileNames << liste;
    choisir("mnuEcrireFichierXML_liste");
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    EXPECT_TRUE(QString::fromUtf8(testenv::readAll(xml::Chemin_HTML(liste))).contains(QStringLiteral("T12")));
}

TEST_F(Entrees, DocumentationByListAsksForAMagazineFirst)
{
    nativesample::build();
    lib().Tsets = VBArray<Tset>();
    lib().NB_Tset = 0;
    ScriptedUi ui;
    // A cancelled magazine dialog ends the command without a word.
    ui.fileNames << QString();
    choisir("mnuEcrireFichierXML_liste");
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1405));
    // A magazine file that gives no pocket: text 1301, nothing written.
    const QString vide = dossier + QStringLiteral("/vide.txf");
    ASSERT_TRUE(testenv::writeAll(vide, "rien\r\n"));
    ui.fileNames << vide;
    choisir("mnuEcrireFichierXML_liste");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1301));
    EXPECT_EQ(ui.fileRequests.size(), 2);
}

TEST_F(Entrees, GdmlAndSvgImportsReadIntoTheLibrary)
{
    ScriptedUi ui;
    ui.fileNames << testenv::fixture(QStringLiteral("gdml/holder.gdml"));
    choisir("Mnu_Import(71)");
    EXPECT_EQ(lib().NB_Comp, 1);
    ui.fileNames << testenv::fixture(QStringLiteral("svg/nocut_holder.svg"));
    choisir("Mnu_Import(72)");
    EXPECT_EQ(lib().NB_Comp, 2);
    EXPECT_EQ(lib().Holders[2].Ident, QStringLiteral("nocut_holder"));
    // Files of another kind: the entry's own texts.
    ui.boxes.clear();
    ui.fileNames << testenv::fixture(QStringLiteral("gdml/no_encoding.gdml"));
    choisir("Mnu_Import(71)");
    ui.fileNames << testenv::fixture(QStringLiteral("svg/bad_header.svg"));
    choisir("Mnu_Import(72)");
    QStringList textes;
    for (const ScriptedUi::Box& b : ui.boxes)
        textes << b.text;
    EXPECT_EQ(textes, (QStringList{MyLoadResString(3803), MyLoadResString(3246)}));
}

// The geometry entries of the element pop-up: enabled, and each does its
// work on the selected element.
TEST_F(Entrees, GeometryEntriesOfTheElementPopUp)
{
    Holder h;
    h.Ident = QStringLiteral("Mandrin");
    h.NumTyp = 1;
    h.Length = 50;
    h.CpUp.Name = QStringLiteral("inconnue");
    for (const auto& [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 60.f}, {0.f, 60.f}}) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QStringLiteral("C");
        h.Profil.append(p);
    }
    h.NbProfil = 4;
    h.Solid.NbVertex = 3;
    h.Solid.NbFacet = 1;
    h.Solid.Vertex = {Point3D{0, 0, 5}, Point3D{1, 0, 5}, Point3D{0, 1, 6}};
    h.Solid.Normal = {Point3D{0, 0, 1}};
    const int ic = lib().addListedHolder(h);
    Cutter c;
    c.Ident = QStringLiteral("Fraise");
    c.NumType = 2;
    c.ProfilFF.append(ProfilPoint{});
    c.NbProfilFF = 1;
    c.Profil.append(ProfilPoint{});
    c.NbProfil = 1;
    const int io = lib().addListedCutter(c);

    ScriptedUi ui;
    lib().Sel_Comp = ic;
    // Reset Cone marks the points above the gauge length.
    choisir("mnuResetCone");
    EXPECT_EQ(lib().Holders[ic].Profil[3].Mark, QStringLiteral("C"));
    EXPECT_EQ(lib().Holders[ic].Profil[1].Mark, QString());
    // Add/replace cone names the connection it cannot find.
    choisir("mnuAddReplaceCone");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1440))) << ui.boxes[0].text.toStdString();
    // Décaler maillage puts the lowest vertex at 0; Reset maillage empties it.
    choisir("mnuDecalerMesh");
    EXPECT_DOUBLE_EQ(lib().Holders[ic].Solid.Vertex[0].Z, 0.0);
    EXPECT_DOUBLE_EQ(lib().Holders[ic].Solid.Vertex[2].Z, 1.0);
    choisir("mnuResetMesh");
    EXPECT_EQ(lib().Holders[ic].Solid.NbVertex, 0);
    ui.answers << ui::Answer::Yes;
    choisir("mnuSupContour");
    EXPECT_EQ(lib().Holders[ic].NbProfil, 0);

    lib().Sel_Comp = 0;
    lib().Sel_Tool = io;
    ui.answers << ui::Answer::Yes;
    choisir("mnuSupprimerContourOutil");
    EXPECT_EQ(lib().Cutters[io].NbProfilFF, 0);
    EXPECT_EQ(lib().Cutters[io].NbProfil, 1);
}

} // namespace

// The TXF viewer on a real display: a TXF fixture and the view command of the
// tree's pop-up on a cutter of the main window, pictured to
// <build>/screenshots/ for a reviewer to look at.

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/affichagetxf.h"
#include "ui/main/menu_export_element.h"
#include "ui/main/tallemo_frm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextEdit>

namespace {

QString dossierCaptures()
{
    const QString d = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

TEST(AffichageTxfGl, TheFixtureIsShownAsPlainText)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    const QByteArray octets = testenv::readAll(testenv::fixture("txf/library_2.0.txf"));
    ASSERT_FALSE(octets.isEmpty());
    ASSERT_TRUE(testenv::writeAll(AffichageTXF::Chemin_Fichier(), octets));

    AffichageTXF* f = AffichageTXF::Afficher();
    ASSERT_NE(f, nullptr);
    f->resize(760, 520);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    QString attendu = Cp1252::decode(octets);
    attendu.replace("\r\n", "\n");
    EXPECT_EQ(f->RichTextBoxTXF->toPlainText(), attendu);
    EXPECT_TRUE(f->RichTextBoxTXF->toPlainText().contains(QString::fromUtf8("définition")));
    // The box leaves 100 twips on the right and 400 below.
    EXPECT_EQ(f->RichTextBoxTXF->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(f->RichTextBoxTXF->width(), 760 - 7);
    EXPECT_EQ(f->RichTextBoxTXF->height(), 520 - 27);

    const QString cible = dossierCaptures() + "affichage_txf_fixture.png";
    QFile::remove(cible);
    EXPECT_TRUE(f->grab().save(cible));
    EXPECT_TRUE(QFile::exists(cible));
    delete f;
    QFile::remove(AffichageTXF::Chemin_Fichier());
}

TEST(AffichageTxfGl, TheViewCommandShowsTheSelectedCutter)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    Cutter c;
    c.NumType = 2;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(2);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(2);
    c.Ident = "Fraise 2T D16";
    c.Unit = "MM";
    c.Diameter = 16;
    c.ShankDiam = 16;
    c.CutEdgeLen = 32;
    c.UseableLen = 40;
    c.TotalLen = 92;
    c.EdgeNr = 4;
    Librairie().Sel_Tool = Librairie().addListedCutter(c);

    TALLEMO_FRM fenetre;
    fenetre.show();
    QApplication::processEvents();
    MenuExportElement::servicesParDefaut();
    ScriptedUi ui;
    MenuExportElement::Click("mnuVoirTXF");
    AffichageTXF* f = AffichageTXF::Instance();
    ASSERT_NE(f, nullptr);
    f->resize(760, 520);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->RichTextBoxTXF->toPlainText().contains("Fraise 2T D16"));
    // The temporary file is gone; the window keeps its text.
    EXPECT_FALSE(QFile::exists(AffichageTXF::Chemin_Fichier()));
    EXPECT_TRUE(ui.boxes.isEmpty());

    const QString cible = dossierCaptures() + "affichage_txf_fraise.png";
    QFile::remove(cible);
    EXPECT_TRUE(f->grab().save(cible));
    model::reset();
}

} // namespace

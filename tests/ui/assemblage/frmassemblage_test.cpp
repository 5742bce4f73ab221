// The assembly search window without a display: its boxes and their checks,
// the button that searches again, the keys, the click that adds a candidate
// (told apart beyond 99 candidates) and the Edit menu entry that opens it.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "geometry/view/openglassemblage.h"
#include "model/assemblagedetection.h"
#include "support/assemblagedetection_demo.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/assemblage/frmassemblage.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace AssemblageDetection;

namespace {

class FenetreAssemblage : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        Demo::Bibliotheque_Essai();
        AssemblageDetection::reset();
        OpenGL::resetVue();
        OpenGlAssemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
    }
    void TearDown() override
    {
        delete FrmAssemblage::existante();
        AssemblageDetection::reset();
        OpenGlAssemblage::reset();
        OpenGL::resetVue();
        LECTURE_PLUGLIST_V33::reset();
        model::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }

    ScriptedUi ui;
};

TEST_F(FenetreAssemblage, LoadsWithItsTextsAndBoxes)
{
    FrmAssemblage* f = FrmAssemblage::instance();
    EXPECT_EQ(f->windowTitle(), "Assemblage");
    EXPECT_EQ(f->FrameAssemblage->title(), "Conditions d'assemblage");
    EXPECT_EQ(f->LabelNiveau->text(), "Niveau assemblage");
    EXPECT_EQ(f->LabelPlugMachine->text(), "Connexion Machine");
    EXPECT_EQ(f->LabeLgMini->text(), "Longueur Mini");
    EXPECT_EQ(f->Assemblage->toolTip(), QString::fromUtf8("Réinitialiser les conditions d''assemblage"));
    EXPECT_EQ(f->PictureAssemblage->toolTip(), "Touche \"I\" pour vue ISO");
    EXPECT_EQ(f->TextLgMini->text(), "0");
    ASSERT_EQ(f->ComboNiveauAssemblage->count(), 4);
    EXPECT_EQ(f->ComboNiveauAssemblage->itemText(3), "4");
    EXPECT_DOUBLE_EQ(OpenGlAssemblage::etat().EcartAssemblages, 80);
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(FrmAssemblage::instance(), f); // one window
}

// Closing the window while a box is being edited runs no handler on the
// window being destroyed (the level typed and not validated is not taken).
TEST_F(FenetreAssemblage, TeardownRunsNoHandler)
{
    FrmAssemblage* f = FrmAssemblage::instance();
    NiveauAssemblage() = 3;
    f->show();
    f->activateWindow();
    f->ComboNiveauAssemblage->setFocus();
    f->ComboNiveauAssemblage->setEditText(QStringLiteral("7"));
    QApplication::processEvents();
    delete f;
    QApplication::processEvents();
    EXPECT_EQ(FrmAssemblage::existante(), nullptr);
    EXPECT_EQ(NiveauAssemblage(), 3);
}

TEST_F(FenetreAssemblage, MinimumLengthKeepsItsValueWhenNotPositive)
{
    FrmAssemblage* f = FrmAssemblage::instance();
    LgMiniAssemblage() = 120;
    struct Cas {
        const char* saisi;
        const char* affiche;
        int minimum;
    };
    const Cas cas[] = {
        {"-50", "50", 120},  // shown without its sign, the minimum stays
        {"0", "0", 120},     // stays too
        {"abc", "0", 120},   // not a number: 0
        {"150", "150", 150}, // taken
        {"75.5", "75.5", 76},// rounded to a whole number, halves to even
        {"-0.25", "0.25", 76},
    };
    for (const Cas& c : cas) {
        f->TextLgMini->setText(QString::fromLatin1(c.saisi));
        f->TextLgMini_Validate();
        EXPECT_EQ(f->TextLgMini->text(), QString::fromLatin1(c.affiche)) << c.saisi;
        EXPECT_EQ(LgMiniAssemblage(), c.minimum) << c.saisi;
    }
}

TEST_F(FenetreAssemblage, TheButtonSearchesWithTheConditionsShown)
{
    FrmAssemblage* f = FrmAssemblage::instance();
    lib().Sel_Tool = 1;

    // Level "7": all four levels; "1": level 1 only; text: level 1 too.
    struct Cas {
        const char* niveau;
        int candidats;
    };
    for (const Cas& c : {Cas{"7", 13}, Cas{"4", 13}, Cas{"3", 11}, Cas{"1", 1}, Cas{"x", 1}, Cas{"2.5", 5}}) {
        f->ComboNiveauAssemblage->setEditText(QString::fromLatin1(c.niveau));
        OpenGlAssemblage::etat().EcartAssemblages = 200;
        OpenGL::vue().Echelle = 0.5f;
        f->Assemblage_Click();
        EXPECT_EQ(AssemblagesDetectes().NbAssemblage, c.candidats) << c.niveau;
        // Spacing back to 80 before the paint; zoom 0.001, fitted.
        EXPECT_DOUBLE_EQ(OpenGlAssemblage::etat().EcartAssemblages, 80) << c.niveau;
        EXPECT_LE(OpenGL::vue().Echelle, 0.001f) << c.niveau;
        EXPECT_GT(OpenGL::vue().Echelle, 0.0f) << c.niveau;
    }
    EXPECT_EQ(NiveauAssemblage(), 2); // "2.5" rounds to even

    // The minimum length and the machine connection take part.
    f->ComboNiveauAssemblage->setEditText("4");
    f->TextLgMini->setText("250");
    f->Assemblage_Click();
    EXPECT_EQ(AssemblagesDetectes().NbAssemblage, 5); // 250, 270, 269, 350 and 349
    f->ComboPLugSup->addItem("BT40");
    f->ComboPLugSup->setCurrentIndex(f->ComboPLugSup->count() - 1);
    f->Assemblage_Click();
    EXPECT_EQ(PlugSup(), "BT40");
    for (const Tool& t : AssemblagesDetectes().Assemblage)
        EXPECT_TRUE(t.Ident.endsWith("(CONE BT40 HSK63)")) << qPrintable(t.Ident);
    EXPECT_EQ(AssemblagesDetectes().NbAssemblage, 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(FenetreAssemblage, KeysAndNoCutterCurrent)
{
    FrmAssemblage* f = FrmAssemblage::instance();
    f->PictureAssemblage_KeyPress('I');
    EXPECT_FALSE(OpenGL::VueIso());
    f->PictureAssemblage_KeyPress('i');
    EXPECT_TRUE(OpenGL::VueIso());
    f->PictureAssemblage_DblClick();
    EXPECT_FALSE(OpenGL::VueIso());

    // Candidates in the list but no cutter current: none drawn, so none named.
    lib().Sel_Tool = 1;
    f->Assemblage_Click();
    ASSERT_GT(AssemblagesDetectes().NbAssemblage, 0);
    EXPECT_GT(OpenGlAssemblage::Nom_Composant_Candidat(1, 1), 0);
    lib().Sel_Tool = 0;
    f->PictureAssemblage_Paint();
    EXPECT_EQ(OpenGlAssemblage::Nom_Composant_Candidat(1, 1), 0);
    EXPECT_EQ(OpenGlAssemblage::TableNoms().size(), 2u);
}

TEST_F(FenetreAssemblage, AClickAddsTheCandidateItsNameStandsFor)
{
    settings().Limite_Affichage = 1000;
    Demo::Ajouter_Frettages(149);
    lib().Sel_Tool = 1;
    FrmAssemblage* f = FrmAssemblage::instance();
    f->ComboNiveauAssemblage->setEditText("1");
    f->Assemblage_Click();
    ASSERT_EQ(AssemblagesDetectes().NbAssemblage, 150);

    // Nothing under the mouse, or the cutter: nothing added.
    f->PictureAssemblage_Click();
    OpenGlAssemblage::etat().NomSelectionne = OpenGlAssemblage::NomOutil;
    f->PictureAssemblage_Click();
    EXPECT_EQ(lib().NB_Assm, 0);

    for (int candidat : {120, 1}) {
        const QString nom = AssemblagesDetectes().Assemblage[candidat].Ident;
        OpenGlAssemblage::etat().NomSelectionne = OpenGlAssemblage::Nom_Composant_Candidat(candidat, 1);
        const int avant = lib().NB_Assm;
        f->PictureAssemblage_Click();
        ASSERT_EQ(lib().NB_Assm, avant + 1) << candidat;
        EXPECT_EQ(lib().Tools[lib().NB_Assm].Ident, nom);
        EXPECT_NE(AssemblagesDetectes().Existe[candidat], 0);
        // Again: nothing more.
        f->PictureAssemblage_Click();
        EXPECT_EQ(lib().NB_Assm, avant + 1) << candidat;
    }
    // The candidates sharing the last two digits stay as they were.
    EXPECT_EQ(AssemblagesDetectes().Existe[20], 0);
    EXPECT_EQ(AssemblagesDetectes().Existe[101], 0);
    EXPECT_EQ(ui.treeRebuilds, 2);

    // From the keyboard: the arrows point at the components in turn, going
    // round, and Enter adds the candidate pointed at.
    OpenGlAssemblage::etat().NomSelectionne = 0;
    f->PictureAssemblage_Fleche(1);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(OpenGlAssemblage::etat().NomSelectionne), 1);
    f->PictureAssemblage_Fleche(1);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(OpenGlAssemblage::etat().NomSelectionne), 2);
    f->PictureAssemblage_Fleche(-1);
    f->PictureAssemblage_Fleche(-1);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(OpenGlAssemblage::etat().NomSelectionne), 150);
    f->PictureAssemblage_Click();
    EXPECT_EQ(lib().NB_Assm, 3);
    EXPECT_NE(AssemblagesDetectes().Existe[150], 0);
}

TEST_F(FenetreAssemblage, TheEditMenuEntryOpensTheWindowForACurrentCutter)
{
    Plug sk40;
    sk40.Name = "SK40";
    sk40.Flag_B = -1;
    Plug hsk;
    hsk.Name = "HSK63";
    Plug bt40;
    bt40.Name = "BT40";
    bt40.Flag_B = -1;
    for (const Plug& p : {sk40, hsk, bt40})
        PlugList().Plug.append(p);
    PlugList().NbPlug = 3;

    TALLEMO_FRM fenetre;
    ScriptedUi script; // after the window: its messages are recorded here
    QAction* a = fenetre.action("mnuAssemblage");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isEnabled());

    // No cutter current: nothing opens.
    a->trigger();
    EXPECT_EQ(FrmAssemblage::existante(), nullptr);

    // Conditions left by an earlier search are set back.
    NiveauAssemblage() = 1;
    PlugSup() = "BT40";
    LgMiniAssemblage() = 500;
    lib().Sel_Tool = 1;
    a->trigger();
    FrmAssemblage* f = FrmAssemblage::existante();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(NiveauAssemblage(), 3);
    EXPECT_EQ(AssemblagesDetectes().NbAssemblage, 11);
    EXPECT_EQ(f->ComboNiveauAssemblage->currentText(), "3");
    EXPECT_EQ(f->TextLgMini->text(), "0");
    QStringList plugs;
    for (int i = 0; i < f->ComboPLugSup->count(); ++i)
        plugs << f->ComboPLugSup->itemText(i);
    EXPECT_EQ(plugs, (QStringList{"", "SK40", "BT40"}));
    EXPECT_EQ(f->ComboPLugSup->currentText(), "");
    EXPECT_LE(OpenGL::vue().Echelle, 0.001f);

    // A second start reuses the window.
    a->trigger();
    EXPECT_EQ(FrmAssemblage::existante(), f);

    // Closing: spacing and zoom back for the main view; the window goes.
    OpenGlAssemblage::etat().EcartAssemblages = 300;
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmAssemblage::existante(), nullptr);
    EXPECT_DOUBLE_EQ(OpenGlAssemblage::etat().EcartAssemblages, 80);
    EXPECT_LE(OpenGL::vue().Echelle, OpenGL::vue().EchelleDefaut);
}

} // namespace

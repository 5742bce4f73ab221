// The feed and speed a set derives from its cutter follow the cutter, offscreen
// in the main window: a set typed in the milling editor, then the cutter's
// teeth and diameter changed in its property panel. The set in the library,
// the editor still open on it and the parameter list show the new F and S at
// once, and the library saved and opened again gives back the same values.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/main/chargement_outil.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/main/tallemo_frm.h"

using Module_Affichage_Parametres::Etat;
namespace ME = Module_Edition_Parametres;

namespace {

class AvancesSuivent : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CorrectionVcFz = false;
        settings().AffichageAvancee = true;
        settings().CreateBakFile = false;
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Assemblage::reset();
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiereChargee() = -1;
    }
    void TearDown() override
    {
        if (ParamFraisage* l = ParamFraisage::instanceExistante())
            delete l;
        Etat().reset();
        model::reset();
        Assemblage::reset();
        resetSettings();
        Ressource::TableTextes() = textesAvant;
    }

    // Typed into a box, then Return, as the user does.
    static void saisir(QLineEdit* champ, const QString& texte)
    {
        champ->setFocus();
        champ->selectAll();
        champ->insert(texte);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(champ, &k);
        QApplication::processEvents();
    }
    static void declencher(TALLEMO_FRM& f, const char* nom)
    {
        QAction* a = f.action(QString::fromUtf8(nom));
        ASSERT_NE(a, nullptr) << nom;
        a->trigger();
        QApplication::processEvents();
    }
    // The text of the parameter list's column for the first row.
    static QString colonne(ParamFraisage* l, int c)
    {
        return l->lvRecNames->topLevelItemCount() > 0 ? l->lvRecNames->topLevelItem(0)->text(c) : QString();
    }

    std::vector<Ressource::TexteId> textesAvant;
};

TEST_F(AvancesSuivent, FAndSFollowTheTeethAndTheDiameterWhereverTheyAreShownSavedAndRead)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ToolListe& lib = Librairie();

    // A new cutter: D10, 2 teeth.
    Cutter c;
    c.Ident = QStringLiteral("Fraise neuve");
    c.Type = QStringLiteral("endcutter");
    c.NumType = 2;
    c.Unit = QStringLiteral("MM");
    c.Diameter = 10;
    c.Length = 50;
    c.EdgeNr = 2;
    const int outil = lib.addListedCutter(c);
    lib.Sel_Tool = outil;
    Chargement_outil::Detail_Outil(0);

    // Vc 120, fz 0.05 typed in a new set: F = 0.05 x 3820 x 2.
    declencher(f, "mnuAjoutParam");
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    ASSERT_TRUE(ed->isVisible());
    saisir(ed->TextParam[0], QStringLiteral("C45"));
    saisir(ed->TextParam[2], QStringLiteral("120"));
    saisir(ed->TextParam[3], QStringLiteral("0.05"));
    EXPECT_EQ(ed->TextParam[9]->text(), QStringLiteral("3820"));
    EXPECT_EQ(ed->TextParam[5]->text(), QStringLiteral("382"));
    ui.answers << ui::Answer::Yes;
    ed->PicAjout->click();
    ASSERT_EQ(lib.Cutters[outil].NbCutPara, 1);
    EXPECT_EQ(lib.Cutters[outil].Param[1].F1, 382);

    // The editor and the list open on that set.
    ParamFraisage* liste = ParamFraisage::instance();
    liste->Afficher_Selection();
    ASSERT_EQ(ME::Clic_Liste(QStringLiteral("ID1"), liste->element()), ME::Resultat::Fait);
    ASSERT_TRUE(ed->isVisible());

    // Three teeth: F at once, in the library, the editor and the list.
    auto* dents = f.FrameParametresAvancee->findChild<QLineEdit*>(QStringLiteral("TextDent"));
    ASSERT_TRUE(dents);
    ui.captionText.clear();
    saisir(dents, QStringLiteral("3"));
    EXPECT_EQ(lib.Cutters[outil].EdgeNr, 3);
    EXPECT_EQ(lib.Cutters[outil].Param[1].F1, 573);
    EXPECT_EQ(lib.Cutters[outil].Param[1].S, 3820);
    EXPECT_EQ(Etat().DentsParamEdite, 3);
    EXPECT_EQ(ed->TextParam[5]->text(), QStringLiteral("573"));
    EXPECT_EQ(colonne(liste, 5), QStringLiteral("573")); // F1 column
    EXPECT_TRUE(ui.captionText.endsWith(QLatin1String(" *")));

    // Diameter 12: S from Vc, then F from fz, S and the teeth.
    auto* diametre = f.FrameInfoBase->findChild<QLineEdit*>(QStringLiteral("TextDiametre"));
    ASSERT_TRUE(diametre);
    saisir(diametre, QStringLiteral("12"));
    const CutParam& p = lib.Cutters[outil].Param[1];
    EXPECT_FLOAT_EQ(lib.Cutters[outil].Diameter, 12.0f);
    EXPECT_EQ(p.S, 3183);
    EXPECT_EQ(p.F1, 477);
    EXPECT_FLOAT_EQ(p.Vc, 120.0f);
    EXPECT_FLOAT_EQ(p.Fz, 0.05f);
    EXPECT_EQ(ed->TextParam[9]->text(), QStringLiteral("3183"));
    EXPECT_EQ(ed->TextParam[5]->text(), QStringLiteral("477"));
    EXPECT_EQ(colonne(liste, 9), QStringLiteral("3183")); // S column
    EXPECT_FLOAT_EQ(Etat().DiametreParamEdite, 12.0f);

    // The same teeth typed again change nothing.
    saisir(dents, QStringLiteral("3"));
    EXPECT_EQ(p.F1, 477);

    // Saved, then opened again as after a restart: the values shown.
    const QString chemin = testenv::freshDir(QStringLiteral("avances_suivent")) + QStringLiteral("/lib.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(chemin, -1, QString()), 1);
    const Cutter& relu = Librairie().Cutters[1];
    EXPECT_EQ(relu.EdgeNr, 3);
    ASSERT_EQ(relu.NbCutPara, 1);
    EXPECT_EQ(relu.Param[1].F1, 477);
    EXPECT_EQ(relu.Param[1].S, 3183);
    EXPECT_FLOAT_EQ(relu.Param[1].Fz, 0.05f);
    EXPECT_FLOAT_EQ(relu.Param[1].Vc, 120.0f);
}

// The same follow-up for a cutter that cuts in an assembly: the assembly's
// sets follow it; a set without fz keeps its F, one without Vc its S; a drill
// counts its feed per revolution, so its teeth change nothing.
TEST_F(AvancesSuivent, AnAssemblysSetsFollowItsCutterAndADrillIgnoresItsTeeth)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = QStringLiteral("Fraise");
    c.Diameter = 10;
    c.EdgeNr = 4;
    const int fraise = lib.addCutter(c);
    Tool t;
    t.Ident = QStringLiteral("Assemblage");
    t.CutterIndex = fraise;
    CutParam a;
    a.Vc = 100;
    a.Fz = 0.05f;
    a.S = 3183;
    a.F1 = 637;
    a.Pc_F2 = 0.5f;
    a.F2 = 318;
    CutParam sansFz; // F typed alone: it stays
    sansFz.S = 2000;
    sansFz.F1 = 500;
    t.Param.append(a);
    t.Param.append(sansFz);
    t.NbCutPara = 2;
    lib.addTool(t);

    lib.Cutters[fraise].EdgeNr = 2;
    EXPECT_TRUE(ME::Suivre_Outil(fraise, 10, 4));
    EXPECT_EQ(lib.Tools[1].Param[1].F1, 318); // 0.05 x 3183 x 2 = 318.3
    EXPECT_EQ(lib.Tools[1].Param[1].F2, 159);
    EXPECT_EQ(lib.Tools[1].Param[2].F1, 500);
    lib.Cutters[fraise].Diameter = 20;
    EXPECT_TRUE(ME::Suivre_Outil(fraise, 10, 2));
    EXPECT_EQ(lib.Tools[1].Param[1].S, 1592);
    EXPECT_EQ(lib.Tools[1].Param[2].S, 2000);

    Cutter d;
    d.Ident = QStringLiteral("Foret");
    d.Diameter = 8;
    d.EdgeNr = 2;
    d.TypeTool = 1;
    CutParam p;
    p.Vc = 80;
    p.Fz = 0.15f;
    p.S = 3183;
    p.F1 = 477;
    d.Param.append(p);
    d.NbCutPara = 1;
    const int foret = lib.addListedCutter(d);
    lib.Cutters[foret].EdgeNr = 3;
    EXPECT_FALSE(ME::Suivre_Outil(foret, 8, 1));
    EXPECT_EQ(lib.Cutters[foret].Param[1].F1, 477);
}

} // namespace

// The cutting-data list window and the two parameter-set editors, driven as a
// user would (offscreen), with screenshots written to the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/paramfraisage.h"

using Module_Affichage_Parametres::Etat;
namespace ME = Module_Edition_Parametres;

// Input as the window system delivers it.
namespace Saisie {

// Sends a press and a release straight to the widget, and each is handled before sendEvent
// returns. The text is what an input field inserts; keys such as Return or Down go without one.
void keyClick(QWidget* w, Qt::Key key, const QString& texte = QString())
{
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relache);
}

// Types one character at a time. Qt's codes for Latin-1 letters are those of the capitals, so "a"
// goes as Key_A while the event's text keeps the small letter; "é" works the same way.
void keyClicks(QWidget* w, const QString& texte)
{
    for (const QChar c : texte)
        keyClick(w, Qt::Key(c.toUpper().unicode()), QString(c));
}

// Without a position the click lands in the middle of the widget. QPoint(0, 0) is also null to Qt,
// so the very corner can't be asked for.
void mouseClick(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers = {}, QPoint pos = QPoint())
{
    if (pos.isNull())
        pos = w->rect().center();
    const QPointF global = w->mapToGlobal(QPointF(pos));
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(pos), global, b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    // The release names the button that changed, but the set of buttons still held is empty by
    // then.
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(pos), global, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
}

} // namespace Saisie

namespace {

// Builds a set whose speed and feeds agree with each other, for a diameter of 10 and 4 teeth fixed
// in the formulas. With Vc 200 and fz 0.08, S = 200000 / 31.416 = 6366 and F1 = 6366 * 0.08 * 4 =
// 2037, both cut to whole numbers. The usage is 0 for roughing, 1 for finishing and 2 for
// standard, as the list shows them.
CutParam jeu(const char* matiere, const char* outil, float vc, float fz, int usage = 0)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QStringLiteral("EBAUCHE");
    p.TypeOfUse = usage;
    p.Vc = vc;
    p.Fz = fz;
    p.S = int(1000 * vc / (10 * 3.14159265));
    p.F1 = int(p.S * fz * 4);
    // A ratio of 1 means the full F1, which is why F2 to F4 are set equal to it below.
    for (int k = 2; k <= 6; ++k)
        p.Pc_Fn(k) = 1;
    p.F2 = p.F3 = p.F4 = p.F1;
    // Mode 5 is the one the editors show as "Extérieur Arrosage" in French; the tests rely on it.
    p.Lub = 5;
    return p;
}

// Each test starts from the same small material base and a library of one cutter, one assembly
// carrying it and one drill. These, the edited set and the text table are global, so SetUp
// rebuilds them and TearDown clears them.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        // The table in use is kept aside before the French one replaces it, and TearDown puts it
        // back. The captions expected below are the French ones.
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiere& b = DataBaseMat();
        b.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), {}, {}});
        b.Utilisations.add(EntreeBase{QStringLiteral("MACHINE 5 AXES"), {}, {}});
        OperationMatiere op;
        op.Nom = QStringLiteral("EBAUCHE");
        op.Ebauche = 1;
        b.Operations.add(op);
        op.Nom = QStringLiteral("FINITION");
        op.Ebauche = 0;
        b.Operations.add(op);
        b.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), {}, {}});
        MatiereUsinee m;
        m.Nom = QStringLiteral("C45");
        m.MatiereFAO = 1;
        // The one cutting point of C45: fz 0.08 at Vc 220. The wide mode test picks it from the
        // tree and looks for these values.
        m.addPoint(PointVcFz{QStringLiteral("HM"), 0.08f, 220});
        b.addMatiereUsinee(m);
        BaseMatiereChargee() = -1;

        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = QStringLiteral("Fraise D10 Z4");
        c.Diameter = 10;
        c.EdgeNr = 4;
        c.Param.append(jeu("C45", "HM", 200, 0.08f));
        // Usage 2 here and in the assembly's third set, 1 in its second: the list and the roughing
        // box are checked against these.
        c.Param.append(jeu("ALU", "HM", 600, 0.1f, 2));
        c.NbCutPara = 2;
        cutter = lib.addListedCutter(c);
        Tool t;
        t.Ident = QStringLiteral("Assemblage D10");
        // The assembly refers to the cutter by its index in the library, so the cutter has to be
        // added first. Its list then shows the cutter's sets below its own.
        t.CutterIndex = cutter;
        t.Param.append(jeu("C45", "HM", 180, 0.06f));
        t.Param.append(jeu("INOX", "HM", 90, 0.04f, 1));
        t.Param.append(jeu("C45", "HSS", 30, 0.03f, 2));
        t.NbCutPara = 3;
        assm = lib.addTool(t);
        Cutter foret;
        foret.Ident = QStringLiteral("Foret D8");
        foret.Diameter = 8;
        foret.EdgeNr = 2;
        // This type is what sends the drill's sets to the deep-drilling editor; switching to
        // standard mode turns it into 1.
        foret.TypeTool = -1;
        foret.Param.append(jeu("C45", "HSS", 80, 0.15f));
        foret.NbCutPara = 1;
        drill = lib.addListedCutter(foret);
        // Indexing and scanning come last, once the library is filled. The scan leaves a message
        // box behind, so tests that count boxes clear them first.
        Module_Gestion_Parametres::Indexer_Conditions(1, 1);
        Module_Gestion_Parametres::Scanner_Conditions();
    }
    void TearDown() override
    {
        // The windows go before the data they display is reset, and pending events are run while
        // that data is still there.
        cutting_ui::detruire();
        QApplication::processEvents();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    static void capture(QWidget* w, const char* nom)
    {
        // Lets pending layout and painting finish, so the picture shows the window in its final
        // state.
        QApplication::processEvents();
        const QString chemin = QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QString::fromLatin1(nom));
        EXPECT_TRUE(w->grab().save(chemin)) << nom;
    }
    // Types into a field and leaves it with Tab, as a user does.
    static void saisir(QLineEdit* champ, const QString& texte)
    {
        champ->setFocus();
        // Selecting everything makes the first typed character replace the old value instead of
        // adding to it.
        champ->selectAll();
        Saisie::keyClicks(champ, texte);
        // The field is validated with Return: QLineEdit then emits editingFinished, as it also
        // does when focus leaves it.
        Saisie::keyClick(champ, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Finds a top-level row by the key stored in its first column, not by position, and gives
    // nullptr when there is none. Call it again after the list has been refilled, since a pointer
    // to an old row may no longer be valid.
    QTreeWidgetItem* ligne(ParamFraisage* l, const QString& cle)
    {
        for (int i = 0; i < l->lvRecNames->topLevelItemCount(); ++i)
            if (l->lvRecNames->topLevelItem(i)->data(0, Qt::UserRole).toString() == cle)
                return l->lvRecNames->topLevelItem(i);
        return nullptr;
    }
    std::vector<Ressource::TexteId> textesAvant;
    int cutter = 0, assm = 0, drill = 0;
    // A member and not a local, so it is in place from SetUp, where the scan already reports,
    // until after TearDown.
    ScriptedUi ui;
};

TEST_F(Windows, ListShowsAssemblyAndCutterSetsAndOpensTheClickedOne)
{
    Librairie().Sel_Assm = assm;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    QApplication::processEvents();
    // The window and its label name the element listed.
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Paramètres - Assemblage D10"));
    EXPECT_EQ(l->lblRecNames->text(), QStringLiteral("Paramètres de coupe : Assemblage D10"));
    QTreeWidget* lv = l->lvRecNames;
    // Three sets of the assembly, the separator and two sets of its cutter. The keys are not row
    // numbers: ID5 is the separator and ID7 exists although there are only 6 rows.
    ASSERT_EQ(lv->topLevelItemCount(), 6);
    EXPECT_EQ(lv->headerItem()->text(0), QStringLiteral("Matière"));
    EXPECT_EQ(lv->headerItem()->text(2), QStringLiteral("Groupe"));
    EXPECT_EQ(lv->headerItem()->text(6), QStringLiteral("VPlongée"));
    EXPECT_EQ(lv->headerItem()->text(17), QStringLiteral("Lubrification"));
    EXPECT_TRUE(lv->alternatingRowColors());
    EXPECT_EQ(lv->palette().color(QPalette::AlternateBase), QColor(0xFF, 0xC0, 0x80));
    QTreeWidgetItem* sep = ligne(l, QStringLiteral("ID5"));
    ASSERT_TRUE(sep);
    EXPECT_EQ(sep->text(0), QStringLiteral("PARAMETRES OUTIL"));
    EXPECT_TRUE(sep->font(0).bold());
    // Column 4 is the usage in words: ID2 has usage 1, and ID7, the cutter's second set, has usage
    // 2.
    EXPECT_EQ(ligne(l, QStringLiteral("ID2"))->text(4), QStringLiteral("Finition"));
    EXPECT_EQ(ligne(l, QStringLiteral("ID7"))->text(4), QStringLiteral("Standard"));
    capture(l, "cutting_list_window.png");

    // A click on the second row opens the assembly's second set in the milling editor.
    const QRect r = lv->visualItemRect(ligne(l, QStringLiteral("ID2")));
    // Rows are not widgets: the click goes to the viewport, in whose coordinates visualItemRect
    // gives the rectangle.
    Saisie::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(Etat().IndexParamEdite, 2);
    EXPECT_EQ(ed->TextParam[0]->text(), QStringLiteral("INOX"));
    EXPECT_FALSE(ed->Check_Ebauche->isChecked());
    EXPECT_EQ(ed->TextParam[4]->text(), QStringLiteral("Extérieur Arrosage"));

    // The separator: not editable, nothing opened.
    ui.boxes.clear();
    Saisie::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(sep).center());
    QApplication::processEvents();
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Paramètres Non éditables"));
    // The refused click leaves the set opened before it as the edited one.
    EXPECT_EQ(Etat().IndexParamEdite, 2);

    // The keyboard moves the current row: the set opens as with a click.
    lv->setFocus();
    lv->setCurrentItem(ligne(l, QStringLiteral("ID1")));
    Saisie::keyClick(lv, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Etat().IndexParamEdite, 2);
    Saisie::keyClick(lv, Qt::Key_Down);
    QApplication::processEvents();
    // The index was 2 already from the mouse click, so this move to 3 is what shows that the arrow
    // key opens a set.
    EXPECT_EQ(Etat().IndexParamEdite, 3);
}

TEST_F(Windows, MillingEditorKeepsTypedValuesAndWritesBack)
{
    Librairie().Sel_Tool = cutter;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    // Calls the click handler directly; the list test covers the path from a real mouse event.
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID1")));
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    ASSERT_TRUE(ed->isVisible());
    ed->activateWindow();
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Définition paramètres"));
    EXPECT_EQ(ed->LabelParam[2]->text(), QStringLiteral("Vc m/min"));
    EXPECT_EQ(ed->PicModif->toolTip(), QStringLiteral("Modification des paramètres"));
    EXPECT_EQ(ed->Check_Ebauche->text(), QStringLiteral("Ebauche"));
    EXPECT_EQ(ed->TextParam[0]->text(), QStringLiteral("C45"));
    capture(ed, "cutting_milling_editor_narrow.png");

    // Vc 100 with D 10, Z 4, fz 0.05 and ratios 1.
    saisir(ed->TextParam[3], QStringLiteral("0.05"));
    saisir(ed->TextParam[2], QStringLiteral("100"));
    // S = 1000 * 100 / (3.1416 * 10) = 3183 revolutions per minute.
    EXPECT_EQ(ed->TextParam[9]->text(), QStringLiteral("3183"));
    // The feed is 3183 * 0.05 * 4 = 636.6, shown as 637.
    EXPECT_EQ(ed->TextParam[5]->text(), QStringLiteral("637"));
    // With its ratio still at 1, this feed follows the main one unchanged.
    EXPECT_EQ(ed->TextParam[21]->text(), QStringLiteral("637"));
    saisir(ed->TextParam[10], QStringLiteral("50"));
    // The ratio is typed as a percentage: 50 halves the feed of about 637 to 318, while the ratio
    // field keeps what was typed.
    EXPECT_EQ(ed->TextParam[6]->text(), QStringLiteral("318"));
    EXPECT_EQ(ed->TextParam[10]->text(), QStringLiteral("50"));
    saisir(ed->TextParam[0], QStringLiteral("C45 trempé"));
    saisir(ed->TextParam[27], QStringLiteral("0.02"));
    // Focus changes only reach widgets of the active window, and the comment is stored when its
    // field loses focus.
    QApplication::setActiveWindow(ed);
    ed->CommentParam->setFocus();
    QApplication::processEvents();
    Saisie::keyClicks(ed->CommentParam, QStringLiteral("ligne 1"));
    ed->TextParam[1]->setFocus(); // leaving the comment keeps it
    QApplication::processEvents();
    // A reference to the live set and not a copy, so the checks on usage and coolant further down
    // read the values as they are then.
    const CutParam& p = Etat().ParamCoupeEdite;
    EXPECT_EQ(p.WorkMat, QStringLiteral("C45 trempé"));
    EXPECT_FLOAT_EQ(p.Tol, 0.02f);
    EXPECT_EQ(p.Comment, QStringLiteral("ligne 1"));
    EXPECT_EQ(p.F2, 318);

    // Roughing unchecked: finishing.
    Saisie::mouseClick(ed->Check_Ebauche, Qt::LeftButton);
    EXPECT_EQ(p.TypeOfUse, 1);

    // The coolant list: its button, then a pick with the keyboard.
    ed->picPop->click();
    QApplication::processEvents();
    ASSERT_TRUE(ed->lstMode_Lubrif->isVisible());
    Saisie::keyClick(ed->lstMode_Lubrif, Qt::Key_Down);
    Saisie::keyClick(ed->lstMode_Lubrif, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(ed->lstMode_Lubrif->isVisible());
    // One Down from the opened list gives mode 1: the list starts at its top and not at the set's
    // present mode, 5.
    EXPECT_EQ(p.Lub, 1);
    EXPECT_EQ(ed->TextParam[4]->text(), QStringLiteral("Intérieur Air"));

    // A value typed and not left yet still goes with the modify.
    ed->TextParam[17]->setFocus();
    ed->TextParam[17]->selectAll();
    // No Return follows, so the value is still pending in the field when the modify button is
    // clicked.
    Saisie::keyClicks(ed->TextParam[17], QStringLiteral("500"));

    // Modify: written into the cutter's first set; the editor goes, the list is refilled.
    ui.answers = {ui::Answer::Yes};
    ed->PicModif->click();
    QApplication::processEvents();
    // Sets are numbered from 1, so this is the cutter's first one. It is read from the library to
    // prove that the change left the editor.
    const CutParam& ecrit = Librairie().Cutters[cutter].Param[1];
    EXPECT_EQ(ecrit.WorkMat, QStringLiteral("C45 trempé"));
    EXPECT_EQ(ecrit.F2, 318);
    EXPECT_EQ(ecrit.Comment, QStringLiteral("ligne 1"));
    EXPECT_EQ(ecrit.CuttingTime, 500);
    EXPECT_FALSE(ed->isVisible());
    // The row is looked up again because the list was refilled after the change.
    EXPECT_EQ(ligne(l, QStringLiteral("ID1"))->text(0), QStringLiteral("C45 trempé"));
}

TEST_F(Windows, WideModeTreesAndPicks)
{
    Librairie().Sel_Tool = cutter;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID1")));
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    // The narrow width is kept, as folding the window back has to restore it exactly.
    const int etroite = ed->width();
    ed->Picture_Grandi->click();
    QApplication::processEvents();
    EXPECT_TRUE(ed->estLarge());
    EXPECT_GT(ed->width(), etroite);
    QTreeWidget* arbre = ed->TreeViewMatiereB;
    ASSERT_GT(arbre->topLevelItemCount(), 0);
    QTreeWidgetItem* racine = arbre->topLevelItem(0);
    EXPECT_TRUE(racine->isExpanded());
    // The material C45 (blue, bold: it has points and is offered to gammes).
    QTreeWidgetItem* mu = nullptr;
    // Walks every level of the tree, since the material sits below the root; the key MU_1 stands
    // for the first material of the base.
    for (QTreeWidgetItemIterator it(arbre); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("MU_1"))
            mu = *it;
    ASSERT_TRUE(mu);
    EXPECT_EQ(mu->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_TRUE(mu->font(0).bold());
    // Making the material current is what fills the second tree with its cutting points.
    arbre->setCurrentItem(mu);
    QApplication::processEvents();
    ASSERT_GT(ed->TreeViewParametreB->topLevelItemCount(), 0);
    ed->TreeViewParametreB->expandAll();
    capture(ed, "cutting_milling_editor_wide.png");

    // Enter on the point "Mat_1": material, tool material, Vc and fz picked.
    QTreeWidgetItem* point = nullptr;
    for (QTreeWidgetItemIterator it(ed->TreeViewParametreB); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("Mat_1"))
            point = *it;
    ASSERT_TRUE(point);
    ed->TreeViewParametreB->setFocus();
    ed->TreeViewParametreB->setCurrentItem(point);
    Saisie::keyClick(ed->TreeViewParametreB, Qt::Key_Return);
    QApplication::processEvents();
    // The set opened with Vc 200 and fz 0.08, so of the two fields it is Vc that shows the pick
    // took effect.
    EXPECT_EQ(ed->TextParam[2]->text(), QStringLiteral("220"));
    EXPECT_EQ(ed->TextParam[3]->text(), QStringLiteral("0.08"));
    EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Vc, 220);

    ed->Picture_Grandi->click();
    EXPECT_FALSE(ed->estLarge());
    EXPECT_EQ(ed->width(), etroite);
}

TEST_F(Windows, DeepDrillingEditorAndSwitchBack)
{
    Librairie().Sel_Tool = drill;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID1")));
    // The drill's set must not open the milling editor; the same click handler chooses the window
    // from the type of the cutter.
    ASSERT_FALSE(Def_Param_Coupe::instance()->isVisible());
    Def_Param_DrillDepth* ed = Def_Param_DrillDepth::instance();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Paramètres Forage"));
    EXPECT_TRUE(ed->ImageDepth->isVisibleTo(ed));
    EXPECT_EQ(ed->ImageDepth->toolTip(), QStringLiteral("Basculement sur mode standard"));
    // An ASSERT, because the third button is used by index below.
    ASSERT_EQ(ed->picPop.size(), 9u);
    saisir(ed->TextParam[5], QStringLiteral("0.15"));
    saisir(ed->TextParam[4], QStringLiteral("80"));
    // With the drill's diameter of 8, 1000 * 80 / (3.1416 * 8) gives 3183.
    EXPECT_EQ(ed->TextParam[15]->text(), QStringLiteral("3183"));
    // 3183 * 0.15 = 477.45: the feed here is per revolution and is not multiplied by the drill's 2
    // teeth, which would give about 955.
    EXPECT_EQ(ed->TextParam[6]->text(), QStringLiteral("477"));
    saisir(ed->TextParam[33], QStringLiteral("16"));
    // The pilot diameter is typed in millimetres but stored as a multiple of the drill's: 16 / 8 =
    // 2.
    EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Pc_D1, 2);

    // The coolant of stage 3 through its own button.
    ed->picPop[2]->click();
    QApplication::processEvents();
    ASSERT_TRUE(ed->lstMode_Lubrif->isVisible());
    ed->lstMode_Lubrif->setCurrentRow(4);
    Saisie::keyClick(ed->lstMode_Lubrif, Qt::Key_Return);
    QApplication::processEvents();
    // Buttons count from 0 and stages from 1, so button 2 sets Lub3; the row number of the list is
    // the mode stored.
    EXPECT_EQ(Etat().ParamCoupeEdite.Lub3, 4);
    EXPECT_EQ(ed->TextParam[26]->text(), QStringLiteral("Extérieur Air"));
    capture(ed, "cutting_drilling_editor_narrow.png");
    ed->Elargir(true);
    capture(ed, "cutting_drilling_editor_wide.png");

    ui.answers = {ui::Answer::Yes};
    ed->ImageDepth->click();
    QApplication::processEvents();
    EXPECT_FALSE(ed->isVisible());
    // Saying Yes changes the cutter itself, from -1 to 1, and the milling editor takes over from
    // this one.
    EXPECT_EQ(Librairie().Cutters[drill].TypeTool, 1);
    EXPECT_TRUE(Def_Param_Coupe::instance()->isVisible());
}

// The deep-drilling editor closed with its close box after a change: asked
// under its own caption; No leaves the drill's set as it was.
TEST_F(Windows, DeepDrillingEditorAsksAboutAChangeWhenClosed)
{
    Librairie().Sel_Tool = drill;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID1")));
    Def_Param_DrillDepth* ed = Def_Param_DrillDepth::instance();
    ASSERT_TRUE(ed->isVisible());
    saisir(ed->TextParam[4], QStringLiteral("95"));
    ui.boxes.clear(); // the fixture's scan says its counts
    // No drops the change but still lets the window close; the opened set held Vc 80.
    ui.answers = {ui::Answer::No};
    EXPECT_TRUE(ed->close());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Paramètres Forage"));
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(22893).arg("Foret D8"));
    EXPECT_FLOAT_EQ(Librairie().Cutters[drill].Param[1].Vc, 80);
    // The edited set goes back as well, so the dropped 95 can't turn up in a later edit.
    EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Vc, 80);
}

TEST_F(Windows, EmptyListGetsItsFirstSetFromTheKeyboard)
{
    Cutter vide;
    vide.Ident = QStringLiteral("Fraise sans jeu");
    vide.Diameter = 6;
    vide.EdgeNr = 3;
    // The cutter is added without any set, and the returned index selects it at once.
    Librairie().Sel_Tool = Librairie().addListedCutter(vide);
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    ASSERT_EQ(l->lvRecNames->topLevelItemCount(), 0);
    // In an empty list Return creates a set with placeholder names, shows it as a row and opens it
    // in the editor.
    Saisie::keyClick(l->lvRecNames, Qt::Key_Return);
    QApplication::processEvents();
    const Cutter& c = Librairie().Cutters[Librairie().Sel_Tool];
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_EQ(c.Param[1].WorkMat, QStringLiteral("NEW"));
    EXPECT_EQ(l->lvRecNames->topLevelItemCount(), 1);
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->TextParam[1]->text(), QStringLiteral("UNKNOW"));
}

TEST_F(Windows, AddKeepsModifyAndDeleteHiddenUntilAnAdd)
{
    Librairie().Sel_Tool = cutter;
    ParamFraisage* l = ParamFraisage::instance();
    l->Afficher_Selection();
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID1")));
    Def_Param_Coupe* ed = Def_Param_Coupe::instance();
    // What the main window's "Ajout Param" does to the editor.
    ed->PicModif->hide();
    ed->PicSupression->hide();
    ed->hide();
    l->lvRecNames_Click(ligne(l, QStringLiteral("ID2")));
    EXPECT_TRUE(ed->isVisible());
    // Opening another set shows the editor again but must not bring these two buttons back.
    EXPECT_FALSE(ed->PicModif->isVisible());
    EXPECT_FALSE(ed->PicSupression->isVisible());

    ui.answers = {ui::Answer::Yes};
    ed->PicAjout->click();
    QApplication::processEvents();
    EXPECT_EQ(Librairie().Cutters[cutter].NbCutPara, 3);
    EXPECT_EQ(l->lvRecNames->topLevelItemCount(), 3);
    // isVisibleTo asks whether the button would show if the editor did, so the check holds even if
    // the editor itself is hidden after the add.
    EXPECT_TRUE(ed->PicModif->isVisibleTo(ed));
    EXPECT_TRUE(ed->PicSupression->isVisibleTo(ed));
}

} // namespace

// The language changes while both editors are open: their captions, labels,
// check boxes, button tips and coolant names follow at once.
TEST_F(Windows, EditorsFollowALanguageSwitchWhileOpen)
{
    // Both editors display this one shared set, so it is filled directly, without a list or a
    // selection.
    Etat().ParamCoupeEdite = jeu("C45", "HM", 200, 0.08f);
    Def_Param_Coupe* fraisage = Def_Param_Coupe::instance();
    fraisage->Remplir();
    fraisage->show();
    Def_Param_DrillDepth* forage = Def_Param_DrillDepth::instance();
    forage->Remplir();
    forage->show();
    QApplication::processEvents();
    ASSERT_EQ(fraisage->windowTitle(), QStringLiteral("Définition paramètres"));
    ASSERT_EQ(fraisage->Check_Ebauche->text(), QStringLiteral("Ebauche"));
    ASSERT_EQ(fraisage->TextParam[4]->text(), QStringLiteral("Extérieur Arrosage"));

    // Changing the table alone doesn't touch captions already set; the editors read them again on
    // the LanguageChange event sent below.
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    // What the main window sends every other window after a switch.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent changement(QEvent::LanguageChange);
        QApplication::sendEvent(w, &changement);
    }
    EXPECT_EQ(fraisage->windowTitle(), QStringLiteral("Parameters definition"));
    EXPECT_EQ(fraisage->Check_Ebauche->text(), QStringLiteral("Roughing"));
    EXPECT_EQ(fraisage->CheckDataValide->text(), QStringLiteral("Validated data"));
    EXPECT_EQ(fraisage->PicModif->toolTip(), QStringLiteral("Parameters modification"));
    EXPECT_EQ(fraisage->LabelParam[5]->text(), Ressource::Lire_Texte(9006));
    EXPECT_EQ(fraisage->TextParam[4]->text(), Ressource::Lire_Texte(2105));
    // The list entry and the field above must show the same text, that of mode 5.
    EXPECT_EQ(fraisage->lstMode_Lubrif->item(5)->text(), Ressource::Lire_Texte(2105));
    EXPECT_EQ(forage->windowTitle(), QStringLiteral("Drilling Parameters"));
    EXPECT_EQ(forage->LabelParam[33]->text(), QStringLiteral("Pilot"));
    EXPECT_EQ(forage->CheckDataValide->text(), QStringLiteral("Validated data"));
    // The fields keep the set's values.
    EXPECT_EQ(fraisage->TextParam[2]->text(), QStringLiteral("200"));
    // Every label still shows whole in the new language.
    QApplication::processEvents();
    // The array can have empty places, and labels hidden in the present mode are skipped. Pending
    // events ran just before, so the widths are those of the new layout.
    for (QLabel* l : fraisage->LabelParam)
        if (l && l->isVisibleTo(fraisage)) {
            // A label narrower than its size hint would cut off its text.
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
    capture(fraisage, "cutting_milling_editor_english.png");
}

// The element detail window and the unit change, used as a user would:
// typing into the fields, clicking, choosing, closing.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/changement_unite.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/formdetail.h"
#include "ui/panels/selection_arbre.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <memory>

namespace {

QString T(int n) { return Ressource::MyLoadResString(n); }

void touche(QWidget* w, int key, const QString& texte = QString())
{
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relache);
}

// Replaces the field's text as typed: select all, then each character.
void taper(QLineEdit* e, const QString& texte)
{
    e->setFocus();
    e->selectAll();
    touche(e, Qt::Key_Backspace);
    for (QChar c : texte)
        touche(e, 0, QString(c));
}

bool vu(const QWidget* w) { return !w->isHidden(); }

class Detail : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().AffichageAvancee = true;
        settings().Affiche_Repertoire = false;
        Chargement_outil::EtageCourant() = 0;
        idx = exemple::remplir();
        cadres.reset(panneaux::FrameDetail::autonome(hote));
        arbre = new QTreeWidget(hote);
        Chargement_outil::installerPanneaux(cadres.get(), Chargement_outil::arbreDetailSimple(arbre));
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        SelectionArbre::etat().BoutonSouris = 1;
        ui.boxes.clear();
        ui.captionText = T(3);
    }
    void TearDown() override
    {
        if (FormDetail* f = FormDetail::instance())
            delete f;
        Chargement_outil::installerPanneaux(nullptr, {});
        delete hote;
        model::reset();
    }
    void clic(const QString& cle) { SelectionArbre::NodeClick(cle); }

    ScriptedUi ui;
    exemple::Indexes idx{};
    QWidget* hote = nullptr;
    std::unique_ptr<panneaux::FrameDetail> cadres;
    QTreeWidget* arbre = nullptr;
};

TEST_F(Detail, CutterFieldsTypedAreWrittenOnClose)
{
    ToolListe& lib = model::library();
    Cutter& c = lib.Cutters[idx.fraiseMm];
    c.Weight = 0.4f;
    c.ToolLife = 20;
    c.ConsiderClampDown = 1;
    c.MaxClampDown = 50;
    c.MinClampDown = 30;
    clic("Outil_1");

    QPointer<FormDetail> f = FormDetail::MnuDetailElement_Click();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(7099));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->LabelMaxRotation->text(), T(7100));
    EXPECT_EQ(f->Labeltrmin->text(), T(7110));
    EXPECT_EQ(f->CheckConsiderClampDown->text(), T(7122));
    ASSERT_EQ(f->ComboColisionType->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->ComboColisionType->itemText(i), T(7130 + i));
    // A cutter: life and clamping shown, collision settings hidden.
    EXPECT_TRUE(vu(f->TextToolLife) && vu(f->LabelToolLife));
    EXPECT_TRUE(vu(f->TextPrix) && vu(f->TextMinClampDown) && vu(f->CheckConsiderClampUp));
    EXPECT_FALSE(vu(f->ComboColisionType) || vu(f->LabelColisionType) || vu(f->TextCOLCHK_OVERLAP));
    EXPECT_EQ(f->TextWeight->text(), "0.4");
    EXPECT_EQ(f->TextToolLife->text(), "20");
    EXPECT_TRUE(f->CheckConsiderClampDown->isChecked());

    taper(f->TextWeight, "1.5");
    taper(f->TextToolLife, "2.5");
    taper(f->TextPrix, "120");
    touche(f->TextPrix, Qt::Key_Return);
    EXPECT_EQ(f->TextPrix->text(), "120 €");
    taper(f->TextFabricant, "Sandvik");
    EXPECT_TRUE(f->modifie());

    // Asked again while open: brought to the front, what was typed kept.
    clic("Outil_2");
    EXPECT_EQ(FormDetail::MnuDetailElement_Click(), f.data());
    EXPECT_EQ(f->TextWeight->text(), "1.5");

    // Esc closes; the values go to the cutter the window was filled from.
    touche(f->TextWeight, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f) << "closing unloads the window";
    EXPECT_EQ(FormDetail::instance(), nullptr);
    EXPECT_FLOAT_EQ(c.Weight, 1.5f);
    EXPECT_EQ(c.ToolLife, 2);
    EXPECT_EQ(c.Price, "120 €");
    EXPECT_EQ(c.Fabricant, "Sandvik");
    EXPECT_EQ(c.ConsiderClampDown, 1);
    EXPECT_FLOAT_EQ(c.MaxClampDown, 50);
    EXPECT_FLOAT_EQ(c.MinClampDown, 30);
    EXPECT_FLOAT_EQ(lib.Cutters[idx.fraisePouce].Weight, 0);
    EXPECT_TRUE(ui.captionText.endsWith(" *"));
}

TEST_F(Detail, PriceKeptWhenItEndsWithACurrency)
{
    clic("Comp_1");
    FormDetail* f = FormDetail::MnuDetailElement_Click();
    for (const QString& p : {QString("120$"), QString("120 F")}) {
        taper(f->TextPrix, p);
        touche(f->TextPrix, Qt::Key_Return);
        EXPECT_EQ(f->TextPrix->text(), p);
    }
    // A component: no life, no collision settings; clamping shown.
    EXPECT_FALSE(vu(f->TextToolLife) || vu(f->TextNoticeTime) || vu(f->LabelNoticeTime));
    EXPECT_EQ(f->TextToolLife->text(), "0");
    EXPECT_TRUE(vu(f->TextMaxClampUp) && vu(f->CheckConsiderClampDown));
    EXPECT_FALSE(vu(f->ComboColisionType));
    f->close();
    EXPECT_EQ(model::library().Holders[idx.mandrin].Price, "120 F");
}

TEST_F(Detail, BoxesAndListSetTheChangedFlag)
{
    ToolListe& lib = model::library();
    clic("Comp_1");
    FormDetail* f = FormDetail::MnuDetailElement_Click();
    EXPECT_FALSE(f->modifie());
    f->CheckConsiderClampUp->click();
    EXPECT_TRUE(f->modifie());
    f->close();
    EXPECT_EQ(lib.Holders[idx.mandrin].ConsiderClampUp, 1);

    clic("Assm_1");
    Tool& t = lib.Tools[1];
    t.ColChk_Type = 2;
    f = FormDetail::MnuDetailElement_Click();
    EXPECT_TRUE(vu(f->ComboColisionType) && vu(f->TextCOLCHK_HOLDER_CLEARANCE) && vu(f->TextToolLife));
    EXPECT_FALSE(vu(f->TextFabricant) || vu(f->LabelPrix) || vu(f->TextMaxClampUp) || vu(f->CheckConsiderClampUp));
    EXPECT_EQ(f->ComboColisionType->currentIndex(), 2);
    f->ComboColisionType->setFocus();
    touche(f->ComboColisionType, Qt::Key_Down);
    EXPECT_TRUE(f->modifie());
    f->close();
    EXPECT_EQ(t.ColChk_Type, 3);
}

TEST_F(Detail, NothingWrittenWithoutEditOrWhenTheElementIsGone)
{
    ToolListe& lib = model::library();
    clic("Comp_1");
    FormDetail* f = FormDetail::MnuDetailElement_Click();
    f->TextWeight->setText("9"); // not typed by the user
    f->close();
    EXPECT_FLOAT_EQ(lib.Holders[idx.mandrin].Weight, 0);
    EXPECT_EQ(ui.captionText, T(3));

    clic("Comp_1");
    f = FormDetail::MnuDetailElement_Click();
    taper(f->TextWeight, "9");
    lib.Holders.removeAt(idx.mandrin);
    f->close();
    EXPECT_EQ(ui.captionText, T(3));
    EXPECT_TRUE(ui.lastStatus().contains("Mandrin HSK63 D10"));
    EXPECT_FLOAT_EQ(lib.Holders[idx.mandrin].Weight, 0);

    // Nothing selected: empty fields, nothing written.
    lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = 0;
    f = FormDetail::MnuDetailElement_Click();
    EXPECT_TRUE(f->TextWeight->text().isEmpty());
    taper(f->TextWeight, "3");
    f->close();
    EXPECT_EQ(ui.captionText, T(3));
}

TEST_F(Detail, UnitChangeFromTheTreeKey)
{
    ToolListe& lib = model::library();
    Cutter& c = lib.Cutters[idx.fraisePouce];
    c.Unit = "MM";
    clic("Outil_2");
    auto& b = cadres->base;
    EXPECT_EQ(b.TextDiametre->text(), "25.40");
    EXPECT_FALSE(vu(cadres->annexe.LabelInfo));

    ChangementUnite::mnuChangerUnité_Click("Outil_2");
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_EQ(lib.Sel_Tool, idx.fraisePouce);
    EXPECT_EQ(b.TextDiametre->text(), "1.000");
    EXPECT_TRUE(vu(cadres->annexe.LabelInfo));
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    ChangementUnite::mnuChangerUnité_Click("Outil_2");
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(b.TextDiametre->text(), "25.40");
    EXPECT_FALSE(vu(cadres->annexe.LabelInfo));

    c.Unit = "in";
    ChangementUnite::mnuChangerUnité_Click("Outil_2");
    EXPECT_EQ(c.Unit, "MM");

    // The assembly and its cutter end with the same unit.
    Tool& t = lib.Tools[1];
    lib.Cutters[t.CutterIndex].Unit = "IN";
    t.Unit = "MM";
    ChangementUnite::mnuChangerUnité_Click("Assm_1");
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(lib.Sel_Tool + lib.Sel_Comp, 0);
    EXPECT_EQ(t.Unit, "MM");
    EXPECT_EQ(lib.Cutters[t.CutterIndex].Unit, "MM");

    ChangementUnite::mnuChangerUnité_Click("Comp_2");
    EXPECT_EQ(lib.Sel_Comp, idx.cone);
    EXPECT_EQ(lib.Holders[idx.cone].Unit, "IN");

    // A folder or group node clears the three selections; the pocket stays.
    lib.Sel_Tset = 1;
    for (const QString& cle : {QString("LIB/Mandrins"), QString("LIB_TOOL")}) {
        lib.Sel_Comp = idx.mandrin;
        lib.Sel_Tool = idx.fraiseMm;
        lib.Sel_Assm = 1;
        ChangementUnite::mnuChangerUnité_Click(cle);
        EXPECT_EQ(lib.Sel_Comp + lib.Sel_Tool + lib.Sel_Assm, 0) << cle.toStdString();
        EXPECT_EQ(lib.Sel_Tset, 1);
    }

    // A position outside its list: the error box, and the display still runs.
    ui.boxes.clear();
    ChangementUnite::mnuChangerUnité_Click("Outil_99");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("Change_Unité_Element"));
}

} // namespace

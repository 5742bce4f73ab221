// The element detail data: fill, price completion and write-back, and the
// unit change of an element.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "model/detail_element.h"
#include "model/fonction_gestion_bibliotheque.h"
#include "model/library.h"
#include "support/scripted_ui.h"

namespace {

using namespace DetailElement;

Holder mandrin()
{
    Holder h;
    h.Ident = "Mandrin ER32";
    h.UID = "11111111-2222-3333-4444-555555555555";
    h.MaxSpindleSpeed = 24000;
    h.Weight = 1.25f;
    h.Fabricant = "Rego";
    h.REF_Fabricant = "ER32-100";
    h.Price = "180 €";
    h.ConsiderClampUp = 1;
    h.MaxClampUp = 20;
    h.MinClampUp = 3;
    h.ConsiderClampDown = 1;
    h.MaxClampDown = 80.5f;
    h.MinClampDown = 40;
    return h;
}

Cutter fraise()
{
    Cutter c;
    c.Ident = "Fraise D10";
    c.Unit = "MM";
    c.Diameter = 10;
    c.MaxSpindleSpeed = 12000;
    c.Weight = 0.5f;
    c.Price = "45$";
    c.ToolLife = 30;
    c.NoticeLife = 5;
    c.ConsiderClampDown = 1;
    c.MaxClampDown = 50;
    c.MinClampDown = 30;
    return c;
}

class Detail : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        ToolListe& lib = Librairie();
        comp = lib.addListedHolder(mandrin());
        outil = lib.addListedCutter(fraise());
        Tool t;
        t.Ident = "Ebauche D10";
        t.CutterIndex = outil;
        t.Unit = "IN";
        t.MaxSpindleSpeed = 10000;
        t.ToolLife = 12;
        t.ColChk_Type = 3;
        t.ColChk_Holder = 2;
        t.ColChk_Overlap = 0.25f;
        assm = lib.addTool(t);
    }
    void TearDown() override { model::reset(); }

    int comp = 0, outil = 0, assm = 0;
};

TEST(DetailTexts, PriceAndNumbers)
{
    const std::pair<QString, QString> prix[] = {
        {"120", "120 €"}, {"120$", "120$"}, {"120 F", "120 F"}, {"120 €", "120 €"},
        {"120€", "120€"}, {"", ""},         {"abc", "abc €"},   {"12 f", "12 f €"},
    };
    for (const auto& [tape, montre] : prix)
        EXPECT_EQ(Completer_Prix(tape), montre) << tape.toStdString();

    const std::pair<double, QString> nombres[] = {
        {12000, "12000"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {0, "0"}, {double(0.1f), "0.1"},
        {double(80.5f), "80.5"}, {double(1e-5f), "0.00001"}, {1234567.0, "1234567"},
    };
    for (const auto& [v, t] : nombres)
        EXPECT_EQ(Texte_Nombre(v), t) << v;
}

TEST_F(Detail, SelectionAndFill)
{
    ToolListe& lib = Librairie();
    EXPECT_EQ(Element_Selectionne().genre, Genre::Aucun);
    lib.Sel_Comp = comp;
    Element e = Element_Selectionne();
    EXPECT_EQ(e.genre, Genre::Composant);
    EXPECT_EQ(e.uid, mandrin().UID);
    Champs c = Remplir(e);
    EXPECT_EQ(c.TextMaxRotation, "24000");
    EXPECT_EQ(c.TextWeight, "1.25");
    EXPECT_EQ(c.TextPrix, "180 €");
    EXPECT_EQ(c.TextToolLife, "0");
    EXPECT_TRUE(c.CheckConsiderClampUp);
    EXPECT_EQ(c.TextMaxClampDown, "80.5");
    EXPECT_EQ(c.ComboColisionType, -1);

    // Each kind overrides the one before.
    lib.Sel_Tool = outil;
    EXPECT_EQ(Element_Selectionne().genre, Genre::Outil);
    lib.Sel_Assm = assm;
    e = Element_Selectionne();
    EXPECT_EQ(e.genre, Genre::Assemblage);
    c = Remplir(e);
    EXPECT_EQ(c.TextToolLife, "12");
    EXPECT_EQ(c.ComboColisionType, 3);
    EXPECT_EQ(c.TextCOLCHK_OVERLAP, "0.25");
    EXPECT_TRUE(c.TextFabricant.isEmpty());

    // A whole group selected, or an index out of range: nothing.
    lib.Sel_Comp = lib.Sel_Tool = 0;
    lib.Sel_Assm = -1;
    EXPECT_EQ(Element_Selectionne().genre, Genre::Aucun);
    lib.Sel_Assm = 99;
    EXPECT_EQ(Element_Selectionne().genre, Genre::Aucun);
}

TEST_F(Detail, ComponentTakesEveryShownField)
{
    ScriptedUi ui;
    ui.captionText = Ressource::MyLoadResString(3);
    Librairie().Sel_Comp = comp;
    const Element e = Element_Selectionne();
    Champs c = Remplir(e);
    c.TextWeight = "2.75 kg";
    EXPECT_EQ(Ecrire(e, c, true), Ecriture::Ecrit);
    const Holder& h = Librairie().Holders[comp];
    EXPECT_FLOAT_EQ(h.Weight, 2.75f);
    EXPECT_FLOAT_EQ(h.MaxSpindleSpeed, 24000);
    EXPECT_EQ(h.Price, "180 €");
    EXPECT_EQ(h.Fabricant, "Rego");
    EXPECT_EQ(h.ConsiderClampUp, 1);
    EXPECT_FLOAT_EQ(h.MaxClampUp, 20);
    EXPECT_FLOAT_EQ(h.MinClampUp, 3);
    EXPECT_EQ(h.ConsiderClampDown, 1);
    EXPECT_FLOAT_EQ(h.MaxClampDown, 80.5f);
    EXPECT_FLOAT_EQ(h.MinClampDown, 40);
    EXPECT_TRUE(ui.captionText.endsWith(" *")) << "the library is marked modified";
}

TEST_F(Detail, CutterKeepsItsShownLowerClampingAndRoundsLife)
{
    ScriptedUi ui;
    Librairie().Sel_Tool = outil;
    const Element e = Element_Selectionne();
    const Champs montre = Remplir(e);
    struct Cas {
        QString vie, notice;
        int attenduVie, attenduNotice;
    };
    const Cas cas[] = {{"2.5", "3.5", 2, 4}, {"0.5", "1.5", 0, 2}, {"7 min", "abc", 7, 0}, {"-2.5", "", -2, 0}};
    for (const Cas& k : cas) {
        Champs c = montre;
        c.TextToolLife = k.vie;
        c.TextNoticeTime = k.notice;
        ASSERT_EQ(Ecrire(e, c, true), Ecriture::Ecrit);
        const Cutter& r = Librairie().Cutters[outil];
        EXPECT_EQ(r.ToolLife, k.attenduVie) << k.vie.toStdString();
        EXPECT_EQ(r.NoticeLife, k.attenduNotice) << k.notice.toStdString();
        EXPECT_EQ(r.ConsiderClampDown, 1);
        EXPECT_FLOAT_EQ(r.MaxClampDown, 50);
        EXPECT_FLOAT_EQ(r.MinClampDown, 30);
        EXPECT_EQ(r.Price, "45$");
    }
    // Values too large for their fields leave them as they were.
    Champs c = montre;
    c.TextToolLife = "1e12";
    c.TextWeight = "1e300";
    ASSERT_EQ(Ecrire(e, c, true), Ecriture::Ecrit);
    EXPECT_EQ(Librairie().Cutters[outil].ToolLife, -2);
    EXPECT_FLOAT_EQ(Librairie().Cutters[outil].Weight, 0.5f);
}

TEST_F(Detail, AssemblyCollisionType)
{
    ScriptedUi ui;
    Tool& t = Librairie().Tools[assm];
    Librairie().Sel_Assm = assm;
    const Element e = Element_Selectionne();
    Champs c = Remplir(e);
    c.ComboColisionType = 5;
    c.TextCOLCHK_SPINDLE_CLEARANCE = "4.5";
    c.TextToolLife = "3.5";
    ASSERT_EQ(Ecrire(e, c, true), Ecriture::Ecrit);
    EXPECT_EQ(t.ColChk_Type, 5);
    EXPECT_FLOAT_EQ(t.ColChk_Spindle, 4.5f);
    EXPECT_FLOAT_EQ(t.ColChk_Holder, 2);
    EXPECT_EQ(t.ToolLife, 4);

    // A stored type outside the list shows no item and is kept.
    t.ColChk_Type = 9;
    c = Remplir(e);
    EXPECT_EQ(c.ComboColisionType, -1);
    c.TextWeight = "3";
    ASSERT_EQ(Ecrire(e, c, true), Ecriture::Ecrit);
    EXPECT_EQ(t.ColChk_Type, 9);
    EXPECT_FLOAT_EQ(t.Weight, 3);
}

TEST_F(Detail, NothingWrittenWithoutEditOrElement)
{
    ScriptedUi ui;
    ui.captionText = "Tallemo";
    Librairie().Sel_Comp = comp;
    const Element e = Element_Selectionne();
    Champs c = Remplir(e);
    c.TextWeight = "9";
    EXPECT_EQ(Ecrire(e, c, false), Ecriture::RienAEcrire);
    EXPECT_FLOAT_EQ(Librairie().Holders[comp].Weight, 1.25f);
    EXPECT_EQ(ui.captionText, "Tallemo");
    EXPECT_EQ(Ecrire(Element{}, c, true), Ecriture::RienAEcrire);

    // The element deleted while the window was open.
    Librairie().Holders.removeAt(comp);
    EXPECT_EQ(Ecrire(e, c, true), Ecriture::ElementDisparu);
    EXPECT_TRUE(ui.lastStatus().contains("Mandrin ER32"));
    EXPECT_EQ(ui.captionText, "Tallemo");

    // Another element in its place: not written either.
    Holder autre = mandrin();
    autre.UID = "99999999-2222-3333-4444-555555555555";
    autre.Weight = 7;
    Librairie().Holders.insert(comp, autre);
    EXPECT_EQ(Ecrire(e, c, true), Ecriture::ElementDisparu);
    EXPECT_FLOAT_EQ(Librairie().Holders[comp].Weight, 7);

    // Without UID the name tells.
    Librairie().Sel_Tool = outil;
    Librairie().Sel_Comp = 0;
    const Element sansUid = Element_Selectionne();
    ASSERT_TRUE(sansUid.uid.isEmpty());
    Librairie().Cutters[outil].Ident = "Renommee";
    EXPECT_EQ(Ecrire(sansUid, Remplir(sansUid), true), Ecriture::ElementDisparu);
}

TEST_F(Detail, UnitChange)
{
    using Fonction_Gestion_Bibliotheque::Change_Unité_Element;
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    struct Cas {
        QString avant, apres;
    };
    const Cas cas[] = {{"MM", "IN"}, {"IN", "MM"}, {"in", "MM"}, {"mm", "MM"}, {"", "MM"}, {" MM", "MM"}};
    for (const Cas& k : cas) {
        lib.Cutters[outil].Unit = k.avant;
        EXPECT_EQ(Change_Unité_Element(2, 1), 0);
        EXPECT_EQ(lib.Cutters[outil].Unit, k.apres) << k.avant.toStdString();
        lib.Holders[comp].Unit = k.avant;
        EXPECT_EQ(Change_Unité_Element(1, 1), 0);
        EXPECT_EQ(lib.Holders[comp].Unit, k.apres);
    }
    // No value is converted.
    EXPECT_FLOAT_EQ(lib.Cutters[outil].Diameter, 10);
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    // An assembly and its cutter end with the same unit.
    lib.Cutters[outil].Unit = "MM";
    lib.Tools[assm].Unit = "MM";
    EXPECT_EQ(Change_Unité_Element(3, assm), 0);
    EXPECT_EQ(lib.Cutters[outil].Unit, "IN");
    EXPECT_EQ(lib.Tools[assm].Unit, "IN");
    EXPECT_EQ(Change_Unité_Element(3, assm), 0);
    EXPECT_EQ(lib.Tools[assm].Unit, "MM");

    // Nothing for a number of 0 or below, or another kind.
    ui.captionText = "Tallemo";
    EXPECT_EQ(Change_Unité_Element(2, 0), 0);
    EXPECT_EQ(Change_Unité_Element(4, 1), 0);
    EXPECT_EQ(lib.Cutters[outil].Unit, "MM");
    EXPECT_EQ(ui.captionText, "Tallemo");
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A position outside its list, or an assembly without cutter: the error box.
    EXPECT_EQ(Change_Unité_Element(2, 5), 9);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(
        "ERROR SubRoutine Change_Unité_Element in Module Fonction_Gestion_Assemblage  9-"));
    EXPECT_TRUE(ui.boxes[0].title.isEmpty());
    lib.Tools[assm].CutterIndex = 0;
    EXPECT_EQ(Change_Unité_Element(3, assm), 9);
    EXPECT_TRUE(lib.Cutters.get(0).Unit.isEmpty()) << "the empty slot stays empty";
    EXPECT_EQ(ui.captionText, "Tallemo");
}

} // namespace

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/magasin_commandes.h"
#include "support/scripted_ui.h"

using namespace MagasinCommandes;

namespace {

class MagazineCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        MagasinCommandes::reset();
        ElementCopie() = NoeudCopie{};
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        hooks().actualiserPoche = [this](int n) { refreshed.append(n); };
        AA_Module_Conversion::magasinHooks().remplirArbreLibrairie = [this] { ++rebuilds; };
    }
    void TearDown() override
    {
        model::reset();
        Assemblage::reset();
        MagasinCommandes::reset();
        ElementCopie() = NoeudCopie{};
        Ressource::reset();
        resetSettings();
        AA_Module_Conversion::magasinHooks() = AA_Module_Conversion::MagasinHooks{};
    }
    static ToolListe& lib() { return model::library(); }
    // A stand-alone cutter; returns its index in Cutters.
    static int cutter(const char* ident, const char* idn = "", const char* folder = "f")
    {
        Cutter c;
        c.Ident = ident;
        c.IDN = idn;
        c.OrigineFolder = folder;
        c.NumType = 2;
        c.Diameter = 10;
        c.PointDiam = 4;
        c.CornerRad = 0.5f;
        c.EdgeNr = 3;
        c.PointAng = 140;
        c.ChamferAng = 45;
        c.CutEdgeLen = 22;
        c.Length = 75;
        return lib().addListedCutter(c);
    }
    static int assembly(const char* ident, int cutterIndex, double settingLen = 0)
    {
        Tool t;
        t.Ident = ident;
        t.OrigineFolder = "asm";
        t.CutterIndex = cutterIndex;
        t.Length = 120;
        t.SettingLen = settingLen;
        return lib().addTool(t);
    }
    static void pockets(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Tset t;
            t.Number = i;
            lib().addTset(t);
        }
    }
    // Pocket i holding a named occupant.
    static void occupy(int i, const char* name, const char* ident)
    {
        Tset& p = lib().Tsets[i];
        p.Name = name;
        p.Ident = ident;
        p.Correspondance = 1;
    }
    static void copyNode(const QString& key, int operation = 1)
    {
        ElementCopie() = NoeudCopie{key, "node", {}, 0, 0, {}, {}};
        ElementCopie().Operation = operation;
    }
    static bool marked(const ScriptedUi& ui) { return ui.captionText.endsWith(" *"); }

    QList<int> refreshed;
    int rebuilds = 0;
};

} // namespace

TEST_F(MagazineCommands, CreatingAMagazineOnlyWhenThereIsNone)
{
    ScriptedUi ui;
    lib().Tset_AddressMode = 2;
    lib().Sel_Tset = 4;
    Fonction_Gestion_Bibliotheque::Creer_Magasin();
    ASSERT_EQ(lib().NB_Tset, 1);
    ASSERT_EQ(lib().Tsets.count(), 1);
    EXPECT_EQ(lib().Tsets[1].Number, 1);
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
    EXPECT_EQ(lib().Tset_AddressMode, 0);
    EXPECT_EQ(lib().Sel_Tset, 0);
    EXPECT_EQ(rebuilds, 1);

    // With pockets present only the selection is cleared.
    lib().Tset_AddressMode = 1;
    lib().Sel_Tset = 1;
    Fonction_Gestion_Bibliotheque::Creer_Magasin();
    EXPECT_EQ(lib().NB_Tset, 1);
    EXPECT_EQ(lib().Tset_AddressMode, 1);
    EXPECT_EQ(lib().Sel_Tset, 0);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(MagazineCommands, AddingTheSelectionToALibraryWithoutPockets)
{
    ScriptedUi ui;
    const int c = cutter("Fraise D10");
    const int a = assembly("Assm 1", c);
    lib().Sel_Assm = a;
    QList<int> added;
    QList<int> selected;
    Ajouter_Selection_Magasin([&](int n) {
        added.append(n);
        selected.append(lib().Sel_Tset);
    });
    // The new one-pocket magazine takes the assembly in pocket 1.
    ASSERT_EQ(added, QList<int>{1});
    EXPECT_EQ(selected, QList<int>{1});
    EXPECT_EQ(lib().NB_Tset, 1);
    EXPECT_EQ(lib().Tsets[1].Name, "Assm 1");
    EXPECT_EQ(lib().Tsets[1].Correspondance, 2);
    EXPECT_EQ(lib().Sel_Assm, 0);
    EXPECT_TRUE(marked(ui));

    // A second element: the magazine (address mode 0) is full, refused with 3781.
    lib().Sel_Tool = c;
    added.clear();
    Ajouter_Selection_Magasin([&](int n) { added.append(n); });
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(lib().Sel_Tool, 0);
    EXPECT_EQ(lib().Sel_Tset, 0);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, Ressource::MyLoadResString(3781));
}

TEST_F(MagazineCommands, PastingATreeCutterBuildsThePocketIdent)
{
    struct Case {
        const char* name;
        const char* idn;
        const char* otherIdent; // held by pocket 1 beforehand
        const char* expected;
    };
    const Case cases[] = {
        {"Fraise D10", "", "", "Fraise_D10"},
        {"Fraise D10", "", "Fraise_D10", "Fraise_D10_1"},
        {"Fraise D10", "A1", "", "A1"},
        {"Fraise D10", "A1", "A1", "A1_1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + "/" + k.idn + "/" + k.otherIdent);
        model::reset();
        ScriptedUi ui;
        pockets(3);
        lib().Tsets[1].Ident = k.otherIdent;
        const int c = cutter(k.name, k.idn, "LIB_A");
        copyNode("Outil_1");
        ASSERT_EQ(Coller_Poche(2), Collage::Element);
        const Tset& p = lib().Tsets[2];
        EXPECT_EQ(p.Ident, k.expected);
        EXPECT_EQ(p.Name, k.name);
        EXPECT_EQ(p.Number, 2);
        EXPECT_EQ(p.Adresse, c);
        EXPECT_EQ(p.Correspondance, 1);
        EXPECT_EQ(p.Folder, "LIB_A");
        EXPECT_EQ(p.FullPath, QString("LIB_A/") + k.name);
        EXPECT_TRUE(ElementCopie().Cle.isEmpty());
        EXPECT_TRUE(marked(ui));
    }
}

TEST_F(MagazineCommands, PastedElementsTakeTheirCuttingValues)
{
    ScriptedUi ui;
    pockets(2);
    const int c = cutter("T1");
    lib().Cutters[c].SettingLen = 60;
    lib().Tsets[1].DOC = "old";
    copyNode("Outil_1");
    ASSERT_EQ(Coller_Poche(1), Collage::Element);
    const Tset& p = lib().Tsets[1];
    // The pocket was emptied first, then filled.
    EXPECT_TRUE(p.DOC.isEmpty());
    EXPECT_EQ(p.L, 60.f);
    EXPECT_EQ(p.SettingLen, 60.f);
    EXPECT_EQ(p.R, 5.f);
    EXPECT_EQ(p.R_TIP, 2.f);
    EXPECT_EQ(p.R2, 0.5f);
    EXPECT_EQ(p.CUT, 3.f);
    EXPECT_EQ(p.CH_ANGLE, 45.f);
    EXPECT_EQ(p.T_ANGLE, 140.f);
    EXPECT_EQ(p.LCUTS, 22.f);
    EXPECT_EQ(p.NumTyp, 2);

    // An assembly without setting length: L is its length, its cutter's values.
    const int a = assembly("Porte A", c);
    copyNode("Assm_" + QString::number(a));
    ASSERT_EQ(Coller_Poche(2), Collage::Element);
    const Tset& q = lib().Tsets[2];
    EXPECT_EQ(q.Correspondance, 2);
    EXPECT_EQ(q.Adresse, a);
    EXPECT_EQ(q.L, 120.f);
    EXPECT_EQ(q.SettingLen, 0.f);
    EXPECT_EQ(q.R, 5.f);
    EXPECT_EQ(q.FullPath, "asm/Porte A");
    EXPECT_EQ(refreshed, (QList<int>{1, 2}));
}

TEST_F(MagazineCommands, PastingSomethingElseIsRefusedOrIgnored)
{
    ScriptedUi ui;
    pockets(3);
    cutter("T1");
    // A component node: refused, both clipboards cancelled, nothing changed.
    copyNode("Comp_1");
    PocheCopiee() = 1;
    EXPECT_EQ(Coller_Poche(2), Collage::Refuse);
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_EQ(PocheCopiee(), 0);
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());

    // A cutter position that no longer exists is refused the same way.
    copyNode("Outil_9");
    EXPECT_EQ(Coller_Poche(2), Collage::Refuse);

    // A reserved pocket takes nothing and keeps the clipboard.
    lib().Tsets[3].Property = "F";
    copyNode("Outil_1");
    EXPECT_EQ(Coller_Poche(3), Collage::Rien);
    EXPECT_TRUE(lib().Tsets[3].Name.isEmpty());
    EXPECT_EQ(ElementCopie().Cle, "Outil_1");

    // A node cut in the tree is not put in a pocket: with no pocket copied
    // the paste only cancels the clipboard; a copied pocket is pasted as usual.
    copyNode("Outil_1", 0);
    EXPECT_EQ(Coller_Poche(2), Collage::Rien);
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());
    lib().Tsets[1].Name = "P1";
    copyNode("Outil_1", 0);
    PocheCopiee() = 1;
    EXPECT_EQ(Coller_Poche(2), Collage::Copie);
    EXPECT_EQ(lib().Tsets[2].Name, "P1");
    lib().Tsets[1].Name.clear();
    lib().Tsets[2] = Tset{};
    ui.captionText.clear();
    refreshed.clear();

    // Nothing copied at all.
    ElementCopie() = NoeudCopie{};
    EXPECT_EQ(Coller_Poche(2), Collage::Rien);
    EXPECT_FALSE(marked(ui));
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(MagazineCommands, CopyingAPocketLinksTheTwinsAndDeletingTheCopyUnlinksThem)
{
    ScriptedUi ui;
    pockets(8);
    occupy(3, "Fraise 3", "F3");
    lib().Tsets[3].L = 42;
    Copier_Poche(3);
    EXPECT_EQ(PocheCopiee(), 3);
    ASSERT_EQ(Coller_Poche(7), Collage::Copie);
    EXPECT_EQ(PocheCopiee(), 0);
    const Tset& copy = lib().Tsets[7];
    EXPECT_EQ(copy.Name, "Fraise 3");
    EXPECT_EQ(copy.Ident, "F3_1");
    EXPECT_EQ(copy.L, 42.f);
    // Each pocket carries its own place as number.
    EXPECT_EQ(copy.Number, 7);
    EXPECT_EQ(lib().Tsets[3].Number, 3);
    EXPECT_EQ(lib().Tsets[3].TwinNumber, 7);
    EXPECT_EQ(lib().Tsets[3].Ident, "F3");
    EXPECT_TRUE(marked(ui));

    ui.boxes.clear();
    ASSERT_TRUE(Vider_Poche(7));
    EXPECT_TRUE(lib().Tsets[7].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[7].Number, 7);
    EXPECT_EQ(lib().Tsets[3].TwinNumber, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(3790) + "7 -> Fraise 3");
    EXPECT_EQ(lib().NB_Tset, 8);
}

TEST_F(MagazineCommands, CuttingAPocketMovesIt)
{
    ScriptedUi ui;
    pockets(5);
    occupy(2, "Foret", "D8");
    Couper_Poche(2);
    EXPECT_EQ(PocheCopiee(), -2);
    ASSERT_EQ(Coller_Poche(5), Collage::Coupe);
    EXPECT_EQ(lib().Tsets[5].Name, "Foret");
    EXPECT_EQ(lib().Tsets[5].Ident, "D8");
    EXPECT_EQ(lib().Tsets[5].Number, 5);
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[2].Number, 2);
    EXPECT_EQ(refreshed, (QList<int>{2, 5}));

    // A cut pasted onto its own pocket keeps the pocket.
    Couper_Poche(5);
    EXPECT_EQ(Coller_Poche(5), Collage::Rien);
    EXPECT_EQ(lib().Tsets[5].Name, "Foret");
    EXPECT_EQ(PocheCopiee(), 0);
}

TEST_F(MagazineCommands, MarkTable)
{
    struct Case {
        int command;
        const char* before;
        bool occupied;
        const char* after; // nullptr: does not apply
    };
    const Case cases[] = {
        {1, "F", false, ""},   {1, "", false, "F"},   {1, "", true, nullptr},  {1, "F", true, nullptr},
        {2, "M", true, "SM"},  {2, "S", true, ""},    {2, "SM", true, "M"},    {2, "", true, "S"},
        {2, "E", true, "S"},   {2, "", false, nullptr}, {3, "S", true, "SM"},  {3, "M", true, ""},
        {3, "SM", true, "S"},  {3, "", true, "M"},    {3, "F", false, nullptr}, {4, "", true, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.command << " '" << k.before << "' " << k.occupied);
        const auto r = Propriete_Suivante(k.command, k.before, k.occupied);
        if (!k.after)
            EXPECT_FALSE(r.has_value());
        else
            EXPECT_EQ(r.value_or("<none>"), k.after);
    }
}

TEST_F(MagazineCommands, MarkingPockets)
{
    ScriptedUi ui;
    pockets(2);
    occupy(1, "T1", "T1");
    // "Standard" twice returns to a normal pocket, "Manuel" then gives both.
    EXPECT_TRUE(Marquer_Poche(1, 2));
    EXPECT_EQ(lib().Tsets[1].Property, "S");
    EXPECT_TRUE(Marquer_Poche(1, 2));
    EXPECT_EQ(lib().Tsets[1].Property, "");
    EXPECT_TRUE(Marquer_Poche(1, 2));
    EXPECT_TRUE(Marquer_Poche(1, 3));
    EXPECT_EQ(lib().Tsets[1].Property, "SM");
    EXPECT_TRUE(marked(ui));
    // "Réservé" on an occupied pocket does nothing.
    EXPECT_FALSE(Marquer_Poche(1, 1));
    EXPECT_EQ(lib().Tsets[1].Property, "SM");
    EXPECT_TRUE(Marquer_Poche(2, 1));
    EXPECT_EQ(lib().Tsets[2].Property, "F");
    EXPECT_FALSE(Marquer_Poche(0, 1));
    EXPECT_EQ(refreshed, (QList<int>{1, 1, 1, 1, 2}));
}

TEST_F(MagazineCommands, AssigningWritesNumberAndIdentIntoTheElement)
{
    ScriptedUi ui;
    pockets(4);
    // A cutter that is part of an assembly only (not listed in Tool_Ind).
    Cutter inside;
    inside.Ident = "inside";
    const int c = lib().addCutter(inside);
    const int a = assembly("A", c);
    Tset& p = lib().Tsets[2];
    p.Name = "inside";
    p.Ident = "ID2";
    p.Number = 12;
    p.Adresse = c;
    p.Correspondance = 1;
    ASSERT_TRUE(Assigner_Poche(2));
    EXPECT_EQ(lib().Cutters[c].Number, 12);
    EXPECT_EQ(lib().Cutters[c].IDN, "ID2");
    EXPECT_TRUE(marked(ui));

    // An unmatched pocket, or one whose element is gone, writes nothing.
    EXPECT_FALSE(Assigner_Poche(1));
    lib().Tsets[3].Correspondance = 2;
    lib().Tsets[3].Adresse = 9;
    EXPECT_FALSE(Assigner_Poche(3));

    // Assign all: Correspondance 1 the cutter, anything else the assembly.
    lib().Tsets[3].Adresse = 0;
    Tset& q = lib().Tsets[4];
    q.Ident = "ID4";
    q.Number = 4;
    q.Adresse = a;
    q.Correspondance = 0;
    lib().Cutters[c].Number = 0;
    EXPECT_EQ(Assigner_Tous(), 2);
    EXPECT_EQ(lib().Tools[a].Number, 4);
    EXPECT_EQ(lib().Tools[a].IDN, "ID4");
    EXPECT_EQ(lib().Cutters[c].Number, 12);
}

TEST_F(MagazineCommands, ClearingAndRemovingTheMagazine)
{
    ScriptedUi ui;
    pockets(3);
    const int c = cutter("T1");
    lib().Cutters[c].Number = 2;
    const int a = assembly("A", c);
    lib().Tools[a].Number = 3;
    occupy(2, "T1", "T1");
    Effacer_Tout();
    EXPECT_EQ(lib().NB_Tset, 3);
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[2].Number, 0);
    EXPECT_TRUE(marked(ui));

    lib().Sel_Tset = 2;
    Supprimer_Magasin();
    EXPECT_EQ(lib().NB_Tset, 0);
    EXPECT_EQ(lib().Tsets.count(), 0);
    EXPECT_EQ(lib().Sel_Tset, 0);
    EXPECT_EQ(lib().Cutters[c].Number, 0);
    EXPECT_EQ(lib().Tools[a].Number, 0);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(MagazineCommands, ResizingKeepsThePocketsThatRemain)
{
    ScriptedUi ui;
    pockets(20);
    const int c = cutter("T15");
    occupy(15, "T15", "T15");
    lib().Tsets[15].Adresse = c;
    occupy(5, "T5", "T5");

    ASSERT_TRUE(Redimensionner_Magasin(24));
    EXPECT_EQ(lib().NB_Tset, 24);
    ASSERT_EQ(lib().Tsets.count(), 24);
    EXPECT_EQ(lib().Tsets[15].Name, "T15");
    for (int i = 21; i <= 24; ++i) {
        EXPECT_TRUE(lib().Tsets[i].Name.isEmpty());
        EXPECT_EQ(lib().Tsets[i].Number, 0);
    }
    EXPECT_EQ(rebuilds, 1);

    lib().Sel_Tset = 15;
    Copier_Poche(12);
    ASSERT_TRUE(Redimensionner_Magasin(10));
    EXPECT_EQ(lib().NB_Tset, 10);
    EXPECT_EQ(lib().Tsets.count(), 10);
    EXPECT_EQ(lib().Tsets[5].Name, "T5");
    // Dropped pockets are no longer selected or kept for a paste; the
    // elements stay in the library.
    EXPECT_EQ(lib().Sel_Tset, 0);
    EXPECT_EQ(PocheCopiee(), 0);
    EXPECT_EQ(lib().NB_Tool, 1);
    EXPECT_EQ(lib().Cutters[c].Ident, "T15");

    EXPECT_FALSE(Redimensionner_Magasin(-1));
    EXPECT_EQ(lib().NB_Tset, 10);
    EXPECT_EQ(rebuilds, 2);

    ASSERT_TRUE(Redimensionner_Magasin(0));
    EXPECT_EQ(lib().Tsets.count(), 0);
}

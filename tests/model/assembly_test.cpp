#include <gtest/gtest.h>

#include "core/ressource.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/assemblage.h"
#include "support/assemblagedetection_demo.h"
#include "model/library.h"
#include "support/scripted_ui.h"

#include <set>

using namespace Assemblage;

namespace {

Coupling cp(const char* type, const char* name, float mini = 0, float maxi = 0, float diam = 0,
            std::initializer_list<float> sizes = {})
{
    Coupling c;
    c.Type = type;
    c.Name = name;
    c.MinDiam = mini;
    c.MaxDiam = maxi;
    c.Diam = diam;
    for (float s : sizes)
        c.ListDiam.append(s);
    c.NbDiam = float(c.ListDiam.count());
    return c;
}

// The small library: cutters 1 "FRAISE D12" (shank 12, no kind) and 2 "FORET
// CLAMP"; listed components 1..8 as assemblagedetection_demo.h lists them.
class Assemblies : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssemblageDetection::Demo::Bibliotheque_Essai();
        Assemblage::reset();
    }
    void TearDown() override
    {
        Assemblage::reset();
        Assemblage::installerProfilCorps(nullptr);
        Assemblage::hooks() = Assemblage::Hooks{};
        model::reset();
    }

    static ToolListe& lib() { return model::library(); }
    static int holder(const char* ident)
    {
        for (int i = 1; i <= lib().Holders.count(); ++i)
            if (lib().Holders[i].Ident == QLatin1String(ident))
                return i;
        ADD_FAILURE() << "no component " << ident;
        return 0;
    }
    // An assembly of the cutter and the components (cutter side first), lengths by the rule.
    static int assembly(int cutter, std::initializer_list<const char*> holders)
    {
        Tool t;
        t.CutterIndex = cutter;
        t.NumType = lib().Cutters.get(cutter).NumType;
        t.Ident = lib().Cutters.get(cutter).Ident;
        t.LengthOutPut = lib().Cutters.get(cutter).Length;
        for (const char* h : holders) {
            t.HolderList.append(holder(h));
            t.LengthToolHolder += lib().Holders[holder(h)].Length;
        }
        t.NbHolder = t.HolderList.count();
        t.Length = t.LengthOutPut + t.LengthToolHolder;
        return lib().addTool(t);
    }
    static std::set<QString> shownComponents()
    {
        std::set<QString> s;
        for (int i : lib().Comp_Ind)
            if (lib().Holders[i].Hidden == 0)
                s.insert(lib().Holders[i].Ident);
        return s;
    }
    static std::set<QString> shownCutters()
    {
        std::set<QString> s;
        for (int i : lib().Tool_Ind)
            if (lib().Cutters[i].Hidden == 0)
                s.insert(lib().Cutters[i].Ident);
        return s;
    }
    static int shownAssemblies()
    {
        int n = 0;
        for (const Tool& t : lib().Tools)
            n += t.Hidden == 0;
        return n;
    }
    static QStringList holderNames(int a)
    {
        QStringList names;
        for (int i : lib().Tools[a].HolderList)
            names << lib().Holders[i].Ident;
        return names;
    }

    ScriptedUi ui;
};

TEST_F(Assemblies, CutterFitsComponentByFormNameOrShankRange)
{
    struct Case {
        Coupling cutter;
        float shank;
        Coupling lower;
        bool fits;
    } cases[] = {
        // Held by its shank: the range decides, whatever the lower kind.
        {cp("", ""), 12, cp("CLAMP", "X", 6, 12), true},
        {cp("", ""), 12, cp("FORM", "X", 6, 12), true},
        {cp("", ""), 12, cp("", "", 6, 12), true},
        {cp("", ""), 12.5f, cp("CLAMP", "X", 6, 12), false},
        {cp("", ""), 12, cp("ENUM", "W", 0, 0, 0, {12}), false},
        {cp("FORM", "M16"), 16, cp("FORM", "M16"), true},
        {cp("FORM", "M16"), 16, cp("FORM", "m16"), false},
        {cp("FORM", "M16"), 16, cp("CLAMP", "M16", 6, 20), false},
        // These kinds never fit, even when names and sizes agree.
        {cp("COMBI", "A", 0, 0, 12), 12, cp("COMBI", "A", 6, 20, 12), false},
        {cp("CLAMP", "ER", 12, 12), 12, cp("CLAMP", "ER", 6, 20), false},
        {cp("ENUM", "W", 0, 0, 0, {12}), 12, cp("ENUM", "W", 6, 20, 0, {12}), false},
    };
    for (const Case& c : cases) {
        Cutter t;
        t.CpUp = c.cutter;
        t.ShankDiam = c.shank;
        const int ci = lib().addListedCutter(t);
        Holder h;
        h.CpDn = c.lower;
        const int hi = lib().addListedHolder(h);
        ui.boxes.clear();
        EXPECT_EQ(Compatibilite_Outil(ci, hi), c.fits) << c.cutter.Type.toStdString() << " " << c.shank;
        if (c.fits) {
            EXPECT_TRUE(ui.boxes.isEmpty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1306));
        }
    }
    // The empty cutter 0 is read safely: shank 0 fits a range starting at 0.
    Holder h;
    h.CpDn = cp("CLAMP", "X", 0, 10);
    EXPECT_TRUE(Compatibilite_Outil(0, lib().addListedHolder(h)));
}

TEST_F(Assemblies, ComponentFitsTheOneBelowByFormOrCombi)
{
    struct Case {
        Coupling upper;  // of the lower component
        Coupling lower;  // of the component above
        bool fits;
    } cases[] = {
        {cp("FORM", "HSK63"), cp("FORM", "HSK63"), true},
        {cp("FORM", "HSK63"), cp("FORM", "HSK100"), false},
        {cp("FORM", "HSK63"), cp("CLAMP", "HSK63", 0, 100), false},
        {cp("COMBI", "A", 0, 0, 40), cp("CLAMP", "B", 32, 50), true},
        {cp("COMBI", "A", 0, 0, 60), cp("CLAMP", "B", 32, 50), false},
        {cp("COMBI", "A", 0, 0, 60), cp("FORM", "A"), true},
        {cp("CLAMP", "ER", 6, 20), cp("CLAMP", "ER", 6, 20), false},
        {cp("ENUM", "W", 0, 0, 0, {12}), cp("ENUM", "W", 0, 0, 0, {12}), false},
        {cp("", ""), cp("", ""), false},
    };
    for (const Case& c : cases) {
        Holder a, b;
        a.CpUp = c.upper;
        b.CpDn = c.lower;
        const int ia = lib().addListedHolder(a);
        const int ib = lib().addListedHolder(b);
        ui.boxes.clear();
        EXPECT_EQ(Compatibilite_Composant(ia, ib), c.fits) << c.upper.Name.toStdString() << "/" << c.lower.Name.toStdString();
        EXPECT_EQ(ui.boxes.size(), c.fits ? 0 : 1);
    }
    Holder a, b;
    a.CpUp = cp("FORM", "HSK63");
    b.CpDn = cp("FORM", "HSK100");
    ui.boxes.clear();
    Compatibilite_Composant(lib().addListedHolder(a), lib().addListedHolder(b));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1305) + "\nHSK63 / HSK100");
}

TEST_F(Assemblies, SelectionCriteria)
{
    Cutter d20;
    d20.Ident = "FRAISE D20";
    d20.Diameter = 20;
    d20.ShankDiam = 16;
    d20.CpUp.Name = "X";
    lib().addListedCutter(d20);
    assembly(1, {"PINCE ER32 12-20"});
    const VBArray<float> none;
    VBArray<float> sixteen;
    sixteen.append(16);
    using Set = std::set<QString>;
    const Set all{"FRAISE D12", "FORET CLAMP", "FRAISE D20"};

    struct CutterCase {
        float mini, maxi;
        int mode;
        const char* upper;
        const VBArray<float>* sizes;
        Set shown;
    } cutterCases[] = {
        {10, 14, 1, "", &none, {"FRAISE D12", "FORET CLAMP"}},   // shank diameter
        {18, 22, 0, "", &none, {"FRAISE D20"}},                  // cutting diameter
        {14, 10, 1, "", &none, all},                             // a range upside down is not tested
        {0, 0, 1, "", &none, all},
        {0, 0, 1, "X", &none, {"FRAISE D20"}},
        {0, 0, 1, "", &sixteen, {"FRAISE D20"}},
    };
    for (const CutterCase& c : cutterCases) {
        EXPECT_EQ(SelectionComposant(c.mini, c.maxi, c.mode, 1, 0, 0, c.upper, {}, 0, 0, {}, *c.sizes), 1);
        EXPECT_EQ(shownCutters(), c.shown) << c.mini << " " << c.maxi << " " << c.mode;
        EXPECT_TRUE(shownComponents().empty());
        EXPECT_EQ(shownAssemblies(), 0);
    }

    struct ComponentCase {
        const char* upper;
        const char* lower;
        float size2, size;
        const char* spindle;
        Set shown;
    } componentCases[] = {
        {"HSK63", "", 0, 0, "SK40", {"BROCHE SK40"}}, // the spindle test replaces the upper one
        {"SK40", "", 0, 0, "", {"CONE SK40 HSK63", "FRETTAGE SK40 D6-12"}},
        {"", "", 13, 14, "", {"PINCE ER32 12-20"}},
        {"", "", 0, 16, "", {"PINCE ER32 12-20"}},  // no second size: the minimum is not tested
        {"", "", 0, 12, "", {"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12", "FRETTAGE SK40 D6-12"}},
        {"", "", 12, 10, "", {"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12", "FRETTAGE SK40 D6-12"}},
        {"", "WELDON", 0, 0, "", {"DOUILLE WELDON 12", "RALLONGE WELDON 12"}},
    };
    for (const ComponentCase& c : componentCases) {
        SelectionComposant(0, 0, 1, 0, 1, 1, c.upper, c.lower, c.size2, c.size, c.spindle, none);
        EXPECT_EQ(shownComponents(), c.shown) << c.upper << "/" << c.lower << " " << c.size;
        EXPECT_TRUE(shownCutters().empty());
        // The assembly passes through its collet only.
        EXPECT_EQ(shownAssemblies(), int(c.shown.count("PINCE ER32 12-20")));
    }
    EXPECT_EQ(FiltreActif(), -1);
}

TEST_F(Assemblies, NewEmptyAssemblyShowsEveryCutterAndAssemblyAndNoComponent)
{
    assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    IdAssemblageEdite() = Nouvel_Assemblage(QStringLiteral("LIB/Fraisage"));
    const Tool& neu = lib().Tools[IdAssemblageEdite()];
    EXPECT_EQ(neu.Ident, Ressource::MyLoadResString(1642));
    EXPECT_EQ(neu.OrigineFolder, "LIB/Fraisage");
    EXPECT_EQ(ui.captionText, Ressource::MyLoadResString(3) + " *");

    Filtrer_Elements_Assemblage();
    EXPECT_EQ(FiltreActif(), -1);
    EXPECT_EQ(shownCutters().size(), 2u);
    EXPECT_TRUE(shownComponents().empty());
    EXPECT_EQ(shownAssemblies(), 2);
    EXPECT_GE(ui.treeRebuilds, 1);
    const QString legend = "2 " + Ressource::MyLoadResString(2012) + " 0 " + Ressource::MyLoadResString(2011) +
                           " 2 " + Ressource::MyLoadResString(2013);
    EXPECT_EQ(etat().LegendeRecherche, legend);

    // With the main window's hooks installed, they receive the rebuild and the caption.
    int flatRebuilds = 0;
    QString caption;
    hooks().remplirArbrePlat = [&] { ++flatRebuilds; };
    hooks().legendeRecherche = [&](const QString& c) { caption = c; };
    const int rebuilds = ui.treeRebuilds;
    Filtrer_Elements_Assemblage();
    hooks() = Hooks{};
    EXPECT_EQ(flatRebuilds, 1);
    EXPECT_EQ(ui.treeRebuilds, rebuilds);
    EXPECT_EQ(caption, legend);
}

TEST_F(Assemblies, ACutterAloneShowsTheComponentsThatTakeItsShank)
{
    // An ENUM that lists 10 and 16 but not 12 fails, although the component
    // before it in the library passed.
    Holder h;
    h.Ident = "DOUILLE 10-16";
    h.NumTyp = 3;
    h.CpDn = cp("ENUM", "WELDON", 0, 0, 0, {10, 16});
    lib().addListedHolder(h);
    IdAssemblageEdite() = assembly(1, {});
    Filtrer_Elements_Assemblage();
    EXPECT_EQ(shownComponents(), (std::set<QString>{"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12",
                                                    "FRETTAGE SK40 D6-12"}));
    EXPECT_TRUE(shownCutters().empty());
    EXPECT_EQ(shownAssemblies(), 0);

    // A FORM cutter: the lower connection's name decides.
    lib().Cutters[2].CpUp = cp("FORM", "HSK63");
    IdAssemblageEdite() = assembly(2, {});
    Filtrer_Elements_Assemblage();
    EXPECT_EQ(shownComponents(), (std::set<QString>{"RALLONGE HSK63", "CONE SK40 HSK63", "CONE BT40 HSK63"}));
}

TEST_F(Assemblies, ExtendingAStackFollowsItsEnds)
{
    // Basic holder on top: the cutters that fit the first component and the spindle.
    IdAssemblageEdite() = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    const int other = assembly(2, {"DOUILLE WELDON 12"});
    Cutter small;
    small.Ident = "FRAISE D8";
    small.ShankDiam = 8;
    lib().addListedCutter(small);
    Filtrer_Elements_Assemblage();
    EXPECT_EQ(shownCutters(), (std::set<QString>{"FRAISE D12", "FORET CLAMP"}));
    EXPECT_EQ(shownComponents(), (std::set<QString>{"BROCHE SK40"}));
    EXPECT_EQ(lib().Tools[other].Hidden, 0); // its cutter is shown

    // Open on the spindle side: the components whose lower name is the upper one.
    IdAssemblageEdite() = assembly(1, {"PINCE ER32 12-20"});
    Filtrer_Elements_Assemblage();
    EXPECT_TRUE(shownCutters().empty());
    EXPECT_EQ(shownComponents(), (std::set<QString>{"RALLONGE HSK63", "CONE SK40 HSK63", "CONE BT40 HSK63"}));
    EXPECT_EQ(shownAssemblies(), 0);

    // An upper COMBI: the clamping ranges and sizes that take its diameter.
    lib().Holders[holder("PINCE ER32 12-20")].CpUp = cp("COMBI", "C", 0, 0, 12);
    Filtrer_Elements_Assemblage();
    EXPECT_EQ(shownComponents(), (std::set<QString>{"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12",
                                                    "FRETTAGE SK40 D6-12"}));
    lib().Holders[holder("PINCE ER32 12-20")].CpUp = cp("FORM", "HSK63");

    // No cutter, an ENUM first component: the cutters whose shank it lists.
    small.ShankDiam = 12;
    small.Ident = "FRAISE D12 BIS";
    lib().addListedCutter(small);
    IdAssemblageEdite() = assembly(0, {"DOUILLE WELDON 12", "CONE SK40 HSK63"});
    Filtrer_Elements_Assemblage();
    EXPECT_EQ(shownCutters(), (std::set<QString>{"FRAISE D12", "FORET CLAMP", "FRAISE D12 BIS"}));
    EXPECT_TRUE(shownComponents().empty());

    // Spindle reached with a FORM first component.
    IdAssemblageEdite() = assembly(1, {"CONE SK40 HSK63", "BROCHE SK40"});
    Filtrer_Elements_Assemblage();
    EXPECT_TRUE(shownCutters().empty()); // no cutter is named HSK63
    EXPECT_EQ(shownComponents(), (std::set<QString>{"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12",
                                                    "RALLONGE HSK63"}));
}

TEST_F(Assemblies, InsertionShowsWhatFitsBetweenTheNeighbours)
{
    IdAssemblageEdite() = assembly(1, {"CONE SK40 HSK63"});
    Inserer_Element_Assemblage(1);
    EXPECT_EQ(shownComponents(), (std::set<QString>{"PINCE ER32 12-20", "DOUILLE WELDON 12", "RALLONGE WELDON 12"}));
    EXPECT_TRUE(shownCutters().empty());
    EXPECT_EQ(shownAssemblies(), 0);

    IdAssemblageEdite() = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    Inserer_Element_Assemblage(2);
    EXPECT_EQ(shownComponents(), (std::set<QString>{"RALLONGE HSK63"}));

    // The dropped component goes in at the position, lengths follow.
    const int a = IdAssemblageEdite();
    const float before = lib().Tools[a].Length;
    EXPECT_TRUE(Inserer_Composant(a, 2, holder("RALLONGE HSK63")));
    EXPECT_EQ(holderNames(a), (QStringList{"PINCE ER32 12-20", "RALLONGE HSK63", "CONE SK40 HSK63"}));
    EXPECT_FLOAT_EQ(lib().Tools[a].Length, before + 100.5f);
    EXPECT_EQ(lib().Tools[a].NbHolder, 3);
}

TEST_F(Assemblies, BuildingByHandTestsEachNewNeighbour)
{
    const int a = Nouvel_Assemblage({});
    IdAssemblageEdite() = a;
    EXPECT_TRUE(Placer_Outil(a, 1));
    EXPECT_EQ(lib().Tools[a].Ident, "FRAISE D12");
    EXPECT_EQ(lib().Tools[a].NumType, 1);
    EXPECT_FLOAT_EQ(lib().Tools[a].Length, 50);

    EXPECT_FALSE(Ajouter_Composant(a, holder("CONE SK40 HSK63")));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1306));
    EXPECT_EQ(lib().Tools[a].NbHolder, 0);

    EXPECT_TRUE(Ajouter_Composant(a, holder("PINCE ER32 12-20")));
    EXPECT_FALSE(Ajouter_Composant(a, holder("FRETTAGE SK40 D6-12")));
    EXPECT_TRUE(Ajouter_Composant(a, holder("CONE SK40 HSK63")));
    const Tool& t = lib().Tools[a];
    EXPECT_EQ(holderNames(a), (QStringList{"PINCE ER32 12-20", "CONE SK40 HSK63"}));
    EXPECT_FLOAT_EQ(t.Length, 150);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 100);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 50);
    // The assembly holds the library elements themselves.
    EXPECT_EQ(t.HolderList[1], holder("PINCE ER32 12-20"));
    EXPECT_EQ(shownComponents(), (std::set<QString>{"BROCHE SK40"}));
}

TEST_F(Assemblies, RemovingAComponentTakesThoseThatNoLongerFit)
{
    // Position 1: the new first component does not take the cutter and goes
    // too; the one after it does, and stays.
    const int a = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63", "FRETTAGE SK40 D6-12"});
    IdAssemblageEdite() = a;
    Supprimer_Element_Assemblage(a, 1);
    EXPECT_EQ(holderNames(a), QStringList{"FRETTAGE SK40 D6-12"});
    EXPECT_EQ(lib().Tools[a].NbHolder, 1);
    EXPECT_FLOAT_EQ(lib().Tools[a].Length, 50 + 80);
    EXPECT_FLOAT_EQ(lib().Tools[a].LengthToolHolder, 80);
    EXPECT_FLOAT_EQ(lib().Tools[a].LengthOutPut, 50);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1306));
    EXPECT_EQ(FiltreActif(), -1); // refiltered
    EXPECT_EQ(shownComponents(), (std::set<QString>{"BROCHE SK40"}));

    // The last component: nothing else is tested.
    ui.boxes.clear();
    const int b = assembly(1, {"PINCE ER32 12-20", "RALLONGE HSK63", "CONE SK40 HSK63"});
    Supprimer_Element_Assemblage(b, 3);
    EXPECT_EQ(holderNames(b), (QStringList{"PINCE ER32 12-20", "RALLONGE HSK63"}));
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A middle one: the next must fit the one below, else it goes too.
    const int c = assembly(1, {"PINCE ER32 12-20", "RALLONGE HSK63", "FRETTAGE SK40 D6-12", "BROCHE SK40"});
    Supprimer_Element_Assemblage(c, 2);
    EXPECT_EQ(holderNames(c), (QStringList{"PINCE ER32 12-20"}));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1305) + "\nHSK63 / SHRINK");
    EXPECT_EQ(ui.boxes[1].text, Ressource::MyLoadResString(1305) + "\nHSK63 / SK40");
    EXPECT_FLOAT_EQ(lib().Tools[c].Length, 90);

    // Without a cutter there is nothing for the new first component to fit.
    ui.boxes.clear();
    const int d = assembly(0, {"PINCE ER32 12-20", "RALLONGE HSK63", "CONE SK40 HSK63"});
    Supprimer_Element_Assemblage(d, 1);
    EXPECT_EQ(holderNames(d), (QStringList{"RALLONGE HSK63", "CONE SK40 HSK63"}));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Assemblies, AFailureShowsTheModuleErrorBox)
{
    Supprimer_Element_Assemblage(42, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "ERROR SubRoutine Supprimer_Element_Assemblage in Module Assemblage  9-Subscript out of range");
}

TEST_F(Assemblies, ConvertingAComponentIntoTheShank)
{
    Assemblage::installerProfilCorps([](Cutter& c) { return AA_Module_Conversion::Creer_Profil_Corps(c); });
    const int pince = holder("PINCE ER32 12-20");
    Holder& h = lib().Holders[pince];
    const float pts[][2] = {{0, 0}, {8, 0}, {8, 30}, {20, 40}};
    for (auto& p : pts) {
        ProfilPoint pp;
        pp.X = p[0];
        pp.Y = p[1];
        pp.Kind = "C";
        h.Profil.append(pp);
    }
    h.NbProfil = 4;
    const Holder holderBefore = h;

    const int a = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    // Another assembly holds the same library cutter.
    const int autre = assembly(1, {"PINCE ER32 12-20"});
    const Cutter libraryCutterBefore = lib().Cutters[1];
    IdAssemblageEdite() = a;
    IdComposantAssemblage() = 1;
    const Tool before = lib().Tools[a];
    Convertir_En_Queue_Outil();

    // The library cutter is not rewritten: the assembly now holds a private
    // copy of it, which is the one converted; the other assembly keeps the
    // library cutter as it was.
    const int copie = lib().Tools[a].CutterIndex;
    ASSERT_NE(copie, 1);
    EXPECT_EQ(lib().Cutters[copie].AssemblyOnly, 1);
    EXPECT_EQ(lib().Tools[autre].CutterIndex, 1);
    EXPECT_FLOAT_EQ(lib().Cutters[1].Length, libraryCutterBefore.Length);
    EXPECT_EQ(lib().Cutters[1].NbProfil, libraryCutterBefore.NbProfil);
    EXPECT_FLOAT_EQ(lib().Cutters[1].ShankDiam, libraryCutterBefore.ShankDiam);

    const Cutter& c = lib().Cutters[copie];
    const Tool& t = lib().Tools[a];
    EXPECT_FLOAT_EQ(c.Length, 90);
    EXPECT_FLOAT_EQ(c.TotalLen, 90);
    EXPECT_FLOAT_EQ(c.SettingLen, 90);
    EXPECT_FLOAT_EQ(c.ShankDiam, 40); // widened to twice the largest cutting radius
    EXPECT_FLOAT_EQ(t.LengthOutPut, before.LengthOutPut + 40);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, before.LengthToolHolder - 40);
    EXPECT_FLOAT_EQ(t.Length, before.Length);
    EXPECT_FLOAT_EQ(float(t.SettingLen), t.LengthOutPut);
    EXPECT_EQ(holderNames(a), QStringList{"CONE SK40 HSK63"});
    // The default body (4 points) lost its last point; the component's points
    // 2 .. 4 follow, raised by Length - CutEdgeLen as they were (50 - 25);
    // the component's contour ends off the axis, so the body is closed on
    // the axis at its top.
    ASSERT_EQ(c.NbProfil, 7);
    ASSERT_EQ(c.Profil.count(), 7);
    EXPECT_FLOAT_EQ(c.Profil[4].X, 8);
    EXPECT_FLOAT_EQ(c.Profil[4].Y, 25);
    EXPECT_FLOAT_EQ(c.Profil[6].X, 20);
    EXPECT_FLOAT_EQ(c.Profil[6].Y, 65);
    EXPECT_FLOAT_EQ(c.Profil[7].X, 0);
    EXPECT_FLOAT_EQ(c.Profil[7].Y, 65);
    // The component itself is untouched and stays in the library.
    EXPECT_EQ(lib().Holders[pince].Profil.count(), holderBefore.Profil.count());
    EXPECT_FLOAT_EQ(lib().Holders[pince].Profil[2].Y, 0);
    EXPECT_FLOAT_EQ(lib().Holders[pince].Length, 40);

    // A component with a mesh becomes the shank mesh; the shank diameter stays.
    Holder& cone = lib().Holders[holder("CONE SK40 HSK63")];
    cone.Solid.NbVertex = 6;
    cone.Solid.NbFacet = 2;
    cone.Solid.Vertex.assign(6, Point3D{});
    cone.Solid.Normal.assign(2, Point3D{});
    const int cutters = lib().Cutters.count();
    Convertir_En_Queue_Outil();
    // The assembly's own copy is converted again in place: no second copy.
    EXPECT_EQ(lib().Cutters.count(), cutters);
    EXPECT_EQ(lib().Tools[a].CutterIndex, copie);
    EXPECT_EQ(lib().Cutters[copie].SolidShank.NbVertex, 6);
    EXPECT_FLOAT_EQ(lib().Cutters[copie].ShankDiam, 40);
    EXPECT_FLOAT_EQ(lib().Cutters[copie].Length, 150);
    EXPECT_EQ(lib().Tools[a].NbHolder, 0);
    EXPECT_FLOAT_EQ(lib().Cutters[1].Length, libraryCutterBefore.Length);

    // Nothing selected: nothing changes.
    IdComposantAssemblage() = 3;
    Convertir_En_Queue_Outil();
    EXPECT_FLOAT_EQ(lib().Cutters[copie].Length, 150);
}

// A cutter whose shank goes 32 mm into the collet (total length 72, gauge
// length 40): the converted copy ends where the collet ended, its body
// profile climbs without turning back, and its lengths say so.
TEST_F(Assemblies, TheConvertedShankAndTheLengthsAgree)
{
    Assemblage::installerProfilCorps([](Cutter& c) { return AA_Module_Conversion::Creer_Profil_Corps(c); });
    Cutter& f = lib().Cutters[1];
    f.Diameter = 10;
    f.ShankDiam = 10;
    f.CutEdgeLen = 20;
    f.Length = 40;
    f.TotalLen = 72;
    f.SettingLen = 40;
    f.NbProfil = 0;
    f.Profil.clear();
    const int pince = holder("PINCE ER32 12-20");
    Holder& h = lib().Holders[pince];
    h.Length = 30;
    h.Profil.clear();
    // The collet, its cone above the gauge length.
    const float pts[][2] = {{0, 0}, {8, 0}, {8, 25}, {12, 30}, {10, 40}, {0, 40}};
    for (auto& q : pts) {
        ProfilPoint pp;
        pp.X = q[0];
        pp.Y = q[1];
        pp.Kind = "C";
        h.Profil.append(pp);
    }
    h.NbProfil = 6;

    const int a = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    const Tool before = lib().Tools[a];
    IdAssemblageEdite() = a;
    IdComposantAssemblage() = 1;
    Convertir_En_Queue_Outil();

    const Cutter& c = lib().Cutters[lib().Tools[a].CutterIndex];
    const Tool& t = lib().Tools[a];
    EXPECT_FLOAT_EQ(c.Length, 70);
    EXPECT_FLOAT_EQ(c.TotalLen, 70);
    EXPECT_FLOAT_EQ(c.SettingLen, 70);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 70);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, before.LengthToolHolder - 30);
    EXPECT_FLOAT_EQ(t.Length, before.Length);
    EXPECT_FLOAT_EQ(c.ShankDiam, 24);
    // Body points count from the top of the cutting part: its shank up to
    // the collet's face (20), then the collet up to its gauge length, closed
    // on the axis at the cutter's full length.
    const std::vector<std::pair<float, float>> attendu = {{0, 0}, {5, 0}, {5, 20}, {8, 20},
                                                          {8, 45}, {12, 50}, {0, 50}};
    ASSERT_EQ(c.NbProfil, int(attendu.size()));
    for (int i = 1; i <= c.NbProfil; ++i) {
        EXPECT_FLOAT_EQ(c.Profil[i].X, attendu[size_t(i - 1)].first) << i;
        EXPECT_FLOAT_EQ(c.Profil[i].Y, attendu[size_t(i - 1)].second) << i;
    }
    EXPECT_FLOAT_EQ(c.Profil[c.NbProfil].Y + c.CutEdgeLen, c.TotalLen);
}

TEST_F(Assemblies, DeletingAnAssemblyEmptiesItsPocketsAndShiftsTheOthers)
{
    const int a1 = assembly(1, {"FRETTAGE SK40 D6-12"});
    const int a2 = assembly(1, {"PINCE ER32 12-20", "CONE SK40 HSK63"});
    const int a3 = assembly(2, {"DOUILLE WELDON 12", "CONE BT40 HSK63"});
    lib().Tools[a3].Ident = "TROIS";
    const auto pocket = [](int number, int kind, int address) {
        Tset p;
        p.Number = number;
        p.Name = QString::number(address);
        p.Correspondance = kind;
        p.Adresse = address;
        return lib().addTset(p);
    };
    pocket(1, 2, a2);
    pocket(2, 2, a3);
    pocket(3, 1, 2); // a cutter whose index is 2: not an assembly
    pocket(4, 2, a1);
    pocket(5, 2, a2);
    IdAssemblageEdite() = a2;
    IdComposantAssemblage() = 2;
    DernierAssemblageClique() = a3;
    lib().Sel_Assm = a3;

    // Not an assembly: nothing happens.
    EXPECT_EQ(Supprime_Assemblage(4), 0);
    EXPECT_EQ(Supprime_Assemblage(0), 0);
    EXPECT_EQ(lib().NB_Assm, 3);
    EXPECT_EQ(lib().Tsets[1].Adresse, a2);

    EXPECT_EQ(Supprime_Assemblage(a2), 2);
    EXPECT_EQ(lib().NB_Assm, 2);
    EXPECT_EQ(lib().Tools.count(), 2);
    EXPECT_EQ(lib().Tools[2].Ident, "TROIS");
    // Its pockets are empty records; the others still name the same elements.
    EXPECT_EQ(lib().Tsets[1].Number, 0);
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[1].Correspondance, 0);
    EXPECT_EQ(lib().Tsets[5].Adresse, 0);
    EXPECT_EQ(lib().Tsets[2].Adresse, 2);
    EXPECT_EQ(lib().Tools[lib().Tsets[2].Adresse].Ident, "TROIS");
    EXPECT_EQ(lib().Tsets[3].Adresse, 2);
    EXPECT_EQ(lib().Tsets[4].Adresse, a1);
    EXPECT_EQ(lib().NB_Tset, 5);
    // The windows' indexes follow.
    EXPECT_EQ(IdAssemblageEdite(), 0);
    EXPECT_EQ(IdComposantAssemblage(), 0);
    EXPECT_EQ(DernierAssemblageClique(), 2);
    EXPECT_EQ(lib().Sel_Assm, 2);
    EXPECT_EQ(ui.captionText, Ressource::MyLoadResString(3) + " *");

    // A deleted cutter stays in Cutters: its pockets are emptied, none shifted.
    pocket(6, 1, 1);
    EXPECT_EQ(Vider_Poches_Element(1, 1, false), 6);
    EXPECT_EQ(lib().Tsets[6].Adresse, 0);
    EXPECT_EQ(lib().Tsets[3].Adresse, 2);
    EXPECT_EQ(Vider_Poches_Element(1, 1, false), 0);
}

// Several assemblies removed in one pass leave the library, its pockets and
// the windows' indexes exactly as removing them one at a time does.
TEST_F(Assemblies, RemovingSeveralAssembliesAtOnceMatchesOneAtATime)
{
    struct Etat {
        QStringList outils;
        QList<std::pair<int, int>> poches; // correspondence, address
        int sel = 0, edite = 0, clique = 0;
        bool operator==(const Etat&) const = default;
    };
    const auto construire = [&] {
        AssemblageDetection::Demo::Bibliotheque_Essai();
        Assemblage::reset();
        for (int k = 1; k <= 7; ++k) {
            const int a = assembly(1 + k % 2, {"FRETTAGE SK40 D6-12"});
            lib().Tools[a].Ident = QStringLiteral("A%1").arg(k);
        }
        for (int k = 0; k <= 8; ++k) {
            Tset p;
            p.Number = k + 1;
            p.Correspondance = k == 4 ? 1 : 2; // one pocket holds a cutter
            p.Adresse = k;                     // 0: an empty pocket
            lib().addTset(p);
        }
    };
    const auto etat = [&] {
        Etat e;
        for (const Tool& t : lib().Tools)
            e.outils << t.Ident;
        for (const Tset& p : lib().Tsets)
            e.poches << std::pair{p.Correspondance, p.Adresse};
        e.sel = lib().Sel_Assm;
        e.edite = IdAssemblageEdite();
        e.clique = DernierAssemblageClique();
        return e;
    };
    const struct {
        std::vector<int> retires;
        int sel, edite, clique;
    } cas[] = {
        {{1}, 3, 1, 7},          {{7}, 7, 2, 6},       {{2, 3, 6}, 4, 3, 7},
        {{1, 2, 3, 4, 5, 6, 7}, 1, 2, 3}, {{3, 4, 5}, 4, 6, 2}, {{}, 5, 5, 5},
    };
    for (const auto& c : cas) {
        construire();
        lib().Sel_Assm = c.sel;
        IdAssemblageEdite() = c.edite;
        DernierAssemblageClique() = c.clique;
        for (auto i = c.retires.rbegin(); i != c.retires.rend(); ++i)
            Supprime_Assemblage(*i);
        const Etat attendu = etat();

        construire();
        lib().Sel_Assm = c.sel;
        IdAssemblageEdite() = c.edite;
        DernierAssemblageClique() = c.clique;
        EXPECT_EQ(Supprime_Assemblages(c.retires), 7 - int(c.retires.size()));
        const Etat obtenu = etat();
        EXPECT_EQ(obtenu.outils, attendu.outils) << c.retires.size();
        EXPECT_EQ(obtenu.poches, attendu.poches) << c.retires.size();
        EXPECT_EQ(obtenu.sel, attendu.sel);
        EXPECT_EQ(obtenu.edite, attendu.edite);
        EXPECT_EQ(obtenu.clique, attendu.clique);
        EXPECT_EQ(lib().NB_Assm, lib().Tools.count());
    }
}

TEST_F(Assemblies, ValidatingAPocketLinksItAndFillsOnlyItsEmptyValues)
{
    Cutter& fraise = lib().Cutters[1];
    fraise.Diameter = 12;
    fraise.CornerRad = 0.5f;
    fraise.PointDiam = 4;
    fraise.EdgeNr = 3;
    fraise.CutEdgeLen = 26;
    fraise.Length = 80;
    fraise.SettingLen = 78;
    fraise.OrigineFolder = "Fraises";
    const int a = assembly(1, {"FRETTAGE SK40 D6-12"});
    Tool& t = lib().Tools[a];
    t.Ident = "ASM D12";
    t.IDN = "A-12";
    t.OrigineFolder = "Assemblages";
    t.Length = 150;
    t.SettingLen = 148;

    struct Cas {
        const char* quoi;
        Tset poche;
        int resultat, correspondance, adresse;
        const char *nom, *dossier, *chemin, *propriete;
        float L, R, R2;
    };
    auto poche = [](const char* nom, const char* dossier, const char* ident = "", const char* prop = "") {
        Tset p;
        p.Name = nom;
        p.Folder = dossier;
        p.Ident = ident;
        p.Property = prop;
        p.Correspondance = 7; // stale: kept only where nothing is found
        p.Adresse = 9;
        return p;
    };
    Tset avecValeurs = poche("ASM D12", "Assemblages", "", "E");
    avecValeurs.R = 5.5f;
    Cas cas[] = {
        {"empty pocket", poche("", "X"), 1, 0, 9, "", "X", "", "", 0, 0, 0},
        {"assembly by name and folder", avecValeurs, 0, 2, a, "ASM D12", "Assemblages", "Assemblages/ASM D12", "", 150,
         5.5f, 0.5f},
        {"assembly by its ident", poche("ancien nom", "", "A-12"), 0, 2, a, "ASM D12", "Assemblages",
         "Assemblages/ASM D12", "", 150, 6, 0.5f},
        {"cutter", poche("FRAISE D12", "Fraises"), 0, 1, 1, "FRAISE D12", "Fraises", "Fraises/FRAISE D12", "", 80, 6,
         0.5f},
        {"missing element", poche("INCONNU", "Ailleurs"), 1, 7, 0, "INCONNU", "", "", "E", 0, 0, 0},
    };
    for (Cas& c : cas) {
        const int n = lib().addTset(c.poche);
        EXPECT_EQ(ValideExistanceTset(n), c.resultat) << c.quoi;
        const Tset& p = lib().Tsets[n];
        EXPECT_EQ(p.Number, n) << c.quoi;
        EXPECT_EQ(p.Correspondance, c.correspondance) << c.quoi;
        EXPECT_EQ(p.Adresse, c.adresse) << c.quoi;
        EXPECT_EQ(p.Name, c.nom) << c.quoi;
        EXPECT_EQ(p.Folder, c.dossier) << c.quoi;
        EXPECT_EQ(p.FullPath, c.chemin) << c.quoi;
        EXPECT_EQ(p.Property, c.propriete) << c.quoi;
        EXPECT_FLOAT_EQ(p.L, c.L) << c.quoi;
        EXPECT_FLOAT_EQ(p.R, c.R) << c.quoi;
        EXPECT_FLOAT_EQ(p.R2, c.R2) << c.quoi;
    }
    // The values that come with a link.
    const Tset& assemblee = lib().Tsets[2];
    EXPECT_FLOAT_EQ(assemblee.SettingLen, 148);
    EXPECT_FLOAT_EQ(assemblee.R_TIP, 2);
    EXPECT_FLOAT_EQ(assemblee.CUT, 3);
    EXPECT_FLOAT_EQ(assemblee.LCUTS, 26);
    EXPECT_FLOAT_EQ(lib().Tsets[4].SettingLen, 78);

    // An assembly whose cutter index is stale: reported, result 0.
    t.CutterIndex = 99;
    const int n = lib().addTset(poche("ASM D12", "Assemblages"));
    EXPECT_EQ(ValideExistanceTset(n), 0);
    EXPECT_TRUE(ui.lastStatus().startsWith("ERROR SubRoutine ValideExistanceTset in Module Assemblage  9-"))
        << ui.lastStatus().toStdString();
}

} // namespace

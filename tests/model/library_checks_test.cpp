#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Assemblage;

namespace {

ProfilPoint pt(float x, float y)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

Coupling cp(const char* type, const char* name, float diam = 0, float mini = 0, float maxi = 0)
{
    Coupling c;
    c.Type = type;
    c.Name = name;
    c.Diam = diam;
    c.MinDiam = mini;
    c.MaxDiam = maxi;
    return c;
}

class LibraryChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        const QString dir = testenv::freshDir("checks");
        const QString plugs = dir + "/pluglist.txt";
        testenv::writeAll(plugs, "PLUG : 1, \"HSK63\", 'B------', 63\r\n"
                                 "PLUG : 1, \"SK40\", 'B------', 40\r\n"
                                 "PLUG : 2, \"ER32\", '-b-----', 20, 1, 20\r\n");
        LECTURE_PLUGLIST_V33::Lecture_PlugList(plugs);
        validPlug = dir + "/validPlug.txt";
        testenv::writeAll(validPlug, "[Global]\r\nTolerance=1.125\r\n\r\n[Composant]\r\nHSK63=32.00\r\n");
        settings().Fichier_Valid_Plug = validPlug;
        LECTURE_PLUGLIST_V33::Lecture_ValidPlug(validPlug);
    }
    void TearDown() override
    {
        model::reset();
        Assemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
        Ressource::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }
    static int cutter(const char* ident, float diameter = 10, bool listed = true)
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Diameter = diameter;
        c.ShankDiam = diameter;
        c.Length = 60;
        c.CutEdgeLen = 20;
        c.AssemblyOnly = listed ? 0 : 1;
        return listed ? lib().addListedCutter(c) : lib().addCutter(c);
    }
    static int holder(const char* ident, int classe = 1, bool listed = true)
    {
        Holder h;
        h.Ident = ident;
        h.NumTyp = classe;
        h.Type = classe == 1 ? "BASICHOLDER" : "EXTENSION";
        h.Length = 50;
        h.AssemblyOnly = listed ? 0 : 1;
        return listed ? lib().addListedHolder(h) : lib().addHolder(h);
    }
    static int assembly(const char* ident, int cutterIndex, std::initializer_list<int> holders)
    {
        Tool t;
        t.Ident = ident;
        t.CutterIndex = cutterIndex;
        for (int h : holders)
            t.HolderList.append(h);
        t.NbHolder = t.HolderList.count();
        return lib().addTool(t);
    }
    static QStringList shown()
    {
        QStringList s;
        for (int i = 1; i <= lib().Cutters.count(); ++i)
            if (!lib().Cutters[i].Hidden)
                s << "C:" + lib().Cutters[i].Ident;
        for (int i = 1; i <= lib().Holders.count(); ++i)
            if (!lib().Holders[i].Hidden)
                s << "H:" + lib().Holders[i].Ident;
        for (int i = 1; i <= lib().Tools.count(); ++i)
            if (!lib().Tools[i].Hidden)
                s << "A:" + lib().Tools[i].Ident;
        return s;
    }
    QString validPlug;
};

} // namespace

TEST_F(LibraryChecks, Search)
{
    ScriptedUi ui;
    cutter("Fraise D10", 10);
    const int big = cutter("Fraise D20", 20);
    lib().Cutters[big].REF_Fabricant = "REF-20";
    const int h = holder("Pince ER32", 2);
    lib().Holders[h].CpDn = cp("CLAMP", "ER32", 20, 2, 20);
    assembly("sans outil", 0, {});
    assembly("avec D20", big, {});
    struct Case {
        const char* name;
        QString nom, ref;
        float dmin, dmax, smin, smax;
        bool whole, assemblies;
        QStringList expected;
    };
    const Case cases[] = {
        {"diameter only", "", "", 8, 12, 0, 0, false, false, {"C:Fraise D10"}},
        {"nothing", "", "", 0, 0, 0, 0, false, false, {}},
        {"nothing, assemblies", "", "", 0, 0, 0, 0, false, true, {"A:sans outil"}},
        {"part of a name", "D20", "", 0, 0, 0, 0, false, true, {"C:Fraise D20", "A:sans outil", "A:avec D20"}},
        {"whole name", "D20", "", 0, 0, 0, 0, true, false, {}},
        {"case kept", "fraise", "", 0, 0, 0, 0, false, false, {}},
        {"reference", "", "REF", 0, 0, 0, 0, false, false, {"C:Fraise D20"}},
        {"clamp range", "", "", 0, 0, 6, 16, false, false, {"H:Pince ER32"}},
        {"clamp too large", "", "", 0, 0, 0, 25, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RechercheComposant(c.nom, c.ref, c.dmin, c.dmax, 0, {}, 0, {}, 0, c.whole, c.assemblies, "", "",
                                     c.smin, c.smax),
                  1);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(FiltreActif(), -1);
    }
    // Type and class flags, and the caption.
    QList<bool> types(39, false);
    types[2] = true;
    RechercheComposant("", "", 15, 25, 0, types, 1, {}, 0, false, false, "", "", 0, 0);
    EXPECT_EQ(shown(), QStringList({"C:Fraise D20"}));
    EXPECT_EQ(etat().LegendeRecherche, "1 Outil(s) 0 Composant(s) 0 Assemblé(s)");
    QList<bool> classes(7, false);
    classes[1] = true;
    RechercheComposant("", "", 0, 0, 0, {}, 0, classes, 1, false, false, "", "", 0, 0);
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(LibraryChecks, RelatedAndEquivalentListings)
{
    ScriptedUi ui;
    const int c1 = cutter("A");
    const int c2 = cutter("A");
    cutter("B");
    const int h = holder("H");
    const int hp = holder("H", 1, false);
    const int t = assembly("t", c1, {hp});
    assembly("u", c2, {});
    EXPECT_EQ(ListerComposant(c1, 2), 4); // two cutters, two assemblies
    EXPECT_EQ(shown(), QStringList({"C:A", "C:A", "A:t", "A:u"}));
    EXPECT_EQ(ListerComposant(h, 1), 2);
    EXPECT_EQ(shown(), QStringList({"H:H", "H:H", "A:t"}));
    EXPECT_EQ(ListerComposant(0, 1), 0);
    EXPECT_EQ(ListerComposant(999, 0), lib().NB_Comp + lib().NB_Tool + lib().NB_Assm);
    EXPECT_EQ(FiltreActif(), 0);

    // A private copy is not shown among its own equivalents.
    EXPECT_EQ(ListerComposantEquivalent(hp, 1), 1);
    EXPECT_EQ(shown(), QStringList({"H:H"}));
    lib().Cutters[c2].CutEdgeLen = 25;
    EXPECT_EQ(ListerComposantEquivalent(c1, 2), 3); // B too: only the dimensions count
    EXPECT_EQ(ListerComposantEquivalent(c2, 2), 1);
    EXPECT_EQ(ListerComposantEquivalent(t, 3), 1);
    EXPECT_EQ(FiltreAssmName("u"), 1);
    EXPECT_EQ(shown(), QStringList({"A:u"}));
}

TEST_F(LibraryChecks, Duplicates)
{
    ScriptedUi ui;
    const int a = cutter("A");
    cutter("A");
    cutter("A");
    const int h1 = holder("H1");
    const int h2 = holder("H2");
    assembly("t", a, {h1});
    assembly("t", a, {h1});
    assembly("t", a, {h2}); // other component name: no duplicate
    ListerElementDouble();
    EXPECT_EQ(shown(), QStringList({"C:A", "C:A", "A:t"}));
    EXPECT_FALSE(lib().Cutters[a].Hidden == 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Elements en double : 2 Outil(s) 0 Composant(s) 1 Assemblé(s)");
}

TEST_F(LibraryChecks, InvalidElements)
{
    ScriptedUi ui;
    // A wide cutter tested first must not hide the next one's widening.
    const int wide = cutter("wide", 40);
    for (const ProfilPoint& p : {pt(0, 0), pt(20, 0), pt(20, 30)})
        lib().Cutters[wide].Profil.append(p);
    const int cone = cutter("cone");
    for (const ProfilPoint& p : {pt(0, 0), pt(5, 0), pt(5, 30), pt(8, 30), pt(8, 50), pt(0, 50)})
        lib().Cutters[cone].Profil.append(p);
    lib().Cutters[cone].Length = 40;
    const int longer = cutter("long");
    lib().Cutters[longer].CutEdgeLen = 70;
    const int flat = cutter("zero", 0);
    // A basic holder whose connection validPlug.txt lacks: learned, not flagged.
    const int learn = holder("learn");
    lib().Holders[learn].CpUp.Name = "BT40";
    for (const ProfilPoint& p : {pt(0, 0), pt(30, 0), pt(30, 75.5f), pt(0, 75.5f)})
        lib().Holders[learn].Profil.append(p);
    const int shortH = holder("short");
    lib().Holders[shortH].CpUp.Name = "HSK63";
    for (const ProfilPoint& p : {pt(0, 0), pt(30, 0), pt(30, 40), pt(0, 40)})
        lib().Holders[shortH].Profil.append(p);
    const int ok = cutter("ok");
    assembly("with cone", cone, {learn});
    assembly("with short", ok, {shortH});
    const int clamp = holder("clamp", 2);
    lib().Holders[clamp].CpDn = cp("CLAMP", "ER32", 20, 2, 8);
    assembly("too thick", ok, {clamp});
    NbPlugAjoutes() = 0;

    ListerElementInvalide();
    EXPECT_EQ(lib().Cutters[cone].Error_Msg, "Longueur prise sur partie conique");
    EXPECT_TRUE(lib().Cutters[wide].Error_Msg.isEmpty());
    EXPECT_EQ(lib().Cutters[wide].Hidden, 1);
    EXPECT_EQ(lib().Cutters[longer].Error_Msg, "Longueur montage < longueur coupante : 60 / 70");
    EXPECT_EQ(lib().Cutters[flat].Error_Msg, "Diamètre nulle");
    EXPECT_EQ(lib().Holders[learn].Hidden, 1);
    EXPECT_EQ(NbPlugAjoutes(), 1);
    EXPECT_TRUE(QString::fromLatin1(testenv::readAll(validPlug)).contains("BT40=25.50"));
    EXPECT_EQ(lib().Holders[shortH].Error_Msg, "Longueur composant invalide");
    EXPECT_EQ(lib().Tools[1].Error_Msg, "Outil dans assemblage invalide");
    EXPECT_EQ(lib().Tools[2].Error_Msg, "Composant dans assemblage invalide");
    EXPECT_EQ(lib().Tools[3].Error_Msg, "Assemblage Outil/composant invalide diamètre maxi :8/10");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Elements invalide : 3 Outil(s) 1 Composant(s) 3 Assemblé(s)");
}

TEST_F(LibraryChecks, Connections)
{
    ScriptedUi ui;
    const int unknown = cutter("unknown");
    lib().Cutters[unknown].CpUp = cp("FORM", "XYZ");
    const int h1 = holder("h1");
    lib().Holders[h1].CpUp = cp("FORM", "HSK63");
    lib().Holders[h1].CpDn = cp("CLAMP", "ER32", 20, 2, 20);
    const int h2 = holder("h2", 2);
    lib().Holders[h2].CpDn = cp("FORM", "HSK63");
    lib().Holders[h2].CpUp = cp("FORM", "HSK63");
    const int h3 = holder("h3", 2);
    lib().Holders[h3].CpDn = cp("FORM", "SK40");
    lib().Holders[h3].CpUp = cp("FORM", "SK40");
    const int combi = holder("combi", 2);
    lib().Holders[combi].CpDn = cp("FORM", "HSK63");
    lib().Holders[combi].CpUp = cp("COMBI", "C25", 25);
    const int bad = holder("bad", 2);
    lib().Holders[bad].CpDn = cp("CLAMP", "QQ", 0, 2, 20);
    lib().Holders[bad].CpUp = cp("FORM", "ZZ");
    const int ok = cutter("ok");
    assembly("pair 2/3", ok, {h1, h2, h3});
    assembly("combi", ok, {h1, combi, h1});
    assembly("unknown tool", unknown, {h1});

    ListerConnexionInvalide();
    EXPECT_EQ(lib().Cutters[unknown].Error_Msg, "XYZ: Connexion inconnue");
    EXPECT_EQ(lib().Holders[bad].Error_Msg, "ZZ: Connexion inconnue + QQ: Connexion inconnue");
    EXPECT_EQ(lib().Holders[combi].Error_Msg, "C25: Connexion inconnue");
    EXPECT_EQ(lib().Tools[1].Error_Msg, "Connexion différente entre composant :HSK63 / SK40");
    EXPECT_EQ(lib().Tools[2].Error_Msg, "Assemblage composant/composant invalide diamètre maxi :20/25");
    EXPECT_EQ(lib().Tools[3].Error_Msg, "XYZ: Connexion inconnue sur outil");
    EXPECT_EQ(ui.boxes.last().text, "Elements invalide : 1 Outil(s) 2 Composant(s) 3 Assemblé(s)");
}

TEST_F(LibraryChecks, ReplacingConnectionNames)
{
    ScriptedUi ui;
    const int d10 = cutter("d10");
    lib().Cutters[d10].CpUp = cp("FORM", "\u00D810", 10);
    const int d12 = cutter("d12", 12);
    lib().Cutters[d12].CpUp = cp("FORM", "\u00D810", 10);
    RemplacerConnexionInvalide();
    EXPECT_TRUE(lib().Cutters[d10].CpUp.Name.isEmpty());
    EXPECT_TRUE(lib().Cutters[d10].CpUp.Type.isEmpty());
    EXPECT_EQ(lib().Cutters[d12].CpUp.Type, "FORM"); // another shank: kept
    EXPECT_TRUE(ui.boxes.last().text.startsWith("Elements invalide : "));
}

TEST_F(LibraryChecks, OwnPartsAndDiagnostics)
{
    ScriptedUi ui;
    const int own = cutter("own", 10, false);
    const int h = holder("H");
    const int hp = holder("private", 2, false);
    const int a = assembly("a", own, {h, hp});
    assembly("b", cutter("listed"), {h});
    ListerAseemblageAvecComposantSpecific();
    EXPECT_EQ(shown(), QStringList({"A:a"}));
    EXPECT_EQ(lib().Tools[a].Error_Msg,
              "own Outil non trouvé hors assemblage \r\nprivate Composant non trouvé hors assemblage");
    EXPECT_EQ(ui.boxes.last().text, "Elements invalide : 1 Assemblé(s)");

    FiltreActif() = 0;
    lib().Holders[h].Error_Msg = "note";
    ListerElementMessageErreur();
    EXPECT_EQ(shown(), QStringList({"H:H", "A:a"}));
    EXPECT_EQ(FiltreActif(), 0);
    EXPECT_EQ(ui.boxes.last().text, "Elements invalide : 0 Outil(s) 1 Composant(s) 1 Assemblé(s)");
}

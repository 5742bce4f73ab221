// Editing one cutting-parameter set: field rules, picks, the commands that
// write the set back into the library, and the parameter list's click.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Edition_Parametres;
using Module_Affichage_Parametres::Etat;

namespace {

// The settings, material base, statistics, editing state and library are process-wide, so the
// fixture resets them around each test. It also replaces the editor-opening hook with a recorder,
// so a test reads from ouverts which editor would have been shown, and ui scripts the answers to
// message boxes and records them.
class Editing : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        // The lambda captures this, so the hook must not outlive the fixture; TearDown clears it
        // for that reason. The recorded value is 0 for the milling editor and 1 for the
        // deep-drilling one.
        hooks().afficherEditeur = [this](int forage) { ouverts << forage; };
        // The global text table is saved before it is replaced, so that TearDown can put it back.
        // The coolant names and message texts expected below come from the table loaded here.
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiereChargee() = -1;
    }
    void TearDown() override
    {
        // Cleared first, because the hook still points into this fixture, which is destroyed right
        // after TearDown.
        hooks().afficherEditeur = nullptr;
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    // Looks up what the editor would show in field index by scanning the (index, text) pairs of
    // Textes_Champs. A field that is not in the list gives a marker text, so a missing field can't
    // be mistaken for one shown empty.
    QString texte(Editeur e, const CutParam& p, int index)
    {
        for (const auto& [i, t] : Textes_Champs(e, p))
            if (i == index)
                return t;
        return QStringLiteral("<absent>");
    }
    std::vector<Ressource::TexteId> textesAvant;
    QList<int> ouverts;
    ScriptedUi ui;
};

// Builds a set whose stages 2 to 9 run at the full main feed and speed. With ratios of 1, a newly
// computed F1 or S must reach the stages unchanged, which makes propagation easy to check. Stage 1
// has no ratio here because it is the reference.
CutParam rapportsUn()
{
    CutParam p;
    for (int k = 2; k <= 9; ++k) {
        p.Pc_Fn(k) = 1;
        p.Pc_Sn(k) = 1;
    }
    return p;
}

TEST_F(Editing, MillingFieldRules)
{
    const Editeur F = Editeur::Fraisage;
    CutParam p = rapportsUn();
    p.Fz = 0.05f;
    // Typing Vc in field 2 drives the whole chain: S = 100 * 1000 / (pi * 10) = 3183.1, stored as
    // 3183, then F1 = 3183 * 0.05 * 4 teeth = 636.6, stored as 637. Fz must be set beforehand,
    // since F1 is derived from it.
    Quitter_Champ(F, 2, QStringLiteral("100"), p, 10, 4);
    EXPECT_EQ(p.S, 3183);
    EXPECT_EQ(p.F1, 637);
    // Milling has feeds up to F6, hence the upper bound of 6; the deep-drilling test checks up to
    // 9.
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(p.Fn(k), 637) << k;

    // F1 typed 0 changes nothing else.
    CutParam q = p;
    // Works on the copy q so that p keeps its F1 of 637 for the ratio checks below. q, with F1 0,
    // is used again for the case where no ratio can be computed.
    Quitter_Champ(F, 5, QStringLiteral("0"), q, 10, 4);
    EXPECT_EQ(q.F1, 0);
    EXPECT_EQ(q.F2, 637);
    EXPECT_FLOAT_EQ(q.Fz, 0.05f);
    EXPECT_EQ(q.S, 3183);

    // 50 % on the plunge feed: F2 318 (318.5 to even); the field shows 50.
    Quitter_Champ(F, 10, QStringLiteral("50"), p, 10, 4);
    EXPECT_FLOAT_EQ(p.Pc_F2, 0.5f);
    EXPECT_EQ(p.F2, 318);
    EXPECT_EQ(texte(F, p, 10), QStringLiteral("50"));

    // A feed of 0 zeroes its ratio; with F1 0 a typed feed keeps its ratio.
    Quitter_Champ(F, 6, QStringLiteral("0"), p, 10, 4);
    EXPECT_EQ(p.F2, 0);
    EXPECT_FLOAT_EQ(p.Pc_F2, 0);
    q.Pc_F3 = 0.7f;
    // The ratio would be 250 / 0 here, so the old 0.7 has to survive.
    Quitter_Champ(F, 7, QStringLiteral("250"), q, 10, 4);
    EXPECT_EQ(q.F3, 250);
    EXPECT_FLOAT_EQ(q.Pc_F3, 0.7f);
    // The typed feed is rounded before its ratio is taken: 318.5 becomes 318, and the ratio is 318
    // / 637, not 318.5 / 637.
    Quitter_Champ(F, 8, QStringLiteral("318.5"), p, 10, 4);
    EXPECT_EQ(p.F4, 318);
    EXPECT_NEAR(p.Pc_F4, 318.0 / 637, 1e-6);

    // Widths: value and its ratio to D, whatever the other widths hold.
    p.AE = 7;
    Quitter_Champ(F, 24, QStringLiteral("3"), p, 10, 4);
    EXPECT_FLOAT_EQ(p.AE_Max, 3);
    EXPECT_FLOAT_EQ(p.AE_Max_P, 0.3f);
    EXPECT_FLOAT_EQ(p.AE, 7);

    // Numbers stop at a comma; a text without digits reads 0.
    Quitter_Champ(F, 13, QStringLiteral("12,5"), p, 10, 4);
    EXPECT_FLOAT_EQ(p.AP, 12);
    Quitter_Champ(F, 17, QStringLiteral("abc"), p, 10, 4);
    EXPECT_EQ(p.CuttingTime, 0);

    // The speed: Vc follows, Fz follows F1, the feeds stay.
    CutParam s = rapportsUn();
    s.F1 = 600;
    s.F2 = 300;
    // Editing S runs the chain backwards: Vc = pi * 10 * 3000 / 1000 = 94.2478 and Fz = 600 /
    // (3000 * 4) = 0.05. F1 is an input here, which is why F2 stays at 300.
    Quitter_Champ(F, 9, QStringLiteral("3000"), s, 10, 4);
    EXPECT_NEAR(s.Vc, 94.2478f, 1e-3);
    EXPECT_FLOAT_EQ(s.Fz, 0.05f);
    EXPECT_EQ(s.F2, 300);

    // D 0: Vc typed leaves S as it was; a width keeps its ratio.
    CutParam d0 = rapportsUn();
    d0.S = 1234;
    d0.AP_P = 0.4f;
    // With a diameter of 0 both S = Vc * 1000 / (pi * D) and a width's ratio to D would divide by
    // zero, so the previous S and ratio are kept.
    Quitter_Champ(F, 2, QStringLiteral("80"), d0, 0, 2);
    EXPECT_EQ(d0.S, 1234);
    Quitter_Champ(F, 13, QStringLiteral("2"), d0, 0, 2);
    EXPECT_FLOAT_EQ(d0.AP_P, 0.4f);

    // Texts as typed; the comment is cut at 255 characters.
    Quitter_Champ(F, 18, QStringLiteral(" Machine 2 "), p, 10, 4);
    // The surrounding spaces must survive: group names are not trimmed on entry.
    EXPECT_EQ(p.WorkGroup, QStringLiteral(" Machine 2 "));
    Quitter_Champ(F, 26, QString(300, QLatin1Char('x')), p, 10, 4);
    EXPECT_EQ(p.Comment.size(), 255);
}

TEST_F(Editing, MillingCheckBoxesAndDisplay)
{
    CutParam p;
    p.TypeOfUse = 0;
    p.Lub = 2;
    p.Pc_F5 = 0.125f; // 12.5 % shows 12 (halves to even)
    p.Vc = 94.2f;
    // TypeOfUse is inverted with respect to the check box: 0 means Ebauche is ticked, and
    // unticking it stores 1.
    EXPECT_TRUE(Cases_Cochees(p).Ebauche);
    Clic_Ebauche(p, 0);
    EXPECT_EQ(p.TypeOfUse, 1);
    EXPECT_FALSE(Cases_Cochees(p).Ebauche);
    Clic_Valide(p, 1);
    EXPECT_TRUE(Cases_Cochees(p).Valide);
    Clic_AutoStep(p, 1);
    EXPECT_TRUE(Cases_Cochees(p).AutoStep);
    EXPECT_EQ(texte(Editeur::Fraisage, p, 4), QStringLiteral("Intérieur Arrosage"));
    EXPECT_EQ(texte(Editeur::Fraisage, p, 22), QStringLiteral("12"));
    EXPECT_EQ(texte(Editeur::Fraisage, p, 2), QStringLiteral("94.2"));
    // Field 16 is not among the milling texts, although the deep-drilling editor uses that index
    // for S2. Field numbers mean something only together with their editor.
    EXPECT_EQ(texte(Editeur::Fraisage, p, 16), QStringLiteral("<absent>"));
    // The first argument after the editor is the field the list was opened for, the second the
    // position picked; the position is stored directly as the coolant code.
    Choisir_Arrosage(Editeur::Fraisage, 4, 5, p);
    EXPECT_EQ(p.Lub, 5);
    EXPECT_EQ(Liste_Arrosages().size(), 20);
    EXPECT_EQ(Liste_Arrosages().first(), QStringLiteral("Aucune"));
    EXPECT_EQ(Liste_Arrosages().last(), QStringLiteral("Spécial 10"));
}

TEST_F(Editing, DeepDrillingFieldRules)
{
    const Editeur P = Editeur::Forage;
    CutParam p = rapportsUn();
    p.Fz = 0.15f;
    // S = 80 * 1000 / (pi * 8) = 3183.1, stored as 3183, and F1 = 3183 * 0.15 = 477.45, stored as
    // 477. The 2 teeth passed in must not count, otherwise F1 would be about 955. Here the stage
    // speeds follow as well as the feeds.
    Quitter_Champ(P, 4, QStringLiteral("80"), p, 8, 2);
    EXPECT_EQ(p.S, 3183);
    EXPECT_EQ(p.F1, 477); // no teeth factor
    for (int k = 2; k <= 9; ++k) {
        EXPECT_EQ(p.Fn(k), 477) << k;
        EXPECT_EQ(p.Sn(k), 3183) << k;
    }
    EXPECT_EQ(texte(P, p, 14), QStringLiteral("477"));
    EXPECT_EQ(texte(P, p, 23), QStringLiteral("3183"));

    CutParam s;
    s.S = 2000;
    // A typed stage speed is turned into a ratio of the main speed: 1000 / 2000 = 0.5. Typing 0
    // then clears the ratio too, as for a milling feed.
    Quitter_Champ(P, 16, QStringLiteral("1000"), s, 8, 2);
    EXPECT_EQ(s.S2, 1000);
    EXPECT_FLOAT_EQ(s.Pc_S2, 0.5f);
    Quitter_Champ(P, 16, QStringLiteral("0"), s, 8, 2);
    EXPECT_EQ(s.S2, 0);
    EXPECT_FLOAT_EQ(s.Pc_S2, 0);

    // A depth with D 0 keeps its ratio; with D its ratio follows.
    CutParam d;
    d.Pc_D3 = 2;
    // The same text is typed twice, first with D 0 and then with D 8. Only the second call can
    // derive a ratio, 12 / 8 = 1.5; the first must leave the 2 set above.
    Quitter_Champ(P, 35, QStringLiteral("12"), d, 0, 2);
    EXPECT_FLOAT_EQ(d.Depth3, 12);
    EXPECT_FLOAT_EQ(d.Pc_D3, 2);
    Quitter_Champ(P, 35, QStringLiteral("12"), d, 8, 2);
    EXPECT_FLOAT_EQ(d.Pc_D3, 1.5f);

    // Stage speed of the spindle: the stage speeds follow their ratios.
    CutParam r = rapportsUn();
    r.Pc_S3 = 0.5f;
    // S3 = 1500 * 0.5 = 750 while S2, with ratio 1, gets the full 1500. Vc is recomputed from the
    // typed speed: pi * 8 * 1500 / 1000 = 37.699.
    Quitter_Champ(P, 15, QStringLiteral("1500"), r, 8, 2);
    EXPECT_EQ(r.S3, 750);
    EXPECT_EQ(r.S2, 1500);
    EXPECT_NEAR(r.Vc, 37.699f, 1e-3);

    // Coolant of stage 3 from the list; no field remembered: nothing.
    Choisir_Arrosage(P, 26, 4, r);
    EXPECT_EQ(r.Lub3, 4);
    Choisir_Arrosage(P, -1, 7, r);
    EXPECT_EQ(r.Lub, 0);
    EXPECT_EQ(texte(P, r, 26), QStringLiteral("Extérieur Air"));
}

// A library with one cutter (2 sets) in one assembly (3 sets), and a second cutter.
struct Bibliotheque {
    // Positions returned by the library when each item was added, to be used as indices into
    // Cutters and Tools. The tests use 0 as "nothing selected", so 0 is also the neutral start
    // value.
    int fraise = 0, autre = 0, assm = 0;
};

// Makes a named set that has Vc and fz but no computed S or feeds. That lets the add-to-all test
// see whether a set was completed.
CutParam jeu(const char* matiere, const char* outil, float vc = 100, float fz = 0.05f)
{
    CutParam p = rapportsUn();
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QStringLiteral("EBAUCHE");
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

Bibliotheque bibliotheque()
{
    ToolListe& lib = Librairie();
    Bibliotheque b;
    Cutter c;
    c.Ident = QStringLiteral("Fraise 10");
    c.Diameter = 10;
    c.EdgeNr = 4;
    // Param is read from index 1 in these tests, so this first set is Param[1]. NbCutPara is a
    // separate count that has to be set to match the number of appended sets.
    c.Param.append(jeu("C45", "HM"));
    c.Param.append(jeu("ALU", "HM", 300, 0.1f));
    c.NbCutPara = 2;
    b.fraise = lib.addListedCutter(c);
    Cutter f;
    f.Ident = QStringLiteral("Foret 8");
    f.Diameter = 8;
    f.EdgeNr = 2;
    // TypeTool 1 makes this a drill, and it has no sets, which the empty-list and add-to-all tests
    // depend on. Its EdgeNr of 2 is chosen to differ from the Z 1 that drills are calculated with.
    f.TypeTool = 1;
    b.autre = lib.addListedCutter(f);
    Tool t;
    t.Ident = QStringLiteral("Assemblage 1");
    // The assembly refers to its cutter by index, so the cutter must be added first. Diameter 10
    // and 4 teeth reach the assembly's sets through this link.
    t.CutterIndex = b.fraise;
    t.Param.append(jeu("INOX", "HM"));
    t.Param.append(jeu("C45", "HSS"));
    t.Param.append(jeu("C45", "HM", 90));
    t.NbCutPara = 3;
    b.assm = lib.addTool(t);
    return b;
}

TEST_F(Editing, ListClickOpensTheRightSetOrRefuses)
{
    const Bibliotheque b = bibliotheque();
    ToolListe& lib = Librairie();
    lib.Sel_Assm = b.assm;
    const Element assm = Element_Selectionne();
    ASSERT_EQ(assm.Type, 2);

    QStringList cles;
    for (const auto& l : Liste_Element(assm).Lignes)
        cles << l.Cle;
    // The assembly's three sets come first as ID1 to ID3, then the separator ID5 and the cutter's
    // two sets as ID6 and ID7. No row carries ID4, so keys can't be treated as a gapless row
    // count.
    EXPECT_EQ(cles, (QStringList{"ID1", "ID2", "ID3", "ID5", "ID6", "ID7"}));

    // An impossible start value proves that the click really writes the output argument, since 0
    // is also a valid result.
    int forage = -9;
    EXPECT_EQ(Clic_Liste(QStringLiteral("ID2"), assm, &forage), Resultat::Fait);
    EXPECT_EQ(forage, 0);
    EXPECT_EQ(Etat().IndexParamEdite, 2);
    EXPECT_EQ(Etat().ParamCoupeEdite.ToolMat, QStringLiteral("HSS"));
    // The material name is remembered apart from the editable set, so that a later rename still
    // knows the old name once the user has typed a new one.
    EXPECT_EQ(Etat().MatiereParamEdite, QStringLiteral("C45"));
    EXPECT_EQ(Etat().DentsParamEdite, 4);
    EXPECT_FLOAT_EQ(Etat().DiametreParamEdite, 10);
    EXPECT_EQ(ouverts, (QList<int>{0}));

    // The separator and the cutter's rows are not editable here.
    for (const char* cle : {"ID5", "ID6", "ID7", "ID0", "IDx"}) {
        ui.boxes.clear();
        EXPECT_EQ(Clic_Liste(QString::fromLatin1(cle), assm), Resultat::Refuse) << cle;
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Paramètres Non éditables"));
    }
    // The refused clicks must leave the set opened by ID2 in place.
    EXPECT_EQ(Etat().IndexParamEdite, 2);

    // The selection moved since the list was filled: refused.
    lib.Sel_Assm = 0;
    // assm still describes the assembly, while the selection is now the drill. ID1 was a valid row
    // of the old list, so a refusal can come only from comparing the element with the current
    // selection.
    lib.Sel_Tool = b.autre;
    ui.boxes.clear();
    EXPECT_EQ(Clic_Liste(QStringLiteral("ID1"), assm), Resultat::Refuse);
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(Editing, ListClickOnEmptyListCreatesTheFirstSet)
{
    const Bibliotheque b = bibliotheque();
    ToolListe& lib = Librairie();
    lib.Sel_Tool = b.autre; // a drill (TypeTool 1) without sets
    const Element foret = Element_Selectionne();
    int forage = -9;
    // An empty key stands for a click on a list without rows. It creates a set, stores it in the
    // library and opens it, rather than being refused.
    EXPECT_EQ(Clic_Liste(QString(), foret, &forage), Resultat::Fait);
    EXPECT_EQ(forage, 0);            // a drill opens the milling editor ...
    EXPECT_EQ(Etat().DentsParamEdite, 1); // ... with Z 1
    const Cutter& c = lib.Cutters[b.autre];
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_EQ(c.Param[1].WorkMat, QStringLiteral("NEW"));
    EXPECT_EQ(c.Param[1].ToolMat, QStringLiteral("UNKNOW"));
    EXPECT_FLOAT_EQ(c.Param[1].Fz, 0.1f);
    EXPECT_FLOAT_EQ(c.Param[1].Vc, 1);
    // For a cutter's first set, the feed ratios checked are 1 for F4 but 0 for F5, whereas the
    // assembly's first set below has 1 for F6 as well.
    EXPECT_FLOAT_EQ(c.Param[1].Pc_F4, 1);
    EXPECT_FLOAT_EQ(c.Param[1].Pc_F5, 0);
    EXPECT_EQ(Etat().IndexParamEdite, 1);
    // Sets already there: the empty click changes nothing.
    EXPECT_EQ(Clic_Liste(QString(), foret), Resultat::Annule);
    EXPECT_EQ(lib.Cutters[b.autre].NbCutPara, 1);

    // A deep-drilling cutter opens the deep-drilling editor.
    lib.Cutters[b.autre].TypeTool = -1;
    // The element captured while the tool was still a drill is accepted after the type change. The
    // editor choice and the tooth count follow the current TypeTool: -1 gives the deep-drilling
    // editor and the cutter's real 2 teeth instead of 1.
    EXPECT_EQ(Clic_Liste(QStringLiteral("ID1"), foret, &forage), Resultat::Fait);
    EXPECT_EQ(forage, 1);
    EXPECT_EQ(Etat().DentsParamEdite, 2);

    // An assembly without sets gets the default names of the settings.
    Tool t;
    t.Ident = QStringLiteral("Vide");
    t.CutterIndex = b.fraise;
    // The cutter selection is cleared so that the new assembly is the element selected.
    lib.Sel_Tool = 0;
    lib.Sel_Assm = lib.addTool(t);
    EXPECT_EQ(Clic_Liste(QString(), Element_Selectionne()), Resultat::Fait);
    const Tool& vide = lib.Tools[lib.Sel_Assm];
    ASSERT_EQ(vide.NbCutPara, 1);
    EXPECT_EQ(vide.Param[1].WorkMat, QStringLiteral("GENERAL"));
    EXPECT_EQ(vide.Param[1].ToolMat, QStringLiteral("HSS"));
    EXPECT_EQ(vide.Param[1].WorkGroup, QString());
    EXPECT_FLOAT_EQ(vide.Param[1].Pc_F6, 1);
}

TEST_F(Editing, ModifyAddDeleteActOnTheElementTheSetWasOpenedFor)
{
    const Bibliotheque b = bibliotheque();
    ToolListe& lib = Librairie();
    lib.Sel_Assm = b.assm;
    ASSERT_EQ(Clic_Liste(QStringLiteral("ID3"), Element_Selectionne()), Resultat::Fait);

    // No: nothing changes.
    Etat().ParamCoupeEdite.Vc = 123;
    // Each command asks for confirmation, so an answer has to be scripted before every call.
    ui.answers = {ui::Answer::No};
    EXPECT_EQ(Modifier(Editeur::Fraisage), Resultat::Annule);
    EXPECT_FLOAT_EQ(lib.Tools[b.assm].Param[3].Vc, 90);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Etes-vous sûr ?"));
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Prise en compte des modifications"));
    EXPECT_EQ(ui.boxes.last().buttons, ui::Buttons::YesNo);

    // The main window's selection moves to another element: the modify still
    // writes the assembly's third set, and only it.
    lib.Sel_Assm = 0;
    lib.Sel_Tool = b.autre;
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Modifier(Editeur::Fraisage), Resultat::Fait);
    EXPECT_FLOAT_EQ(lib.Tools[b.assm].Param[3].Vc, 123);
    EXPECT_GT(lib.Tools[b.assm].Param[3].UpDate, 40000);
    // The drill is selected at this point, so a command that followed the selection would have
    // touched it. Its count staying 0 shows that the element remembered on opening was used.
    EXPECT_EQ(lib.Cutters[b.autre].NbCutPara, 0);
    EXPECT_TRUE(ui.captionText.endsWith(QStringLiteral(" *")));

    // The deep-drilling editor's modify keeps UpDate.
    lib.Tools[b.assm].Param[3].UpDate = 1000;
    Etat().ParamCoupeEdite.UpDate = 1000;
    Etat().ParamCoupeEdite.Vc = 124;
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Modifier(Editeur::Forage), Resultat::Fait);
    EXPECT_DOUBLE_EQ(lib.Tools[b.assm].Param[3].UpDate, 1000);
    EXPECT_FLOAT_EQ(lib.Tools[b.assm].Param[3].Vc, 124);

    // Add, then delete the first set.
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Ajouter(Editeur::Fraisage), Resultat::Fait);
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Ajout d'une ligne de paramètres"));
    ASSERT_EQ(lib.Tools[b.assm].NbCutPara, 4);
    // The explicit count and the real length of the list must move together, here from 3 to 4.
    EXPECT_EQ(lib.Tools[b.assm].Param.count(), 4);
    // Supprimer deletes the position held in the editing state, so moving the index selects the
    // victim. Removing the INOX set shifts the others down, and the former second set, C45,
    // becomes Param[1].
    Etat().IndexParamEdite = 1;
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Supprimer(), Resultat::Fait);
    EXPECT_EQ(lib.Tools[b.assm].NbCutPara, 3);
    EXPECT_EQ(lib.Tools[b.assm].Param[1].WorkMat, QStringLiteral("C45"));

    // The set's position is gone, or the element itself is: refused, nothing written.
    Etat().IndexParamEdite = 4;
    ui.answers = {ui::Answer::Yes};
    ui.boxes.clear();
    EXPECT_EQ(Modifier(Editeur::Fraisage), Resultat::Refuse);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Paramètres Non éditables"));
    Etat().IndexParamEdite = 1;
    // The index still points at an existing assembly, but its Ident no longer matches the one the
    // set was opened for. The command must refuse rather than delete from what may be another
    // element.
    lib.Tools[b.assm].Ident = QStringLiteral("Renommé ailleurs");
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Supprimer(), Resultat::Refuse);
    EXPECT_EQ(lib.Tools[b.assm].NbCutPara, 3);
}

TEST_F(Editing, RenameEverywhereAndAddToAll)
{
    const Bibliotheque b = bibliotheque();
    ToolListe& lib = Librairie();
    lib.Sel_Tool = b.fraise;
    ASSERT_EQ(Clic_Liste(QStringLiteral("ID1"), Element_Selectionne()), Resultat::Fait);
    // Renaming goes from the name remembered on opening to the name now in the working set, which
    // is why the set must be opened before its material is changed.
    Etat().ParamCoupeEdite.WorkMat = QStringLiteral("C45 recuit");
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Renommer(), Resultat::Fait);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Etes-vous sûr ? C45 -> C45 recuit"));
    EXPECT_EQ(lib.Cutters[b.fraise].Param[1].WorkMat, QStringLiteral("C45 recuit"));
    // The set was opened on the cutter, yet the assembly's C45 sets are renamed too; only matching
    // names change, so INOX stays.
    EXPECT_EQ(lib.Tools[b.assm].Param[2].WorkMat, QStringLiteral("C45 recuit"));
    EXPECT_EQ(lib.Tools[b.assm].Param[1].WorkMat, QStringLiteral("INOX"));

    // Add to all: the cutter and the assembly already hold C45 recuit / HM
    // (another work group does not matter); the drill gets it, and its CutMat.
    CutParam nouveau = jeu("C45 recuit", "HM", 100, 0.05f);
    nouveau.WorkGroup = QStringLiteral("AUTRE");
    Etat().ParamCoupeEdite = nouveau;
    // A wrong feed is planted in a set that is not being added, to show that existing sets are
    // recalculated as well.
    lib.Cutters[b.fraise].Param[2].F1 = 1; // recompleted below
    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Ajouter_Tous(), Resultat::Fait);
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Ajout de tous les paramètres pour tous les outils"));
    EXPECT_EQ(lib.Cutters[b.fraise].NbCutPara, 2);
    EXPECT_EQ(lib.Tools[b.assm].NbCutPara, 3);
    const Cutter& foret = lib.Cutters[b.autre];
    ASSERT_EQ(foret.NbCutPara, 1);
    EXPECT_EQ(foret.CutMat, QStringLiteral("HM"));
    // Every set was completed: the drill's with Z 1, the cutter's from its Vc/fz.
    EXPECT_EQ(foret.Param[1].S, 3979);
    EXPECT_EQ(foret.Param[1].F1, 199);
    // From Vc 300 and fz 0.1: S = 300 * 1000 / (pi * 10) = 9549 and F1 = 9549 * 0.1 * 4 = 3820,
    // replacing the planted 1.
    EXPECT_EQ(lib.Cutters[b.fraise].Param[2].S, 9549);
    EXPECT_EQ(lib.Cutters[b.fraise].Param[2].F1, 3820);
    EXPECT_GT(lib.Tools[b.assm].Param[1].S, 0);
}

TEST_F(Editing, SwitchToDeepDrillingAndBack)
{
    const Bibliotheque b = bibliotheque();
    ToolListe& lib = Librairie();
    lib.Cutters[b.autre].Param.append(jeu("C45", "HSS", 80, 0.15f));
    lib.Cutters[b.autre].NbCutPara = 1;
    lib.Sel_Tool = b.autre;
    ASSERT_EQ(Clic_Liste(QStringLiteral("ID1"), Element_Selectionne()), Resultat::Fait);
    Etat().ParamCoupeEdite.Vc = 999; // not saved: the switch shows the stored set

    // Drops the opening recorded by the list click, so that ouverts holds the switches alone.
    ouverts.clear();
    ui.answers = {ui::Answer::Yes};
    // The argument is the editor being left. A confirmed switch flips TypeTool from 1 to -1,
    // reloads the set from the library, which discards the unsaved 999, and opens the other
    // editor.
    EXPECT_EQ(Basculer(Editeur::Fraisage), Resultat::Fait);
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Conversion outil Forage ?"));
    EXPECT_EQ(lib.Cutters[b.autre].TypeTool, -1);
    EXPECT_EQ(ouverts, (QList<int>{1}));
    EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Vc, 80);

    ui.answers = {ui::Answer::Yes};
    EXPECT_EQ(Basculer(Editeur::Forage), Resultat::Fait);
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Retour outil percage ?"));
    EXPECT_EQ(lib.Cutters[b.autre].TypeTool, 1);
    EXPECT_EQ(ouverts, (QList<int>{1, 0}));
    // Back as a drill, the tool is calculated with Z 1 again, not with its EdgeNr of 2.
    EXPECT_EQ(Etat().DentsParamEdite, 1);
}

TEST_F(Editing, TreePicksWriteNamesAndValues)
{
    BaseMatiere& base = DataBaseMat();
    base.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), {}, {}});
    OperationMatiere ebauche;
    ebauche.Nom = QStringLiteral("EBAUCHE");
    // The flag is set on this operation and not on FINITION; the statistics pick below uses an
    // operation name to decide the Ebauche box.
    ebauche.Ebauche = 1;
    base.Operations.add(ebauche);
    OperationMatiere finition;
    finition.Nom = QStringLiteral("FINITION");
    base.Operations.add(finition);
    base.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), {}, {}});
    MatiereUsinee c45;
    c45.Nom = QStringLiteral("C45");
    // The order of the points fixes their keys: HM becomes Mat_1 and HSS Mat_2.
    c45.addPoint(PointVcFz{QStringLiteral("HM"), 0.08f, 220});
    c45.addPoint(PointVcFz{QStringLiteral("HSS"), 0.04f, 30});
    base.addMatiereUsinee(c45);

    // The editors' tree: root, four lists and the statistics.
    const auto arbre = Arbre_Matiere_Editeur();
    QStringList cles;
    for (const auto& n : arbre)
        cles << n.Cle;
    EXPECT_EQ(cles.mid(0, 6), (QStringList{"FICHIER", "UTILISATION", "OPERATION", "MATIERE-OUTIL", "MATIERE-USINE",
                                           "PARAMETRE-MATIERE"}));
    EXPECT_TRUE(cles.contains(QStringLiteral("MU_1")));

    // A material's points in the detail tree.
    const auto detail = Affiche_Info_Local(QStringLiteral("MU_1"));
    // One row for the material plus three for each of its two points (tool material, Vc, Fz): 1 +
    // 2 * 3 = 7.
    ASSERT_EQ(detail.size(), 7);
    EXPECT_EQ(detail[0].Texte, QStringLiteral("C45"));
    EXPECT_EQ(detail[2].Cle, QStringLiteral("Vc_Mat_1"));
    EXPECT_EQ(detail[1].Cle, QStringLiteral("Mat_1"));
    EXPECT_EQ(detail[1].Texte, QStringLiteral("HM"));
    EXPECT_EQ(detail[2].Texte, QStringLiteral("Vc=220"));
    EXPECT_EQ(detail[3].Texte, QStringLiteral("Fz=0.08"));
    EXPECT_EQ(Etat().SelectionIndex, 1);

    // Picks: names from the material tree; a point from the detail tree.
    Etat().ParamCoupeEdite = CutParam{};
    // The returned list names the fields to refresh with their new texts. The operation is field 3
    // in the deep-drilling editor, and the suffix 2 selects the second operation added.
    auto champs = Update_Info_Local(Editeur::Forage, QStringLiteral("TO_2"));
    EXPECT_EQ(champs, (Champs_A_Afficher{{3, QStringLiteral("FINITION")}}));
    champs = Update_Info_Local(Editeur::Fraisage, QStringLiteral("UT_1"));
    EXPECT_EQ(champs, (Champs_A_Afficher{{18, QStringLiteral("STANDARD")}}));
    // Detail keys such as Mat_2 don't name the material, so it must be selected again after the
    // work group pick for the point to be found under C45.
    Update_Info_Local(Editeur::Fraisage, QStringLiteral("MU_1"));
    champs = Pick_Detail(Editeur::Fraisage, QStringLiteral("Mat_2"));
    // p refers to the live working set, not a copy. Later picks and the reassignment to an empty
    // CutParam are therefore seen through it.
    const CutParam& p = Etat().ParamCoupeEdite;
    EXPECT_EQ(p.WorkMat, QStringLiteral("C45"));
    EXPECT_EQ(p.ToolMat, QStringLiteral("HSS"));
    EXPECT_FLOAT_EQ(p.Vc, 30);
    EXPECT_FLOAT_EQ(p.Fz, 0.04f);
    EXPECT_FLOAT_EQ(p.Pc_F6, 1); // zero ratios became 1
    EXPECT_FLOAT_EQ(p.Pc_F7, 0); // milling stops at F6
    // Picking a single value row changes that value alone: Vc becomes 220 from the HM point while
    // Fz keeps the 0.04 of the HSS point. With the deep-drilling editor the zero ratios are filled
    // up to stage 9.
    Pick_Detail(Editeur::Forage, QStringLiteral("Vc_Mat_1"));
    EXPECT_FLOAT_EQ(p.Vc, 220);
    EXPECT_FLOAT_EQ(p.Fz, 0.04f);
    EXPECT_FLOAT_EQ(p.Pc_S9, 1);

    // Statistics picks: an operation sets the use; the teeth node its averages.
    Cutter c;
    c.Diameter = 10;
    c.EdgeNr = 4;
    c.Param.append(jeu("C45", "HM", 200, 0.1f));
    c.Param[1].TypeOfApplication = QStringLiteral("EBAUCHE");
    c.NbCutPara = 1;
    Librairie().addListedCutter(c);
    // The statistics are gathered from the library's sets, so the scan has to run after the cutter
    // is added; the PU_ keys below are built from its result.
    Module_Gestion_Parametres::Scanner_Conditions();
    // Each number in the key picks a child one level deeper. The five levels give the first five
    // rows, ending with the teeth, and the average values follow from row 5. With a single set
    // scanned, the averages equal its own Vc 200 and fz 0.1.
    const auto chemin = Affiche_Info_Local(QStringLiteral("PU_1_1_1_1_1"));
    ASSERT_EQ(chemin.size(), 7);
    EXPECT_EQ(chemin[4].Texte, QStringLiteral("4 Dents"));
    EXPECT_EQ(chemin[5].Cle, QStringLiteral("PU_1_1_1_1_1_Vc"));
    EXPECT_EQ(chemin[5].Texte, QStringLiteral("Vc=200"));
    Etat().ParamCoupeEdite = CutParam{};
    bool ebaucheCoche = false;
    // The key stops at the operation level, so the pick fills in the operation and the use, and
    // reports the check box state through the last argument. The tool material lies deeper in the
    // path and is not touched.
    Pick_Detail(Editeur::Fraisage, QStringLiteral("PU_1_1"), &ebaucheCoche);
    EXPECT_EQ(p.TypeOfApplication, QStringLiteral("EBAUCHE"));
    EXPECT_EQ(p.TypeOfUse, 0);
    EXPECT_TRUE(ebaucheCoche);
    EXPECT_EQ(p.ToolMat, QString());
    Pick_Detail(Editeur::Fraisage, QStringLiteral("PU_1_1_1_1_1"));
    EXPECT_EQ(p.ToolMat, QStringLiteral("HM"));
    EXPECT_FLOAT_EQ(p.Vc, 200);
    EXPECT_FLOAT_EQ(p.Fz, 0.1f);
    // Cleared so that the 0.1 checked next can come only from the Fz row, not from the teeth pick
    // before it.
    Etat().ParamCoupeEdite.Fz = 0;
    Pick_Detail(Editeur::Fraisage, QStringLiteral("PU_1_1_1_1_1_Fz"));
    EXPECT_FLOAT_EQ(p.Fz, 0.1f);
}

} // namespace

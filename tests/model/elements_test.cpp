// Deleting, creating and renaming elements, and the batch name correction.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/correction_noms.h"
#include "model/fonction_gestion_bibliotheque_elements.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_suppression.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Fonction_Gestion_Bibliotheque;

namespace {

// The tests share one process-wide library, assembly state, text table and settings, so the
// fixture resets them on both sides of a test. The static helpers add a record to that library and
// return its index, counted from 1; tests pass that index on as a CutterIndex or as a pocket's
// Adresse.
class Elements : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        // The text table is loaded for the same language as the setting, because later checks
        // compare box texts with Ressource::MyLoadResString.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        // Resetting here as well as in SetUp keeps leftover records, texts and settings away from
        // test classes that run later in the same process.
        model::reset();
        Assemblage::reset();
        Ressource::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }
    // addListedCutter stores the record in Cutters and also lists it in Tool_Ind, the list of
    // stand-alone cutters. addCutter, used in the batch test, stores the record alone.
    static int cutter(const QString& ident, const QString& folder = QString())
    {
        Cutter c;
        c.Ident = ident;
        c.OrigineFolder = folder;
        return lib().addListedCutter(c);
    }
    static int holder(const QString& ident, const QString& folder = QString())
    {
        Holder h;
        h.Ident = ident;
        h.OrigineFolder = folder;
        return lib().addListedHolder(h);
    }
    // cutterIndex is the record's index in Cutters, not its position in Tool_Ind. The two differ
    // once a cutter has been taken out of the list.
    static int assembly(const QString& ident, int cutterIndex, const QString& folder = QString())
    {
        Tool t;
        t.Ident = ident;
        t.CutterIndex = cutterIndex;
        t.OrigineFolder = folder;
        return lib().addTool(t);
    }
    // Correspondance decides what Adresse points to: with 1 it is an index in Cutters, with 2 an
    // index in Tools. The same Adresse can therefore name two different things, and code that
    // looks for a pocket must compare both fields.
    static int pocket(int adresse, int correspondance, const QString& name)
    {
        Tset t;
        t.Name = name;
        t.Adresse = adresse;
        t.Correspondance = correspondance;
        return lib().addTset(t);
    }
    // Idents of the stand-alone cutters in tree order ("Outil_1" first).
    static QStringList listedCutters()
    {
        QStringList out;
        // The lookup has two steps: position n gives a record index through Tool_Ind, and that
        // index gives the cutter. Position 0 is skipped because the lists count from 1.
        for (int n = 1; n <= lib().NB_Tool_Ind; ++n) out << lib().Cutters[lib().Tool_Ind[n]].Ident;
        return out;
    }
    // One "key|name|parent" string per listed folder, in list order, so a single comparison checks
    // all three fields and the order too.
    static QStringList folders()
    {
        QStringList out;
        for (int i = 1; i <= model::NbDossier(); ++i) {
            const Dossier& d = model::Dossiers()[i];
            out << d.Chemin + "|" + d.Nom + "|" + d.Parent;
        }
        return out;
    }
    // The star in the caption shows that the library was marked as changed. A ScriptedUi starts
    // with an empty caption, so tests of refused actions check for an empty text instead.
    static bool marked(const ScriptedUi& ui) { return ui.captionText == QStringLiteral("Tallemo *"); }
};

// --- Deleting ----------------------------------------------------------------

TEST_F(Elements, DeletingTheSecondOfThreeCuttersMovesTheThirdUpAndKeepsTheRecords)
{
    // ScriptedUi records the message boxes and the caption, so it has to exist before the action
    // under test; with it a test can also prove that no box appeared.
    ScriptedUi ui;
    cutter("A");
    cutter("B");
    cutter("C");
    // The number in "Outil_2" is the position in Tool_Ind. The result is an error code, with 0 for
    // success.
    EXPECT_EQ(ModuleDragDropCopyMove::Supprimer_Element_Noeud("Outil_2", 0), 0);
    EXPECT_EQ(listedCutters(), (QStringList{"A", "C"})); // "Outil_2" is now C
    EXPECT_EQ(lib().NB_Tool_Ind, 2);
    EXPECT_EQ(lib().NB_Tool, 3); // B's record stays (an assembly may hold it)
    EXPECT_EQ(lib().Cutters[2].Ident, "B");
    EXPECT_EQ(lib().Sel_Tool, 2); // selected B (index 2), within the new count
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(marked(ui));
}

// The last of three components goes, so the selected position 3 no longer exists and falls back to
// the new count, 2.
TEST_F(Elements, DeletingAComponentAndTheSelectionLimitedToTheCount)
{
    ScriptedUi ui;
    holder("H1");
    holder("H2");
    holder("H3");
    EXPECT_EQ(ModuleDragDropCopyMove::Supprimer_Element_Noeud("Comp_3", 0), 0);
    EXPECT_EQ(lib().NB_Comp_Ind, 2);
    // NB_Comp_Ind is stored apart from the list it counts, so both are checked; loops that run to
    // a count left at 3 would read past the end.
    EXPECT_EQ(lib().Comp_Ind.count(), 2);
    EXPECT_EQ(lib().Sel_Comp, 2); // was 3
    EXPECT_EQ(lib().Sel_Tool, 0);
    EXPECT_EQ(lib().NB_Comp, 3);
    EXPECT_TRUE(marked(ui));
}

// The deleted cutter has record index 2. Pockets 1 and 3 hold Adresse 2 with Correspondance 1 and
// are emptied. Pocket 2 points to cutter 1, and pocket 4 has Adresse 2 but Correspondance 2, so
// both keep their names.
TEST_F(Elements, ACutterInTwoPocketsEmptiesBothAndSaysSoOnce)
{
    ScriptedUi ui;
    cutter("A");
    const int b = cutter("B");
    pocket(b, 1, "B");
    pocket(1, 1, "A");
    pocket(b, 1, "B bis");
    pocket(b, 2, "an assembly of the same index");
    // Kind 2 stands for the stand-alone cutters, and the second argument is a position in
    // Tool_Ind. The last argument decides whether the file on disk goes too; 0 keeps it.
    EXPECT_EQ(Supprime_Element(2, 2, 0), 0);
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
    EXPECT_TRUE(lib().Tsets[3].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[2].Name, "A");
    EXPECT_EQ(lib().Tsets[4].Name, "an assembly of the same index");
    // Two pockets were emptied but one box is expected: the message comes once per deletion, not
    // once per pocket.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1172));
}

// The pocket has Adresse 1, the index of the deleted cutter, but Correspondance 2 makes it an
// assembly's pocket. A search on Adresse alone would empty it and show a box.
TEST_F(Elements, ACutterInNoPocketShowsNothing)
{
    ScriptedUi ui;
    cutter("A");
    pocket(1, 2, "assembly 1");
    EXPECT_EQ(Supprime_Element(2, 1, 0), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(lib().Tsets[1].Name, "assembly 1");
}

// Unlike a cutter, a deleted assembly leaves no record behind: Tools closes up and T3 moves from
// index 3 to 2. Every stored index above the deleted one must drop by one, here the Adresse of
// pocket 2 and IdAssemblageEdite, or they would point past the end.
TEST_F(Elements, AnAssemblyDeletedKeepsItsCutterAndLaterPocketsFollow)
{
    ScriptedUi ui;
    const int c = cutter("Mill");
    assembly("T1", c);
    assembly("T2", c);
    assembly("T3", c);
    pocket(2, 2, "T2");
    pocket(3, 2, "T3");
    Assemblage::etat().IdAssemblageEdite = 3;
    EXPECT_EQ(ModuleDragDropCopyMove::Supprimer_Element_Noeud("Assm_2", 0), 0);
    EXPECT_EQ(lib().NB_Assm, 2);
    EXPECT_EQ(lib().Tools[2].Ident, "T3");
    // All three assemblies share this cutter, so deleting one of them must leave both the cutter's
    // record and its place in the list.
    EXPECT_EQ(lib().NB_Tool_Ind, 1); // the stand-alone cutter stays
    EXPECT_EQ(lib().NB_Tool, 1);
    // The assembly selection is cleared, whereas the cutter and component selections in the tests
    // above stay on a position within the new count.
    EXPECT_EQ(lib().Sel_Assm, 0);
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[2].Adresse, 2); // still names T3
    EXPECT_EQ(Assemblage::etat().IdAssemblageEdite, 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1172));
    EXPECT_TRUE(marked(ui));
}

// Three cutters point to a regular file, a folder and a path that does not exist. Only the first
// may lead to a deletion on disk, yet all three cutters must leave the list without an error or a
// box.
TEST_F(Elements, DeleteFromDiskRemovesOnlyARegularFile)
{
    ScriptedUi ui;
    const QString dir = testenv::freshDir("elements_delete");
    const QString file = dir + "/mill.txf";
    ASSERT_TRUE(testenv::writeAll(file, "x"));
    const QString sub = dir + "/a_folder";
    ASSERT_TRUE(QDir().mkpath(sub));

    // cutter() runs before the element is looked up, so the record already exists when its
    // OriginalFile is set.
    lib().Cutters[cutter("A")].OriginalFile = file;
    lib().Cutters[cutter("B")].OriginalFile = sub;
    lib().Cutters[cutter("C")].OriginalFile = dir + "/missing.txf";
    // Fichier_Element gives the absolute path only when the element has a regular file on disk.
    // The folder, the missing file and position 4, past the end of the list, all give an empty
    // text.
    EXPECT_EQ(Fichier_Element(2, 1), QFileInfo(file).absoluteFilePath());
    EXPECT_TRUE(Fichier_Element(2, 2).isEmpty());
    EXPECT_TRUE(Fichier_Element(2, 3).isEmpty());
    EXPECT_TRUE(Fichier_Element(2, 4).isEmpty());

    // Without the flag the file stays.
    EXPECT_EQ(Supprime_Element(2, 1, 0), 0);
    EXPECT_TRUE(QFile::exists(file));
    // Cutter A returns to position 1. Its record 1 is still in Cutters, so it is enough to put
    // index 1 back into Tool_Ind and renew the separate count. Setting the path again makes the
    // next step independent of what the deletion did to the record.
    lib().Cutters[1].OriginalFile = file;
    lib().Tool_Ind.insert(1, 1);
    lib().NB_Tool_Ind = lib().Tool_Ind.count();

    // With -1 as the last argument the file is deleted too. Each call takes position 1 and the
    // next cutter moves up, so the three calls meet A, B and C in turn.
    EXPECT_EQ(Supprime_Element(2, 1, -1), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Supprime_Element(2, 1, -1), 0); // the folder
    // The cutter is gone from the list, but the folder its OriginalFile named is left alone.
    EXPECT_TRUE(QDir(sub).exists());
    EXPECT_EQ(Supprime_Element(2, 1, -1), 0); // a missing file is no error
    EXPECT_EQ(lib().NB_Tool_Ind, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// Two kinds of bad input behave differently. Position 0, a negative position or an unknown kind
// counts as nothing to delete and returns 0 silently; a position past the end of a known list
// returns an error code and shows a box. The cutter must survive all of them.
TEST_F(Elements, NothingToDeleteAndPositionsOutsideTheLists)
{
    ScriptedUi ui;
    cutter("A");
    EXPECT_EQ(Supprime_Element(2, 0, 0), 0);
    EXPECT_EQ(Supprime_Element(2, -1, 0), 0);
    EXPECT_EQ(Supprime_Element(7, 1, 0), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.captionText.isEmpty());
    EXPECT_EQ(lib().NB_Tool_Ind, 1);

    // Position 1 is already past the end here, because the list of kind 1 is empty.
    EXPECT_EQ(Supprime_Element(1, 1, 0), vb::SubscriptOutOfRange);
    ASSERT_EQ(ui.boxes.size(), 1);
    // Only the start of the text is compared: the routine, its module and the error number. The
    // wording after the number is left free.
    EXPECT_TRUE(ui.boxes[0].text.startsWith(
        "ERROR SubRoutine Supprime_Element in Module Fonction_Gestion_Assemblage  9-"));
    EXPECT_EQ(Supprime_Element(2, 2, 0), vb::SubscriptOutOfRange);
    EXPECT_EQ(Supprime_Element(3, 1, 0), vb::SubscriptOutOfRange);
    EXPECT_EQ(lib().NB_Tool_Ind, 1);

    // A node that is no element clears the selections and deletes nothing.
    lib().Sel_Tool = 1;
    // Both selections start away from 0, at 1 and -1, so the zeros checked below prove that the
    // call cleared them.
    lib().Sel_Comp = -1;
    // "LIB/a" is a folder key and "LIB_TOOL" a group node. Neither names an element, so the call
    // still returns 0.
    EXPECT_EQ(ModuleDragDropCopyMove::Supprimer_Element_Noeud("LIB/a", 0), 0);
    EXPECT_EQ(ModuleDragDropCopyMove::Supprimer_Element_Noeud("LIB_TOOL", 0), 0);
    EXPECT_EQ(lib().Sel_Tool, 0);
    EXPECT_EQ(lib().Sel_Comp, 0);
    EXPECT_EQ(lib().NB_Tool_Ind, 1);
}

// --- Creating ------------------------------------------------------------------

TEST_F(Elements, NewElementsStartFromTheDefaultsInTheSelectedFolder)
{
    ScriptedUi ui;
    holder("H1");
    // The argument is a folder key. The new record stores the folder without the leading "LIB/",
    // so "LIB/a/b" becomes "a/b".
    const int n = Nouveau_Composant("LIB/a/b");
    EXPECT_EQ(n, 2); // its key is "Comp_2"
    // n is the position in Comp_Ind, as in the key, so the record index has to be looked up there.
    const Holder& h = lib().Holders[lib().Comp_Ind[n]];
    EXPECT_EQ(h.OrigineFolder, "a/b");
    EXPECT_EQ(h.Ident, "Nouveau Composant");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.Length, 100.0f);
    EXPECT_EQ(h.CpUp.Type, "FORM");
    EXPECT_EQ(h.CpUp.Name, "HSK63");
    EXPECT_EQ(h.CpUp.Diam, 63.0f);
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpDn.Name, QString::fromUtf8("Ø01-Ø20"));
    EXPECT_EQ(h.CpDn.Diam, 40.0f);
    EXPECT_EQ(h.CpDn.MinDiam, 1.0f);
    EXPECT_EQ(h.CpDn.MaxDiam, 20.0f);
    EXPECT_TRUE(marked(ui));

    // A null key means no folder is selected, and the cutter lands at the root with an empty
    // folder, as it does for "LIB" below. The position is 1 although two components exist, because
    // each kind has its own list.
    const int t = Nouvel_Outil(QString());
    EXPECT_EQ(t, 1);
    const Cutter& c = lib().Cutters[lib().Tool_Ind[t]];
    EXPECT_TRUE(c.OrigineFolder.isEmpty());
    // A failed row prints nom, which tells apart eleven checks that share one line.
    struct Champ {
        const char* nom;
        float valeur;
        float attendu;
    };
    // Fields cast with float(...) need the cast because brace initialization refuses to narrow a
    // non-constant integer to float. Plain constants such as 10 are accepted since float holds
    // them exactly.
    const Champ champs[] = {
        {"Diameter", c.Diameter, 10},     {"ShankDiam", c.ShankDiam, 10},   {"SettingLen", c.SettingLen, 35},
        {"Length", c.Length, 30},         {"CutEdgeLen", c.CutEdgeLen, 30}, {"UseableLen", c.UseableLen, 30},
        {"TotalLen", c.TotalLen, 80},     {"EdgeNr", float(c.EdgeNr), 2},   {"PlungeAng", c.PlungeAng, 90},
        {"NumType", float(c.NumType), 1}, {"CornerRad", c.CornerRad, 0},
    };
    for (const Champ& ch : champs) EXPECT_EQ(ch.valeur, ch.attendu) << ch.nom;
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_EQ(c.Ident, "Nouvel Outil");
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.RotDir, "R");
    EXPECT_EQ(c.AssemblyOnly, 0);
    EXPECT_EQ(Nouvel_Outil("LIB"), 2);
    EXPECT_TRUE(lib().Cutters[lib().Tool_Ind[2]].OrigineFolder.isEmpty());
}

// The first folder gets the plain name, and numbering starts at 2. A name counts as taken only
// under the same parent, so "LIB/a" gets an unnumbered "Nouveau Dossier" although the root has
// three.
TEST_F(Elements, ANewFolderOfATakenNameIsNumbered)
{
    ScriptedUi ui;
    EXPECT_EQ(Nouveau_Dossier(QString()), "LIB/Nouveau Dossier");
    EXPECT_EQ(Nouveau_Dossier(QString()), "LIB/Nouveau Dossier 2");
    EXPECT_EQ(Nouveau_Dossier("LIB"), "LIB/Nouveau Dossier 3");
    ModuleFolder::Creer_Chemin_Folder("a");
    EXPECT_EQ(Nouveau_Dossier("LIB/a"), "LIB/a/Nouveau Dossier");
    EXPECT_EQ(folders(), (QStringList{"LIB/Nouveau Dossier|Nouveau Dossier|LIB",
                                      "LIB/Nouveau Dossier 2|Nouveau Dossier 2|LIB",
                                      "LIB/Nouveau Dossier 3|Nouveau Dossier 3|LIB", "LIB/a|a|LIB",
                                      "LIB/a/Nouveau Dossier|Nouveau Dossier|LIB/a"}));
    EXPECT_TRUE(marked(ui));
}

// --- Renaming --------------------------------------------------------------------

TEST_F(Elements, RenamingAFolderMovesItsElementsAndSubFolders)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("a/b/d");
    ModuleFolder::Creer_Chemin_Folder("a/bb");
    cutter("in b", "a/b");
    cutter("in d", "a/b/d");
    cutter("in bb", "a/bb");
    holder("in a", "a");
    assembly("in b", 1, "a/b");

    const ResultatRenommage r = Renommer_Element("LIB/a/b", "c", "LIB/a/b");
    EXPECT_EQ(r.cible, ResultatRenommage::Cible::Dossier);
    // Only the last level is replaced: the parent "LIB/a" stays and "c" follows it. The caller
    // needs this key, since the old one no longer exists.
    EXPECT_EQ(r.nouvelleCle, "LIB/a/c");
    // Entries are changed in place, so the order stays. The sub-folder "d" gets a new key and a
    // new parent but keeps its name.
    EXPECT_EQ(folders(), (QStringList{"LIB/a|a|LIB", "LIB/a/c|c|LIB/a", "LIB/a/c/d|d|LIB/a/c", "LIB/a/bb|bb|LIB/a"}));
    EXPECT_EQ(lib().Cutters[1].OrigineFolder, "a/c");
    EXPECT_EQ(lib().Cutters[2].OrigineFolder, "a/c/d");
    EXPECT_EQ(lib().Cutters[3].OrigineFolder, "a/bb");
    EXPECT_EQ(lib().Holders[1].OrigineFolder, "a");
    EXPECT_EQ(lib().Tools[1].OrigineFolder, "a/c");
    EXPECT_TRUE(marked(ui));
}

// A refused rename reports Cible::Rien and has no side effect: the folder list, the element's path
// and the caption all stay as they were.
TEST_F(Elements, AFolderKeepsItsNameWhenTheNewOneIsEmptyOrTaken)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("a");
    ModuleFolder::Creer_Chemin_Folder("b");
    cutter("x", "a");
    for (const char* nom : {"", "b"}) {
        const ResultatRenommage r = Renommer_Element("LIB/a", nom, "LIB/a");
        EXPECT_EQ(r.cible, ResultatRenommage::Cible::Rien) << nom;
    }
    EXPECT_EQ(folders(), (QStringList{"LIB/a|a|LIB", "LIB/b|b|LIB"}));
    EXPECT_EQ(lib().Cutters[1].OrigineFolder, "a");
    EXPECT_TRUE(ui.captionText.isEmpty());
    // The same name again is no clash.
    EXPECT_EQ(Renommer_Element("LIB/a", "a", "LIB/a").cible, ResultatRenommage::Cible::Dossier);
}

TEST_F(Elements, RenamedElementsAreStoredCleanedAndMarkTheLibrary)
{
    // Each row ties an element's key to the selection field of its kind and to the Ident that must
    // receive the new name. The pointers lead into the library's records, so the three records are
    // added before the table is built.
    struct Cas {
        const char* cle;
        int* sel;
        QString* ident;
    };
    holder("H");
    cutter("C");
    assembly("A", 1);
    const Cas cas[] = {
        {"Comp_1", &lib().Sel_Comp, &lib().Holders[1].Ident},
        {"Outil_1", &lib().Sel_Tool, &lib().Cutters[1].Ident},
        {"Assm_1", &lib().Sel_Assm, &lib().Tools[1].Ident},
    };
    for (const Cas& c : cas) {
        // A new ScriptedUi for each row starts with an empty caption, so the mark must come from
        // this rename and not from the one before.
        ScriptedUi ui;
        // Only the selection that belongs to the row is set to 1 afterwards, so the rename cannot
        // reach another kind through a selection left over from the previous row.
        lib().Sel_Comp = lib().Sel_Tool = lib().Sel_Assm = 0;
        *c.sel = 1;
        const ResultatRenommage r = Renommer_Element(c.cle, "x/y:z", QString());
        // The slash becomes an underscore and the colon a blank, so "x/y:z" is stored as "x_y z".
        // The result carries the same cleaned text in nom.
        EXPECT_EQ(*c.ident, "x_y z") << c.cle;
        EXPECT_EQ(r.nom, "x_y z");
        EXPECT_TRUE(marked(ui)) << c.cle;
    }
    // The library's own name must stay empty, because none of the three keys is the root.
    EXPECT_EQ(lib().Ident, QString());
}

TEST_F(Elements, RenamingTheRootRenamesTheLibrary)
{
    ScriptedUi ui;
    lib().Ident = "old";
    const ResultatRenommage r = Renommer_Element("LIB", "Atelier: 2", QString());
    EXPECT_EQ(r.cible, ResultatRenommage::Cible::Racine);
    // The colon turns into a blank next to the one already there, and the two are not merged,
    // hence the double blank.
    EXPECT_EQ(lib().Ident, "Atelier  2");
    EXPECT_TRUE(marked(ui));
    // A group node is neither the root nor a folder: nothing changes.
    ScriptedUi ui2;
    EXPECT_EQ(Renommer_Element("LIB_TOOL", "z", QString()).cible, ResultatRenommage::Cible::Rien);
    EXPECT_EQ(lib().Ident, "Atelier  2");
    EXPECT_TRUE(ui2.captionText.isEmpty());
}

// --- Batch correction ------------------------------------------------------------

struct CasCorrection {
    const char* nom;
    // Numbers of the boxes to check, used as indexes into CorrectionNoms::Cases. An
    // initializer_list does not own its numbers; they live as long as the table, which is
    // initialized in place, so a row must not be copied out to outlive it.
    std::initializer_list<int> cases;
    const char* ident;         // a cutter's name and remark
    const char* dossier;       // its folder, which the folder list also holds
    const char* identAttendu;
    const char* dossierAttendu;
    // The remark starts with the same text as the name, yet boxes 1 to 5 leave it alone. It
    // changes only in the row for box 6.
    const char* remarqueAttendue;
};

TEST_F(Elements, BatchCorrectionTable)
{
    // In the last row the name goes from "Fraise ø6.5 à" to "Fraise_ø6.5_à" (box 1),
    // "Fraise_ø6.5_a" (box 3) and "Fraise_ø6-5_a" (box 5). In the folder, box 2 replaces the blank
    // and box 4 changes the small é but no capitals, so the plain E of "Ete" comes from box 6. The
    // "/" between levels is kept in every row.
    const CasCorrection table[] = {
        {"blanks in names and paths", {1, 2}, "Fraise 10 mm", "Mes outils/Fraises bout", "Fraise_10_mm",
         "Mes_outils/Fraises_bout", "Fraise 10 mm"},
        {"blanks in names only", {1}, "Fraise 10", "Mes outils", "Fraise_10", "Mes outils", "Fraise 10"},
        {"points in names only", {5}, "D6.5 L.20", "v1.2", "D6-5 L-20", "v1.2", "D6.5 L.20"},
        {"accents in names", {3}, "Fraise à rainurer évasée çöüù ï", "Forêts", "Fraise a rainurer evasee couu ï",
         "Forêts", "Fraise à rainurer évasée çöüù ï"},
        {"accents in paths", {4}, "Forêt", "Forêts/Perçage", "Forêt", "Forets/Percage", "Forêt"},
        {"capitals untouched", {3, 4}, "ÉCROU À", "ÉTAGÈRE Ü", "ÉCROU À", "ÉTAGÈRE Ü", "ÉCROU À"},
        {"czech everywhere", {6}, "Vrták čelní Ž", "Nástroje/Řezné", "Vrtak celni Z", "Nastroje/Rezne",
         "Vrtak celni Z"},
        {"all boxes, in order", {1, 2, 3, 4, 5, 6}, "Fraise ø6.5 à", "Outils coupants/Été", "Fraise_ø6-5_a",
         "Outils_coupants/Ete", "Fraise ø6.5 à"},
    };
    for (const CasCorrection& c : table) {
        // The rows run inside one test, so the library is emptied for each; the checks below
        // expect the row's holder, assembly and import folder at index 1.
        model::reset();
        ScriptedUi ui;
        // The empty braces set every box to false. Box i sits at index i, so no shift is needed
        // when the row's numbers are entered.
        CorrectionNoms::Cases cases{};
        for (int i : c.cases) cases[size_t(i)] = true;
        const QString ident = QString::fromUtf8(c.ident);
        const QString dossier = QString::fromUtf8(c.dossier);
        ModuleFolder::Creer_Chemin_Folder(dossier);
        lib().Import_Folders.append(dossier);
        const int i = cutter(ident, dossier);
        lib().Cutters[i].Remark = ident;
        // This cutter is stored but not listed in Tool_Ind; only the assembly below refers to it.
        // A correction that walked the list of stand-alone cutters would miss it.
        Cutter prive;
        prive.Ident = ident;
        prive.OrigineFolder = dossier;
        const int p = lib().addCutter(prive);
        holder(ident, dossier);
        Tool t;
        t.Ident = ident;
        t.OrigineFolder = dossier;
        t.CutterIndex = p;
        lib().addTool(t);

        // The result counts the checked boxes, not the changed texts: the row with untouched
        // capitals expects 2 and a marked library although no text differs.
        EXPECT_EQ(CorrectionNoms::Appliquer_Corrections(cases), int(c.cases.size())) << c.nom;
        const QString identAttendu = QString::fromUtf8(c.identAttendu);
        const QString dossierAttendu = QString::fromUtf8(c.dossierAttendu);
        EXPECT_EQ(lib().Cutters[i].Ident, identAttendu) << c.nom;
        EXPECT_EQ(lib().Cutters[p].Ident, identAttendu) << c.nom << " (an assembly's cutter)";
        EXPECT_EQ(lib().Holders[1].Ident, identAttendu) << c.nom;
        EXPECT_EQ(lib().Tools[1].Ident, identAttendu) << c.nom;
        EXPECT_EQ(lib().Cutters[i].Remark, QString::fromUtf8(c.remarqueAttendue)) << c.nom;
        // The same path is stored in five places, and all must change together, or elements would
        // point to folders under their old names.
        for (const QString& f : {lib().Cutters[i].OrigineFolder, lib().Cutters[p].OrigineFolder,
                                 lib().Holders[1].OrigineFolder, lib().Tools[1].OrigineFolder,
                                 lib().Import_Folders[1]})
            EXPECT_EQ(f, dossierAttendu) << c.nom;
        // The folder list follows the paths, so the folder view still finds them.
        ASSERT_GE(model::NbDossier(), 1);
        // Creating a path adds its parents first, so the last entry is the deepest folder.
        const Dossier& d = model::Dossiers()[model::NbDossier()];
        EXPECT_EQ(d.Chemin, "LIB/" + dossierAttendu) << c.nom;
        EXPECT_EQ(d.Nom, dossierAttendu.section('/', -1)) << c.nom;
        // Everything before the last "/" is the parent: "Mes_outils/Fraises_bout" gives the name
        // "Fraises_bout" and the parent "LIB/Mes_outils". A single level has the root as parent.
        const QString parent = dossierAttendu.contains('/') ? "LIB/" + dossierAttendu.section('/', 0, -2) : "LIB";
        EXPECT_EQ(d.Parent, parent) << c.nom;
        EXPECT_TRUE(marked(ui)) << c.nom;
    }
}

// The name holds a blank and a point and the folder a blank, so boxes 1, 2 or 5 would show here if
// they acted without being checked.
TEST_F(Elements, NoBoxCheckedChangesNothing)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("a b");
    cutter("x y.z", "a b");
    const CorrectionNoms::Cases aucune{};
    EXPECT_EQ(CorrectionNoms::Appliquer_Corrections(aucune), 0);
    EXPECT_EQ(lib().Cutters[1].Ident, "x y.z");
    EXPECT_EQ(lib().Cutters[1].OrigineFolder, "a b");
    EXPECT_EQ(folders(), QStringList{"LIB/a b|a b|LIB"});
    EXPECT_TRUE(ui.captionText.isEmpty());
}

} // namespace

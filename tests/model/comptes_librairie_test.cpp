// Cutting the library back to the counts noted before a read: everything
// appended since goes, whatever appended it, and nothing older changes.

#include <gtest/gtest.h>

#include "model/comptes_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "model/modulefolder.h"

namespace {

class ComptesLibrairie : public ::testing::Test {
protected:
    void SetUp() override { model::reset(); }
    void TearDown() override { model::reset(); }
};

TEST_F(ComptesLibrairie, EverythingAppendedSinceTheNoteGoes)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = "avant";
    lib.addListedCutter(c);
    Holder h;
    h.Ident = "porte";
    lib.addListedHolder(h);
    Tool t;
    t.Ident = "assemblage";
    t.CutterIndex = 1;
    lib.addTool(t);
    ModuleFolder::Creer_Chemin_Folder("a/b");
    lib.Import_Folders.append("a/b");
    lib.Sel_Assm = 1;
    const QString avant = model::dumpLibrary();
    const model::ComptesLibrairie note = model::Noter_Comptes();

    // A read: private and listed elements, an assembly, folders.
    lib.addCutter(c);
    lib.addListedCutter(c);
    lib.addHolder(h);
    lib.addListedHolder(h);
    lib.addTool(t);
    lib.addTool(t);
    ModuleFolder::Creer_Chemin_Folder("a/b/c/d");
    lib.Import_Folders.append("a/b/c/d");
    lib.Sel_Tool = 3;
    lib.Sel_Comp = 3;
    // ... which also changed an older element: that change is the reader's own.
    lib.Tools[1].Remark = "vu";

    model::Revenir_Aux_Comptes(note);
    EXPECT_EQ(lib.Sel_Tool, 0);
    EXPECT_EQ(lib.Sel_Comp, 0);
    lib.Tools[1].Remark.clear();
    EXPECT_EQ(model::dumpLibrary(), avant);
    EXPECT_EQ(lib.Sel_Assm, 1);

    // A selection of an element taken back is cleared.
    lib.addTool(t);
    lib.Sel_Assm = 2;
    model::Revenir_Aux_Comptes(note);
    EXPECT_EQ(lib.Sel_Assm, 0);
    EXPECT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(model::NbDossier(), 2);
}

} // namespace

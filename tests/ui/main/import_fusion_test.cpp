// The Import menu's Fusion 360 entry with the program's own reader, run as
// the user runs it: a library is read and the tree rebuilt; a file that is
// no Fusion 360 library is refused with its message and adds nothing.

#include <gtest/gtest.h>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/import_essai.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class ImportFusion : public ImportEssai {
protected:
    ImportFusion() : ImportEssai("import_fusion") {}
};

TEST_F(ImportFusion, ALibraryFromTheMenuEntryAndARefusedFile)
{
    EXPECT_TRUE(MenuImport::Entree_Disponible(66));
    const QString chemin = dossier + "/outils.json";
    ASSERT_TRUE(testenv::writeAll(chemin, testenv::readAll(testenv::fixture("fusion/bibliotheque.json"))));
    {
        ScriptedUi ui;
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(66);
        // The drill's fz per tooth became a feed per revolution: one box says
        // so, then the read's own box.
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21602).arg(chemin, "1", "drill"));
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(3139) + "\r\n" + MenuImport::Texte_Bilan_Lecture(chemin, {}));
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(3172));
        EXPECT_EQ(ui.treeRebuilds, 1);
    }
    EXPECT_EQ(Librairie().NB_Assm, 2);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 4);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    EXPECT_FALSE(Librairie().Date.isEmpty());

    model::reset();
    const QString autre = dossier + "/autre.json";
    ASSERT_TRUE(testenv::writeAll(autre, "[\n  {\n    \"data\": 1\n  }\n]\n"));
    ScriptedUi ui;
    ui.fileNames << autre;
    MenuImport::Mnu_Import_Click(66);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3177));
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_TRUE(Librairie().Date.isEmpty());
    EXPECT_EQ(Librairie().NB_Assm + Librairie().NB_Tool + Librairie().NB_Comp, 0);
}

} // namespace

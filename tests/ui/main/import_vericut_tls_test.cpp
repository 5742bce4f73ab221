// The Import menu's VERICUT entry with the program's own readers, run from
// the menu action as the user runs it: a library in the older text form is
// handed from the XML reader to the text reader, and its tools land in the
// library and the tree; the file read is left as it was.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>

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
#include "ui/main/tallemo_frm.h"

namespace {

class ImportVericutTls : public ImportEssai {
protected:
    ImportVericutTls() : ImportEssai("import_vericut_tls") {}
};

TEST_F(ImportVericutTls, TextLibraryFromTheMenuEntry)
{
    const QByteArray texte = testenv::readAll(testenv::fixture("vericut_tls/bibliotheque.tls"));
    const QString chemin = dossier + "/ancienne.tls";
    ASSERT_TRUE(testenv::writeAll(chemin, texte));
    QByteArray ancienne = texte;
    ancienne.replace("Version - 5.2", "Version - 3.5");
    const QString cheminAncienne = dossier + "/trop_ancienne.tls";
    ASSERT_TRUE(testenv::writeAll(cheminAncienne, ancienne));

    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        model::reset();
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        TALLEMO_FRM f;
        QMenu* m = f.menu("MnuImport");
        ASSERT_TRUE(m);
        emit m->aboutToShow();
        QAction* entree = f.action("Mnu_Import(38)");
        ASSERT_TRUE(entree);
        EXPECT_TRUE(entree->isEnabled());
        {
            ScriptedUi ui;
            ui.fileNames << chemin;
            entree->trigger();
            // One box: the file and what it added.
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(chemin, {}));
            ASSERT_EQ(ui.fileRequests.size(), 1);
            EXPECT_EQ(ui.fileRequests[0].filter, Ressource::MyLoadResString(1202));
            const ToolListe& lib = Librairie();
            // T1, T3, T5 alone; T4, T6, T7 assemblies; T2 dropped.
            EXPECT_EQ(lib.NB_Tool_Ind, 3);
            EXPECT_EQ(lib.NB_Assm, 3);
            EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, "Fraise boule D10");
            EXPECT_EQ(lib.Tools[1].IDN, "T4");
            EXPECT_EQ(lib.Tools[1].OrigineFolder, "Vericut");
            EXPECT_GE(ui.treeRebuilds, 1);
            EXPECT_EQ(testenv::readAll(chemin), texte);
            EXPECT_FALSE(QFileInfo::exists(chemin + ".bak"));
        }
        {
            ScriptedUi ui;
            ui.fileNames << cheminAncienne;
            entree->trigger();
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(6016) + "\r\n" + cheminAncienne);
            EXPECT_EQ(Librairie().NB_Tool_Ind, 3);
            EXPECT_EQ(Librairie().NB_Assm, 3);
        }
    }
}

} // namespace

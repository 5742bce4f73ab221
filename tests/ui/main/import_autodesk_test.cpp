// The Import menu's Fusion 360 and HSM entries, run as the user runs them:
// the JSON and the .hsmlib exports of one library give the same tools, a
// stand-alone cutter keeps its number and a holder its description, and a
// name holding "\u0000" comes in without it, is saved and read back whole.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/import_menu_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/tallemo_frm.h"

namespace {

class ImportAutodesk : public testenv::ImportMenuTest {
protected:
    // The fixture copied into the test's folder, read through entry `n`.
    void importer(TALLEMO_FRM& f, int n, const char* fixture)
    {
        const QString chemin = dossier + "/" + QFileInfo(QString::fromUtf8(fixture)).fileName();
        QFile::remove(chemin);
        ASSERT_TRUE(QFile::copy(testenv::fixture(QString::fromUtf8(fixture)), chemin));
        QAction* entree = testenv::importEntry(f, n);
        ASSERT_TRUE(entree && entree->isEnabled());
        ScriptedUi ui;
        ui.fileNames << chemin;
        entree->trigger();
    }
    // The library's dump without what names and stamps it.
    static QString dump()
    {
        ToolListe& lib = Librairie();
        lib.Ident.clear();
        lib.Date.clear();
        lib.Time.clear();
        lib.Import_Folders.clear();
        return model::dumpLibrary();
    }
};

TEST_F(ImportAutodesk, TheTwoExportsOfOneLibraryGiveTheSameToolsThroughTheMenu)
{
    TALLEMO_FRM f;
    importer(f, 66, "fusion/meme_bibliotheque.json");
    ASSERT_EQ(Librairie().NB_Assm, 1);
    const QString json = dump();
    model::reset();
    importer(f, 67, "hsm/meme_bibliotheque.hsmlib");
    ASSERT_EQ(Librairie().NB_Assm, 1);
    const Tool& t = Librairie().Tools[1];
    EXPECT_EQ(Librairie().Holders[t.HolderList[1]].Ident, "BT30 - Blank");
    EXPECT_FLOAT_EQ(Librairie().Cutters[t.CutterIndex].PointAng, 90);
    EXPECT_EQ(dump(), json);

    model::reset();
    importer(f, 66, "fusion/sans_reference.json");
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[1]].Number, 5);
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[1]].Ident, "Fraise 10 carbure");
    EXPECT_EQ(Librairie().Holders[Librairie().Tools[1].HolderList[1]].Ident, "BT30 - Blank");
}

TEST_F(ImportAutodesk, ANameHoldingANulEscapeIsSavedAndReadBackWhole)
{
    TALLEMO_FRM f;
    importer(f, 66, "fusion/nul.json");
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    const Cutter lu = Librairie().Cutters[Librairie().Tool_Ind[1]];
    EXPECT_EQ(lu.Ident, "Fraise T1  fin");
    settings().Fichier_Lib = dossier + "/bibliotheque.xml";
    DocumentBibliotheque::SansFichier() = false;
    {
        ScriptedUi ui;
        QAction* sauver = f.action(QStringLiteral("mnuSauver"));
        ASSERT_TRUE(sauver);
        sauver->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(Ressource::MyLoadResString(1156))) << ui.boxes[0].text.toStdString();
    }
    QFile fichier(settings().Fichier_Lib);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_FALSE(fichier.readAll().contains('\0'));
    fichier.close();
    model::reset();
    ScriptedUi ui;
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(settings().Fichier_Lib, 1, QString()), 1);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    const Cutter& relu = Librairie().Cutters[Librairie().Tool_Ind[1]];
    EXPECT_EQ(relu.Ident, lu.Ident);
    EXPECT_EQ(relu.Fabricant, lu.Fabricant);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace

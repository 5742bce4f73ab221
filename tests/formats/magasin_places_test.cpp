// A magazine through its files and the Import menu: a TSet file keeps the
// magazine's places, and the read's box names each pocket whose tool number
// lies beyond them with the place it took.
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/library.h"
#include "formats/worknc_dossier_essai.h"
#include "support/scripted_ui.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class MagasinPlaces : public TestExportsFrancais {
protected:
    void SetUp() override
    {
        TestExportsFrancais::SetUp();
        DispatchFormats::lecteursParDefaut();
        // As the program installs it at start-up.
        DispatchFormats::lecteurs().Lecture_TSet_TXF = LECTURE_TEBIS::Lecture_TSet_TXF;
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        TestExportsFrancais::TearDown();
    }
};

TEST_F(MagasinPlaces, TheTSetImportKeepsTheMagazinesPlacesAndNamesThePocketsNumberedBeyondThem)
{
    const int numeros[] = {1, 12, 13, 99};
    for (int i = 1; i <= 4; ++i) {
        Tset p;
        p.Number = numeros[i - 1];
        p.Name = QStringLiteral("Fraise %1").arg(numeros[i - 1]);
        p.Ident = QStringLiteral("Fraise_%1").arg(numeros[i - 1]);
        Librairie().addTset(p);
    }
    const QString chemin = dir + QStringLiteral("/magasin.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(chemin), 0);
    model::reset();

    ScriptedUi ui;
    ui.fileNames << chemin;
    for (int k = 0; k < 4; ++k)
        ui.answers << ui::Answer::Yes;
    MenuImport::Mnu_Import_Click(22);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tset, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(l.Tsets[i].Number, numeros[i - 1]) << i;
    ASSERT_FALSE(ui.boxes.isEmpty());
    const QString boite = ui.boxes.last().text;
    EXPECT_TRUE(boite.contains(MyLoadResString(22553).arg(3).arg(4))) << boite.toStdString();
    EXPECT_TRUE(boite.contains(QStringLiteral("    T99 Fraise 99 -> 4"))) << boite.toStdString();
}

} // namespace

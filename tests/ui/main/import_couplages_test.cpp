// A holder read from an ISO 13399 exchange file whose couplings give a
// diameter and no kind, run as the user runs it: the Import menu's entry,
// then the File menu's save, then the saved library opened again. The
// couplings come back whole, and the import's box counts what it added.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/import_menu_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/tallemo_frm.h"

namespace {

using ImportCouplages = testenv::ImportMenuTest;

TEST_F(ImportCouplages, Iso13399HolderCouplingsSurviveTheMenuSave)
{
    const QString chemin = dossier + "/porte_outil.p21";
    ASSERT_TRUE(QFile::copy(testenv::fixture("iso13399/porte_outil_couplages.p21"), chemin));
    TALLEMO_FRM f;
    {
        QAction* entree = testenv::importEntry(f, 13);
        ASSERT_TRUE(entree && entree->isEnabled());
        ScriptedUi ui;
        ui.fileNames << chemin;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(
            Ressource::MyLoadResString(21620).arg(chemin).arg(0).arg(1).arg(0)))
            << ui.boxes[0].text.toStdString();
    }
    ASSERT_EQ(Librairie().NB_Comp, 1);
    const Holder lu = Librairie().Holders[1];
    // What the file gives: the machine-side connection's diameter, which
    // also bounds the tool side, no coupling kind; its body diameter is no
    // coupling's.
    EXPECT_EQ(lu.CpUp.Type, "");
    EXPECT_FLOAT_EQ(lu.CpUp.Diam, 63);
    EXPECT_FLOAT_EQ(lu.CpUp.MaxDiam, 63);
    EXPECT_EQ(lu.CpDn.Type, "");
    EXPECT_FLOAT_EQ(lu.CpDn.Diam, 0);
    EXPECT_FLOAT_EQ(lu.CpDn.MinDiam, 63);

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
    ASSERT_TRUE(QFile::exists(settings().Fichier_Lib));

    model::reset();
    ScriptedUi ui;
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(settings().Fichier_Lib, 1, QString()), 1);
    ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
    const Holder& relu = Librairie().Holders[Librairie().Comp_Ind[1]];
    EXPECT_EQ(relu.Ident, lu.Ident);
    EXPECT_FLOAT_EQ(relu.Length, lu.Length);
    const Coupling* avant[] = {&lu.CpUp, &lu.CpDn};
    const Coupling* apres[] = {&relu.CpUp, &relu.CpDn};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "CpUp" : "CpDn");
        EXPECT_EQ(apres[i]->Type, avant[i]->Type);
        EXPECT_EQ(apres[i]->Name, avant[i]->Name);
        EXPECT_FLOAT_EQ(apres[i]->Diam, avant[i]->Diam);
        EXPECT_FLOAT_EQ(apres[i]->MinDiam, avant[i]->MinDiam);
        EXPECT_FLOAT_EQ(apres[i]->MaxDiam, avant[i]->MaxDiam);
    }
}

} // namespace

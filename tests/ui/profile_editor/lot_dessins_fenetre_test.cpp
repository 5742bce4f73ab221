// "DXF Fichiers multiples" with the automatic import, the editor window open
// on the kind the user chose: the drawings enter as that kind.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "../../profile_editor/dessins_dxf.h"
#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frmdxfcad.h"

namespace {

TEST(LotDessinsFenetre, TheKindClickedInTheWindowIsTheKindThatEnters)
{
    using namespace dessins;
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
    // Built after the resets, so that nothing the window sets up in the shared state is wiped
    // again.
    auto fenetre = std::make_unique<TALLEMO_FRM>();
    fenetre->show();
    QApplication::processEvents();
    {
        ScriptedUi ui;
        settings().Action_Importation_Automatique = true;
        const QString dossier = testenv::freshDir("lot-dessins-fenetre");
        Ecrire(dossier, "fraise_d12", {}, {}, Entites(FraisePlate()));
        EditeurProfil::services().Afficher();
        frmDXFCAD* e = frmDXFCAD::instance(false);
        ASSERT_NE(e, nullptr);
        // The kind must be chosen before the folder is read, since the automatic import takes it
        // from the open window.
        e->OptionType[4]->click();
        QString d = dossier;
        int fichiers = 0, dossiers = 0;
        LECTURE_WORKNC::Lecture_Repertoire(d, "*.dxf", fichiers, dossiers, false);
        // No component and exactly one tool: the drawing entered once, and as the chosen kind. The
        // cutters are counted from 1, so the new one is at index 1.
        EXPECT_EQ(Librairie().NB_Comp, 0);
        ASSERT_EQ(Librairie().NB_Tool, 1) << ui.lastStatus().toStdString();
        EXPECT_EQ(Librairie().Cutters[1].Ident, "fraise_d12");
        EXPECT_NEAR(Librairie().Cutters[1].Diameter, 12, 1e-3);
        // The import leaves the user's choice of kind as it was.
        EXPECT_TRUE(e->OptionType[4]->isChecked());
        e->close();
        QApplication::processEvents();
    }
    // The main window is destroyed before the model and the drawings it works on are emptied.
    fenetre.reset();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
    resetSettings();
}

} // namespace

// The folder batch import of drawings with the automatic import, through
// the editor's own session: each drawing enters the library as the kind the
// editor takes it for when it is opened alone (the kind the user left in
// "Type Composant", or the one its CUT and NOCUT layers give), not always as
// a holder.

#include <gtest/gtest.h>

#include <QFile>

#include "core/editeurprofil.h"
#include "core/settings.h"
#include "dessins_dxf.h"
#include "formats/cam1/lecture_worknc.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

class LotDessins : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
        model::reset();
        EditeurProfil::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        ModuleCommunEditeur::servicesParDefaut();
        ModuleCommunEditeur::Installer();
        ModuleCommunEditeur::services().ImageNoeudDetail = [this](int n, const QString& image) {
            images << QString::number(n) + "|" + image;
        };
        CommandesEditeur::Installer_Services(
            session, [] { EditeurProfil::valeurs().EditeurProfilCharge = true; },
            [] { EditeurProfil::valeurs().EditeurProfilCharge = false; });
        settings().Action_Importation_Automatique = true;
        dossier = testenv::freshDir("lot-dessins");
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        modDrafting::reset();
        resetSettings();
        model::reset();
    }
    void Copier(const QString& fixture, const QString& nom)
    {
        ASSERT_TRUE(QFile::copy(testenv::fixture(fixture), dossier + "/" + nom));
    }
    void Importer()
    {
        QString d = dossier;
        int fichiers = 0, dossiers = 0;
        LECTURE_WORKNC::Lecture_Repertoire(d, "*.dxf", fichiers, dossiers, false);
    }

    ScriptedUi ui;
    SessionEditeur session;
    QString dossier;
    QStringList images;
};

// A drawing with a CUT layer is a torus mill and one without a holder, as
// the load of each says when it is opened alone; the mill drawn first does
// not make the holder after it a mill.
TEST_F(LotDessins, EachDrawingEntersAsTheKindItsLayersGive)
{
    using namespace dessins;
    settings().Action_Utilisation_CutNoCut = true;
    Copier("dxf/cut_nocut.dxf", "a_fraise.dxf");
    // A collet holder drawn on layer 0: neither CUT nor NOCUT.
    Ecrire(dossier, "b_porte", {}, {}, Entites(Contour({{8, 0}, {8, 30}, {20, 40}, {20, 70}})));
    Importer();
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1) << ui.lastStatus().toStdString();
    EXPECT_EQ(lib.Cutters[1].Ident, "a_fraise");
    ASSERT_EQ(lib.NB_Comp, 1);
    EXPECT_EQ(lib.Holders[1].Ident, "b_porte");
    EXPECT_EQ(images, (QStringList{"1|File", "2|File"}));
    // Nothing is left marked for the editor's next closing.
    const EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    EXPECT_EQ(v.IdOutilEdite, 0);
    EXPECT_EQ(v.IdComposantEdite, 0);
    EXPECT_FALSE(v.ProfilImport);
}

// With the editor open on "Outil Torique" (the kind the user chose), the
// drawings of mills enter as mills of their measures.
TEST_F(LotDessins, TheKindChosenInTheOpenEditorHolds)
{
    using namespace dessins;
    EditeurProfil::valeurs().EditeurProfilCharge = true;
    session.OptionType = 4;
    Ecrire(dossier, "fraise_d12", {}, {}, Entites(FraisePlate()));
    Ecrire(dossier, "tore_d12", {}, {}, Entites(FraiseTorique()));
    Importer();
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Comp, 0);
    ASSERT_EQ(lib.NB_Tool, 2) << ui.lastStatus().toStdString();
    EXPECT_EQ(lib.Cutters[1].Ident, "fraise_d12");
    EXPECT_NEAR(lib.Cutters[1].Diameter, 12, 1e-3);
    EXPECT_NEAR(lib.Cutters[1].TotalLen, 83, 1e-3);
    EXPECT_EQ(lib.Cutters[2].Ident, "tore_d12");
    EXPECT_NEAR(lib.Cutters[2].CornerRad, 2, 1e-3);
    EXPECT_EQ(session.OptionType, 4);
}

} // namespace

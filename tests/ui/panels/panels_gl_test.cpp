// Pictures of the property frames for an end mill, a step drill and an
// assembly, alone and inside the main window with the 3D view, written to the
// build's screenshots folder for a look by eye.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"
#include "support/scripted_ui.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPixmap>
#include <QTreeWidget>
#include <memory>

namespace {

TEST(PanneauxImages, EndMillStepDrillAndAssembly)
{
    ScriptedUi ui;
    settings().AffichageAvancee = true;
    exemple::remplir();
    ToolListe& lib = model::library();
    lib.Cutters[1].Remark = "Fraise carbure 4 dents, revêtement TiAlN";
    lib.Cutters[1].OriginalFile = "/data/fournisseur/fraise_d10.stp";
    QWidget* hote = nullptr;
    std::unique_ptr<panneaux::FrameDetail> cadres(panneaux::FrameDetail::autonome(hote));
    auto* arbre = new QTreeWidget(hote);
    arbre->setHeaderHidden(true);
    arbre->setGeometry(612, 16, 260, 300);
    hote->resize(880, 600);
    Chargement_outil::installerPanneaux(cadres.get(), Chargement_outil::arbreDetailSimple(arbre));
    hote->show();

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    struct Vue {
        const char* cle;
        int etage;
        const char* fichier;
    };
    for (const Vue& v : {Vue{"Outil_1", 0, "panels_end_mill.png"}, Vue{"Outil_4", 2, "panels_step_drill.png"},
                         Vue{"Assm_1", 0, "panels_assembly.png"}}) {
        Chargement_outil::EtageCourant() = v.etage;
        SelectionArbre::etat().BoutonSouris = 1;
        SelectionArbre::NodeClick(v.cle);
        QApplication::processEvents();
        const QPixmap image = hote->grab();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dossier + v.fichier)) << v.fichier;
        EXPECT_TRUE(cadres->base.visible()) << v.cle;
    }
    Chargement_outil::installerPanneaux(nullptr, {});
    delete hote;
    model::reset();
}

TEST(PanneauxImages, InsideTheMainWindow)
{
    resetSettings();
    settings().MYLangId = 1036;
    settings().AffichageAvancee = true;
    Ressource::Charger_Lexique();
    exemple::remplir();
    TALLEMO_FRM f;
    f.resize(1280, 860);
    auto* vue = new VueOpenGL;
    f.remplacerVue(vue);
    vue->setVuePrincipale();
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->expandAll();
    f.Form_Resize();

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    struct Vue {
        const char* cle;
        int etage;
        const char* fichier;
    };
    for (const Vue& v : {Vue{"Outil_1", 0, "window_end_mill.png"}, Vue{"Outil_4", 2, "window_step_drill.png"},
                         Vue{"Assm_1", 0, "window_assembly.png"}}) {
        Chargement_outil::EtageCourant() = v.etage;
        QTreeWidgetItem* n = f.TreeViewTOOL->noeud(v.cle);
        ASSERT_NE(n, nullptr) << v.cle;
        f.TreeViewTOOL->setCurrentItem(n);
        emit f.TreeViewTOOL->itemPressed(n, 0);
        f.TreeViewDetail->expandAll();
        QApplication::processEvents();
        const QImage image = f.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dossier + v.fichier)) << v.fichier;
        EXPECT_FALSE(f.FrameInfoBase->isHidden()) << v.cle;
    }
    model::reset();
    resetSettings();
}

} // namespace

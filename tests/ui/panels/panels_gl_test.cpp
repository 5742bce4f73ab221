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
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <QTreeWidget>
#include <memory>

namespace {

// An end mill, a step drill (its second step) and an assembly selected in
// turn by `choisir`, each picture of `fenetre` saved as <prefixe>_<kind>.png.
void photographier(QWidget& fenetre, const char* prefixe, const std::function<void(const QString&)>& choisir,
                   const std::function<bool()>& cadreVisible)
{
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    struct Vue {
        const char* cle;
        int etage;
        const char* nom;
    };
    for (const Vue& v : {Vue{"Outil_1", 0, "end_mill"}, Vue{"Outil_4", 2, "step_drill"}, Vue{"Assm_1", 0, "assembly"}}) {
        Chargement_outil::EtageCourant() = v.etage;
        choisir(QString::fromLatin1(v.cle));
        QApplication::processEvents();
        const QImage image = fenetre.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString fichier = QStringLiteral("%1_%2.png").arg(QLatin1String(prefixe), QLatin1String(v.nom));
        EXPECT_TRUE(image.save(dossier + fichier)) << fichier.toStdString();
        EXPECT_TRUE(cadreVisible()) << v.cle;
    }
}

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

    photographier(
        *hote, "panels",
        [](const QString& cle) {
            SelectionArbre::etat().BoutonSouris = 1;
            SelectionArbre::NodeClick(cle);
        },
        [&] { return cadres->base.visible(); });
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

    photographier(
        f, "window",
        [&](const QString& cle) {
            QTreeWidgetItem* n = f.TreeViewTOOL->noeud(cle);
            ASSERT_NE(n, nullptr) << cle.toStdString();
            f.TreeViewTOOL->setCurrentItem(n);
            emit f.TreeViewTOOL->itemPressed(n, 0);
            f.TreeViewDetail->expandAll();
        },
        [&] { return !f.FrameInfoBase->isHidden(); });
    model::reset();
    resetSettings();
}

// The window at its design size with the advanced frame shown: the frames
// scroll inside the detail area, and the end of the annex frame can be
// brought into view. Pictures at the top and scrolled to the end.
TEST(PanneauxImages, DesignSizeScrollsToEveryBox)
{
    resetSettings();
    settings().MYLangId = 1036;
    settings().AffichageAvancee = true;
    Ressource::Charger_Lexique();
    exemple::remplir();
    model::library().Cutters[1].Unit = "IN"; // the red inch warning too
    TALLEMO_FRM f;
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->expandAll();
    QTreeWidgetItem* n = f.TreeViewTOOL->noeud("Outil_1");
    ASSERT_NE(n, nullptr);
    f.TreeViewTOOL->setCurrentItem(n);
    emit f.TreeViewTOOL->itemPressed(n, 0);
    QApplication::processEvents();
    ASSERT_FALSE(f.FrameParametresAvancee->isHidden());
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(f.grab().toImage().save(dossier + "window_design_size_top.png"));
    QScrollBar* barre = f.DefilementDetail->verticalScrollBar();
    EXPECT_GT(barre->maximum(), 0); // taller than the room: it scrolls
    barre->setValue(barre->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().toImage().save(dossier + "window_design_size_end.png"));
    const QRect port = f.DefilementDetail->viewport()->rect();
    const QRect annexe(f.FrameInfoAnnexe->mapTo(f.DefilementDetail->viewport(), QPoint(0, 0)), f.FrameInfoAnnexe->size());
    EXPECT_GE(annexe.top(), port.top());
    EXPECT_LE(annexe.bottom(), port.bottom()) << annexe.y() << "+" << annexe.height() << " in " << port.height();
    EXPECT_GE(annexe.left(), port.left());
    // At most the vertical bar's width of its right margin is hidden.
    EXPECT_LE(annexe.right() - port.right(), f.DefilementDetail->verticalScrollBar()->width() + 6);
    model::reset();
    resetSettings();
}

// A window of 900x600 in French and English: the inch warning can be
// scrolled into view, and the right column of the base frame is whole in its
// frame and can be scrolled into view.
TEST(PanneauxImages, At900x600EveryBoxCanBeReached)
{
    for (int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        resetSettings();
        settings().MYLangId = langue;
        settings().AffichageAvancee = true;
        Ressource::Charger_Lexique();
        exemple::remplir();
        model::library().Cutters[1].Unit = "IN";
        TALLEMO_FRM f;
        f.resize(900, 600);
        f.show();
        Chargement_outil::Remplir_Arbre_Librairie();
        f.TreeViewTOOL->expandAll();
        QTreeWidgetItem* n = f.TreeViewTOOL->noeud("Outil_1");
        ASSERT_NE(n, nullptr);
        f.TreeViewTOOL->setCurrentItem(n);
        emit f.TreeViewTOOL->itemPressed(n, 0);
        QApplication::processEvents();
        const QString suffixe = langue == 1036 ? "fr" : "en";
        const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
        QDir().mkpath(dossier);
        EXPECT_TRUE(f.grab().toImage().save(dossier + "window_900x600_top_" + suffixe + ".png"));

        QScrollArea* zone = f.DefilementDetail;
        QWidget* port = zone->viewport();
        // Scrolled to its beginning, a box shows its whole height and its
        // start (a box wider than the small view shows its left part).
        auto visible = [&](QWidget* w) {
            const QPoint p = w->mapTo(zone->widget(), QPoint(0, 0));
            zone->ensureVisible(p.x() + 20, p.y() + w->height() / 2, 20, w->height() / 2 + 1);
            QApplication::processEvents();
            const QRect r(w->mapTo(port, QPoint(0, 0)), w->size());
            return r.top() >= 0 && r.bottom() <= port->rect().bottom() && r.left() >= -1 &&
                   r.left() + std::min(r.width(), 40) <= port->width();
        };
        auto* info = f.FrameInfoAnnexe->findChild<QLabel*>("LabelInfo");
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->isVisibleTo(&f));
        EXPECT_FALSE(info->text().isEmpty());
        EXPECT_TRUE(f.FrameInfoAnnexe->rect().contains(info->geometry()));
        EXPECT_TRUE(visible(info));
        EXPECT_TRUE(f.grab().toImage().save(dossier + "window_900x600_inch_" + suffixe + ".png"));
        // Every box of the base frame whole in its frame and reachable.
        for (QWidget* w : f.FrameInfoBase->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(f.FrameInfoBase) || w->objectName().isEmpty() ||
                w->objectName().startsWith(QLatin1String("qt_")) || w->parentWidget() != f.FrameInfoBase)
                continue;
            EXPECT_TRUE(f.FrameInfoBase->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        // The rightmost box shown can be scrolled into view.
        QWidget* droite = nullptr;
        for (QWidget* w : f.FrameInfoBase->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(f.FrameInfoBase) && (!droite || w->geometry().right() > droite->geometry().right()))
                droite = w;
        ASSERT_NE(droite, nullptr);
        EXPECT_TRUE(visible(droite)) << droite->objectName().toStdString();
        EXPECT_TRUE(f.grab().toImage().save(dossier + "window_900x600_right_" + suffixe + ".png"));
        model::reset();
    }
    resetSettings();
}

} // namespace

// Pictures of the property frames while they are edited: the plug list open
// over a connection box, and an output length clamped in red, written to the
// build's screenshots folder for a look by eye.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/mdleval.h"
#include "core/settings.h"
#include "model/lecture_pluglist_v33.h"
#include "support/scripted_ui.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/edition_proprietes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTreeWidget>
#include <memory>

namespace {

void enregistrer(QWidget& w, const char* nom)
{
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    QApplication::processEvents();
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QString::fromLatin1(nom))) << nom;
}

TEST(EditionImages, PlugListOpenAndRedOutputLength)
{
    ScriptedUi ui;
    settings().AffichageAvancee = true;
    mdlEval::Initialiser_Variables();
    const exemple::Indexes idx = exemple::remplir();
    LECTURE_PLUGLIST_V33::reset();
    ListePlug& plugs = PlugList();
    for (const char* nom : {"HSK63", "HSK63 A", "SK40", "BT40", "CAPTO C6"}) {
        Plug p;
        p.Name = nom;
        p.Kind = 1;
        p.Flag_I = -1;
        plugs.Plug.append(p);
    }
    plugs.NbPlug = plugs.Plug.count();

    QWidget* hote = nullptr;
    std::unique_ptr<panneaux::FrameDetail> cadres(panneaux::FrameDetail::autonome(hote));
    auto* arbre = new QTreeWidget(hote);
    arbre->setGeometry(612, 16, 260, 300);
    hote->resize(880, 600);
    Chargement_outil::installerPanneaux(cadres.get(), Chargement_outil::arbreDetailSimple(arbre));
    hote->show();
    ToolListe& lib = model::library();

    // A tool holder's upper connection being picked.
    lib.Sel_Comp = idx.mandrin;
    Chargement_outil::Detail_Outil(0);
    cadres->edition->TextConnexion_Click(1);
    QComboBox* liste = cadres->edition->ComboPlug;
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->count(), 2 + 5);
    liste->showPopup();
    // The pop-up is a window of its own: the frame and the list are taken together.
    QApplication::processEvents();
    enregistrer(*hote, "edition_comboplug.png");
    if (QWidget* popup = liste->view()->window(); popup && popup != hote->window())
        enregistrer(*popup, "edition_comboplug_list.png");
    liste->hidePopup();
    cadres->edition->ComboPlug_LostFocus();

    // An assembly whose output length was typed beyond its cutter.
    lib.Sel_Comp = 0;
    lib.Sel_Assm = 1;
    lib.Cutters[idx.prive].CutEdgeLen = 20;
    lib.Cutters[idx.prive].TotalLen = 80;
    Chargement_outil::Detail_Outil(0);
    QLineEdit* sortie = cadres->base.TextOutputLength;
    sortie->setText("100");
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(sortie, &k);
    EXPECT_EQ(sortie->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(sortie->text(), "80.00");
    enregistrer(*hote, "edition_output_length_red.png");

    Chargement_outil::installerPanneaux(nullptr, {});
    delete hote;
    cadres.reset();
    LECTURE_PLUGLIST_V33::reset();
    model::reset();
}

} // namespace

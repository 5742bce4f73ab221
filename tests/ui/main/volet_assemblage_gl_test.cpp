// A picture of the main window with an assembly open in the assembly pane
// and an insertion position marked (written to <build>/screenshots/ for a
// reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

int composant(const char* ident, int classe, const char* type, float longueur)
{
    Holder h;
    h.Ident = ident;
    h.NumTyp = classe;
    h.Type = type;
    h.Length = longueur;
    return Librairie().addListedHolder(h);
}

TEST(CaptureVolet, PaneWithAMarkedInsertionPosition)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    Assemblage::reset();
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = "Fraise D12";
    c.Type = "ENDCUTTER";
    c.NumType = 2;
    c.Length = 60;
    c.Diameter = 12;
    c.ShankDiam = 12;
    c.CutEdgeLen = 20;
    c.TotalLen = 80;
    Tool t;
    t.Ident = "Ebauche D12";
    t.CutterIndex = lib.addListedCutter(c);
    t.NumType = 2;
    t.HolderList.append(composant("Pince ER32", 3, "TOOLHOLDER", 40));
    t.HolderList.append(composant("Rallonge 50", 2, "EXTENSION", 50));
    t.HolderList.append(composant("Attachement HSK63", 1, "BASICHOLDER", 100));
    t.NbHolder = 3;
    t.LengthOutPut = 60;
    t.LengthToolHolder = 190;
    t.Length = 250;
    lib.addTool(t);
    lib.Sel_Assm = 1;

    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    QApplication::processEvents();
    ScriptedUi ui;
    Chargement_outil::Remplir_Arbre_Librairie();
    f.action("mnuAssemblage")->trigger();
    IdComposantAssemblage() = 2;
    VoletAssemblage::MnuPopUpAssemblage_Click(f, 2);
    f.Form_Resize();
    QApplication::processEvents();

    ArbreCles& volet = *f.TreeViewAssemblage;
    ASSERT_FALSE(volet.isHidden());
    QTreeWidgetItem* marque = volet.noeud("Assm_2");
    ASSERT_NE(marque, nullptr);
    const QImage vue = volet.viewport()->grab().toImage();
    const QRect r = volet.visualItemRect(marque);
    const QColor pixel = vue.pixelColor(r.right() - 2, r.center().y());
    EXPECT_GT(pixel.red(), 200);
    EXPECT_LT(pixel.green(), 60);

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(f.grab().toImage().save(dossier + "assembly_pane_insertion.png"));

    // The close button never covers a node: it stands above the pane's tree,
    // at this size and at 900x600.
    for (const QSize taille : {QSize(1144, 764), QSize(900, 600)}) {
        f.resize(taille);
        f.Form_Resize();
        QApplication::processEvents();
        QWidget* parent = f.ButtonCloseAssm->parentWidget();
        const QRect arbre(volet.viewport()->mapTo(parent, QPoint(0, 0)), volet.viewport()->size());
        EXPECT_FALSE(f.ButtonCloseAssm->geometry().intersects(arbre))
            << taille.width() << "x" << taille.height();
        EXPECT_TRUE(f.ButtonCloseAssm->isVisible());
        EXPECT_GT(volet.viewport()->height(), 0);
    }
    EXPECT_TRUE(f.grab().toImage().save(dossier + "assembly_pane_900x600.png"));
    model::reset();
    Assemblage::reset();
    resetSettings();
}

} // namespace

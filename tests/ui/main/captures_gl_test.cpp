// Pictures of the main window in French, English and the debug language, in
// both arrangements, with a small library in the tree (written to
// <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/icones.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QMenuBar>
#include <QPainter>

namespace {

QString dossierCaptures()
{
    const QString d = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

void librairieExemple()
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = "Atelier";
    const char* types[] = {"SPHERECUTTER", "ENDCUTTER", "TWISTCUTTER", "TAPCUTTER", "FACEMILL", "ISOTURNING", "GUNDRILL"};
    const int techno[] = {0, 0, 1, 1, 0, 2, -1};
    int premier = 0;
    for (int i = 0; i < 7; ++i) {
        Cutter c;
        c.Type = types[i];
        c.Ident = QString("%1 D%2").arg(QString(types[i]).toLower()).arg(4 + 2 * i);
        c.TypeTool = techno[i];
        c.NbCutPara = i % 3 == 0 ? 1 : 0;
        c.OrigineFolder = i < 2 ? "Fraises/Carbure" : (i < 4 ? "Forets" : "");
        const int k = lib.addListedCutter(c);
        if (!premier)
            premier = k;
    }
    Holder h;
    h.Ident = "HSK63 ER32";
    h.Type = "TOOLHOLDER";
    h.NumTyp = 3;
    const int ih = lib.addListedHolder(h);
    Holder s;
    s.Ident = "Broche";
    s.Type = "SPINDLE";
    s.NumTyp = 6;
    lib.addListedHolder(s);
    Tool a;
    a.Ident = "Ebauche D4";
    a.CutterIndex = premier;
    a.NbHolder = 1;
    a.HolderList.append(ih);
    a.OrigineFolder = "Fraises";
    lib.addTool(a);
    Tset p;
    p.Name = "Ebauche D4";
    lib.addTset(p);
    Tset r;
    r.Property = "F";
    lib.addTset(r);
    ModuleFolder::Reconstruire_Folders();
}

void capturer(int langue, bool vertical, bool parDossier, const QString& nom)
{
    resetSettings();
    settings().MYLangId = langue;
    settings().VueVertical = vertical;
    settings().Affiche_Repertoire = parDossier;
    Ressource::Charger_Lexique();
    librairieExemple();
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    QApplication::processEvents();
    Chargement_outil::Remplir_Arbre_Librairie();
    Chargement_outil::Remplir_Arbre_Assemblage(*f.TreeViewDetail, 1);
    f.TreeViewTOOL->expandAll();
    f.TreeViewDetail->expandAll();
    ui::current().setStatus(1, "tool.xml");
    ui::current().setStatus(2, Ressource::MyLoadResString(2015));
    f.Form_Resize();
    // The assembly shown in the view, fitted.
    Librairie().Sel_Assm = 1;
    if (auto* v = qobject_cast<VueOpenGL*>(f.Pic))
        v->Pic_DblClick();
    QApplication::processEvents();
    const QImage img = f.grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(dossierCaptures() + nom));

    // The File menu open, for the captions of its entries.
    QMenu* m = f.menu("mnuFichier");
    m->popup(f.mapToGlobal(QPoint(0, f.menuBar()->height())));
    QApplication::processEvents();
    EXPECT_TRUE(m->grab().toImage().save(dossierCaptures() + "menu_" + nom));
    m->hide();
    model::reset();
}

TEST(Captures, FrenchHorizontalByKind) { capturer(1036, false, false, "main_fr_horizontal.png"); }
TEST(Captures, EnglishHorizontalByFolder) { capturer(1033, false, true, "main_en_horizontal.png"); }
TEST(Captures, DebugHorizontal) { capturer(1096, false, false, "main_debug_horizontal.png"); }
TEST(Captures, FrenchVertical) { capturer(1036, true, true, "main_fr_vertical.png"); }
TEST(Captures, EnglishVertical) { capturer(1033, true, false, "main_en_vertical.png"); }
TEST(Captures, DebugVertical) { capturer(1096, true, false, "main_debug_vertical.png"); }

// The closing question as the window shows it, in French and in English:
// the buttons speak the interface language. Its picture is saved, then the
// box is answered Cancel.
TEST(Captures, ClosingQuestionSpeaksTheInterfaceLanguage)
{
    const struct {
        int langue;
        QStringList boutons;
        const char* nom;
    } cas[] = {
        {1036, {"Oui", "Non", "Annuler"}, "question_fr.png"},
        {1033, {"Yes", "No", "Cancel"}, "question_en.png"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        resetSettings();
        settings().MYLangId = c.langue;
        Ressource::Charger_Lexique();
        TALLEMO_FRM f;
        f.Langue();
        f.show();
        QStringList vus;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* m = qobject_cast<QMessageBox*>(w);
                if (!m || !m->isVisible())
                    continue;
                for (QAbstractButton* b : m->buttons())
                    vus << b->text().remove(QLatin1Char('&'));
                QApplication::processEvents();
                EXPECT_TRUE(m->grab().toImage().save(dossierCaptures() + c.nom));
                m->button(QMessageBox::Cancel)->click();
            }
        });
        const ui::Answer r = ui::msgBox(Ressource::MyLoadResString(504) + "\r\n" + Ressource::MyLoadResString(505),
                                        ui::Buttons::YesNoCancel, ui::Icon::Information,
                                        Ressource::MyLoadResString(506));
        EXPECT_EQ(r, ui::Answer::Cancel);
        for (const QString& b : c.boutons)
            EXPECT_TRUE(vus.contains(b)) << b.toStdString() << " among " << vus.join(", ").toStdString();
    }
    resetSettings();
}

TEST(Captures, ImageListSheet)
{
    // Every picture of the list at 16 and 32 pixels, with its key.
    const QStringList& cles = Icones::clesImageList();
    const int colonnes = 4, hauteur = 36, largeur = 300;
    QImage feuille(colonnes * largeur, ((cles.size() + colonnes - 1) / colonnes) * hauteur, QImage::Format_ARGB32);
    feuille.fill(Qt::white);
    QPainter p(&feuille);
    for (int i = 0; i < cles.size(); ++i) {
        const int x = (i % colonnes) * largeur, y = (i / colonnes) * hauteur;
        p.drawImage(x + 2, y + 10, Icones::image(cles[i], 16));
        p.drawImage(x + 22, y + 2, Icones::image(cles[i], 32));
        p.drawText(x + 60, y + 22, cles[i]);
    }
    p.end();
    EXPECT_TRUE(feuille.save(dossierCaptures() + "image_list.png"));
}

} // namespace

// The main window's shell: captions by language, menus, the bars and their
// limits, the status panels, help addresses, the dialog filters and the user
// interface it installs.

#include <gtest/gtest.h>

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/apres_commande.h"
#include "ui/main/arbrecles.h"
#include "ui/main/frmabout.h"
#include "ui/main/interfaceqt.h"
#include "ui/main/parsebrowser.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

class Fenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
    }
};

TEST_F(Fenetre, LanguageSwitchRecaptionsMenusFramesAndFields)
{
    TALLEMO_FRM f;
    // Fields of the property panels: captioned by the same table.
    auto* label = f.FrameInfoBase->findChild<QLabel*>("LabelName");
    auto* texte = f.FrameParametresAvancee->findChild<QLineEdit*>("TextDent");
    auto* bouton = f.FrameInfoBase->findChild<QPushButton*>("Command_Magic");
    ASSERT_TRUE(label && texte && bouton);
    f.Langue();

    EXPECT_EQ(f.menu("mnuFichier")->title(), "Fichier");
    EXPECT_EQ(f.FrameOutil->title(), "Informations");
    EXPECT_EQ(f.action("mnuSauver")->text(), "Enregistrer Lib Outil");
    EXPECT_EQ(label->text(), Ressource::MyLoadResString(3026));
    EXPECT_EQ(f.windowTitle(), "Tallemo");

    f.changerLangue(1033);
    EXPECT_EQ(f.menu("mnuFichier")->title(), "File");
    EXPECT_EQ(f.FrameOutil->title(), "Information");
    EXPECT_EQ(f.action("mnuSauver")->text(), "Save Tool Lib");
    EXPECT_EQ(f.FrameInfoBase->title(), Ressource::MyLoadResString(3201));
    EXPECT_NE(f.FrameInfoBase->title(), "");

    // The debug language shows every text's own number.
    f.changerLangue(1096);
    EXPECT_EQ(f.menu("mnuFichier")->title(), "3000");
    EXPECT_EQ(f.FrameOutil->title(), "3014");
    EXPECT_EQ(f.action(TablesLangue::nomControle("Mnu_Import", 14))->text(), "15002");
    EXPECT_EQ(label->text(), "3026");
    EXPECT_EQ(texte->text(), "3050");
    EXPECT_EQ(bouton->toolTip(), "3091");
    EXPECT_EQ(f.FrameDetail->title(), "3015");
    EXPECT_EQ(f.parseBrowser()->windowTitle(), "5");
    EXPECT_EQ(f.Pic->toolTip(), Ressource::MyLoadResString(1175));

    f.changerLangue(1036);
    EXPECT_EQ(f.menu("mnuFichier")->title(), "Fichier");
}

TEST_F(Fenetre, EveryCaptionTableEntryNamesAControlOfTheWindowOrOfThePanels)
{
    TALLEMO_FRM f;
    // Menus, frames, the window and its viewer exist now; the fields inside the
    // property frames are made by the panels.
    int trouves = 0, menus = 0;
    for (const auto& e : TablesLangue::table()) {
        const QString nom = TablesLangue::nomControle(e);
        const bool champ = nom.startsWith("Label") || nom.startsWith("Lbl") || nom.startsWith("Text") ||
                           nom.startsWith("Combo") || nom.startsWith("Check") || nom.startsWith("Command_");
        if (champ || nom == "FrmAssemblage")
            continue;
        EXPECT_TRUE(f.controle(nom) != nullptr || nom == "ParseBrowser") << qPrintable(nom);
        ++trouves;
        if (f.action(nom) || f.menu(nom))
            ++menus;
    }
    EXPECT_GE(trouves, 199);
    EXPECT_GE(menus, 190);
}

TEST_F(Fenetre, MenusCarryOnlyTheCommandsThatExist)
{
    TALLEMO_FRM f;
    EXPECT_TRUE(f.action("mnuApropos")->isEnabled());
    EXPECT_TRUE(f.action("mnuAideEnLigne(1)")->isEnabled());
    EXPECT_TRUE(f.action("mnuQuiter")->isEnabled());
    EXPECT_TRUE(f.action("mnuSauver")->isEnabled());
    EXPECT_TRUE(f.action("mnuEcrireFichierXML")->isEnabled());
    EXPECT_TRUE(f.action("Mnu_Import(12)")->isEnabled());
    EXPECT_TRUE(f.action("Mnu_Import(42)")->isEnabled());
    EXPECT_TRUE(f.action("Mnu_Import(68)")->isEnabled());
    EXPECT_TRUE(f.action("Mnu_Import(2)")->isEnabled());
    EXPECT_TRUE(f.action("Mnu_Import(3)")->isEnabled()); // the BDCI folder
    EXPECT_EQ(f.action("mnuSauver")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The import sub-menu sits in the File menu.
    EXPECT_TRUE(f.menu("mnuFichier")->actions().contains(f.menu("MnuImport")->menuAction()));
    EXPECT_TRUE(f.menu("MnuImport")->actions().contains(f.action("Mnu_Import(72)")));
    // The pop-up menus are not on the menu bar; the magazine menu is.
    const QList<QAction*> barre = f.menuBar()->actions();
    EXPECT_FALSE(barre.contains(f.menu("mnuPopUp")->menuAction()));
    EXPECT_TRUE(barre.contains(f.menu("MnuTset")->menuAction()));
    // Hidden by the caption routine.
    EXPECT_FALSE(f.action("mnuCollerConditionsUsinage")->isVisible());
    EXPECT_FALSE(f.action("mnuRestaurerFichierOutil")->isVisible());
}

TEST_F(Fenetre, RestoreEntryStaysWhenBackupsAreOnAndDisplayEntryNamesTheOtherView)
{
    settings().CreateBakFile = true;
    settings().Affiche_Repertoire = true;
    TALLEMO_FRM f;
    EXPECT_TRUE(f.action("mnuRestaurerFichierOutil")->isVisible());
    EXPECT_EQ(f.action("MnuTypeAffichage")->text(), Ressource::MyLoadResString(3090));
    settings().Affiche_Repertoire = false;
    f.Langue();
    EXPECT_EQ(f.action("MnuTypeAffichage")->text(), Ressource::MyLoadResString(3089));
}

TEST_F(Fenetre, TheModifiedMarkSurvivesALanguageChange)
{
    TALLEMO_FRM f;
    ui::current().setCaption("Tallemo *");
    f.changerLangue(1033);
    EXPECT_TRUE(f.windowTitle().endsWith(" *"));
}

// Sends one mouse event to a widget at a local position.
void souris(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton bouton, Qt::MouseButtons tenus)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), bouton, tenus, {});
    QApplication::sendEvent(w, &e);
}

// Drags a bar with a button from its middle by (dx, dy) pixels.
void glisser(QWidget* barre, int dx, int dy, Qt::MouseButton bouton = Qt::LeftButton)
{
    const QPoint depart = barre->rect().center();
    const QPoint fin = depart + QPoint(dx, dy);
    souris(barre, QEvent::MouseButtonPress, depart, bouton, bouton);
    souris(barre, QEvent::MouseMove, fin, Qt::NoButton, bouton);
    souris(barre, QEvent::MouseButtonRelease, fin, bouton, Qt::NoButton);
}

void montrer(QWidget& w)
{
    w.show();
    QApplication::processEvents();
}

TEST_F(Fenetre, HorizontalArrangementAndItsBars)
{
    TALLEMO_FRM f;
    f.resize(1200, 800);
    montrer(f);
    f.Form_Resize();
    const QRect pic = f.twips(f.Pic);
    const QRect v = f.twips(f.resize_shape_V);
    const QRect tree = f.twips(f.TreeViewTOOL);
    const QRect h = f.twips(f.resize_shape_H);
    const QRect fo = f.twips(f.FrameOutil);
    EXPECT_EQ(pic.height(), v.top());
    EXPECT_EQ(tree.top(), pic.height() + v.height());
    EXPECT_EQ(h.left(), tree.width());
    EXPECT_EQ(fo.left(), tree.width() + h.width());
    EXPECT_EQ(fo.left() + fo.width(), pic.width());
    EXPECT_EQ(f.LargeurVue, f.Pic->contentsRect().width());

    // The tree's bar: moved right by 30 px, the tree follows.
    glisser(f.resize_shape_H, 30, 0);
    EXPECT_EQ(f.twips(f.TreeViewTOOL).width(), tree.width() + 450);
    EXPECT_EQ(f.twips(f.FrameOutil).left(), tree.width() + 450 + h.width());
    // Far to the left: below 1000 twips it stays where it was.
    const int avant = f.twips(f.resize_shape_H).left();
    glisser(f.resize_shape_H, -(avant / 15) + 10, 0);
    EXPECT_EQ(f.twips(f.resize_shape_H).left(), avant);
    // Closer than 3000 twips to the right edge: refused too.
    glisser(f.resize_shape_H, f.width() - 100, 0);
    EXPECT_EQ(f.twips(f.resize_shape_H).left(), avant);
    // Another button does not drag.
    glisser(f.resize_shape_H, 40, 0, Qt::RightButton);
    EXPECT_EQ(f.twips(f.resize_shape_H).left(), avant);

    // The view's bar: down by 20 px; the view grows and the zoom references follow.
    const int largeurAvant = f.LargeurVue, hauteurAvant = f.HauteurVue;
    glisser(f.resize_shape_V, 0, 20);
    EXPECT_EQ(f.twips(f.Pic).height(), v.top() + 300);
    EXPECT_EQ(f.LargeurReferenceVue, qRound(largeurAvant / 10.0));
    EXPECT_EQ(f.HauteurReferenceVue, qRound(hauteurAvant / 10.0));
    // Above 300 twips from the top: refused.
    const int topV = f.twips(f.resize_shape_V).top();
    glisser(f.resize_shape_V, 0, -(topV / 15) + 5);
    EXPECT_EQ(f.twips(f.resize_shape_V).top(), topV);

    // The detail bar widens the detail tree; the detail frame follows.
    const QRect d = f.twips(f.TreeViewDetail);
    glisser(f.resize_shape_H_2, 20, 0);
    const QRect b2 = f.twips(f.resize_shape_H_2);
    EXPECT_EQ(f.twips(f.TreeViewDetail).width(), b2.left() - (b2.width() + 130));
    EXPECT_GT(f.twips(f.TreeViewDetail).width(), d.width());
    EXPECT_EQ(f.twips(f.FrameDetail).left(), b2.left() + b2.width());

    // Minimising and restoring gives the same layout.
    const QRect avantMin = f.twips(f.FrameOutil);
    f.showMinimized();
    f.showNormal();
    f.Form_Resize();
    EXPECT_EQ(f.twips(f.FrameOutil), avantMin);
}

TEST_F(Fenetre, VerticalArrangementPutsTheViewOnTheLeft)
{
    settings().VueVertical = true;
    TALLEMO_FRM f;
    f.resize(1200, 800);
    montrer(f);
    f.Form_Resize();
    const QRect pic = f.twips(f.Pic);
    const QRect h = f.twips(f.resize_shape_H);
    const QRect tree = f.twips(f.TreeViewTOOL);
    const QRect v = f.twips(f.resize_shape_V);
    EXPECT_EQ(pic.width(), h.left());
    EXPECT_EQ(tree.left(), pic.width() + h.width());
    EXPECT_EQ(tree.height(), v.top());
    EXPECT_EQ(f.twips(f.FrameOutil).top(), tree.height() + v.height());
    EXPECT_EQ(f.twips(f.FrameOutil).left(), tree.left());
    glisser(f.resize_shape_H, 25, 0);
    EXPECT_EQ(f.twips(f.Pic).width(), h.left() + 375);
    glisser(f.resize_shape_V, 0, 20);
    EXPECT_EQ(f.twips(f.TreeViewTOOL).height(), v.top() + 300);
}

TEST_F(Fenetre, SecondStatusPanelOpensTheErrorLogWithTheEditor)
{
    TALLEMO_FRM f;
    QStringList lance;
    f.definirLanceur([&](const QString& p, const QStringList& a) {
        lance << p + "|" + a.join("|");
        return true;
    });
    const QString journal = places::programPath("error.log");
    QFile::remove(journal);
    settings().CreateLogFile = true;
    f.StatusBarPrincipal_PanelDblClick(2); // no log yet
    EXPECT_TRUE(lance.isEmpty());
    ASSERT_TRUE(testenv::writeAll(journal, "x\r\n"));
    f.StatusBarPrincipal_PanelDblClick(1); // panel 1 never reacts
    EXPECT_TRUE(lance.isEmpty());
    settings().CreateLogFile = false;
    f.StatusBarPrincipal_PanelDblClick(2);
    EXPECT_TRUE(lance.isEmpty());
    settings().CreateLogFile = true;

    struct Cas {
        QString programme;
        QString attendu;
    };
    const Cas cas[] = {{"Notepad.exe", "xdg-open"},
                       {"", "xdg-open"},
                       {"C:\\Windows\\system32\\NOTEPAD.EXE", "xdg-open"},
                       {"/opt/mon editeur/bin/ed it", "/opt/mon editeur/bin/ed it"},
                       {"kate; rm -rf /", "kate; rm -rf /"}};
    for (const Cas& c : cas) {
        lance.clear();
        settings().ProgramTexte = c.programme;
        f.StatusBarPrincipal_PanelDblClick(2);
        // The path is one argument of its own; nothing goes through a shell.
        EXPECT_EQ(lance, QStringList{c.attendu + "|" + journal}) << qPrintable(c.programme);
    }
    // The double click on the panel itself.
    lance.clear();
    souris(f.statusPanel(2), QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(lance.size(), 1);
    // A viewer that cannot be started is named on the status line.
    f.definirLanceur([](const QString&, const QStringList&) { return false; });
    settings().ProgramTexte = "Notepad.exe";
    ScriptedUi ui;
    f.StatusBarPrincipal_PanelDblClick(2);
    EXPECT_TRUE(ui.lastStatus().endsWith("xdg-open")) << ui.lastStatus().toStdString();
    EXPECT_TRUE(ui.lastStatus().startsWith(Ressource::MyLoadResString(19971))) << ui.lastStatus().toStdString();
    QFile::remove(journal);
}

TEST_F(Fenetre, HelpAddressesByLanguageAndTheViewer)
{
    EXPECT_TRUE(TALLEMO_FRM::adresseAide(1, 1036).endsWith("/help/tallemo_fr/index.html"));
    EXPECT_TRUE(TALLEMO_FRM::adresseAide(1, 1033).endsWith("/help/tallemo_en/index.html"));
    EXPECT_TRUE(TALLEMO_FRM::adresseAide(1, 1031).endsWith("/help/tallemo_en/index.html"));
    EXPECT_TRUE(TALLEMO_FRM::adresseAide(2, 1036).endsWith("/help/Fournisseur/Fournisseur.html"));
    EXPECT_EQ(TALLEMO_FRM::adresseAide(1, 1096), "");
    EXPECT_EQ(TALLEMO_FRM::adresseAide(2, 1096), "");

    TALLEMO_FRM f;
    f.mnuAideEnLigne_Click(1);
    EXPECT_EQ(f.parseBrowser()->windowTitle(), TALLEMO_FRM::adresseAide(1, 1036));
    EXPECT_TRUE(f.parseBrowser()->isVisible());
    EXPECT_TRUE(f.parseBrowser()->WebBrowser->toHtml().contains("tallemo_fr"));

    // A local page fills the viewer.
    const QString page = testenv::freshDir("viewer") + "/page.html";
    ASSERT_TRUE(testenv::writeAll(page, "<html><body><p>Bonjour rapport</p></body></html>"));
    f.parseBrowser()->naviguer(page);
    EXPECT_TRUE(f.parseBrowser()->WebBrowser->toPlainText().contains("Bonjour rapport"));
    f.parseBrowser()->resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(f.parseBrowser()->WebBrowser->geometry(), f.parseBrowser()->rect());
}

TEST_F(Fenetre, AboutBoxShowsTitleVersionAndLanguage)
{
    TALLEMO_FRM f;
    f.mnuApropos_Click();
    frmAbout* a = f.aboutBox();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->lblLangue->text(), "Français");
    EXPECT_TRUE(a->windowTitle().startsWith(Ressource::MyLoadResString(501) + " "));
    EXPECT_TRUE(a->lblVersion->text().contains(QRegularExpression("\\d+\\.\\d+\\.\\d+$")));
    EXPECT_TRUE(a->Warranty->text().contains("License.txt"));
    f.changerLangue(1033);
    f.mnuApropos_Click();
    EXPECT_EQ(a->lblLangue->text(), "English US");
}

TEST(FiltresDialogue, BarFormBecomesQtForm)
{
    struct Cas {
        const char* entree;
        const char* attendu;
    };
    const Cas cas[] = {
        {"Fichier outil XML (*.xml)|*.xml", "Fichier outil XML (*.xml)"},
        {"Fichier TXF|*.txf;*.TXF|Tous|*.*", "Fichier TXF (*.txf *.TXF);;Tous (*)"},
        {"Stl (ancien)|*.stl", "Stl (ancien) (*.stl)"},
        {"Images (*.bmp)|*.jpg", "Images (*.bmp) (*.jpg)"},
        {"Qt (*.a);;Tous (*)", "Qt (*.a);;Tous (*)"},
        {"", ""},
        // A label that names its own patterns gets them in the form the dialog reads.
        {"Tous les fichiers (*.*)|*.*", "Tous les fichiers (*)"},
        {"Modèles (*.dgk;*.ddx)|*.dgk;*.ddx", "Modèles (*.dgk *.ddx)"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(InterfaceQt::filtreQt(QString::fromUtf8(c.entree)), QString::fromUtf8(c.attendu)) << c.entree;
}

// A box that names thousands of elements stays within the screen: it shows
// its first lines and holds the whole text in its details; a short one is
// shown whole.
TEST(BoiteQt, ALongTextShowsItsFirstLinesAndHoldsTheWholeInItsDetails)
{
    QStringList noms;
    for (int i = 1; i <= 3000; ++i)
        noms << QStringLiteral("    Fraise %1").arg(i);
    const QString court = QStringLiteral("1 élément non écrit\r\n    Fraise 1");
    const QString long_ = QStringLiteral("3000 éléments non écrits\r\n") + noms.join(QStringLiteral("\r\n"));
    for (const QString& texte : {court, long_}) {
        QString montre, detail;
        int hauteur = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
                    montre = b->text();
                    detail = b->detailedText();
                    hauteur = b->sizeHint().height();
                    b->accept();
                }
        });
        EXPECT_EQ(InterfaceQt::Boite(nullptr, texte, ui::Buttons::Ok, ui::Icon::Information, QString()), ui::Answer::Ok);
        if (texte == court) {
            EXPECT_EQ(montre, court);
            EXPECT_TRUE(detail.isEmpty());
        } else {
            EXPECT_TRUE(montre.startsWith(QStringLiteral("3000 éléments non écrits\r\n    Fraise 1\r\n")));
            EXPECT_FALSE(montre.contains(QStringLiteral("Fraise 3000")));
            // The details are plain text: their lines end in a line feed.
            EXPECT_EQ(detail, QString(long_).remove(QLatin1Char('\r')));
            EXPECT_LT(hauteur, 2000);
        }
    }
}

// How the file dialog reads one filter: the patterns inside its last
// parentheses, separated by blanks.
bool filtreMontre(const QString& filtre, const QString& fichier)
{
    static const QRegularExpression entre(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    const auto m = entre.match(filtre.trimmed());
    const QStringList motifs = m.hasMatch() ? m.captured(2).split(' ', Qt::SkipEmptyParts) : QStringList{filtre};
    for (const QString& p : motifs)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(fichier).hasMatch())
            return true;
    return false;
}

TEST(FiltresDialogue, EveryFileTheFilterNamesIsShown)
{
    // Filters as the texts give them: several patterns joined by ";" in the
    // label, and "All files (*.*)" that also covers names without a dot.
    const QStringList filtres =
        InterfaceQt::filtreQt(QString::fromUtf8("Modèles PowerMILL (*.dgk;*.ddx;*.pic)|*.dgk;*.ddx;*.pic|"
                                                "Tous les fichiers (*.*)|*.*"))
            .split(";;");
    ASSERT_EQ(filtres.size(), 2);
    for (const char* f : {"piece.dgk", "piece.ddx", "profil.pic"})
        EXPECT_TRUE(filtreMontre(filtres[0], f)) << f;
    EXPECT_FALSE(filtreMontre(filtres[0], "piece.stl"));
    for (const char* f : {"TOOL", "tool.t", "piece.ddx"})
        EXPECT_TRUE(filtreMontre(filtres[1], f)) << f;
}

TEST_F(Fenetre, InstalledInterfaceDrivesCaptionStatusAndTree)
{
    {
        TALLEMO_FRM f;
        ui::current().setStatus(1, "fichier.xml");
        ui::current().setStatus(2, "Lecture");
        EXPECT_EQ(f.statusPanel(1)->text(), "fichier.xml");
        EXPECT_EQ(f.statusPanel(2)->text(), "Lecture");
        ui::current().setCaption("Essai");
        EXPECT_EQ(f.windowTitle(), "Essai");
        EXPECT_EQ(ui::current().caption(), "Essai");
        Librairie().Ident = "Lib";
        ui::current().requestTreeRebuild();
        EXPECT_TRUE(f.TreeViewTOOL->contient("LIB_CMP"));
        EXPECT_EQ(f.windowTitle(), "Essai"); // a rebuild is no change
    }
    // Gone with the window; the interface before it is back.
    EXPECT_EQ(TALLEMO_FRM::instance(), nullptr);
    {
        ScriptedUi script;
        {
            TALLEMO_FRM f;
            EXPECT_NE(&ui::current(), &script);
        }
        EXPECT_EQ(&ui::current(), &script);
    }
}

TEST_F(Fenetre, EscSetsTheAbortFlagAndUserInputWaitsDuringLongWork)
{
    TALLEMO_FRM f;
    montrer(f);
    ui::clearAbort();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(f.TreeViewTOOL, &esc);
    EXPECT_TRUE(ui::abortRequested());
    ui::clearAbort();

    // A click queued while work runs does not reach the window.
    int clics = 0;
    QObject::connect(f.action("mnuApropos"), &QAction::triggered, [&] { ++clics; });
    auto* bouton = new QPushButton("b", f.FrameInfoBase);
    bouton->show();
    QObject::connect(bouton, &QPushButton::clicked, [&] { ++clics; });
    QApplication::postEvent(bouton, new QMouseEvent(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                                                    Qt::LeftButton, Qt::LeftButton, {}));
    QApplication::postEvent(bouton, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                                                    Qt::LeftButton, Qt::NoButton, {}));
    QApplication::postEvent(f.TreeViewTOOL, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    ui::current().letEventsRun();
    EXPECT_EQ(clics, 0);
    EXPECT_TRUE(ui::abortRequested());
    ui::clearAbort();
}

// No command runs inside another: work queued while a command runs (a
// scripted step, the refresh after a change) waits until it has returned,
// even when the command lets events run (its status messages) or shows a
// modal box; then it runs, in the order it was queued.
TEST_F(Fenetre, ACommandQueuedDuringALongOneRunsAfterIt)
{
    TALLEMO_FRM f;
    montrer(f);
    // Every status message lets events run, as in a long read.
    qint64 horloge = 0;
    ModuleGeneral::Definir_Horloge_Statut([&horloge] { return horloge += 1000; });
    QStringList trace;
    ApresCommande::Lancer(&f, [&] {
        trace << "début";
        ApresCommande::Lancer(&f, [&] { trace << "seconde"; });
        ApresCommande::Lancer(&f, [&] { trace << "troisième"; });
        for (int i = 0; i < 3; ++i) {
            ModuleGeneral::Message_Statut(QStringLiteral("étape %1").arg(i));
            trace << QStringLiteral("étape %1").arg(i);
        }
        trace << "fin";
    });
    for (int i = 0; i < 10 && !trace.contains("troisième"); ++i)
        QApplication::processEvents();
    ModuleGeneral::Definir_Horloge_Statut({});
    EXPECT_EQ(trace, (QStringList{"début", "étape 0", "étape 1", "étape 2", "fin", "seconde", "troisième"}));

    // A modal box of a command holds queued work back until it closes.
    QDialog boite(&f);
    boite.setModal(true);
    boite.show();
    QApplication::processEvents();
    bool fait = false;
    ApresCommande::Lancer(&f, [&] { fait = true; });
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(ApresCommande::Commande_En_Cours());
    EXPECT_FALSE(fait);
    boite.hide();
    for (int i = 0; i < 500 && !fait; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(fait);

    // Work whose window is gone is dropped.
    bool perdu = false;
    {
        QObject contexte;
        ApresCommande::Lancer(&contexte, [&] { perdu = true; });
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(perdu);
}

TEST_F(Fenetre, EscInADialogAnswersTheDialogAndLeavesTheAbortFlag)
{
    // A long operation that asks a question must go on when the user closes
    // the question with Esc: the key belongs to the dialog, not to the window.
    TALLEMO_FRM f;
    montrer(f);
    ui::clearAbort();
    QDialog question(&f);
    question.setModal(true);
    question.show();
    QApplication::processEvents();
    auto* champ = new QLineEdit(&question);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(champ, &esc);
    EXPECT_FALSE(ui::abortRequested());
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(&question, &esc2);
    EXPECT_FALSE(ui::abortRequested());
    // The document viewer is a window of its own as well.
    QKeyEvent esc3(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(f.parseBrowser()->WebBrowser, &esc3);
    EXPECT_FALSE(ui::abortRequested());
    question.hide();

    // In the main window the key still sets it.
    QKeyEvent esc4(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(f.FrameOutil, &esc4);
    EXPECT_TRUE(ui::abortRequested());
    ui::clearAbort();
}

} // namespace

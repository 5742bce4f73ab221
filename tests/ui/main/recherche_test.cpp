// Narrowing the library tree: the search window (its boxes, the min/max rule,
// OK and Annuler), the element listings with their count message, the
// Analyse menu's check of invalid elements with the references it adds, and
// the switch between the tree by folder and the tree by kind.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dialogrecherche.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Ressource::MyLoadResString;

// The scripted interface, with the tree rebuild the main window does.
struct EcranArbre : ScriptedUi {
    void requestTreeRebuild() override
    {
        ScriptedUi::requestTreeRebuild();
        Chargement_outil::Remplir_Arbre_Librairie();
    }
};

class RechercheElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        Assemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        // As at start-up: a filter shows the tree by kind, groups open.
        Assemblage::hooks().remplirArbrePlat = [] { Chargement_outil::Remplir_Arbre_Plat(1); };
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        ecran = std::make_unique<EcranArbre>();
    }
    void TearDown() override
    {
        ecran.reset();
        fenetre.reset();
        Assemblage::hooks().remplirArbrePlat = nullptr;
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        Assemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
    }

    static int cutter(const QString& ident, int numType, float diametre, const QString& folder = QString())
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.NumType = numType;
        c.Diameter = diametre;
        c.OrigineFolder = folder;
        return Librairie().addListedCutter(c);
    }
    static int holder(const QString& ident, int classe)
    {
        Holder h;
        h.Ident = ident;
        h.NumTyp = classe;
        h.Type = classe == 1 ? "BASICHOLDER" : "TOOLHOLDER";
        return Librairie().addListedHolder(h);
    }
    static int assemblage(const QString& ident, int c, int h)
    {
        Tool t;
        t.Ident = ident;
        t.CutterIndex = c;
        t.HolderList.append(h);
        t.NbHolder = 1;
        return Librairie().addTool(t);
    }
    // Two cutters, two components of one name, one assembly of the first of each.
    void bibliotheque()
    {
        const int c = cutter("Fraise10", 2, 10);
        cutter("Foret6", 7, 6);
        const int h = holder("Mandrin", 1);
        holder("Mandrin", 1);
        assemblage("Assm1", c, h);
        Chargement_outil::Remplir_Arbre_Librairie();
    }
    // The element nodes the library tree shows.
    QStringList elementsAffiches() const
    {
        QStringList cles;
        for (QTreeWidgetItemIterator it(fenetre->TreeViewTOOL); *it; ++it) {
            const QString cle = ArbreCles::cle(*it);
            if (cle.startsWith("Outil_") || cle.startsWith("Comp_") || cle.startsWith("Assm_"))
                cles << cle;
        }
        cles.sort();
        return cles;
    }
    static void quitter(QLineEdit* boite)
    {
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(boite, &sortie);
    }
    QAction* entree(const QString& nom) const
    {
        QAction* a = fenetre->action(nom);
        EXPECT_NE(a, nullptr) << nom.toStdString();
        EXPECT_TRUE(a && a->isEnabled()) << nom.toStdString();
        return a;
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    std::unique_ptr<EcranArbre> ecran;
};

} // namespace

TEST_F(RechercheElements, TheEditMenuShowsOneWindowWithItsBoxesNamedAndCaptioned)
{
    entree("MnuRechercheComposant")->trigger();
    DialogRecherche* d = DialogRecherche::instanceExistante();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    entree("MnuRechercheComposant")->trigger();
    EXPECT_EQ(DialogRecherche::instanceExistante(), d);

    EXPECT_EQ(d->windowTitle(), "Feuille de recherche");
    auto boite = [d](const char* nom) { return d->findChild<QWidget*>(QString::fromLatin1(nom)); };
    EXPECT_EQ(d->findChild<QCheckBox*>("CheckTypeOutil(1)")->text(), "Fraise Boule");
    EXPECT_EQ(d->findChild<QCheckBox*>("CheckTypeOutil(38)")->text(), "Laser 3D");
    EXPECT_EQ(d->findChild<QCheckBox*>("CheckTypeComposant(3)")->text(), "Pince");
    EXPECT_EQ(d->findChild<QLabel*>("LabelRef")->text(), QString::fromUtf8("Référence"));
    EXPECT_EQ(boite("TextRef")->toolTip(),
              QString::fromUtf8("Indiquer la référence fabricant ou une partie de la référence de l'élément à lister"));
    for (const char* nom : {"TextPlugSup", "TextPlugInf", "TextDMiniPlug", "TextDMaxiPlug", "TextRef"}) {
        ASSERT_NE(boite(nom), nullptr) << nom;
        EXPECT_FALSE(boite(nom)->toolTip().isEmpty()) << nom;
        EXPECT_NE(boite(nom)->toolTip(), d->findChild<QWidget*>("TextNom")->toolTip()) << nom;
    }
    EXPECT_EQ(d->OKButton->text(), "OK");
    EXPECT_TRUE(d->OKButton->isDefault());

    // "Tout type" checks every box of its list; unchecking it changes nothing.
    d->CheckTypeOutil[3]->setChecked(false);
    d->CheckToutTypeOutil->click();
    for (int i = 1; i <= 38; ++i)
        EXPECT_TRUE(d->CheckTypeOutil[i]->isChecked()) << i;
    d->CheckToutTypeOutil->click();
    EXPECT_TRUE(d->CheckTypeOutil[17]->isChecked());
    d->CheckToutTypeComposant->click();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(d->CheckTypeComposant[i]->isChecked()) << i;

    // Always on top, then released: shown where it was, at its size.
    d->move(40, 30);
    const QRect place = d->geometry();
    d->chkOnTop->click();
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->geometry(), place);
    d->chkOnTop->click();
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->geometry(), place);

    // A language switch captions the open window again.
    fenetre->changerLangue(1033);
    EXPECT_EQ(d->windowTitle(), "Search sheet");
    EXPECT_EQ(d->CheckTypeOutil[1]->text(), "Ball Mill");
    EXPECT_EQ(d->CancelButton->text(), "Cancel");
    EXPECT_EQ(boite("TextDMaxiPlug")->toolTip(),
              "Enter the maximum clamping diameter of the connection of the components to list");
}

TEST_F(RechercheElements, AMaximumBelowTheMinimumTakesTheMinimumOnLeavingEitherBox)
{
    DialogRecherche* d = DialogRecherche::Ouvrir();
    const struct {
        QLineEdit *mini, *maxi;
        const char *texteMini, *texteMaxi;
        bool quitterMini;
        const char* attendu;
    } cas[] = {
        {d->TextDMini, d->TextDMaxi, "20", "10", true, "20"},
        {d->TextDMini, d->TextDMaxi, "20", "10", false, "20"},
        {d->TextDMiniPlug, d->TextDMaxiPlug, "20", "10", true, "20"},
        {d->TextDMiniPlug, d->TextDMaxiPlug, "20", "10", false, "20"},
        {d->TextDMini, d->TextDMaxi, "12.5", "9", false, "12.5"},
        // Compared as numbers, not as texts.
        {d->TextDMini, d->TextDMaxi, "9", "12", true, "12"},
        {d->TextDMiniPlug, d->TextDMaxiPlug, "6", "6", true, "6"},
    };
    for (const auto& c : cas) {
        c.mini->setText(c.texteMini);
        c.maxi->setText(c.texteMaxi);
        quitter(c.quitterMini ? c.mini : c.maxi);
        EXPECT_EQ(c.maxi->text(), c.attendu) << c.mini->objectName().toStdString() << " " << c.texteMini << "/"
                                             << c.texteMaxi << (c.quitterMini ? " mini" : " maxi");
        EXPECT_EQ(c.mini->text(), c.texteMini);
    }
    // One pair leaves the other alone.
    d->TextDMini->setText("30");
    d->TextDMaxi->setText("40");
    d->TextDMiniPlug->setText("20");
    d->TextDMaxiPlug->setText("10");
    quitter(d->TextDMini);
    EXPECT_EQ(d->TextDMaxiPlug->text(), "10");
}

TEST_F(RechercheElements, OkShowsOnlyWhatMatchesGivenCriteriaAndAnnulerShowsEverything)
{
    bibliotheque();
    ASSERT_EQ(elementsAffiches().size(), 5);
    DialogRecherche* d = DialogRecherche::Ouvrir();

    // No criterion: nothing matches, and the caption gives the counts.
    d->OKButton->click();
    EXPECT_TRUE(elementsAffiches().isEmpty()) << elementsAffiches().join(' ').toStdString();
    for (const Cutter& c : Librairie().Cutters)
        EXPECT_EQ(c.Hidden, 1) << c.Ident.toStdString();
    for (const Holder& h : Librairie().Holders)
        EXPECT_EQ(h.Hidden, 1) << h.Ident.toStdString();
    EXPECT_EQ(Librairie().Tools[1].Hidden, 1);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("0 Outil(s) 0 Composant(s) 0 Assemblé(s)"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(FiltreActif(), -1);

    // A ticked tool type (the cutter's), the diameter range, assemblies too.
    d->CheckTypeOutil[2]->setChecked(true);
    d->TextDMini->setText("8");
    d->TextDMaxi->setText("12");
    d->CheckRechercheAssemble->setChecked(true);
    d->OKButton->click();
    EXPECT_EQ(elementsAffiches(), QStringList({"Assm_1", "Outil_1"}));
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 0 Composant(s) 1 Assemblé(s)"));
    // The status line says what the search found, not the magazine's counts.
    EXPECT_EQ(ecran->status1.last(), "Feuille de recherche");
    EXPECT_EQ(ecran->status2.last(), QString::fromUtf8("1 Outil(s) 0 Composant(s) 1 Assemblé(s)"));
    // The tree is by kind with the groups open.
    QTreeWidgetItem* outil = fenetre->TreeViewTOOL->noeud("Outil_1");
    ASSERT_NE(outil, nullptr);
    ASSERT_NE(outil->parent(), nullptr);
    EXPECT_EQ(ArbreCles::cle(outil->parent()), "LIB_TOOL");
    EXPECT_TRUE(outil->parent()->isExpanded());

    // Out of the range: the same type no longer matches.
    d->TextDMini->setText("11");
    d->OKButton->click();
    EXPECT_EQ(elementsAffiches(), QStringList());

    // Annuler: everything again; the window stays open with its boxes.
    d->CancelButton->click();
    EXPECT_EQ(elementsAffiches().size(), 5);
    EXPECT_EQ(FiltreActif(), 0);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->TextDMini->text(), "11");
    EXPECT_TRUE(ecran->boxes.isEmpty());
}

TEST_F(RechercheElements, AMinimumAloneLeavesTheMaximumEmptyAndCountsFollowTheTree)
{
    bibliotheque();
    // An assembly's private copy of a cutter of the searched type.
    Cutter copie;
    copie.Ident = "Fraise10";
    copie.NumType = 2;
    copie.Diameter = 10;
    copie.AssemblyOnly = 1;
    const int prive = Librairie().addCutter(copie);
    assemblage("Assm2", prive, 1);
    DialogRecherche* d = DialogRecherche::Ouvrir();

    // Typing 8 as the minimum, leaving it, then 10 as the maximum gives 10.
    d->TextDMini->setText("8");
    quitter(d->TextDMini);
    EXPECT_EQ(d->TextDMaxi->text(), "");
    d->TextDMaxi->insert("10");
    EXPECT_EQ(d->TextDMaxi->text(), "10");

    // A minimum alone: every diameter from it up.
    d->TextDMaxi->clear();
    d->CheckTypeOutil[2]->setChecked(true);
    d->CheckTypeOutil[7]->setChecked(true);
    d->OKButton->click();
    EXPECT_EQ(elementsAffiches(), QStringList({"Outil_1"}));
    // The private copy is not counted as a cutter of the list.
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 0 Composant(s) 0 Assemblé(s)"));
    d->CheckRechercheAssemble->setChecked(true);
    d->OKButton->click();
    EXPECT_EQ(elementsAffiches(), QStringList({"Assm_1", "Assm_2", "Outil_1"}));
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 0 Composant(s) 2 Assemblé(s)"));
}

TEST_F(RechercheElements, ListingsReportTheCountOfTheLastListing)
{
    bibliotheque();
    ToolListe& lib = Librairie();
    const struct {
        const char* entree;
        int comp, tool, assm;
        int compte;
        QStringList affiches;
    } cas[] = {
        // An assembly has no related-element listing: nothing runs, 0.
        {"mnuLister(1)", 0, 0, 1, 0, {"Comp_1", "Comp_2", "Outil_1", "Outil_2", "Assm_1"}},
        {"mnuLister(1)", 2, 0, 0, 2, {"Assm_1", "Comp_1", "Comp_2"}},
        {"mnuLister(1)", 0, 1, 0, 2, {"Assm_1", "Outil_1"}},
        {"mnuLister(0)", 0, 0, 0, 5, {"Comp_1", "Comp_2", "Outil_1", "Outil_2", "Assm_1"}},
        {"mnuLister(2)", 0, 0, 1, 1, {"Assm_1"}},
        {"mnuLister(2)", 0, 2, 0, 1, {"Outil_2"}},
        // Nothing selected: no listing ran.
        {"mnuLister(2)", 0, 0, 0, 0, {"Outil_2"}},
    };
    for (const auto& c : cas) {
        lib.Sel_Comp = c.comp;
        lib.Sel_Tool = c.tool;
        lib.Sel_Assm = c.assm;
        ecran->boxes.clear();
        entree(c.entree)->trigger();
        ASSERT_EQ(ecran->boxes.size(), 1) << c.entree;
        EXPECT_EQ(ecran->boxes[0].text, QString::fromUtf8("Element(s) listé(s) =%1").arg(c.compte))
            << c.entree << " " << c.comp << c.tool << c.assm;
        QStringList attendus = c.affiches;
        attendus.sort();
        EXPECT_EQ(elementsAffiches(), attendus) << c.entree << " " << c.comp << c.tool << c.assm;
    }

    // The root pop-up's entry: everything again, without a message.
    ecran->boxes.clear();
    entree("mnuListerTous")->trigger();
    EXPECT_EQ(elementsAffiches().size(), 5);
    EXPECT_TRUE(ecran->boxes.isEmpty());
}

TEST_F(RechercheElements, TheInvalidElementCheckReReadsTheValidPlugFileAndAnnouncesAddedReferences)
{
    const QString dossier = testenv::freshDir("recherche-validplug");
    const QString fichier = dossier + "/validPlug.txt";
    ASSERT_TRUE(testenv::writeAll(fichier, "[Global]\r\nVersion=1.0\r\nTolerance=1.125\r\n\r\n[Composant]\r\n"));
    settings().Fichier_Valid_Plug = fichier;
    // A basic holder 40 long whose profile rises to 65.5: its plug is 25.5.
    Holder h;
    h.Ident = "Porte";
    h.NumTyp = 1;
    h.Type = "BASICHOLDER";
    h.Length = 40;
    h.CpUp.Name = "BT40";
    const float points[][2] = {{0, 0}, {30, 0}, {30, 65.5f}, {0, 65.5f}};
    for (const auto& xy : points) {
        ProfilPoint p;
        p.X = xy[0];
        p.Y = xy[1];
        h.Profil.append(p);
    }
    h.NbProfil = h.Profil.count();
    Librairie().addListedHolder(h);
    Chargement_outil::Remplir_Arbre_Librairie();

    // The plug is not in the file: it is learned and announced.
    entree("mnuFiltrerElement(1)")->trigger();
    ASSERT_EQ(ecran->boxes.size(), 2);
    EXPECT_TRUE(ecran->boxes[0].text.startsWith(MyLoadResString(2001)));
    EXPECT_EQ(ecran->boxes[1].text, QString::fromUtf8("Ajout de :1 Nouvelle(s) référence(s) de comparaison"));
    EXPECT_TRUE(testenv::readAll(fichier).contains("BT40=25.50"));

    // The file is read again before each check: what it holds now (the
    // length edited there) is known, nothing is added.
    ASSERT_TRUE(testenv::writeAll(
        fichier, "[Global]\r\nVersion=1.0\r\nTolerance=1.125\r\n\r\n[Composant]\r\nBT40=25.5\r\n"));
    LECTURE_PLUGLIST_V33::reset();
    ecran->boxes.clear();
    entree("mnuFiltrerElement(1)")->trigger();
    ASSERT_EQ(ecran->boxes.size(), 1);
    EXPECT_EQ(NbPlugAjoutes(), 0);

    // "Lister All" shows everything again without a message.
    ecran->boxes.clear();
    entree("mnuFiltrerElement(0)")->trigger();
    EXPECT_EQ(elementsAffiches(), QStringList({"Comp_1"}));
    EXPECT_TRUE(ecran->boxes.isEmpty());
    for (int i = 2; i <= 5; ++i)
        entree(QStringLiteral("mnuFiltrerElement(%1)").arg(i));
}

TEST_F(RechercheElements, TheDisplayTypeSwitchesTheTreeAndNamesTheOtherDisplay)
{
    cutter("Fraise10", 2, 10, "Fraises");
    settings().Affiche_Repertoire = false;
    fenetre->Langue();
    Chargement_outil::Remplir_Arbre_Librairie();
    QAction* a = entree("MnuTypeAffichage");
    EXPECT_EQ(a->text(), QString::fromUtf8("Affichage structure répertoire"));
    auto parent = [this] {
        QTreeWidgetItem* n = fenetre->TreeViewTOOL->noeud("Outil_1");
        return n && n->parent() ? ArbreCles::cle(n->parent()) : QString();
    };
    EXPECT_EQ(parent(), "LIB_TOOL");

    a->trigger();
    EXPECT_TRUE(settings().Affiche_Repertoire);
    EXPECT_EQ(a->text(), "Affichage structure simple");
    EXPECT_EQ(parent(), "LIB/Fraises");
    // The window's captions agree with the entry.
    fenetre->Langue();
    EXPECT_EQ(a->text(), "Affichage structure simple");

    a->trigger();
    EXPECT_FALSE(settings().Affiche_Repertoire);
    EXPECT_EQ(a->text(), QString::fromUtf8("Affichage structure répertoire"));
    EXPECT_EQ(parent(), "LIB_TOOL");
    EXPECT_TRUE(ecran->boxes.isEmpty());
}

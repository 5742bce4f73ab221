// The main window's cutting-data commands (menu "Paramètres usinage" and the
// element pop-up entries) and the material search window, driven offscreen
// as a user would, with a screenshot of the search window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/assemblage.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/commandes_parametres.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/dialogrecherchematiere.h"
#include "ui/cutting/formeditmatiere.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"

using Module_Affichage_Parametres::Etat;

namespace {

CutParam jeu(const char* matiere, const char* outil, const char* operation, float vc, float fz)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QString::fromUtf8(operation);
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

Cutter fraise(const char* nom, float d, int z)
{
    Cutter c;
    c.Ident = QString::fromUtf8(nom);
    c.Type = QStringLiteral("ENDMILL");
    c.NumType = 1;
    c.Diameter = d;
    c.EdgeNr = z;
    return c;
}

// Mouse input as the window system delivers it, on a node of a tree.
void cliquer(QTreeWidget* arbre, QTreeWidgetItem* n, Qt::MouseButton b, bool double_ = false)
{
    arbre->scrollToItem(n);
    const QPoint p = arbre->visualItemRect(n).center();
    QWidget* v = arbre->viewport();
    const QPointF g = v->mapToGlobal(QPointF(p));
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(p), g, b, b, Qt::NoModifier);
    QApplication::sendEvent(v, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(p), g, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &relache);
    if (double_) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), g, b, b, Qt::NoModifier);
        QApplication::sendEvent(v, &dbl);
        QMouseEvent fin(QEvent::MouseButtonRelease, QPointF(p), g, b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &fin);
    }
}

class Commandes : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CorrectionVcFz = false;
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Assemblage::reset();
        ElementCopie() = NoeudCopie{};
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiereChargee() = -1;
        // What start-up installs for the search.
        Gestion_Conditions_usinage::hooks().filtreActif = [] { FiltreActif() = -1; };
        Gestion_Conditions_usinage::hooks().remplirArbrePlat = [] { Chargement_outil::Remplir_Arbre_Plat(1); };

        ToolListe& lib = Librairie();
        Cutter a = fraise("Fraise D10 Z4", 10, 4);
        a.Param.append(jeu("C45", "HM", "EBAUCHE", 200, 0.08f));
        a.Param.append(jeu("ALU", "HM", "EBAUCHE", 600, 0.1f));
        a.Param.append(jeu("INOX", "HM", "FINITION", 90, 0.04f));
        a.NbCutPara = 3;
        outilA = lib.addListedCutter(a);
        outilVide = lib.addListedCutter(fraise("Fraise D6 Z2", 6, 2));
        outilB = lib.addCutter(fraise("Fraise D12 Z3", 12, 3));
        lib.Cutters[outilB].AssemblyOnly = 1;
        Tool t;
        t.Ident = QStringLiteral("Assemblage D12");
        t.CutterIndex = outilB;
        t.Param.append(jeu("ALU", "HM", "EBAUCHE", 300, 0.2f));
        t.Param.append(jeu("BRONZE", "HSS", "EBAUCHE", 40, 0.05f));
        t.NbCutPara = 2;
        assm = lib.addTool(t);
    }
    void TearDown() override
    {
        delete DialogRechercheMatiere::instanceExistante();
        delete FormEditMatiere::instanceExistante();
        cutting_ui::detruire();
        QApplication::processEvents();
        Gestion_Conditions_usinage::hooks() = {};
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Assemblage::reset();
        ElementCopie() = NoeudCopie{};
        Ressource::TableTextes() = textesAvant;
        resetSettings();
    }
    static void capture(QWidget* w, const char* nom)
    {
        QApplication::processEvents();
        const QString chemin = QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QString::fromLatin1(nom));
        EXPECT_TRUE(w->grab().save(chemin)) << nom;
    }
    static void declencher(TALLEMO_FRM& f, const char* nom)
    {
        QAction* a = f.action(QString::fromUtf8(nom));
        ASSERT_NE(a, nullptr) << nom;
        EXPECT_TRUE(a->isEnabled()) << nom;
        a->trigger();
        QApplication::processEvents();
    }
    static QStringList textesEnfants(QTreeWidgetItem* n)
    {
        QStringList l;
        for (int i = 0; i < n->childCount(); ++i)
            l << n->child(i)->text(0);
        return l;
    }
    std::vector<Ressource::TexteId> textesAvant;
    int outilA = 0, outilVide = 0, outilB = 0, assm = 0;
};

TEST_F(Commandes, ParametresMenuEntriesOpenTheirWindowsOrRunTheirCommands)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    const QString dico = QDir(testenv::freshDir("menu_param")).filePath("database.mat");
    settings().Fichier_Matiere = dico;

    // The menu holds every entry, captioned.
    EXPECT_EQ(f.action("mnuAfficherParametre(1)")->text(), QString::fromUtf8("Afficher paramètres"));
    EXPECT_EQ(f.action("mnuBasculerConditions")->text(), "Basculer conditions Outil sur Assemblage");

    // With a cutter selected: its own cutting data, not the catalogue.
    Librairie().Sel_Tool = outilA;
    declencher(f, "mnuAfficherParametre(1)");
    EXPECT_FALSE(FormEditMatiere::instanceExistante());
    ASSERT_TRUE(ParamFraisage::instanceExistante());
    EXPECT_TRUE(ParamFraisage::instanceExistante()->isVisible());
    EXPECT_EQ(ParamFraisage::instanceExistante()->lvRecNames->topLevelItemCount(), 3);
    ParamFraisage::instanceExistante()->hide();
    // With nothing selected: the material catalogue.
    Librairie().Sel_Tool = 0;
    declencher(f, "mnuAfficherParametre(1)");
    ASSERT_TRUE(FormEditMatiere::instanceExistante());
    EXPECT_TRUE(FormEditMatiere::instanceExistante()->isVisible());
    FormEditMatiere::instanceExistante()->hide();

    declencher(f, "mnuAfficherParametre(2)");
    ASSERT_TRUE(DialogRechercheMatiere::instanceExistante());
    EXPECT_TRUE(DialogRechercheMatiere::instanceExistante()->isVisible());

    // The scan reports, then shows the catalogue editor.
    ui.boxes.clear();
    declencher(f, "mnuScanParametre");
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(FormEditMatiere::instanceExistante()->isVisible());

    // Translation and validation report and mark the library modified.
    for (const char* nom : {"mnuTraduireParametre", "MnuValiderCondition"}) {
        ui.boxes.clear();
        ui.captionText = "Tallemo";
        declencher(f, nom);
        EXPECT_EQ(ui.boxes.size(), 1) << nom;
        EXPECT_EQ(ui.captionText, "Tallemo *") << nom;
    }

    // The cutter's sets onto the assemblies that carry it: the assembly lacks B's none.
    Librairie().Cutters[outilB].Param.append(jeu("LAITON", "HM", "EBAUCHE", 100, 0.1f));
    Librairie().Cutters[outilB].NbCutPara = 1;
    ui.captionText = "Tallemo";
    declencher(f, "mnuBasculerConditions");
    EXPECT_EQ(Librairie().Tools[assm].NbCutPara, 3);
    EXPECT_EQ(ui.captionText, "Tallemo *");

    // Saving the dictionary writes the setting's file.
    ui.boxes.clear();
    declencher(f, "mnuSauverParametre");
    EXPECT_TRUE(QFileInfo::exists(dico));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Sauvegarde Ok !");
}

TEST_F(Commandes, PopUpEntriesShowListAddSetAndWriteTheSheet)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ToolListe& lib = Librairie();

    // The parameter list of the selected assembly: its 2 sets, a separator, none of its cutter.
    lib.Sel_Assm = assm;
    declencher(f, "mnuVoirParam");
    ParamFraisage* liste = ParamFraisage::instanceExistante();
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->lvRecNames->topLevelItemCount(), 2);
    EXPECT_EQ(liste->element().Type, 2);

    // A new set for the assembly: its cutter's teeth and diameter, the milling
    // editor without its modify and delete buttons; adding appends to it.
    Etat().IndexElementEdite = 99; // an earlier set of another element
    declencher(f, "mnuAjoutParam");
    Def_Param_Coupe* editeur = Def_Param_Coupe::instance();
    EXPECT_TRUE(editeur->isVisible());
    EXPECT_TRUE(editeur->PicModif->isHidden());
    EXPECT_TRUE(editeur->PicSupression->isHidden());
    EXPECT_FALSE(editeur->PicAjout->isHidden());
    EXPECT_EQ(Etat().DentsParamEdite, 3);
    EXPECT_FLOAT_EQ(Etat().DiametreParamEdite, 12);
    EXPECT_EQ(Etat().TypeElementEdite, 2);
    EXPECT_EQ(Etat().IndexElementEdite, assm);
    ui.answers << ui::Answer::Yes;
    editeur->PicAjout->click();
    EXPECT_EQ(lib.Tools[assm].NbCutPara, 3);

    // The parameter sheet of the selected cutter, rendered.
    lib.Sel_Assm = 0;
    lib.Sel_Tool = outilA;
    settings().Fichier_XSL_Param = testenv::sourcePath("cnf/fiche_ref_param.xsl");
    QString affiche;
    xml::Installer_Afficheur([&](const QString& html) { affiche = html; });
    const QString dossier = testenv::freshDir("fiche_param");
    const QString chemin = QDir(dossier).filePath("Param.xml");
    ui.fileNames << chemin;
    declencher(f, "MnuSortieParam");
    EXPECT_EQ(ui.fileRequests.last().title, QString::fromUtf8("Sélection Fichier Destination"));
    EXPECT_EQ(ui.fileRequests.last().fileName, "Param.xml");
    EXPECT_TRUE(testenv::readAll(chemin).contains("Fraise D10 Z4"));
    EXPECT_EQ(affiche, QDir(dossier).filePath("Param.html"));
    EXPECT_TRUE(testenv::readAll(affiche).contains("INOX"));

    // The file exists: No ends the command, Cancel asks for the file again.
    affiche.clear();
    ui.fileNames << chemin;
    ui.answers << ui::Answer::No;
    declencher(f, "MnuSortieParam");
    EXPECT_TRUE(affiche.isEmpty());
    ui.fileNames << chemin << QString();
    ui.answers << ui::Answer::Cancel;
    const int demandes = ui.fileRequests.size();
    declencher(f, "MnuSortieParam");
    EXPECT_EQ(ui.fileRequests.size(), demandes + 2);
    EXPECT_TRUE(affiche.isEmpty());

    // A sheet that cannot be written is reported and nothing is shown.
    ui.fileNames << QDir(dossier).filePath("absent/Param.xml");
    declencher(f, "MnuSortieParam");
    EXPECT_TRUE(ui.lastStatus().startsWith(QString::fromUtf8("Problème à l'écriture des données !!!")))
        << ui.lastStatus().toStdString();
    EXPECT_TRUE(affiche.isEmpty());
    xml::Installer_Afficheur(nullptr);
}

// The milling editor closed with its close box: a set typed in and not
// stored is asked about (store, drop, go on editing) in the interface
// language; an untouched one closes without a word. "Store" is what the
// window's buttons offer: the new set added after "Ajout Param", the opened
// set replaced after a click in the list.
TEST_F(Commandes, ClosingTheEditorAsksAboutASetTypedInAndNotStored)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    lib.Sel_Tool = outilVide;
    const auto saisir = [](Def_Param_Coupe* e, double vc, const char* fz) {
        e->TextParam[2]->setText(QString::number(vc));
        e->TextParam_Validate(2);
        // Fz typed and not left: the close still takes it.
        e->TextParam[3]->setText(QString::fromLatin1(fz));
        e->TextParam[3]->setModified(true);
    };

    // The window goes when closed: each opening makes it anew.
    const auto ouvrir = [&f] {
        declencher(f, "mnuAjoutParam");
        return Def_Param_Coupe::instance();
    };
    Def_Param_Coupe* editeur = ouvrir();
    ASSERT_TRUE(editeur->isVisible());
    EXPECT_TRUE(editeur->close());
    QApplication::processEvents();
    EXPECT_TRUE(ui.boxes.isEmpty()) << "nothing typed: nothing asked";

    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        ui.boxes.clear();
        editeur = ouvrir();
        const CutParam ouvert = Etat().ParamCoupeEdite;
        saisir(editeur, 120, "0.05");
        // Cancel: the window stays, with what was typed.
        ui.answers << ui::Answer::Cancel;
        EXPECT_FALSE(editeur->close());
        EXPECT_TRUE(editeur->isVisible());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(22892).arg("Fraise D6 Z2"));
        EXPECT_EQ(ui.boxes[0].title, Ressource::Lire_Texte(9000));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Fz, 0.05f);
        // No: dropped, the set is the one the window opened with.
        ui.answers << ui::Answer::No;
        EXPECT_TRUE(editeur->close());
        QApplication::processEvents();
        EXPECT_EQ(lib.Cutters[outilVide].NbCutPara, 0);
        EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Vc, ouvert.Vc);
    }

    // Yes: added to the cutter as "Ajout Param" adds, asked once only.
    editeur = ouvrir();
    saisir(editeur, 120, "0.05");
    ui.boxes.clear();
    ui.answers << ui::Answer::Yes;
    EXPECT_TRUE(editeur->close());
    QApplication::processEvents();
    EXPECT_EQ(ui.boxes.size(), 1);
    ASSERT_EQ(lib.Cutters[outilVide].NbCutPara, 1);
    EXPECT_FLOAT_EQ(lib.Cutters[outilVide].Param[1].Vc, 120);
    EXPECT_FLOAT_EQ(lib.Cutters[outilVide].Param[1].Fz, 0.05f);
    declencher(f, "mnuVoirParam");
    ParamFraisage* liste = ParamFraisage::instanceExistante();
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->lvRecNames->topLevelItemCount(), 1);

    // A set opened from the list, changed: Yes replaces it.
    liste->lvRecNames_Click(liste->lvRecNames->topLevelItem(0));
    editeur = Def_Param_Coupe::instance();
    ASSERT_TRUE(editeur->isVisible());
    ui.boxes.clear();
    EXPECT_TRUE(editeur->close());
    QApplication::processEvents();
    EXPECT_TRUE(ui.boxes.isEmpty()) << "opened and left as it was: nothing asked";
    liste->lvRecNames_Click(liste->lvRecNames->topLevelItem(0));
    editeur = Def_Param_Coupe::instance();
    saisir(editeur, 150, "0.04");
    ui.answers << ui::Answer::Yes;
    EXPECT_TRUE(editeur->close());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(22893).arg("Fraise D6 Z2"));
    EXPECT_EQ(lib.Cutters[outilVide].NbCutPara, 1);
    EXPECT_FLOAT_EQ(lib.Cutters[outilVide].Param[1].Vc, 150);
    EXPECT_FLOAT_EQ(lib.Cutters[outilVide].Param[1].Fz, 0.04f);
}

TEST_F(Commandes, PasteEntryFollowsTheCopyAndPastesOntoTheSelection)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    Chargement_outil::Remplir_Arbre_Librairie();
    QAction* coller = f.action("mnuCollerConditionsUsinage");
    EXPECT_FALSE(coller->isVisible());
    EXPECT_FALSE(coller->isEnabled());

    // A cutter without sets: shown, disabled; a cutter with sets: enabled.
    ElementCopie() = NoeudCopie{"Outil_2", "Fraise D6 Z2", {}, 0, 0, {}, {}};
    CommandesParametres::Actualiser_Coller(f);
    EXPECT_TRUE(coller->isVisible());
    EXPECT_FALSE(coller->isEnabled());
    ElementCopie() = NoeudCopie{"Comp_1", "x", {}, 0, 0, {}, {}};
    CommandesParametres::Actualiser_Coller(f);
    EXPECT_FALSE(coller->isVisible());
    ElementCopie() = NoeudCopie{"Outil_1", f.TreeViewTOOL->noeud("Outil_1")->text(0), {}, 0, 0, {}, {}};
    CommandesParametres::Actualiser_Coller(f);
    EXPECT_TRUE(coller->isVisible());
    ASSERT_TRUE(coller->isEnabled());

    // Onto the assembly selected in the library tree.
    f.TreeViewDetail->clearSelection();
    f.TreeViewTOOL->setCurrentItem(f.TreeViewTOOL->noeud("Assm_1"));
    coller->trigger();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Mise à jour de :3 conditions"));
    EXPECT_EQ(lib.Tools[assm].NbCutPara, 4); // ALU replaced, C45 and INOX appended

    // Onto the cutter node of the detail tree showing the assembly.
    lib.Sel_Assm = assm;
    f.TreeViewDetail->vider();
    f.TreeViewDetail->ajouter(QString(), "Racine", "Assemblage D12", "Assm_ENDMILL");
    f.TreeViewDetail->ajouter("Racine", "Cutter", "Fraise D12 Z3", "Tool_ENDMILL");
    f.TreeViewDetail->setCurrentItem(f.TreeViewDetail->noeud("Cutter"));
    coller->trigger();
    EXPECT_EQ(lib.Cutters[outilB].NbCutPara, 3);
    EXPECT_EQ(ui.boxes.size(), 2);

    // The copied cutter hidden by a filter: no node, nothing pasted, no message.
    f.TreeViewDetail->clearSelection();
    lib.Cutters[outilA].Hidden = 1;
    FiltreActif() = -1;
    Chargement_outil::Remplir_Arbre_Plat(1);
    f.TreeViewTOOL->setCurrentItem(f.TreeViewTOOL->noeud("Outil_2"));
    coller->trigger();
    EXPECT_EQ(lib.Cutters[outilVide].NbCutPara, 0);
    EXPECT_EQ(ui.boxes.size(), 2);
    // ... and deleted: the key now names another element.
    lib.Cutters[outilA].Hidden = 0;
    Chargement_outil::Remplir_Arbre_Librairie();
    ElementCopie().Texte = QStringLiteral("Fraise supprimée");
    f.TreeViewTOOL->setCurrentItem(f.TreeViewTOOL->noeud("Outil_2"));
    coller->trigger();
    EXPECT_EQ(lib.Cutters[outilVide].NbCutPara, 0);
    EXPECT_EQ(ui.boxes.size(), 2);
}

// ---- Material search window ------------------------------------------------

class Recherche : public Commandes {
protected:
    QTreeWidgetItem* noeudTexte(DialogRechercheMatiere* d, const QStringList& chemin)
    {
        QTreeWidgetItem* n = d->TreeViewRecherche->topLevelItem(0);
        for (const QString& t : chemin) {
            QTreeWidgetItem* suivant = nullptr;
            for (int i = 0; n && i < n->childCount(); ++i)
                if (n->child(i)->text(0) == t)
                    suivant = n->child(i);
            n = suivant;
        }
        return n;
    }
};

TEST_F(Recherche, WindowTreeAndCheckBoxes)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    DialogRechercheMatiere* d = DialogRechercheMatiere::Ouvrir();
    EXPECT_TRUE(d->windowFlags() & Qt::Tool);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(d->windowTitle().isEmpty());
    EXPECT_EQ(d->size(), QSize(336, 412));
    EXPECT_TRUE(d->CheckRechercheOutil->isChecked());
    EXPECT_TRUE(d->CheckRechercheAssemble->isChecked());
    EXPECT_FALSE(d->CheckRechercheValide->isChecked());
    EXPECT_EQ(d->CheckRechercheAssemble->text(), QString::fromUtf8("Recherche dans les assemblés"));

    ASSERT_EQ(d->TreeViewRecherche->topLevelItemCount(), 1);
    QTreeWidgetItem* racine = d->TreeViewRecherche->topLevelItem(0);
    EXPECT_EQ(racine->text(0), QString::fromUtf8("Paramètres Usinage"));
    EXPECT_TRUE(racine->isExpanded());
    QStringList matieres = textesEnfants(racine);
    matieres.sort();
    EXPECT_EQ(matieres, (QStringList{"ALU", "BRONZE", "C45", "INOX"}));

    // The assemblies left out: the tree holds the cutters' materials only.
    d->CheckRechercheAssemble->click();
    matieres = textesEnfants(d->TreeViewRecherche->topLevelItem(0));
    matieres.sort();
    EXPECT_EQ(matieres, (QStringList{"ALU", "C45", "INOX"}));
    d->CheckRechercheAssemble->click();
    EXPECT_EQ(textesEnfants(d->TreeViewRecherche->topLevelItem(0)).size(), 4);

    // On top: the flag follows the box and the window stays shown.
    d->chkOnTop->click();
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->isVisible());
    d->chkOnTop->click();
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowFlags() & Qt::Tool);

    d->TreeViewRecherche->expandAll();
    capture(d, "recherche_matiere.png");
}

TEST_F(Recherche, DoubleClicksSearchWithTheLastLeftClickedNode)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    DialogRechercheMatiere* d = DialogRechercheMatiere::Ouvrir();
    d->TreeViewRecherche->expandAll();
    QApplication::processEvents();

    // A teeth node: material, operation, tool material, diameter and teeth.
    QTreeWidgetItem* dents = noeudTexte(d, {"C45", "EBAUCHE", "HM", QString::fromUtf8("\u00D8 10"), "4 Dents"});
    ASSERT_TRUE(dents);
    cliquer(d->TreeViewRecherche, dents, Qt::LeftButton, true);
    auto c = RechercheMatiere::Criteres_Recherche(d->noeudsRetenus());
    EXPECT_EQ(c.Matiere, "C45");
    EXPECT_EQ(c.Operation, "EBAUCHE");
    EXPECT_EQ(c.MatiereOutil, "HM");
    EXPECT_FLOAT_EQ(c.Diametre, 10);
    EXPECT_EQ(c.Dents, 4);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 0 Assemblé(s)"));
    EXPECT_EQ(lib.Cutters[outilA].Hidden, 0);
    EXPECT_EQ(lib.Tools[assm].Hidden, 1);
    EXPECT_EQ(FiltreActif(), -1);
    EXPECT_NE(f.TreeViewTOOL->noeud("Outil_1"), nullptr);
    EXPECT_EQ(f.TreeViewTOOL->noeud("Assm_1"), nullptr);

    // A material node: the material alone.
    cliquer(d->TreeViewRecherche, noeudTexte(d, {"ALU"}), Qt::LeftButton, true);
    c = RechercheMatiere::Criteres_Recherche(d->noeudsRetenus());
    EXPECT_EQ(c.Matiere, "ALU");
    EXPECT_TRUE(c.Operation.isEmpty() && c.MatiereOutil.isEmpty() && c.Diametre == 0 && c.Dents == 0);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 1 Assemblé(s)"));

    // A right click records nothing: the double click searches with the last left click.
    cliquer(d->TreeViewRecherche, noeudTexte(d, {"INOX"}), Qt::LeftButton);
    cliquer(d->TreeViewRecherche, noeudTexte(d, {"BRONZE"}), Qt::RightButton);
    emit d->TreeViewRecherche->itemActivated(d->TreeViewRecherche->currentItem(), 0);
    EXPECT_EQ(RechercheMatiere::Criteres_Recherche(d->noeudsRetenus()).Matiere, "INOX");
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 0 Assemblé(s)"));

    // The keyboard moves as a left click does, and Enter searches.
    d->TreeViewRecherche->expandAll(); // the double clicks above folded nodes
    d->TreeViewRecherche->setFocus();
    d->TreeViewRecherche->setCurrentItem(noeudTexte(d, {"ALU"}));
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(d->TreeViewRecherche, &bas);
    const auto k = RechercheMatiere::Criteres_Recherche(d->noeudsRetenus());
    EXPECT_EQ(k.Matiere, "ALU");
    EXPECT_EQ(k.Operation, d->TreeViewRecherche->currentItem()->text(0));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d->TreeViewRecherche, &entree);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("1 Outil(s) 1 Assemblé(s)"));

    // No material node (the root): everything shown again, no search.
    cliquer(d->TreeViewRecherche, d->TreeViewRecherche->topLevelItem(0), Qt::LeftButton, true);
    EXPECT_EQ(d->noeudsRetenus(), RechercheMatiere::Noeuds{});
    EXPECT_EQ(FiltreActif(), 0);
    EXPECT_EQ(lib.Tools[assm].Hidden, 0);
    EXPECT_EQ(lib.Cutters[outilVide].Hidden, 0);
}

} // namespace

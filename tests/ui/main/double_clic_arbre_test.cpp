// The double click on the library tree: the element written into a file of
// its own (TXF with its header, an assembly's documentation), failures shown,
// an assembly built around a component or cutter in that element's folder and
// dropped again when the pane is closed unchanged, a pocket only selected, the
// File menu for the root, groups and folders.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/double_clic_arbre.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"
#include "ui/panels/selection_arbre.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace {

using Ressource::MyLoadResString;

// Cutter "F60" (Length 60) in folder "Fraisage", component "IH40" (Length 40)
// in "Fraisage/Pinces", assembly "A1" at the root, one pocket; the tree shown
// by folder.
class DoubleClic : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        settings().Affiche_Repertoire = true;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
        Assemblage::reset();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        DispatchFormats::ecrivainsParDefaut();
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        script = std::make_unique<ScriptedUi>();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));

        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = "F60";
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Unit = "MM";
        c.Diameter = 12;
        c.ShankDiam = 12;
        c.Length = 60;
        c.TotalLen = 80;
        c.CutEdgeLen = 20;
        c.OrigineFolder = "Fraisage";
        outil = lib.addListedCutter(c);
        Holder h;
        h.Ident = "IH40";
        h.NumTyp = 2;
        h.Type = "EXTENSION";
        h.Length = 40;
        h.CpDn.Type = "CLAMP";
        h.CpDn.Name = "ER";
        h.CpUp.Type = "FORM";
        h.CpUp.Name = "HSK63";
        h.OrigineFolder = "Fraisage/Pinces";
        composant = lib.addListedHolder(h);
        Tool t;
        t.Ident = "A1";
        t.CutterIndex = outil;
        t.NumType = 2;
        t.Length = t.LengthOutPut = 60;
        assemblage = lib.addTool(t);
        Tset p;
        p.Name = "F60";
        lib.addTset(p);
        ModuleFolder::Ajouter_Folder("LIB/Fraisage");
        ModuleFolder::Ajouter_Folder("LIB/Fraisage/Pinces");
        Chargement_outil::Remplir_Arbre_Librairie();
    }
    void TearDown() override
    {
        if (QMenu* m = fenetre->menu("mnuFichier"))
            m->hide();
        fenetre.reset();
        script.reset();
        xml::Installer_Afficheur({});
        DispatchFormats::ecrivainsParDefaut();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        Assemblage::reset();
        resetSettings();
    }

    // The double click on a node, as the tree reports it after its press.
    void doubleCliquer(const QString& cle)
    {
        ArbreCles& arbre = *fenetre->TreeViewTOOL;
        QTreeWidgetItem* n = arbre.noeud(cle);
        ASSERT_NE(n, nullptr) << cle.toStdString();
        arbre.setCurrentItem(n);
        SelectionArbre::etat().BoutonSouris = 1;
        emit arbre.itemDoubleClicked(n, 0);
    }
    QStringList textesBoites() const
    {
        QStringList t;
        for (const auto& b : script->boxes) t << b.text;
        return t;
    }
    bool menuFichierOuvert() const
    {
        QMenu* m = fenetre->menu("mnuFichier");
        return m && m->isVisible();
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    std::unique_ptr<ScriptedUi> script;
    QString dossier;
    int outil = 0, composant = 0, assemblage = 0;
};

TEST_F(DoubleClic, ComponentOrCutterIsWrittenAsTxfWithItsHeader)
{
    struct Cas {
        const char* cle;
        const char* nom;
        const char* ident;
    };
    for (const Cas& c : {Cas{"Outil_1", "F60.txf", "F60"}, Cas{"Comp_1", "IH40.txf", "IH40"}}) {
        SCOPED_TRACE(c.cle);
        script->fileRequests.clear();
        script->boxes.clear();
        const QString chemin = dossier + "/" + c.nom;
        script->fileNames << chemin;

        doubleCliquer(c.cle);

        ASSERT_EQ(script->fileRequests.size(), 1);
        EXPECT_EQ(script->fileRequests[0].fileName, c.nom);
        EXPECT_EQ(script->fileRequests[0].title, MyLoadResString(1110));
        EXPECT_EQ(script->fileRequests[0].filter, MyLoadResString(1102));
        const QByteArray txf = testenv::readAll(chemin);
        EXPECT_TRUE(txf.contains("* Tebis Tool Exchange Format")) << "the file header";
        EXPECT_TRUE(txf.contains(c.ident));
        EXPECT_TRUE(textesBoites().isEmpty()) << textesBoites().join('|').toStdString();
        EXPECT_EQ(Librairie().NB_Assm, 1) << "writing makes no assembly";
        EXPECT_FALSE(menuFichierOuvert());
    }
    EXPECT_EQ(Librairie().Sel_Comp, composant);
    EXPECT_EQ(Librairie().Sel_Tool, 0);
}

TEST_F(DoubleClic, WriteFailuresAreShownAndACancelWritesNothing)
{
    // A folder that does not exist cannot receive the file.
    script->fileNames << dossier + "/absent/F60.txf";
    doubleCliquer("Outil_1");
    EXPECT_TRUE(textesBoites().contains(MyLoadResString(1100) + "\r\n\r\n" +
                                        MyLoadResString(22010).arg(dossier + "/absent/F60.txf", MyLoadResString(22015))))
        << textesBoites().join('|').toStdString();
    EXPECT_FALSE(textesBoites().contains(MyLoadResString(1113)));
    EXPECT_FALSE(QFileInfo::exists(dossier + "/absent/F60.txf"));

    // A writer that fails on its own is shown too, never as a success.
    script->boxes.clear();
    DispatchFormats::ecrivains().Documentation_XML_Assemblage = [](const QString&, int) { return 4; };
    script->fileNames << dossier + "/A1.xml";
    doubleCliquer("Assm_1");
    ASSERT_FALSE(script->fileRequests.isEmpty());
    EXPECT_EQ(script->fileRequests.last().fileName, "A1.xml");
    EXPECT_EQ(script->fileRequests.last().filter, MyLoadResString(1200));
    EXPECT_EQ(textesBoites(), QStringList{MyLoadResString(1100)});

    // Cancelled: no file, no message.
    script->boxes.clear();
    script->fileRequests.clear();
    doubleCliquer("Comp_1");
    EXPECT_EQ(script->fileRequests.size(), 1);
    EXPECT_TRUE(textesBoites().isEmpty());
    EXPECT_EQ(Librairie().Sel_Comp, composant);
}

TEST_F(DoubleClic, AssemblyDocumentationIsRenderedIntoTheViewer)
{
    DispatchFormats::ecrivains().Documentation_XML_Assemblage = [](const QString& chemin, int a) {
        return testenv::writeAll(chemin, "<?xml version=\"1.0\"?><doc>" + Librairie().Tools[a].Ident.toUtf8() +
                                             "</doc>")
                   ? 0
                   : 4;
    };
    settings().Fichier_XSL = dossier + "/fiche.xsl";
    ASSERT_TRUE(testenv::writeAll(settings().Fichier_XSL,
                                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                  "<xsl:template match=\"/\"><html><body><xsl:value-of select=\"doc\"/></body></html>"
                                  "</xsl:template></xsl:stylesheet>"));
    QStringList montres;
    xml::Installer_Afficheur([&montres](const QString& c) { montres << c; });
    script->fileNames << dossier + "/A1.xml";

    doubleCliquer("Assm_1");

    EXPECT_EQ(montres, QStringList{dossier + "/A1.html"});
    EXPECT_TRUE(testenv::readAll(dossier + "/A1.html").contains("A1"));
    EXPECT_TRUE(textesBoites().isEmpty());
    EXPECT_EQ(Librairie().Sel_Assm, assemblage);
}

TEST_F(DoubleClic, EditingBuildsAProvisionalAssemblyAroundTheElementInItsFolder)
{
    settings().ActionDblClic = 1;
    struct Cas {
        const char* cle;
        int genre;
        const char* ident;
        float longueur, longueurPorte, longueurSortie;
        int nbHolder;
        const char* parent;
        const char* image;
    };
    const Cas cas[] = {
        {"Comp_1", 1, "Nouveau Assemblage", 40, 40, 0, 1, "LIB/Fraisage/Pinces", "Assm_SPECIALCUTTER"},
        {"Outil_1", 2, "F60", 60, 0, 60, 0, "LIB/Fraisage", "Assm_ENDCUTTER"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cle);
        // The last left click on a folder left its relative path, which names no node.
        SelectionArbre::etat().DossierSelectionne = "Autre";
        script->captionText = "TALLEMO";
        ToolListe& lib = Librairie();

        doubleCliquer(c.cle);

        ASSERT_EQ(lib.NB_Assm, 2);
        const Tool& t = lib.Tools[2];
        EXPECT_EQ(t.Ident, c.ident);
        EXPECT_EQ(t.Length, c.longueur);
        EXPECT_EQ(t.LengthToolHolder, c.longueurPorte);
        EXPECT_EQ(t.LengthOutPut, c.longueurSortie);
        EXPECT_EQ(t.NbHolder, c.nbHolder);
        EXPECT_EQ(t.HolderList.count(), c.nbHolder);
        if (c.genre == 1) {
            EXPECT_EQ(t.HolderList[1], composant);
            EXPECT_EQ(t.CutterIndex, 0);
            EXPECT_EQ(lib.Holders[composant].AssemblyOnly, 1);
        } else {
            EXPECT_EQ(t.CutterIndex, outil);
            EXPECT_EQ(t.NumType, 2);
            EXPECT_EQ(lib.Cutters[outil].AssemblyOnly, 1);
        }
        EXPECT_EQ(t.OrigineFolder, QString(c.parent).mid(4)) << "the element's own folder";
        QTreeWidgetItem* n = fenetre->TreeViewTOOL->noeud("Assm_2");
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->parent(), nullptr);
        EXPECT_EQ(ArbreCles::cle(n->parent()), c.parent);
        EXPECT_EQ(ArbreCles::image(n), c.image);
        EXPECT_TRUE(fenetre->TreeViewAssemblage->isVisible());
        EXPECT_TRUE(fenetre->ButtonCloseAssm->isVisible());
        EXPECT_FALSE(fenetre->TreeViewDetail->isVisible());
        EXPECT_EQ(IdAssemblageEdite(), 2);
        EXPECT_EQ(EditionAssemblage(), -1);
        EXPECT_FALSE(script->captionText.endsWith(" *")) << "nothing is changed until the assembly is";
        EXPECT_TRUE(script->fileRequests.isEmpty());

        // Closed at once: the assembly goes and the element is as it was.
        fenetre->ButtonCloseAssm->click();
        EXPECT_EQ(lib.NB_Assm, 1);
        EXPECT_EQ(fenetre->TreeViewTOOL->noeud("Assm_2"), nullptr);
        EXPECT_EQ(lib.Holders[composant].AssemblyOnly, 0);
        EXPECT_EQ(lib.Cutters[outil].AssemblyOnly, 0);
        EXPECT_FALSE(fenetre->TreeViewAssemblage->isVisible());
        EXPECT_EQ(FiltreActif(), 0) << "the pane's filter is lifted";
        EXPECT_EQ(lib.Cutters[outil].Hidden + lib.Holders[composant].Hidden + lib.Tools[1].Hidden, 0);
    }
}

TEST_F(DoubleClic, EditingTwiceDropsTheUnchangedFirstAssembly)
{
    settings().ActionDblClic = 1;
    doubleCliquer("Comp_1");
    doubleCliquer("Outil_1");
    ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 2);
    EXPECT_EQ(lib.Tools[2].CutterIndex, outil);
    EXPECT_EQ(lib.Holders[composant].AssemblyOnly, 0);
    EXPECT_EQ(IdAssemblageEdite(), 2);
    fenetre->ButtonCloseAssm->click();
    EXPECT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Cutters[outil].AssemblyOnly, 0);
}

TEST_F(DoubleClic, EditingAnAssemblyOpensItInThePane)
{
    settings().ActionDblClic = 1;
    doubleCliquer("Assm_1");
    EXPECT_EQ(IdAssemblageEdite(), assemblage);
    EXPECT_EQ(EditionAssemblage(), 0);
    EXPECT_TRUE(fenetre->TreeViewAssemblage->isVisible());
    EXPECT_EQ(Librairie().NB_Assm, 1);
}

TEST_F(DoubleClic, PocketIsSelectedWithoutDialog)
{
    for (int action : {0, 1}) {
        SCOPED_TRACE(action);
        settings().ActionDblClic = action;
        Librairie().Sel_Comp = composant;
        doubleCliquer("Tset_1");
        const ToolListe& lib = Librairie();
        EXPECT_EQ(lib.Sel_Tset, 1);
        EXPECT_EQ(lib.Sel_Comp, 0);
        // Shown, the pocket points the panels at the cutter it holds.
        const Tset& p = lib.Tsets[1];
        EXPECT_EQ(lib.Sel_Tool, p.Correspondance == 1 ? p.Adresse : 0);
        EXPECT_EQ(lib.Sel_Assm, 0);
        EXPECT_TRUE(script->fileRequests.isEmpty());
        EXPECT_TRUE(script->boxes.isEmpty());
        EXPECT_EQ(lib.NB_Assm, 1);
        EXPECT_FALSE(menuFichierOuvert());
    }
}

TEST_F(DoubleClic, RootGroupsAndFoldersOpenTheFileMenu)
{
    for (const char* cle : {"LIB", "LIB_TSET", "LIB/Fraisage", "LIB/Fraisage/Pinces"}) {
        SCOPED_TRACE(cle);
        ToolListe& lib = Librairie();
        lib.Sel_Comp = composant;
        lib.Sel_Tset = 1;
        doubleCliquer(cle);
        EXPECT_TRUE(menuFichierOuvert());
        EXPECT_EQ(lib.Sel_Comp + lib.Sel_Tool + lib.Sel_Assm + lib.Sel_Tset, 0);
        EXPECT_TRUE(script->fileRequests.isEmpty());
        fenetre->menu("mnuFichier")->hide();
    }
}

TEST_F(DoubleClic, RightButtonDoubleClickIsNoDoubleClick)
{
    ArbreCles& arbre = *fenetre->TreeViewTOOL;
    QTreeWidgetItem* n = arbre.noeud("LIB");
    arbre.setCurrentItem(n);
    SelectionArbre::etat().BoutonSouris = 2;
    emit arbre.itemDoubleClicked(n, 0);
    EXPECT_FALSE(menuFichierOuvert());
}

} // namespace

// The detail tree: a click selects the part of an assembly, a machine table
// entry or a converted file; a right click on a part opens the element pop-up
// with the entries of that part; a double click opens a drawing or a TDM
// catalogue item in the profile editor.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/editeurprofil.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "geometry/view/opengl.h"
#include "model/compte_rendu_lecture.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"
#include "ui/panels/selection_detail.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

using namespace SelectionDetail;

QString T(int n) { return Ressource::MyLoadResString(n); }

class ArbreDetail : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        EditeurProfil::reset();
        DispatchFormats::lecteursParDefaut();
        LECTURE_SQL_TDM::reset();
        model::resetMagasin();
        ix = exemple::remplir();
        etat() = EtatDetail();
        SelectionArbre::etat().menus.clear();
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        DispatchFormats::lecteursParDefaut();
        LECTURE_SQL_TDM::reset();
        model::resetMagasin();
        etat() = EtatDetail();
        model::reset();
        resetSettings();
    }
    // An editor that records what it is asked.
    void installerEditeur()
    {
        auto& s = EditeurProfil::services();
        s.Afficher = [this] { ++affichages; };
        s.Charger_dxf = [this](const QString& chemin) { charges << chemin; };
        s.Definir = [this](const QString& nom, const QString& valeur) { definis << nom + "=" + valeur; };
    }
    QString fichier(const QString& nom)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nSECTION\n0\nEOF\n");
        return chemin;
    }
    ToolListe& lib() { return Librairie(); }
    Tool& assemblage() { return lib().Tools[1]; }
    void selection(int comp, int outil, int assm, int tset = 0)
    {
        lib().Sel_Comp = comp;
        lib().Sel_Tool = outil;
        lib().Sel_Assm = assm;
        lib().Sel_Tset = tset;
    }
    void attendre(int comp, int outil, int assm, int tset, const char* quoi)
    {
        EXPECT_EQ(lib().Sel_Comp, comp) << quoi;
        EXPECT_EQ(lib().Sel_Tool, outil) << quoi;
        EXPECT_EQ(lib().Sel_Assm, assm) << quoi;
        EXPECT_EQ(lib().Sel_Tset, tset) << quoi;
    }

    ScriptedUi ui;
    exemple::Indexes ix{};
    QTemporaryDir dossier;
    int affichages = 0;
    QStringList charges, definis;
};

// ---- In the window ----

class ArbreDetailFenetre : public ArbreDetail {
protected:
    void presser(TALLEMO_FRM& f, ArbreCles* arbre, const QString& cle, Qt::MouseButton b = Qt::LeftButton)
    {
        QTreeWidgetItem* n = arbre->noeud(cle);
        ASSERT_NE(n, nullptr) << cle.toStdString();
        arbre->scrollToItem(n);
        const QPoint p = arbre->visualItemRect(n).center();
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), arbre->viewport()->mapToGlobal(QPointF(p)), b, b,
                         Qt::NoModifier);
        QApplication::sendEvent(arbre->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), arbre->viewport()->mapToGlobal(QPointF(p)), b,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(arbre->viewport(), &up);
        QApplication::processEvents();
        (void)f;
    }
    bool visible(TALLEMO_FRM& f, const char* nom) { return f.action(QString::fromUtf8(nom))->isVisible(); }
};

TEST_F(ArbreDetailFenetre, PartsOfAnAssemblySelectTheirElementAndTheRootTheAssemblyAgain)
{
    lib().Cutters[ix.prive].Error_Msg = "Diametre de queue absent";
    lib().Cutters[ix.prive].Solid.NbVertex = 36;
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    presser(f, f.TreeViewTOOL, "Assm_1");
    ASSERT_EQ(lib().Sel_Assm, 1);
    ASSERT_TRUE(f.TreeViewDetail->contient("Cutter"));

    presser(f, f.TreeViewDetail, "Cutter");
    attendre(0, ix.prive, 0, 0, "cutter");
    EXPECT_EQ(etat().AssemblageDetail, 1);
    EXPECT_EQ(etat().BoutonSouris, 0);
    EXPECT_EQ(f.TreeViewDetail->toolTip(), "Diametre de queue absent");
    EXPECT_EQ(f.statusPanel(1)->text(), "Diametre de queue absent");
    EXPECT_EQ(f.statusPanel(2)->text(), T(1513) + "12" + T(1514));
    // The detail tree shows the assembly still.
    EXPECT_TRUE(f.TreeViewDetail->contient("Assm_2"));

    presser(f, f.TreeViewDetail, "Assm_2");
    attendre(assemblage().HolderList[2], 0, 0, 0, "component 2");
    EXPECT_EQ(lib().Sel_Comp, ix.cone);
    EXPECT_EQ(etat().AssemblageDetail, 1);

    presser(f, f.TreeViewDetail, "Racine");
    attendre(0, 0, 1, 0, "root");
    EXPECT_EQ(etat().AssemblageDetail, 0);
    EXPECT_EQ(f.TreeViewDetail->toolTip(), "");

    // Another element chosen in the library tree: its root no longer brings
    // back the assembly whose part was shown before.
    presser(f, f.TreeViewDetail, "Cutter");
    presser(f, f.TreeViewTOOL, "Comp_1");
    ASSERT_EQ(lib().Sel_Comp, ix.mandrin);
    presser(f, f.TreeViewDetail, "Racine");
    attendre(ix.mandrin, 0, 0, 0, "single component's root");
}

TEST_F(ArbreDetailFenetre, RightClickOnAPartOpensThePopUpWithThatPartsEntries)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    QMenu* popup = f.menu("mnuPopUp");
    ASSERT_NE(popup, nullptr);

    presser(f, f.TreeViewTOOL, "Assm_1");
    popup->hide();
    presser(f, f.TreeViewDetail, "Cutter", Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(lib().Sel_Tool, ix.prive);
    EXPECT_TRUE(visible(f, "mnuEditionElement(4)")); // "Copier Détail"
    EXPECT_TRUE(visible(f, "mnuCopieParamOutil"));
    EXPECT_FALSE(visible(f, "mnuEditionElement(1)"));
    EXPECT_FALSE(visible(f, "mnuCreerAssemblage"));
    popup->hide();

    presser(f, f.TreeViewDetail, "Racine", Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(lib().Sel_Assm, 1);
    EXPECT_TRUE(visible(f, "mnuXML"));
    EXPECT_FALSE(visible(f, "mnuCopieParamOutil"));
    popup->hide();

    // A single cutter's detail tree opens no pop-up.
    presser(f, f.TreeViewTOOL, "Outil_1");
    popup->hide();
    presser(f, f.TreeViewDetail, "Racine", Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(lib().Sel_Tool, ix.fraiseMm);
}

// The double click of the window: a magazine table entry selects its
// element and fits the view; a drawing entry goes to the profile editor.
TEST_F(ArbreDetailFenetre, DoubleClickFitsTheViewOrOpensTheEditor)
{
    Tset poche;
    poche.Correspondance = 2;
    poche.Adresse = 1;
    MagasinCourant().ajouter(poche);
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    installerEditeur(); // in place of the window's own editor
    const QString dessin = fichier("plan.dxf");
    ArbreCles* arbre = f.TreeViewDetail;
    arbre->vider();
    arbre->ajouter(QString(), "Assm_1", "T1", "Equivalence");
    arbre->ajouter(QString(), "DXF_COMP@1", dessin, "Dxf");
    OpenGL::vue().Echelle = OpenGL::vue().EchelleDefaut * 3;
    emit arbre->itemDoubleClicked(arbre->noeud("Assm_1"), 0);
    attendre(0, 0, 1, 1, "table entry");
    EXPECT_EQ(OpenGL::vue().EchelleReference, OpenGL::vue().EchelleDefaut);
    EXPECT_EQ(affichages, 0);
    emit arbre->itemDoubleClicked(arbre->noeud("DXF_COMP@1"), 0);
    EXPECT_EQ(affichages, 1);
    EXPECT_EQ(charges, QStringList{dessin});
    EXPECT_EQ(EditeurProfil::valeurs().IndexEntreeEnCours, 1);
}

// ---- The logic ----

// The pop-up entries of each part, for a milling and a turning cutter in the
// assembly, and the mesh entries by the part's mesh.
TEST_F(ArbreDetail, PopUpEntriesByPartTurningToolAndMesh)
{
    struct Cas {
        const char* cle;
        bool tournage;
        bool maillage;
        QStringList montres, caches, inchanges;
    };
    const QStringList contoursOutil{"mnuVoirTXF", "mnuTXF", "mnuEditContour", "mnuIGES", "mnuEditContourOutil",
                                    "mnuSupprimerContourOutil", "mnuSupContour", "mnuExportISO13399"};
    const QList<Cas> cas{
        {"Cutter", false, false, contoursOutil + QStringList{"mnuEditionElement(4)", "mnuLister(1)", "mnuCopieParamOutil"},
         {"mnuLister(0)", "mnuXML", "mnuResetMesh", "mnuCreerAssemblage", "mnuRenommerRacine", "mnuExportSTL"},
         {"mnuCollerConditionsUsinage"}},
        {"Cutter", true, true, {"mnuEditionElement(4)", "mnuResetMesh", "mnuDecalerMesh", "MnuSortieParam"},
         contoursOutil, {}},
        {"Assm_1", true, true,
         {"mnuVoirTXF", "mnuTXF", "mnuEditContour", "mnuResetCone", "mnuCreerAssemblage", "mnuResetMesh"},
         {"mnuEditContourOutil", "mnuCopieParamOutil", "mnuXML", "MnuSortieParam"},
         {"mnuLister(0)", "mnuSupContour", "mnuCollerConditionsUsinage"}},
        {"Racine", true, false,
         {"mnuXML", "mnuCopieParamAssemblé", "mnuLister(0)", "mnuRenommerRacine", "mnuTXF", "mnuExportISO13399",
          "mnuCollerConditionsUsinage"},
         {"mnuLister(1)", "mnuResetMesh", "mnuEditContour", "mnuSupContour", "mnuCopieParamOutil"},
         {"mnuVoirTXF", "mnuResetCone"}},
    };
    for (const Cas& c : cas) {
        const std::string nom = std::string(c.cle) + (c.tournage ? " turning" : " milling");
        lib().Cutters[ix.prive].TypeTool = c.tournage ? 2 : 1;
        lib().Cutters[ix.prive].SolidCut.NbVertex = c.maillage ? 9 : 0;
        lib().Holders[ix.mandrin].Solid.NbVertex = c.maillage ? 9 : 0;
        selection(0, 0, 1);
        etat() = EtatDetail();
        etat().BoutonSouris = 2;
        QHash<QString, bool> menus;
        const ResultatClic r = NodeClick(c.cle, "x", menus);
        EXPECT_TRUE(r.popup) << nom;
        for (const QString& m : c.montres) EXPECT_TRUE(menus.value(m, false)) << nom << " " << m.toStdString();
        for (const QString& m : c.caches) EXPECT_FALSE(menus.value(m, true)) << nom << " " << m.toStdString();
        for (const QString& m : c.inchanges) EXPECT_FALSE(menus.contains(m)) << nom << " " << m.toStdString();
    }
    // A component with a mesh shows its facet count with the pop-up.
    lib().Holders[ix.mandrin].Solid.NbVertex = 9;
    selection(0, 0, 1);
    etat().BoutonSouris = 2;
    QHash<QString, bool> menus;
    EXPECT_EQ(NodeClick("Assm_1", "x", menus).statut2, T(1513) + "3" + T(1514));
    // A left click opens nothing and changes no entry.
    selection(0, 0, 1);
    menus.clear();
    const ResultatClic gauche = NodeClick("Cutter", "x", menus);
    EXPECT_FALSE(gauche.popup);
    EXPECT_TRUE(menus.isEmpty());
}

TEST_F(ArbreDetail, MachineTableEntriesAndFileNodesSelectTheirElement)
{
    Tset outil, assm, libre;
    outil.Correspondance = 1;
    outil.Adresse = ix.etage;
    assm.Correspondance = 2;
    assm.Adresse = 1;
    MagasinCourant().ajouter(outil);
    MagasinCourant().ajouter(assm);
    MagasinCourant().ajouter(libre);
    struct Cas {
        const char* cle;
        const char* image;
        int comp, outil, assm, tset;
    };
    const Cas cas[] = {
        {"Assm_1", "Equivalence", 0, ix.etage, 0, 1},
        {"Assm_2", "Equivalence", 0, 0, 1, 2},
        {"Assm_3", "NonEquivalence", 0, 0, 0, 0},
        {"Assm_9", "NonEquivalence", 0, 0, 0, 0}, // no such entry
        {"TOOL@4", "File", 0, 4, 0, 2},
        {"TOOL_COMP@2", "FileFound", 2, 0, 0, 2},
    };
    for (const Cas& c : cas) {
        selection(ix.cone, ix.fraiseMm, 1, 2);
        QHash<QString, bool> menus;
        NodeClick(c.cle, c.image, menus);
        attendre(c.comp, c.outil, c.assm, c.tset, c.cle);
    }
    // The double click selects the same and has the view fitted.
    selection(0, 0, 0);
    const ResultatDblClic r = DblClick("Assm_1", "Equivalence", "T1");
    EXPECT_TRUE(r.recadrerVue);
    attendre(0, ix.etage, 0, 1, "double click");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ArbreDetail, TdmPresetByClassAndGroup)
{
    std::array<double, 21> v{};
    v[2] = 80.5;
    v[3] = 1.5;
    v[5] = 2.5;
    v[6] = 6;
    struct Cas {
        int classe, groupe, option;
        const char* rayon; // nullptr: unchanged
    };
    const Cas cas[] = {
        {1, 1, 3, "6"},    {5, 1, 3, "6"},     {4, 8, 4, "1.5"},  {1, 2, 4, "1.5"}, {4, 5, 4, "2.5"},
        {60, 1, 0, nullptr}, {60, 12, 0, nullptr}, {60, 4, 1, nullptr}, {60, 13, 2, nullptr}, {60, 51, 2, nullptr},
    };
    for (const Cas& c : cas) {
        const ReglageEditeur r = Reglage_TDM(c.classe, c.groupe, "x", v);
        EXPECT_EQ(r.OptionType, c.option) << c.classe << "/" << c.groupe;
        EXPECT_EQ(r.TextRCorner, c.rayon ? QString(c.rayon) : QString()) << c.classe << "/" << c.groupe;
        EXPECT_EQ(r.TextRCorner.isNull(), c.rayon == nullptr) << c.classe << "/" << c.groupe;
        EXPECT_EQ(r.txtMY, "80.5");
        EXPECT_TRUE(r.message.isEmpty());
    }
    for (const auto& [classe, groupe] : {std::pair{60, 99}, std::pair{2, 1}, std::pair{1, 4}}) {
        const ReglageEditeur r = Reglage_TDM(classe, groupe, "Pince ER32", v);
        EXPECT_EQ(r.OptionType, -1);
        EXPECT_TRUE(r.TextRCorner.isNull());
        EXPECT_EQ(r.message, QString("%1->Pince ER32 TOOLGROUPID= %2").arg(classe).arg(groupe));
    }
}

TEST_F(ArbreDetail, DxfEntryOpensTheEditorOnThatDrawing)
{
    installerEditeur();
    const QString dessin = fichier("plaquette.dxf");
    const QString tempo = EditeurProfil::Chemin_Tempo_TXF();
    {
        QFile f(tempo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    EditeurProfil::valeurs().IdComposantEdite = 5; // an earlier contour edit
    selection(ix.cone, ix.fraiseMm, 1);
    DblClick("DXF_COMP@3", "Dxf", dessin);
    EXPECT_EQ(affichages, 1);
    EXPECT_EQ(charges, QStringList{dessin});
    const EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    EXPECT_TRUE(v.ProfilImport);
    EXPECT_EQ(v.IndexEntreeEnCours, 3);
    EXPECT_EQ(v.ImportTDMEnCours, 0);
    EXPECT_EQ(v.IdComposantEdite, 0);
    EXPECT_EQ(v.FichierTempoTXF, tempo);
    EXPECT_FALSE(QFile::exists(tempo));
    attendre(ix.cone, 0, 0, 0, "dxf entry");
    EXPECT_TRUE(definis.isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ArbreDetail, TdmEntryReadsTheScriptThenPresetsTheEditorOrReportsTheMissingDrawing)
{
    installerEditeur();
    const QString script = fichier("item.sql");
    QString lu;
    QString dessin = dossier.filePath("C123.dxf");
    DispatchFormats::lecteurs().Lecture_SQL_TDM = [&](const QString& chemin) {
        lu = chemin;
        return dessin;
    };
    // What the reader leaves as the current item.
    LECTURE_SQL_TDM::ArticleTDM& article = LECTURE_SQL_TDM::ArticleTDMCourant();
    article.TOOLCLASSID = 60;
    article.TOOLGROUPID = 13;
    article.NAME21 = "Pince ER32";
    article.Valeur[2] = 42;

    // The drawing is missing: 1603 and the path, nothing opened.
    DblClick("TDM_COMP@2", "Tdm", script);
    EXPECT_EQ(lu, script);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(1603) + dessin);
    EXPECT_EQ(affichages, 0);
    EXPECT_TRUE(definis.isEmpty());

    // Present: the editor on the drawing, as a TDM item, preset as a collet.
    fichier("C123.dxf");
    selection(0, ix.fraiseMm, 1);
    DblClick("TDM_COMP@2", "Tdm", script);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(affichages, 1);
    EXPECT_EQ(charges, QStringList{dessin});
    EXPECT_EQ(EditeurProfil::valeurs().ImportTDMEnCours, 1);
    EXPECT_EQ(EditeurProfil::valeurs().IndexEntreeEnCours, 2);
    EXPECT_EQ(definis, (QStringList{"txtMY=42", "OptionType=2"}));
    attendre(0, 0, 0, 0, "tdm entry");

    // An unknown class and group: the editor is open, the pair is shown.
    article.TOOLGROUPID = 77;
    definis.clear();
    DblClick("TDM_COMP@2", "Tdm", script);
    EXPECT_EQ(definis, QStringList{"txtMY=42"});
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, "60->Pince ER32 TOOLGROUPID= 77");

    // A script the reader fails on names no drawing; nothing else is opened.
    DispatchFormats::lecteurs().Lecture_SQL_TDM = [](const QString&) -> QString {
        throw vb::RuntimeError(vb::SubscriptOutOfRange, "Subscript out of range");
    };
    DblClick("TDM_COMP@2", "Tdm", script);
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[2].text, T(1603));
    EXPECT_EQ(affichages, 2);

    // A script cut short is told as every cut file is, and opens nothing.
    DispatchFormats::lecteurs().Lecture_SQL_TDM = [](const QString& chemin) {
        CompteRendu::Couper(chemin, 7);
        return QString();
    };
    DblClick("TDM_COMP@2", "Tdm", script);
    ASSERT_EQ(ui.boxes.size(), 4);
    EXPECT_EQ(ui.boxes[3].text, T(21611).arg(QDir::toNativeSeparators(script), "7"));
    EXPECT_EQ(affichages, 2);
}

TEST_F(ArbreDetail, WithoutEditorOrTdmReaderTheDoubleClickSays3160)
{
    const QString dessin = fichier("a.dxf");
    DblClick("DXF_COMP@1", "Dxf", dessin);
    installerEditeur();
    DispatchFormats::lecteurs().Lecture_SQL_TDM = nullptr; // a program without the TDM reader
    DblClick("TDM_COMP@1", "Tdm", dessin);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, T(3160));
    EXPECT_EQ(ui.boxes[1].text, T(3160));
    EXPECT_EQ(affichages, 0);
    EXPECT_EQ(EditeurProfil::valeurs().ImportTDMEnCours, 0);
}

TEST_F(ArbreDetail, RootOpensTheRemarkDrawingAndAPartItsNamedFile)
{
    installerEditeur();
    const QString dessin = fichier("mandrin.dxf");
    lib().Holders[ix.mandrin].Remark = dessin;
    lib().Cutters[ix.fraiseMm].Remark = "pas un fichier";
    // The component's remark comes before the cutter's.
    selection(ix.mandrin, ix.fraiseMm, 0);
    DblClick("Racine", "Comp_MANDRIN", "Mandrin");
    EXPECT_EQ(charges, QStringList{dessin});
    // A cutter whose remark names no file: nothing.
    selection(0, ix.fraiseMm, 0);
    DblClick("Racine", "Tool_X", "Fraise");
    DblClick("Cutter", "Tool_X", dessin);
    DblClick("TOOL@2", "File", dessin);
    EXPECT_EQ(affichages, 1);
    // A part named after a file is opened on it, without touching the selection.
    selection(0, 0, 1);
    DblClick("Assm_1", "Comp_MANDRIN", dessin);
    EXPECT_EQ(affichages, 2);
    EXPECT_EQ(charges, (QStringList{dessin, dessin}));
    EXPECT_EQ(EditeurProfil::valeurs().IndexEntreeEnCours, 0);
    attendre(0, 0, 1, 0, "part");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace

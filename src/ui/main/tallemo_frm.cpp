/*
 * Builds the program's main window in code: the panes, the menus from a text table, the captions
 * from a numbered caption table, and the layout. The constructor makes the controls, then the
 * menus, then lets the other command modules attach themselves to entries that start disabled.
 * Geometry is computed in twips and turned into pixels when a widget is placed; Form_Resize
 * derives the panes from the positions of the draggable bars, and eventFilter and barreRelachee
 * feed a drag back into it. Controls are found by object name through controle(), which is how
 * Langue() and changerLangue() put new texts on them. Closing, help and the log viewer are handled
 * here too.
 */
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "ui/assemblage/frmassemblage.h"
#include "ui/cutting/commandes_parametres.h"
#include "ui/gammes/formgamme.h"
#include "ui/gammes/recherchegamme.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/documentation_xml.h"
#include "ui/main/commandes_elements.h"
#include "ui/main/double_clic_arbre.h"
#include "ui/main/commandes_magasin.h"
#include "ui/main/copie_ecran.h"
#include "ui/main/menu_analyse.h"
#include "ui/main/menu_recherche.h"
#include "ui/main/fenetre_document.h"
#include "ui/main/passage_editeur.h"
#include "ui/main/frmabout.h"
#include "ui/main/icones.h"
#include "ui/main/interfaceqt.h"
#include "ui/main/menu_import.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_export_element.h"
#include "ui/main/depot_arbre.h"
#include "ui/main/copier_coller.h"
#include "ui/main/glisser_arbre.h"
#include "ui/main/raccourcis_arbre.h"
#include "ui/main/parsebrowser.h"
#include "ui/main/tableslangue.h"
#include "ui/main/volet_assemblage.h"
#include "ui/panels/cablage_fenetre.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/edition_proprietes.h"
#include "ui/panels/changement_unite.h"
#include "ui/panels/formdetail.h"
#include "ui/panels/frmoptions.h"
#include "ui/view/vue_opengl.h"
#include "ui/profile_editor/frmdxfcad.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#if __has_include("core/xml.h")
#include "core/xml.h"
// Set only when the build has core/xml.h; the constructor tests it before installing the XML
// viewer callback, so the window also builds without that header.
#define TALLEMO_HAS_XML_VIEWER 1
#endif

namespace {

// A QPointer, so it turns null by itself if the window is destroyed. Callbacks that can outlive
// the window look it up through instance() and test the result instead of capturing the window.
QPointer<TALLEMO_FRM> instanceCourante;

// Layout arithmetic in this window stays in twips while Qt works in pixels, so a value read from a
// Qt size or a mouse position has to pass through tw() before it is compared with a placement.
int px(int t) { return twips::enPixels(t); }
int tw(int pixels) { return twips::depuisPixels(pixels); }

// The product's help site.
const char* const SiteAide = "https://www.tallemo.com";

// The menus: each line "name: entry entry ..."; "-" is a separator ("-name" a
// named one), ">name" a sub-menu defined on its own line.
const char* const DefinitionMenus[] = {
    "mnuFichier: mnuSauver mnuChargerFichierOutil mnuEcrireFichierOutil mnuRestaurerFichierOutil - >MnuImport "
    ">mnuExport - mnuEcrireFichierXML_liste mnuEcrireFichierXML - mnuRAZLibOutil mnuRAZMagasin mnuChargerLibOutil "
    "- mnuQuiter",
    "MnuImport: Mnu_Import(1) Mnu_Import(2) Mnu_Import(3) - Mnu_Import(11) Mnu_Import(12) Mnu_Import(13) "
    "Mnu_Import(14) Mnu_Import(15) Mnu_Import(16) - Mnu_Import(21) Mnu_Import(22) - Mnu_Import(31) Mnu_Import(32) "
    "Mnu_Import(33) Mnu_Import(34) Mnu_Import(35) Mnu_Import(36) Mnu_Import(37) Mnu_Import(38) - Mnu_Import(41) "
    "Mnu_Import(42) - Mnu_Import(51) Mnu_Import(52) Mnu_Import(53) - Mnu_Import(61) Mnu_Import(62) Mnu_Import(63) "
    "Mnu_Import(64) Mnu_Import(65) Mnu_Import(66) Mnu_Import(67) Mnu_Import(68) - Mnu_Import(71) Mnu_Import(72)",
    "mnuExport: mnuCopieEcran - Mnu_Export(1) Mnu_Export(2) Mnu_Export(3) Mnu_Export(4) Mnu_Export(5) "
    "Mnu_Export(6) Mnu_Export(7) Mnu_Export(8) Mnu_Export(9) Mnu_Export(10)",
    "mnuEdit: MnuRechercheComposant mnuAssemblage mnuLiberer mnuRemark mnuRemplacerConnexionEqui mnuSwithRefMode "
    "- mnuTraduireElement mnuCorrigerNom mnuTrierElement - mnuOptions",
    "mnuAnalyseLib: MnuAnalyse(0) MnuAnalyse(1) MnuAnalyse(2) - mnuFiltrerElement(0) mnuFiltrerElement(1) "
    "mnuFiltrerElement(2) mnuFiltrerElement(3) mnuFiltrerElement(4) mnuFiltrerElement(5)",
    "mnuGestionParam: mnuAfficherParametre(1) mnuAfficherParametre(2) - mnuScanParametre mnuSauverParametre "
    "mnuTraduireParametre MnuValiderCondition mnuBasculerConditions",
    "MnuTset: mnuAjouterTset mnuEffaceAllTset mnuValideTset mnuAssignAll mnuFiltreTset mnuDisplayTset - "
    "mnuExportTset(1) mnuExportTset(2) mnuExportTset(3)",
    "mnuCN: MnuHeidenhain(1) MnuHeidenhain(2) MnuHeidenhain(3) - MnuSiemens(1) MnuSiemens(2) MnuSiemens(3) - "
    "mnuRevoirCorrespondance",
    "mnuGammes: mnuGestionGammes(1) mnuGestionGammes(2)",
    "MnuInfo: mnuAideEnLigne(1) mnuAideEnLigne(2) - mnuApropos",
    "mnuPopUp: mnuEditionElement(1) mnuEditionElement(2) mnuEditionElement(3) mnuEditionElement(4) "
    "mnuEditionElement(6) mnuEditionElement(7) - mnuCreerAssemblage mnuDecompose mnuGrouperHolder "
    "mnuDecomposerSpindle mnuAjouterMagasin - mnuLister(0) mnuLister(1) mnuLister(2) MnuDetailElement "
    "mnuReportModif - mnuXML mnuTXF mnuVoirTXF mnuIGES mnuExportISO13399 mnuExportSTL mnuExportCSV "
    "mnuExportLibTool mnuExportLibToolWnc mnuExportVericut mnuExportLibToolPowerMill mnuOriginalFile - "
    "mnuEditContour mnuEditContourOutil mnuSupprimerContourOutil mnuSupContour mnuResetCone mnuAddReplaceCone "
    "mnuResetMesh mnuDecalerMesh - mnuCopieParamOutil mnuCopieParamAssemblé mnuCollerConditionsUsinage "
    "MnuSortieParam mnuVoirParam mnuAjoutParam - mnuChangerUnité",
    "PopUpRacine: MnuTypeAffichage mnuListerTous -separatorpopupRacine1 >MnuNewRacine mnuRenommerRacine "
    "mnuCollerRacine mnuAjouterTsetRacine",
    "MnuNewRacine: MnuNewElementRacine(1) MnuNewElementRacine(2) MnuNewElementRacine(3) MnuNewElementRacine(5)",
    "PopUpFolder: >MnuNew MnuDeleteFolder mnuCopierFolder mnuCouperFolder mnuCollerFolder mnuRenomerFolder",
    "MnuNew: MnuNewElement(1) MnuNewElement(2) MnuNewElement(3) MnuNewElement(5)",
    "PopUpAssemblage: MnuPopUpAssemblage(1) MnuPopUpAssemblage(2) MnuPopUpAssemblage(3) MnuPopUpAssemblage(4)",
    "PopUpGestionTset: mnuCopierTset mnuCouperTset mnuCollerTset mnuAssignerTset mnuSupprimerTset "
    "mnuUpdateToolInfos >mnuModifProprieteTset mnuAffichageElementTset",
    "mnuModifProprieteTset: mnuProprieteTset(1) mnuProprieteTset(2) mnuProprieteTset(3)",
};

// The menu bar, in order; the other top menus are pop-ups.
const char* const BarreMenus[] = {"mnuFichier", "mnuEdit",  "mnuAnalyseLib", "mnuGestionParam",
                                  "MnuTset",    "mnuCN",    "mnuGammes",     "MnuInfo"};

// Whether an OpenGL context can be made on this display (once per process).
bool openGLDisponible()
{
    // The first call decides for the rest of the process. It must come after the application
    // object exists, since both the platform name and the trial context depend on it; the
    // constructor's creerControles() is the caller.
    static const bool oui = [] {
        // The offscreen and minimal platforms may still create a context
        // (through a display in the environment) but cannot show a GL widget.
        const QString plateforme = QGuiApplication::platformName();
        if (plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal"))
            return false;
        // A throwaway context: it is created just to learn whether creation succeeds and is
        // destroyed on return.
        QOpenGLContext essai;
        return essai.create();
    }();
    return oui;
}

// The object name matters more than it looks: controle() finds the frame by it when captions are
// applied, so renaming a frame here silently drops its caption.
QGroupBox* cadre(const QString& nom, QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(nom);
    return g;
}

} // namespace

// Null before the first window is built and after the current one is gone, so callers have to test
// it.
TALLEMO_FRM* TALLEMO_FRM::instance()
{
    return instanceCourante.data();
}

TALLEMO_FRM::TALLEMO_FRM(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("TALLEMO_FRM");
    setWindowIcon(Icones::icone("Racine"));
    instanceCourante = this;
    // The default launcher starts the program detached, so it survives this window, and returns
    // whether the start succeeded. StatusBarPrincipal_PanelDblClick relies on that result to
    // report a failure; definirLanceur() can replace the launcher.
    lanceur_ = [](const QString& programme, const QStringList& arguments) {
        return QProcess::startDetached(programme, arguments);
    };

    // Controls come first, then menus, then the modules that connect to them. connecterCommandes()
    // skips a name it cannot find without a word, so connecting before creerMenus() would leave
    // entries disabled, and Langue() further down uses some menu entries without a null test.
    creerControles();
    creerMenus();
    SelectionArbre::Connecter_Fenetre(*this);
    FormOption::Connecter(*this);
    // The folder imports open the options where their holder folder is set.
    MenuImport::services().ouvrirOptions = [] {
        // The service is global and may be called after this window has gone, hence the lookup at
        // call time rather than a captured pointer.
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
            FormOption::Afficher(f);
    };

    // From here on the program's messages and questions go through this object. It is a child of
    // the window, yet the destructor deletes it explicitly.
    interface_ = new InterfaceQt(this);
    ui::install(interface_);
#ifdef TALLEMO_HAS_XML_VIEWER
    xml::Installer_Afficheur([](const QString& chemin) {
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance()) {
            ParseBrowser* b = f->parseBrowser();
            b->naviguer(chemin);
            b->show();
        }
    });
#endif

    // Design size 17160 x 11460 twips.
    resize(px(17160), px(11460));
    // The first nodes need the trees from creerControles(), and Langue() needs the menu entries
    // from creerMenus(). Qt holds back the resize event of a window that is not shown yet, so the
    // layout is run by hand once the design size is set.
    premiersNoeuds();
    Langue();
    Form_Resize();
    DocumentBibliotheque::Connecter_Menu_Fichier(*this);
    DocumentationXml::Connecter(*this);
    MenuImport::Connecter(*this);
    CopieEcran::Connecter(*this);
    FormDetail::Connecter(*this);
    ChangementUnite::Connecter(*this);
    FormGamme::Connecter_Menu(*this);
    RechercheGamme::Connecter_Menu(*this);
    CommandesElements::Connecter(*this);
    VoletAssemblage::Connecter(*this);
    MenuExport::Connecter(*this);
    MenuExportElement::Connecter(*this);
    MenuAnalyse::Connecter(*this);
    MenuRecherche::Connecter(*this);
    DepotArbre::Connecter(*this);
    CommandesParametres::Connecter(*this);
    frmDXFCAD::Connecter(*this);
    CommandesMagasin::Connecter(*this);
    PassageEditeur::Connecter(*this);
    CopierColler::Connecter(*this);
    GlisserArbre::Connecter(*this);
    DoubleClicArbre::Connecter(*this);
    RaccourcisArbre::Connecter(*this);
}

// Both trees are reset to their fixed roots. The keys are what later code searches for:
// traduireAffichage() finds the detail tree's root by the key "LIB", so a changed key would leave
// that root in the old language.
void TALLEMO_FRM::premiersNoeuds()
{
    using Ressource::MyLoadResString;
    TreeViewTOOL->vider();
    TreeViewTOOL->ajouter(QString(), "LIB", MyLoadResString(2002), "Racine");
    TreeViewTOOL->ajouter(QString(), "LIB_CMP", MyLoadResString(2004), "Comp");
    TreeViewTOOL->ajouter(QString(), "LIB_TOOL", MyLoadResString(2005), "Tool");
    TreeViewTOOL->ajouter(QString(), "LIB_ASSEMBLY_TOOL", MyLoadResString(2006), "Assm");
    premiersNoeudsDetail();
}

void TALLEMO_FRM::premiersNoeudsDetail()
{
    TreeViewDetail->vider();
    TreeViewDetail->ajouter(QString(), "LIB", Ressource::MyLoadResString(2003), "Racine");
}

TALLEMO_FRM::~TALLEMO_FRM()
{
    // Deleted here and not left to Qt's child cleanup, which runs in the base class destructor,
    // when this class's own members are already gone.
    delete interface_;
    interface_ = nullptr;
    // A window built later may have taken over the pointer; it is cleared only when it still names
    // this one.
    if (instanceCourante == this)
        instanceCourante = nullptr;
}

// ---- Controls ----

void TALLEMO_FRM::creerControles()
{
    auto* centre = new QWidget(this);
    centre->setObjectName("ZoneCentrale");
    setCentralWidget(centre);

    if (openGLDisponible()) {
        auto* vue = new VueOpenGL(centre);
        vue->setVuePrincipale();
        Pic = vue;
    } else {
        // No OpenGL on this display (a headless platform): a plain panel
        // stands in the view's place so that the window still works.
        auto* vide = new QLabel(centre);
        vide->setAutoFillBackground(true);
        QPalette pv = vide->palette();
        pv.setColor(QPalette::Window, QColor(32, 40, 56));
        pv.setColor(QPalette::WindowText, QColor(220, 220, 220));
        vide->setPalette(pv);
        vide->setFrameShape(QFrame::StyledPanel);
        vide->setAlignment(Qt::AlignCenter);
        vide->setWordWrap(true);
        vide->setText(Ressource::MyLoadResString(19902));
        Pic = vide;
    }
    // Both variants carry the same name, so captions and tool tips reach whichever was made. Code
    // that needs the real view tests it with qobject_cast<VueOpenGL*>, as Pic_Paint() does.
    Pic->setObjectName("Pic");

    PictureCopie = new QLabel(centre);
    PictureCopie->setObjectName("PictureCopie");
    PictureCopie->hide();

    // Makes a draggable bar. It has no mouse code of its own: the event filter installed on it
    // does the dragging. The filled background lets the palette role switched there show the bar
    // darker while it is held.
    auto barre = [&](const QString& nom, QWidget* parent, Qt::CursorShape curseur) {
        auto* b = new QWidget(parent);
        b->setObjectName(nom);
        b->setAutoFillBackground(true);
        b->setBackgroundRole(QPalette::Button);
        b->setCursor(curseur);
        b->installEventFilter(this);
        return b;
    };
    resize_shape_V = barre("resize_shape_V", centre, Qt::SplitVCursor);
    resize_shape_H = barre("resize_shape_H", centre, Qt::SplitHCursor);

    TreeViewTOOL = new ArbreCles(centre);
    TreeViewTOOL->setObjectName("TreeViewTOOL");

    FrameOutil = cadre("FrameOutil", centre);
    resize_shape_H_2 = barre("resize_shape_H_2", FrameOutil, Qt::SplitHCursor);
    TreeViewDetail = new ArbreCles(FrameOutil);
    TreeViewDetail->setObjectName("TreeViewDetail");
    TreeViewAssemblage = new ArbreCles(FrameOutil);
    TreeViewAssemblage->setObjectName("TreeViewAssemblage");
    TreeViewAssemblage->hide();
    ButtonCloseAssm = new QPushButton(QStringLiteral("X"), FrameOutil);
    ButtonCloseAssm->setObjectName("ButtonCloseAssm");
    QFont gras = ButtonCloseAssm->font();
    gras.setBold(true);
    ButtonCloseAssm->setFont(gras);
    ButtonCloseAssm->hide();
    FrameDetail = cadre("FrameDetail", FrameOutil);
    // The base, advanced and annex boxes together are taller than the frame
    // at the window's design size: they stand in a scrolled area that fills
    // the frame, so every box stays reachable. Their places keep the frame's
    // coordinates (the content starts at the frame's top left).
    DefilementDetail = new QScrollArea(FrameDetail);
    DefilementDetail->setObjectName("DefilementDetail");
    DefilementDetail->setFrameShape(QFrame::NoFrame);
    // The area must not resize its content itself, because ajusterContenuDetail() computes that
    // size from the boxes shown.
    DefilementDetail->setWidgetResizable(false);
    DefilementDetail->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() takes ownership of it; the information boxes are
    // then created inside it so that they scroll together.
    auto* contenu = new QWidget;
    contenu->setObjectName("ContenuDetail");
    contenu->setAutoFillBackground(false);
    DefilementDetail->setWidget(contenu);
    FrameInfoBase = cadre("FrameInfoBase", contenu);
    FrameParametresAvancee = cadre("FrameParametresAvancee", contenu);
    FrameInfoAnnexe = cadre("FrameInfoAnnexe", contenu);
    FrameInfoTset = cadre("FrameInfoTset", contenu);
    FrameInfoTset->hide();
    // Moves, resizes, shows and hides of the frame and its boxes pass through eventFilter, which
    // then recomputes the scrolled content. A new box that is not watched here, and not counted in
    // ajusterContenuDetail(), could end up out of reach of the scroll bars.
    FrameDetail->installEventFilter(this);
    for (QWidget* w : {FrameInfoBase, FrameParametresAvancee, FrameInfoAnnexe, FrameInfoTset})
        w->installEventFilter(this);

    // Design positions (twips).
    twips::placer(*Pic, QRect(0, 0, 5490, 3435));
    twips::placer(*PictureCopie, QRect(4320, 0, 4575, 3375));
    twips::placer(*resize_shape_V, QRect(4320, 3480, 9015, 135));
    twips::placer(*resize_shape_H, QRect(4200, 3600, 135, 5055));
    twips::placer(*TreeViewTOOL, QRect(0, 3600, 4095, 5535));
    twips::placer(*FrameOutil, QRect(4560, 3720, 13095, 7455));
    twips::placer(*resize_shape_H_2, QRect(3720, 120, 135, 5055));
    twips::placer(*TreeViewDetail, QRect(120, 600, 3495, 4455));
    twips::placer(*TreeViewAssemblage, QRect(480, 240, 2172, 4452));
    twips::placer(*ButtonCloseAssm, QRect(2400, 120, 375, 375));
    twips::placer(*FrameDetail, QRect(4080, 120, 8895, 7332));
    twips::placer(*FrameInfoBase, QRect(100, 240, 8775, 3255));
    twips::placer(*FrameParametresAvancee, QRect(100, 3545, 8775, 2400));
    twips::placer(*FrameInfoAnnexe, QRect(100, 5995, 8775, 2300));
    twips::placer(*FrameInfoTset, QRect(100, 240, 8775, 4900));
    placerCadresDetail();

    // The status bar with its two panels.
    statusBar()->setObjectName("StatusBarPrincipal");
    panelFile_ = new QLabel(this);
    panelMessage_ = new QLabel(this);
    panelFile_->setObjectName("StatusBar_Panel1");
    panelMessage_->setObjectName("StatusBar_Panel2");
    for (QLabel* l : {panelFile_, panelMessage_}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->installEventFilter(this);
    }
    // The stretch factors share the width about 1 to 3 between the panels. Their order matches the
    // numbers 1 and 2 that statusPanel() and the double click use.
    statusBar()->addWidget(panelFile_, 1);
    statusBar()->addWidget(panelMessage_, 3);
}

void TALLEMO_FRM::placerCadresDetail()
{
    // FrameInfoAnnexe 50 twips below the advanced frame when it is shown, else
    // below the base frame; the pocket frame stands in place of the base frame.
    const QRect base = twips(FrameInfoBase);
    // isHidden() looks at the frame's own flag, so the choice is right even while the window is
    // not on screen yet, when isVisible() would be false for every frame.
    const QRect ref = FrameParametresAvancee->isHidden() ? base : twips(FrameParametresAvancee);
    QRect annexe = twips(FrameInfoAnnexe);
    // With the design positions and the advanced frame shown, the top is 3545 + 2400 + 50 = 5995;
    // with it hidden, 240 + 3255 + 50 = 3545, the place the advanced frame would have taken.
    annexe.moveTop(ref.top() + ref.height() + 50);
    placer(FrameInfoAnnexe, annexe);
    QRect tset = twips(FrameInfoTset);
    tset.moveTopLeft(base.topLeft());
    tset.setWidth(base.width());
    placer(FrameInfoTset, tset);
}

// Fits the property boxes and their long text fields to the detail area. The order counts: frame
// widths first, then TextFolder from the annex frame's new width, and at the end the fields that
// copy TextFolder's width.
void TALLEMO_FRM::placerCadresProprietes()
{
    // The fields are made by the property panels; a missing one is skipped.
    auto champ = [this](const char* nom) { return FrameDetail->findChild<QWidget*>(QString::fromLatin1(nom)); };
    QWidget* textFolder = champ("TextFolder");
    const QRect fd = twips(FrameDetail);
    // The frames follow the detail area's width but never get narrower than
    // the base frame's boxes: a narrow window scrolls to its right column
    // instead of cutting it.
    const QStringList etires{"TextFolder", "TextRemarque", "TextOriginalFile"};
    // Finds the right edge, in pixels, of the shown fields of fixed width. The stretching fields
    // are left out: their width comes from the frame, so counting them would keep the frame from
    // ever shrinking again.
    int droite = 0;
    for (QWidget* cadre : {FrameInfoBase, FrameInfoAnnexe})
        for (QWidget* w : cadre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !etires.contains(w->objectName()))
                droite = std::max(droite, w->geometry().right());
    const int minimum = twips::depuisPixels(droite + 8);
    if (fd.width() > (textFolder ? twips(textFolder).left() : 0)) {
        for (QWidget* f : {static_cast<QWidget*>(FrameParametresAvancee), static_cast<QWidget*>(FrameInfoBase),
                           static_cast<QWidget*>(FrameInfoAnnexe), static_cast<QWidget*>(FrameInfoTset)}) {
            QRect r = twips(f);
            // For a detail area of 8895 twips the frames become 8695 wide, unless the fixed fields
            // need more; then the minimum wins and the scrolled area has to show the rest.
            r.setWidth(std::max(fd.width() - 200, minimum));
            placer(f, r);
        }
        if (textFolder) {
            QRect r = twips(textFolder);
            // Leaves 150 twips free at the right of the annex frame: with a frame of 8695 and a
            // field starting at 1000, the field is 7545 wide and ends at 8545.
            r.setWidth(twips(FrameInfoAnnexe).width() - (r.left() + 150));
            placer(textFolder, r);
        }
        for (const char* nom : {"TextFullPathTset", "TextRemarqueTset"})
            if (QWidget* w = champ(nom)) {
                QRect r = twips(w);
                // The pocket fields take 95 % of what lies to their right, so the margin grows
                // with the frame instead of being fixed.
                r.setWidth(static_cast<int>(std::lround(0.95 * (twips(FrameInfoTset).width() - r.left()))));
                placer(w, r);
            }
    }
    if (textFolder)
        for (const char* nom : {"TextRemarque", "TextOriginalFile"})
            if (QWidget* w = champ(nom)) {
                QRect r = twips(w);
                r.setWidth(twips(textFolder).width());
                placer(w, r);
            }
}

// Panels are numbered from 1; another number gives null, which callers have to expect.
QLabel* TALLEMO_FRM::statusPanel(int panel) const
{
    if (panel == 1)
        return panelFile_;
    if (panel == 2)
        return panelMessage_;
    return nullptr;
}

// Made on first use and kept for the window's life as its child. controle() returns the bare
// member, possibly null, while appliquer() calls this method, so applying a caption creates the
// browser.
ParseBrowser* TALLEMO_FRM::parseBrowser()
{
    if (!parseBrowser_) {
        parseBrowser_ = new ParseBrowser(this);
        parseBrowser_->setWindowTitle(Ressource::MyLoadResString(5));
    }
    return parseBrowser_;
}

frmAbout* TALLEMO_FRM::aboutBox()
{
    if (!about_)
        about_ = new frmAbout(this);
    return about_;
}

// ---- Menus ----

QAction* TALLEMO_FRM::creerAction(const QString& nom)
{
    // The entry shows its internal name until Langue() gives it a caption, and stays disabled
    // until a handler is attached. An entry that appears greyed is therefore one that no module
    // has claimed or that its owner has disabled.
    auto* a = new QAction(nom, this);
    a->setObjectName(nom);
    a->setEnabled(false);
    actions_.insert(nom, a);
    // Keeps the order of creation, which is the order of the menu table, for nomsActions().
    ordreActions_ << nom;
    return a;
}

// Turns DefinitionMenus into menus. For "PopUpRacine: MnuTypeAffichage ... -separatorpopupRacine1
// >MnuNewRacine ...", the part before the colon names the menu; the rest, split at blanks, gives
// an entry, a separator that can be found by name, and the sub-menu built from its own line.
void TALLEMO_FRM::creerMenus()
{
    // First every menu object, then their entries (sub-menus are referenced
    // before their own line).
    QHash<QString, QStringList> contenus;
    QStringList ordre;
    for (const char* def : DefinitionMenus) {
        // Decoded as UTF-8 because some entry names hold accented letters, such as
        // mnuChangerUnité; a Latin-1 reading would make names that no lookup matches.
        const QString ligne = QString::fromUtf8(def);
        const int dp = ligne.indexOf(QLatin1Char(':'));
        const QString nom = ligne.left(dp).trimmed();
        contenus.insert(nom, ligne.mid(dp + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        ordre << nom;
        auto* m = new QMenu(nom, this);
        m->setObjectName(nom);
        m->menuAction()->setObjectName(nom);
        menus_.insert(nom, m);
    }
    for (const QString& nom : ordre) {
        QMenu* m = menus_.value(nom);
        for (const QString& e : contenus.value(nom)) {
            if (e.startsWith(QLatin1Char('-'))) {
                QAction* s = m->addSeparator();
                if (e.size() > 1)
                    s->setObjectName(e.mid(1)), enregistres_.insert(e.mid(1), s);
            } else if (e.startsWith(QLatin1Char('>'))) {
                // Every name after ">" needs a line of its own in the table, since a name without
                // one yields a null menu here.
                m->addMenu(menus_.value(e.mid(1)));
            } else {
                // Entries are stored by name, so each name may appear once in the table; a second
                // entry of the same name would hide the first from action() and from captions.
                m->addAction(creerAction(e));
            }
        }
    }
    for (const char* nom : BarreMenus)
        menuBar()->addMenu(menus_.value(QString::fromUtf8(nom)));

    // These lookups are used without a null test: removing or renaming one of these entries in the
    // menu table would crash the start.
    action("mnuSauver")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action("mnuChargerFichierOutil")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    // The entries this window carries out itself.
    QAction* quitter = action("mnuQuiter");
    quitter->setEnabled(true);
    connect(quitter, &QAction::triggered, this, &QWidget::close);
    for (int i : {1, 2}) {
        // The helper builds the array form of the name, here "mnuAideEnLigne(1)" and
        // "mnuAideEnLigne(2)", spelled exactly as in the menu table.
        QAction* a = action(TablesLangue::nomControle("mnuAideEnLigne", i));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuAideEnLigne_Click(i); });
    }
    QAction* apropos = action("mnuApropos");
    apropos->setEnabled(true);
    connect(apropos, &QAction::triggered, this, &TALLEMO_FRM::mnuApropos_Click);
}

QAction* TALLEMO_FRM::action(const QString& nom) const
{
    return actions_.value(nom, nullptr);
}

// Attaches plain functions to menu entries and enables them. An unknown name is passed over.
// Connecting the same entry twice adds a second handler instead of replacing the first, so both
// would run on one click.
void TALLEMO_FRM::connecterCommandes(std::initializer_list<std::pair<const char*, void (*)()>> commandes)
{
    for (const auto& entree : commandes) {
        QAction* a = action(QString::fromLatin1(entree.first));
        if (!a)
            continue;
        a->setEnabled(true);
        // Copied out of the list, whose storage ends with the caller's statement; the lambda runs
        // much later, on a click.
        void (*commande)() = entree.second;
        QObject::connect(a, &QAction::triggered, this, [commande] { commande(); });
    }
}

QMenu* TALLEMO_FRM::menu(const QString& nom) const
{
    return menus_.value(nom, nullptr);
}

QStringList TALLEMO_FRM::nomsActions() const
{
    return ordreActions_;
}

// ---- Captions ----

QObject* TALLEMO_FRM::controle(const QString& nom) const
{
    // The search order decides between equal names: the window, menus, menu entries, registered
    // objects, and last any widget below the window. Menus and entries are therefore never
    // shadowed by a widget of the same name.
    if (nom == objectName())
        return const_cast<TALLEMO_FRM*>(this);
    if (QMenu* m = menus_.value(nom, nullptr))
        return m;
    if (QAction* a = actions_.value(nom, nullptr))
        return a;
    if (QObject* o = enregistres_.value(nom, nullptr))
        return o;
    // May be null; asking for the browser here does not create it.
    if (nom == "ParseBrowser")
        return parseBrowser_;
    return findChild<QWidget*>(nom);
}

void TALLEMO_FRM::enregistrerControle(const QString& nom, QObject* objet)
{
    // Gives a name to an object that the widget search would miss or find under another name. A
    // later registration under the same name replaces the earlier one.
    enregistres_.insert(nom, objet);
}

void TALLEMO_FRM::appliquer(const QString& nom, int propriete, const QString& texte)
{
    QObject* o = controle(nom);
    if (!o && nom == "ParseBrowser")
        o = parseBrowser();
    if (!o)
        return; // a control that another part of the window has not made yet
    // The property travels as an int and is turned back into the enumeration here; callers pass a
    // cast TablesLangue::Propriete value.
    const auto p = static_cast<TablesLangue::Propriete>(propriete);
    if (p == TablesLangue::Propriete::Bulle) {
        // A QMenu is itself a widget, so it is tested first: its tip belongs on the action that
        // represents it in the parent menu.
        if (auto* m = qobject_cast<QMenu*>(o))
            m->menuAction()->setToolTip(texte);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setToolTip(texte);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setToolTip(texte);
        return;
    }
    if (p == TablesLangue::Propriete::Texte) {
        if (auto* e = qobject_cast<QLineEdit*>(o))
            e->setText(texte);
        else if (auto* t = qobject_cast<QTextEdit*>(o))
            t->setPlainText(texte);
        else if (auto* c = qobject_cast<QComboBox*>(o); c && c->isEditable())
            c->setEditText(texte);
        return;
    }
    // What a caption means depends on the type, and the tests run from the specific to the
    // general. The last branch accepts separate windows only, so a caption aimed at an embedded
    // widget of another type, a line edit for instance, changes nothing.
    if (o == this) {
        // The modified mark stays: a language change must not hide unsaved work.
        setWindowTitle(texte + (windowTitle().endsWith(" *") ? " *" : ""));
    } else if (auto* m = qobject_cast<QMenu*>(o)) {
        m->setTitle(texte);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(texte);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        g->setTitle(texte);
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(texte);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(texte);
    } else if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
        w->setWindowTitle(texte);
    }
}

void TALLEMO_FRM::Langue()
{
    using Ressource::MyLoadResString;
    // Applied strictly in table order, because a later entry for the same control and property has
    // to win over an earlier one.
    for (const TablesLangue::Entree& e : TablesLangue::table()) {
        const QString nom = TablesLangue::nomControle(e);
        int texte = e.texte;
        if (nom == "MnuTypeAffichage")
            texte = settings().Affiche_Repertoire ? 3090 : 3089; // names the other display
        appliquer(nom, static_cast<int>(e.propriete), MyLoadResString(texte));
    }
    // Qt's own texts, such as those of standard buttons, follow the same language setting.
    InterfaceQt::traduireQt(settings().MYLangId);
    // The stand-in of a view that OpenGL cannot show.
    if (auto* l = qobject_cast<QLabel*>(Pic))
        l->setText(MyLoadResString(19902));
    // The restore entry only hides; switching the option on shows it at the next start.
    if (!settings().CreateBakFile)
        action("mnuRestaurerFichierOutil")->setVisible(false);
    // The element selection shows it again when it applies.
    action("mnuCollerConditionsUsinage")->setVisible(false);
}

// Swaps the language of texts composed at run time, which the caption table cannot restore. Each
// pair holds a text in the old language and its number; a shown text that ends with the old
// wording keeps its start, such as a count, and gets the new wording.
void TALLEMO_FRM::traduireAffichage(const QList<QPair<QString, int>>& anciens)
{
    using Ressource::MyLoadResString;
    // A text table of at most one entry means the language brought no texts, so what is shown
    // stays as it is.
    if (Ressource::TableTextes().size() <= 1)
        return;
    auto traduire = [&anciens](QString texte) {
        for (const auto& [ancien, numero] : anciens) {
            const QString nouveau = MyLoadResString(numero);
            // The empty test is needed because every string ends with the empty one: without it,
            // the new text would be appended to anything shown. The first pair that matches ends
            // the search.
            if (!ancien.isEmpty() && texte.endsWith(ancien))
                return texte.left(texte.size() - ancien.size()) + nouveau;
        }
        return texte;
    };
    // The status fields: the magazine counts end with a numbered text.
    for (QLabel* l : {panelFile_, panelMessage_})
        if (l)
            l->setText(traduire(l->text()));
    // The detail tree's root: the empty root or a magazine table's.
    if (TreeViewDetail)
        if (QTreeWidgetItem* racine = TreeViewDetail->noeud(QStringLiteral("LIB")))
            racine->setText(0, traduire(racine->text(0)));
}

void TALLEMO_FRM::changerLangue(int langId)
{
    // The texts the status bar and the detail tree may still show, in the
    // language that goes, so that they can be told in the new one.
    static const int textesAffiches[] = {2014, 2015, 2016, 2003};
    QList<QPair<QString, int>> anciens;
    // Must be read before the lexicon is reloaded; afterwards the old wording is gone and
    // traduireAffichage() could not recognise what is on screen.
    for (int t : textesAffiches)
        anciens.append({Ressource::MyLoadResString(t), t});
    settings().MYLangId = langId;
    Ressource::Charger_Lexique();
    Langue();
    traduireAffichage(anciens);
    // Everything on show takes the new language at once: the fixed lists of
    // the property frames, the tree's groups and the element's boxes. A
    // language without texts of its own (German typed in the Options) keeps
    // what is shown: refilling would ask for every text and show a box for
    // each one missing.
    if (Ressource::TableTextes().size() > 1) {
        // Null when the property panels do not exist; the lists are then skipped, but the tree is
        // still refilled.
        if (panneaux::FrameDetail* c = Chargement_outil::cadres()) {
            c->base.remplirListes();
            c->avancee.remplirListes();
            if (c->edition)
                c->edition->remplirTypes();
        }
        Chargement_outil::Remplir_Arbre_Librairie_Sans_Fermer();
        const ToolListe& lib = Librairie();
        // The detail boxes are rebuilt only when a component, tool or assembly is selected; with
        // nothing selected there is no element to show again.
        if (lib.Sel_Comp > 0 || lib.Sel_Tool > 0 || lib.Sel_Assm > 0)
            Chargement_outil::Detail_Outil(0);
    }
    // The other open windows take their captions again in the new language
    // (Qt only tells them when one of its own translations changed).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this) {
            // Sent directly, so each window has updated its captions before this method returns.
            // This window is left out because Langue() has already done its texts.
            QEvent changement(QEvent::LanguageChange);
            QCoreApplication::sendEvent(w, &changement);
        }
}

// ---- Layout ----

QRect TALLEMO_FRM::twips(QWidget* w) const
{
    if (!w)
        return {};
    return twips::lire(*w);
}

// Every layout step goes through here. Since a negative size is replaced by the old one, the
// widget may not end up as asked, which is why callers read the rectangle back before placing a
// neighbour beside it.
void TALLEMO_FRM::placer(QWidget* w, const QRect& t)
{
    if (!w)
        return;
    // A placement that would give a negative size keeps the size it had.
    QRect r = t;
    // Example: with 4000 twips of width, a tree of 4095 and a bar of 135, the information frame
    // would get 4000 - 4230 = -230, so it keeps its former width and runs past the edge.
    if (r.width() < 0)
        r.setWidth(twips(w).width());
    if (r.height() < 0)
        r.setHeight(twips(w).height());
    twips::placer(*w, r);
}

void TALLEMO_FRM::closeEvent(QCloseEvent* event)
{
    // The document module decides, and a false answer keeps the window open. The Quit entry
    // triggers close() and so takes this same path.
    if (DocumentBibliotheque::Fermeture_Fenetre_Principale(*this))
        event->accept();
    else
        event->ignore();
}

void TALLEMO_FRM::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Lays out the panes from the work area's size and the bars. With VueVertical off, the view lies
// on top, the tree below left and the information frame below right; with it on, the view fills
// the left column and the other two are stacked beside it.
void TALLEMO_FRM::Form_Resize()
{
    // A minimized window has no useful size; laying out for it would spoil the widths that the
    // next layout starts from.
    if (isMinimized())
        return;
    QWidget* zone = centralWidget();
    // S: the inner size of the window's work area; the status bar lies outside
    // it, so B (the status bar's height) is already taken off.
    const int SW = tw(zone->width());
    const int SH = tw(zone->height());
    const int B = 0;
    const QRect V = twips(resize_shape_V);
    const QRect H = twips(resize_shape_H);

    if (!settings().VueVertical) {
        // The horizontal bar's top is the view's height. At the design values (bar at 3480, 135
        // thick) the view is 3480 high and the tree starts at 3615, apart from rounding to pixels.
        const QRect pic(0, 0, SW, V.top());
        placer(Pic, pic);
        placer(PictureCopie, pic);
        QRect tree = twips(TreeViewTOOL);
        tree.moveLeft(0);
        placer(resize_shape_V, QRect(0, pic.height(), pic.width(), V.height()));
        tree.moveTop(pic.height() + V.height());
        tree.setHeight(SH - (pic.height() + V.height() + B));
        placer(TreeViewTOOL, tree);
        // Read back because the height may have been refused or rounded; the bar and the frame
        // beside it must line up with the tree as it really is.
        tree = twips(TreeViewTOOL);
        placer(resize_shape_H, QRect(tree.width(), twips(resize_shape_V).top(), H.width(), tree.height()));
        // With a work area 17160 wide, a tree of 4095 and a bar of 135, the frame starts at 4230
        // and is 12930 wide.
        placer(FrameOutil, QRect(tree.width() + H.width(), tree.top(), SW - (tree.width() + H.width()), tree.height()));
    } else {
        // Here the vertical bar's left edge gives the view's width, while the horizontal bar's top
        // gives the height of the tree on the right.
        const QRect pic(0, 0, H.left(), SH - B);
        placer(Pic, pic);
        placer(resize_shape_H, QRect(pic.width(), 0, H.width(), pic.height()));
        placer(PictureCopie, pic);
        const QRect tree(pic.width() + H.width(), 0, SW - (pic.width() + H.width()), V.top());
        placer(TreeViewTOOL, tree);
        placer(resize_shape_V, QRect(pic.width(), V.top(), tree.width(), V.height()));
        placer(FrameOutil, QRect(tree.left(), tree.height() + V.height(), tree.width(),
                                 SH - (tree.height() + V.height() + B)));
    }

    // Inside the information frame.
    const QRect fo = twips(FrameOutil);
    QRect tvd = twips(TreeViewDetail);
    tvd = QRect(250, 250, tvd.width(), fo.height() - 500);
    placer(TreeViewDetail, tvd);
    tvd = twips(TreeViewDetail);
    const QRect h2 = twips(resize_shape_H_2);
    // The bar stands 20 twips right of the detail tree: the tree starts at 250, so a width of 3495
    // puts the bar at 3765. barreRelachee() computes the way back from bar to width.
    placer(resize_shape_H_2, QRect(tvd.width() + 270, 150, h2.width(), fo.height() - 250));
    const QRect b2 = twips(resize_shape_H_2);
    // The 350 leaves a right margin of 80 twips. In a frame 12930 wide, the detail area starts at
    // 3765 + 135 = 3900, is 12930 - 3980 = 8950 wide and ends at 12850.
    placer(FrameDetail, QRect(b2.left() + b2.width(), tvd.top() - 50, fo.width() - (tvd.width() + b2.width() + 350),
                              tvd.height() + 100));

    if (!settings().VueVertical) {
        placerVoletAssemblage(tvd);
        placerCadresProprietes();
    }

    // The picture's size in pixels, each at least 1.
    LargeurVue = std::max(1, Pic->contentsRect().width());
    HauteurVue = std::max(1, Pic->contentsRect().height());
    // The OpenGL module keeps its own copy of the view size; it has to be updated before the
    // repaint at the end of this method.
    OpenGL::vue().LargeurVue = LargeurVue;
    OpenGL::vue().HauteurVue = HauteurVue;

    QRect ref = FrameParametresAvancee->isHidden() ? twips(FrameInfoBase) : twips(FrameParametresAvancee);
    QRect annexe = twips(FrameInfoAnnexe);
    annexe.moveTop(ref.top() + ref.height() + 50);
    placer(FrameInfoAnnexe, annexe);

    Pic_Paint();
}

// Puts another widget in the view's place and hands its ownership to the window. Null or the
// current view changes nothing. The old view is deleted, so pointers to it kept elsewhere become
// invalid.
void TALLEMO_FRM::remplacerVue(QWidget* vue)
{
    if (!vue || vue == Pic)
        return;
    vue->setParent(centralWidget());
    vue->setObjectName("Pic");
    // The tool tip and the place are taken from the old view before it is deleted.
    vue->setToolTip(Pic->toolTip());
    const QRect t = twips(Pic);
    delete Pic;
    Pic = vue;
    placer(Pic, t);
    // Sent below its siblings so that it cannot cover the bars and panes made earlier. The show()
    // that follows is needed because setParent() hides a widget.
    Pic->lower();
    Pic->show();
    Form_Resize();
}

void TALLEMO_FRM::Pic_Paint()
{
    if (auto* v = qobject_cast<VueOpenGL*>(Pic))
        v->Pic_Paint();
    else if (Pic)
        Pic->update();
}

void TALLEMO_FRM::ajusterContenuDetail()
{
    if (!DefilementDetail)
        return;
    DefilementDetail->setGeometry(FrameDetail->rect());
    QWidget* contenu = DefilementDetail->widget();
    // The rectangle that holds the boxes not hidden; a hidden box must not lengthen the scrolled
    // area.
    QRect occupe;
    for (QWidget* w : {FrameInfoBase, FrameParametresAvancee, FrameInfoAnnexe, FrameInfoTset})
        if (!w->isHidden())
            occupe |= w->geometry();
    // The size the viewport would have without scroll bars. Using the current size would make the
    // result depend on whether a bar happens to be shown, and the layout could flip back and
    // forth.
    const QSize vue = DefilementDetail->maximumViewportSize();
    QSize taille(vue.width(), std::max(vue.height(), occupe.bottom() + 6));
    // The vertical bar takes its width from the view. The boxes are laid out
    // for the whole frame: what the bar hides of their right margin is no
    // reason for a horizontal bar; a box really wider than the view is.
    int large = vue.width();
    if (taille.height() > vue.height())
        large -= DefilementDetail->verticalScrollBar()->sizeHint().width();
    // With a view 593 pixels wide, boxes ending at 590 need 596, so a horizontal bar appears;
    // boxes ending at 580 need 586 and the width stays within the view.
    if (occupe.right() + 6 > vue.width())
        large = occupe.right() + 6;
    taille.setWidth(large);
    // Resizing the content leaves the boxes' own geometry alone, and the content widget is not
    // watched, so this does not call itself again through eventFilter.
    contenu->resize(taille);
}

bool TALLEMO_FRM::eventFilter(QObject* watched, QEvent* event)
{
    // The detail frame and its boxes: the scrolled content follows them.
    if (watched == FrameDetail || watched == FrameInfoBase || watched == FrameParametresAvancee ||
        watched == FrameInfoAnnexe || watched == FrameInfoTset) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            ajusterContenuDetail();
            break;
        default:
            break;
        }
        // The event is only observed; it is passed on so that the frame still handles it.
        return QMainWindow::eventFilter(watched, event);
    }

    // The status panels.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == panelFile_ || watched == panelMessage_)) {
        StatusBarPrincipal_PanelDblClick(watched == panelFile_ ? 1 : 2);
        return true;
    }

    // The bars: left button only.
    auto* barre = qobject_cast<QWidget*>(watched);
    if (!barre || (barre != resize_shape_V && barre != resize_shape_H && barre != resize_shape_H_2))
        return QMainWindow::eventFilter(watched, event);
    // This one flag picks the axis for the press, the move and the limits below.
    const bool verticale = barre == resize_shape_V; // moves up and down
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            return true;
        barre->setBackgroundRole(QPalette::Dark);
        // Remembers where inside the bar it was gripped, so that the bar does not jump to the
        // pointer. The entry also marks a drag in progress; a move without it is ignored.
        tags_[barre] = tw(qRound(verticale ? m->position().y() : m->position().x()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) || !tags_.contains(barre))
            return true;
        QRect r = twips(barre);
        const int souris = tw(qRound(verticale ? m->position().y() : m->position().x()));
        const int largeurFenetre = tw(frameGeometry().width());
        const int hauteurFenetre = tw(frameGeometry().height());
        if (verticale) {
            // Example: a bar at 3480 gripped 60 below its top, with the pointer now 360 below that
            // top, goes to 3480 + 360 - 60 = 3780. Mouse positions are relative to the bar, so the
            // next move counts from the new place.
            const int p = r.top() + souris - tags_.value(barre);
            // A position outside the limits is dropped, not clamped: the bar stays at the last
            // accepted place until the pointer comes back into range.
            if (p >= 300 && p <= hauteurFenetre - 300) {
                r.moveTop(p);
                placer(barre, r);
            }
        } else {
            const int p = r.left() + souris - tags_.value(barre);
            // The sideways limits are uneven: at least 1000 twips to the left and 3000 to the
            // right, measured against the window's outer width.
            if (p >= 1000 && p <= largeurFenetre - 3000) {
                r.moveLeft(p);
                placer(barre, r);
            }
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            return true;
        barre->setBackgroundRole(QPalette::Button);
        tags_.remove(barre);
        // During the drag only the bar moves; the panes follow once, here, which spares a full
        // layout and repaint at each mouse step.
        barreRelachee(barre);
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

// Turns the bar's final place into pane sizes. What must be stored first depends on the bar and
// the view mode, because Form_Resize() reads some sizes from the bars and others from the trees.
void TALLEMO_FRM::barreRelachee(QWidget* barre)
{
    const bool vertical = settings().VueVertical;
    if (barre == resize_shape_V) {
        const int top = twips(barre).top();
        if (!vertical) {
            QRect p = twips(Pic);
            p.setHeight(top);
            placer(Pic, p);
        } else {
            QRect t = twips(TreeViewTOOL);
            t.setHeight(top);
            placer(TreeViewTOOL, t);
        }
        // Taken before the layout follows the bar; halves to even, as the view does.
        LargeurReferenceVue = static_cast<int>(std::nearbyint(LargeurVue / 10.0));
        // Example for halves: 405 pixels give 40.5 and so 40, while 415 give 41.5 and so 42. The
        // values come from the view size before this drag, since Form_Resize() has not run yet.
        HauteurReferenceVue = static_cast<int>(std::nearbyint(HauteurVue / 10.0));
        OpenGL::vue().LargeurReferenceVue = LargeurReferenceVue;
        OpenGL::vue().HauteurReferenceVue = HauteurReferenceVue;
        Form_Resize();
    } else if (barre == resize_shape_H) {
        const int left = twips(barre).left();
        if (!vertical) {
            QRect t = twips(TreeViewTOOL);
            // The tree starts at the left edge, so the bar's position is its width. This must be
            // stored before Form_Resize(), which in this mode puts the bar back beside the tree
            // and would otherwise undo the drag.
            t.setWidth(left);
            placer(TreeViewTOOL, t);
            const QRect h2 = twips(resize_shape_H_2);
            QRect d = twips(TreeViewDetail);
            // Nearly undoes the placement in Form_Resize(): with a bar 135 wide at 3765, the tree
            // gets 3765 - 265 = 3500, and the next layout puts the bar at 3770, 5 twips away.
            d.setWidth(h2.left() - (h2.width() + 130));
            placer(TreeViewDetail, d);
        } else {
            QRect p = twips(Pic);
            p.setWidth(left);
            placer(Pic, p);
        }
        Form_Resize();
    } else if (barre == resize_shape_H_2) {
        const QRect b = twips(barre);
        QRect d = twips(TreeViewDetail);
        d.setWidth(b.left() - (b.width() + 130));
        placer(TreeViewDetail, d);
        d = twips(TreeViewDetail);
        QRect fd = twips(FrameDetail);
        fd.moveLeft(b.left() + b.width());
        // Uses the same 350 as Form_Resize(), so the detail area's right margin agrees whichever
        // of the two placed it last. This bar moves only parts inside the information frame, hence
        // no full layout.
        fd.setWidth(twips(FrameOutil).width() - (d.width() + b.width() + 350));
        placer(FrameDetail, fd);
        placerVoletAssemblage(d);
        placerCadresProprietes();
    }
}

// The assembly pane takes the detail tree's place; its close button stands
// in a strip above the pane's tree, never over a node's name.
void TALLEMO_FRM::placerVoletAssemblage(const QRect& zone)
{
    const QRect bt = twips(ButtonCloseAssm);
    placer(ButtonCloseAssm, QRect(zone.left() + zone.width() - bt.width(), zone.top(), bt.width(), bt.height()));
    // With a button 375 high the strip is 405, so a zone starting at 250 has its assembly tree at
    // 655. A zone lower than the strip gives the tree a height of 0 instead of a negative one.
    const int bande = bt.height() + 30;
    placer(TreeViewAssemblage,
           QRect(zone.left(), zone.top() + bande, zone.width(), std::max(0, zone.height() - bande)));
}

// ---- Status bar, help, about ----

void TALLEMO_FRM::definirLanceur(Lanceur lanceur)
{
    // Replaces how external programs are started. With an empty launcher, the double click on the
    // message panel starts nothing and reports nothing.
    lanceur_ = std::move(lanceur);
}

void TALLEMO_FRM::StatusBarPrincipal_PanelDblClick(int panel)
{
    // Only the message panel opens the log, and only while logging is switched on; a log file that
    // does not exist yet is passed over quietly.
    if (panel != 2 || !settings().CreateLogFile)
        return;
    const QString journal = places::programPath("error.log");
    if (!QFileInfo::exists(journal))
        return;
    // The editor gets the log's path as its one argument, never through a
    // shell. The Windows default (Notepad, with or without its folder) means
    // "the desktop's text viewer".
    QString programme = settings().ProgramTexte.trimmed();
    // Takes the file name after the last slash of either kind: "C:\Windows\Notepad.exe" gives
    // "Notepad.exe". Without a slash both searches return -1, and the + 1 keeps the whole text.
    const QString nom = programme.mid(std::max(programme.lastIndexOf(QLatin1Char('\\')),
                                               programme.lastIndexOf(QLatin1Char('/'))) + 1);
    if (programme.isEmpty() || nom.compare("Notepad.exe", Qt::CaseInsensitive) == 0 ||
        nom.compare("Notepad", Qt::CaseInsensitive) == 0)
        programme = QStringLiteral("xdg-open");
    // A program that cannot be started is said, not silently ignored.
    if (lanceur_ && !lanceur_(programme, {journal}))
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(19971) + QLatin1Char(' ') + programme);
}

// Picks the help page for a menu index and a language number. Language 1031 shares the pages of
// 1033, 1036 has its own, and any other language or index gives an empty string.
QString TALLEMO_FRM::adresseAide(int index, int langId)
{
    const QString site = QString::fromLatin1(SiteAide);
    if (index == 1) {
        if (langId == 1031 || langId == 1033)
            return site + "/help/tallemo_en/index.html";
        if (langId == 1036)
            return site + "/help/tallemo_fr/index.html";
        return {};
    }
    // The second entry leads to one page shared by the three languages.
    if (index == 2 && (langId == 1031 || langId == 1033 || langId == 1036))
        return site + "/help/Fournisseur/Fournisseur.html";
    return {};
}

void TALLEMO_FRM::mnuAideEnLigne_Click(int index)
{
    const QString adresse = adresseAide(index, settings().MYLangId);
    ParseBrowser* b = parseBrowser();
    b->setWindowTitle(adresse);
    b->naviguer(adresse);
    b->show();
    b->raise();
}

void TALLEMO_FRM::mnuApropos_Click()
{
    frmAbout* a = aboutBox();
    // Called at each opening because the box is kept between uses; its content is set up again
    // before it is shown.
    a->Form_Load();
    a->show();
    a->raise();
}

// The gamme window: its menus and controls, the lists of its header boxes,
// its texts, and its life cycle (show, language change, close).

#include "ui/gammes/formgamme.h"
#include "ui/gammes/import_tebis.h"

#include "ui/gammes/formgamme_outils.h"
#include "ui/gammes/separateur_gamme.h"

#include "core/conversion_bmp_jpg.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "cutting/basematiere.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"
#include "ui/view/vue_opengl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QStyle>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace GestGammes;
using FormGammeOutils::couleurOle;

namespace {

// The text is read at the moment of the call, so a caption already set keeps its old language
// until TradAppli sets it again.
QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// Measured with the font the box has at the call; a font set later is not taken into account.
int largeurTexte(const QLineEdit* e, const QString& modele)
{
    // The text, the frame and the box's inner margins.
    const QMargins m = e->textMargins();
    return e->fontMetrics().horizontalAdvance(modele) + m.left() + m.right() +
           2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
}

// The answer is worked out once, by really creating a context, and kept for the life of the
// program. The offscreen and minimal platforms are ruled out by name before any context is tried.
// When the answer is no, creerControles puts a plain label where the 3D view would be.
bool openGLPossible()
{
    static const bool oui = [] {
        const QString plateforme = QGuiApplication::platformName();
        if (plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal"))
            return false;
        QOpenGLContext essai;
        return essai.create();
    }();
    return oui;
}

// A QPointer goes back to null by itself when the window is deleted, so instance() can tell a
// closed window from a live one and build another.
QPointer<FormGamme>& unique()
{
    static QPointer<FormGamme> f;
    return f;
}

} // namespace

// ---- The window ----------------------------------------------------------------------------

FormGamme::FormGamme(QWidget* parent) : QMainWindow(parent), editeurs_(grille_), commandes_(grille_)
{
    setObjectName(QStringLiteral("FormGamme"));
    // Closing destroys the window together with its grid, so a gamme that was not saved is gone
    // and the next opening starts from a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::enPixels(14895), twips::enPixels(11415));
    // This state is not a member of the window, so values left there by an earlier window would
    // otherwise still be in force.
    etat().PhaseCourante = 0;
    etat().OperationCourante = 0;
    etat().MachineCourante.clear();
    // A commit in the editors reaches the tree and the title through these two callbacks. They
    // capture this, and editeurs_ is a member, so they do not outlive the window.
    editeurs_.reconstruireArbre = [this] { Remplir_Arbre_Gamme(); };
    editeurs_.marquerModifie = [this] { Titre_Fenetre(true); };
    // Holds the name of the step under way for the error message. A step that throws ends the
    // sequence, yet the window is still built and registered.
    QString etape = QStringLiteral("Debut");
    try {
        // Must come first: the steps below fill or translate the widgets made here. TradAppli
        // comes last because it needs both the labels and the menu entries.
        creerControles();
        creerMenus();
        ImportTebis::Connecter(*this);
        creerChoix();
        connecterCommandes();
        connecterPowerMill();
        connecterFichier();
        TxtDate->setText(Texte_Date_Gamme(QDate::currentDate()));
        TxtModi->setText(Texte_Date_Gamme(QDate::currentDate()));
        etape = QStringLiteral("InitComboGammes");
        InitComboGammes();
        etape = QStringLiteral("Init_Matiere");
        Init_Matiere();
        etape = QStringLiteral("Titres_Col");
        Titres_Colonne_Main();
        etape = QStringLiteral("Titres_Choix");
        Module_Affichage_Gamme::Titres_Colonne_Choix();
        Afficher_Selection();
        etape = QStringLiteral("TradAppli");
        TradAppli();
    } catch (const std::exception&) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur Form_Load Form Gamme ") + etape);
    }
    // Runs after the header boxes and lists have been filled, so no signal sent while filling them
    // reaches the connections made here.
    connecterEntete();
    // Registers the window even when it was constructed directly and not through instance().
    unique() = this;
}

FormGamme::~FormGamme()
{
    // The hook lives outside the window, so it is cleared first and cannot be called once the
    // window is gone.
    Module_Affichage_Gamme::crochets().viderVue = nullptr;
    // The grid dies with this object, before the widgets that show it.
    if (GridGammeMain)
        GridGammeMain->setModel(nullptr);
    // Hidden while the members still exist: the events that hiding sends, such as a loss of focus,
    // can still reach this class's filters and handlers.
    hide();
}

// Gives nullptr when no window exists and creer is false. Callers should ask again each time and
// not keep the pointer, since closing the window deletes it.
FormGamme* FormGamme::instance(bool creer)
{
    if (!unique() && creer)
        unique() = new FormGamme;
    return unique();
}

void FormGamme::Connecter_Menu(TALLEMO_FRM& f)
{
    QAction* a = f.action(QStringLiteral("mnuGestionGammes(1)"));
    if (!a)
        return;
    a->setEnabled(true);
    // The window is created at the first use of the menu, not here, and later uses bring the same
    // one to the front. With f as context, the connection ends when the main window is destroyed.
    QObject::connect(a, &QAction::triggered, &f, [] {
        FormGamme* g = FormGamme::instance();
        g->show();
        g->raise();
        g->activateWindow();
    });
}

void FormGamme::signalerErreur(const QString& texte)
{
    ModuleGeneral::Message_Statut(texte);
}

// The text number is kept in the "texte" property, from which TradAppli renames the entry when the
// language changes. The name is the key in actions, so it has to be unique: a second entry with
// the same name would replace the first in the map.
QAction* FormGamme::entree(QMenu* menu, const QString& nom, int texte, bool actif)
{
    QAction* a = menu->addAction(T(texte));
    a->setObjectName(nom);
    a->setProperty("texte", texte);
    a->setEnabled(actif);
    actions.insert(nom, a);
    return a;
}

void FormGamme::creerMenus()
{
    QMenu* fichier = menuBar()->addMenu(T(14010));
    fichier->setObjectName(QStringLiteral("mnuFichier"));
    // The title of a menu is the text of its menuAction, so giving that action the property and a
    // place in actions gets the title translated like any entry.
    fichier->menuAction()->setProperty("texte", 14010);
    actions.insert(QStringLiteral("mnuFichier"), fichier->menuAction());
    // Pairs of entry index and text number, where text 0 stands for a separator: {4, 0} draws a
    // line, {5, 14013} makes the entry mnuFic(5).
    const std::pair<int, int> fic[] = {{1, 14011}, {2, 14012}, {3, 14039}, {4, 0},     {5, 14013}, {6, 14014}, {7, 0},
                                       {8, 14015}, {9, 0},     {10, 14027}, {11, 14047}, {12, 0},    {13, 14016}};
    for (const auto& [i, texte] : fic) {
        if (texte == 0) {
            fichier->addSeparator();
            continue;
        }
        // Entries numbered below 10 start disabled; mnuFic(10), mnuFic(11) and mnuFic(13) are
        // usable at once and are connected below.
        entree(fichier, QStringLiteral("mnuFic(%1)").arg(i), texte, i >= 10);
    }
    // The names used here must exist in the table above: value() gives a null pointer for an
    // unknown key, and it is dereferenced at once.
    actions.value(QStringLiteral("mnuFic(5)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actions.value(QStringLiteral("mnuFic(10)")), &QAction::triggered, this, [this] { Deverrouiller_Entete(); });
    connect(actions.value(QStringLiteral("mnuFic(11)")), &QAction::triggered, this, [this] { Verrouiller_Entete(); });
    // Goes through closeEvent, so leaving by the menu asks the same question about unsaved changes
    // as the window's close button.
    connect(actions.value(QStringLiteral("mnuFic(13)")), &QAction::triggered, this, &QWidget::close);

    QMenu* autoMenu = menuBar()->addMenu(T(14042));
    autoMenu->menuAction()->setProperty("texte", 14042);
    actions.insert(QStringLiteral("MnuGammeAuto"), autoMenu->menuAction());
    entree(autoMenu, QStringLiteral("MnuDefGammeAuto"), 14043);

    QMenu* export_ = menuBar()->addMenu(T(14020));
    export_->menuAction()->setProperty("texte", 14020);
    actions.insert(QStringLiteral("MnuExportGamme"), export_->menuAction());
    const std::pair<const char*, int> ex[] = {
        {"MnuAnalyseGeom", 14040}, {"MnuExportPowerMILL", 14021}, {"MnuImportPowerMILL", 14022},
        {"MnuExportGammePowerMILL", 14041}, {"mnuImportTebis", 14029}, {"mnuComparaisonXML", 14023},
        {"mnuSelTool", 14024}, {"mnuValidTool", 14025}, {"mnuValidOperation", 14044}, {"mnuUpdateData", 14026},
        {"mnuCompareData", 14046}, {"mnuExportDoc", 14028}};
    for (const auto& [nom, texte] : ex)
        entree(export_, QString::fromLatin1(nom), texte);

    // This menu is not added to the menu bar. The window is its parent and deletes it, and its
    // entries go into actions like the others, so they are translated too.
    MnuGamme = new QMenu(T(14030), this);
    MnuGamme->setObjectName(QStringLiteral("MnuGamme"));
    MnuGamme->menuAction()->setProperty("texte", 14030);
    actions.insert(QStringLiteral("MnuGamme"), MnuGamme->menuAction());
    entree(MnuGamme, QStringLiteral("MnuCopierOperation"), 14057);
    entree(MnuGamme, QStringLiteral("MnuCollerOperation"), 14058);
    const int gam[] = {14031, 14032, 14033, 14034, 14035, 14036, 14037, 14038, 14045, 14048, 14049, 14053};
    // The bound must equal the number of texts in gam. The text numbers are not consecutive:
    // MnuGam(7) has 14038 and MnuGam(8) has 14045.
    for (int i = 0; i < 12; ++i)
        entree(MnuGamme, QStringLiteral("MnuGam(%1)").arg(i), gam[i]);
}

// Builds the widgets from the outside in: a horizontal splitter with the tree on its left, and on
// its right a vertical splitter with the project frame above the operation choice. Labels and
// frames get no text here; TradAppli gives it. Each widget has a parent, which deletes it.
void FormGamme::creerControles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    auto* lay = new QHBoxLayout(centre);
    lay->setContentsMargins(2, 2, 2, 2);

    resize_shape_H = new SeparateurGamme(Qt::Horizontal, 1000, 3000, centre);
    resize_shape_H->setObjectName(QStringLiteral("resize_shape_H"));
    resize_shape_H->setHandleWidth(twips::enPixels(135));
    // Dragging the bar stops at the minimum width of a side instead of folding that side away.
    resize_shape_H->setChildrenCollapsible(false);
    lay->addWidget(resize_shape_H);

    TreeViewGammes = new ArbreCles(resize_shape_H);
    TreeViewGammes->setObjectName(QStringLiteral("TreeViewGammes"));
    TreeViewGammes->setHeaderHidden(true);
    // The splitter bar stays 1000 twips from the left and 3000 from the right.
    TreeViewGammes->setMinimumWidth(twips::enPixels(1000));
    connect(TreeViewGammes, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { TreeViewGammes_NodeClick(it); });
    // Follows moves made with the keyboard or by code. While a mouse button is down the change
    // comes from a click, which itemClicked already reports, so the test keeps a node from being
    // handled twice. The item is null when the tree is emptied.
    connect(TreeViewGammes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && QApplication::mouseButtons() == Qt::NoButton)
            TreeViewGammes_NodeClick(it);
    });

    resize_shape_V = new SeparateurGamme(Qt::Vertical, 300, 300, resize_shape_H);
    resize_shape_V->setObjectName(QStringLiteral("resize_shape_V"));
    resize_shape_V->setHandleWidth(twips::enPixels(135));
    resize_shape_V->setChildrenCollapsible(false);
    resize_shape_V->setMinimumWidth(twips::enPixels(3000));
    // Index 1 is the right-hand side: when the window widens, the frames take the extra width and
    // the tree keeps its own.
    resize_shape_H->setStretchFactor(1, 1);

    // ---- Frame "Projet": header, picture, grid ----
    FrameGammeProjet = new QGroupBox(resize_shape_V);
    FrameGammeProjet->setObjectName(QStringLiteral("FrameGammeProjet"));
    FrameGammeProjet->setMinimumHeight(twips::enPixels(300));
    auto* fp = new QVBoxLayout(FrameGammeProjet);
    auto* entete = new QGridLayout;
    fp->addLayout(entete);
    // Stores the label under its name, by which TradAppli finds it. A name absent from the table
    // there would leave the label without text.
    auto label = [this](const char* nom) {
        auto* l = new QLabel(FrameGammeProjet);
        l->setObjectName(QString::fromLatin1(nom));
        labels.insert(QString::fromLatin1(nom), l);
        return l;
    };
    auto boite = [this](const char* nom) {
        auto* e = new QLineEdit(FrameGammeProjet);
        e->setObjectName(QString::fromLatin1(nom));
        return e;
    };
    auto bouton = [this](const char* nom) {
        auto* b = new QPushButton(QStringLiteral("..."), FrameGammeProjet);
        b->setObjectName(QString::fromLatin1(nom));
        b->setMaximumWidth(30);
        return b;
    };
    TxtPiece = boite("TxtPiece");
    TxtCustomer = boite("TxtCustomer");
    TxtJobId = boite("TxtJobId");
    CBTypologie = new QComboBox(FrameGammeProjet);
    CBTypologie->setObjectName(QStringLiteral("CBTypologie"));
    CBTypologie->setEditable(true);
    CBMat = new QComboBox(FrameGammeProjet);
    CBMat->setObjectName(QStringLiteral("CBMat"));
    CBMat->setEditable(true);
    for (QComboBox* cb : {CBTypologie, CBMat})
        cb->setMinimumContentsLength(12);
    TxtEtat = boite("TxtEtat");
    TxtDurete = boite("TxtDurete");
    TxtProgrammeur = boite("TxtProgrammeur");
    TxtCom = new QPlainTextEdit(FrameGammeProjet);
    TxtCom->setObjectName(QStringLiteral("TxtCom"));
    TxtCom->setMaximumHeight(60);
    // Tab moves on to the next control, as in the single-line boxes, instead of inserting a tab
    // character into the comment.
    TxtCom->setTabChangesFocus(true);
    TxtPart = boite("TxtPart");
    TxtBrut = boite("TxtBrut");
    TxtChProjet = boite("TxtChProjet");
    TxtTemplate = boite("TxtTemplate");
    TxtDate = boite("TxtDate");
    TxtModi = boite("TxtModi");
    // A date box shows its whole date ("13/12/2026"), whatever the window's size.
    for (QLineEdit* d : {TxtDate, TxtModi})
        d->setMinimumWidth(largeurTexte(d, QStringLiteral("00/00/00000")));
    for (int i = 0; i < 3; ++i) {
        TxtDim[i] = new QLineEdit(FrameGammeProjet);
        TxtDim[i]->setObjectName(QStringLiteral("TxtDim(%1)").arg(i));
    }
    TxtProf = boite("TxtProf");
    TxtRay = boite("TxtRay");
    CmdLoadPart = bouton("CmdLoadPart");
    CmdLoadBrut = bouton("CmdLoadBrut");
    CmdLoadRepProjet = bouton("CmdLoadRepProjet");
    CmdLoadTemplate = bouton("CmdLoadTemplate");
    ImgPiece = new QLabel(FrameGammeProjet);
    ImgPiece->setObjectName(QStringLiteral("ImgPiece"));
    ImgPiece->setFixedSize(140, 105);
    ImgPiece->setFrameShape(QFrame::Box);
    ImgPiece->setAlignment(Qt::AlignCenter);
    // A label takes no focus by default. With this it can be reached by click or Tab, and its key
    // events then pass through eventFilter.
    ImgPiece->setFocusPolicy(Qt::StrongFocus);
    ImgPiece->installEventFilter(this);
    TxtModi->installEventFilter(this);

    int r = 0;
    entete->addWidget(label("LblPiece"), r, 0);
    entete->addWidget(TxtPiece, r, 1);
    entete->addWidget(label("LblCustomer"), r, 2);
    entete->addWidget(TxtCustomer, r, 3);
    entete->addWidget(label("LblJobId"), r, 4);
    entete->addWidget(TxtJobId, r, 5, 1, 2);
    ++r;
    entete->addWidget(label("LblTypoPart"), r, 0);
    entete->addWidget(CBTypologie, r, 1);
    entete->addWidget(label("LblMat"), r, 2);
    entete->addWidget(CBMat, r, 3);
    entete->addWidget(label("LblEtat"), r, 4);
    entete->addWidget(TxtEtat, r, 5);
    ++r;
    entete->addWidget(label("LblDurete"), r, 0);
    entete->addWidget(TxtDurete, r, 1);
    entete->addWidget(label("LblReal"), r, 2);
    entete->addWidget(TxtProgrammeur, r, 3);
    entete->addWidget(label("LblCreation"), r, 4);
    entete->addWidget(TxtDate, r, 5);
    ++r;
    entete->addWidget(label("LblDim"), r, 0);
    auto* dims = new QHBoxLayout;
    for (auto* d : TxtDim)
        dims->addWidget(d);
    entete->addLayout(dims, r, 1);
    entete->addWidget(label("LblProfMax"), r, 2);
    auto* pr = new QHBoxLayout;
    pr->addWidget(TxtProf);
    pr->addWidget(label("LblRay"));
    pr->addWidget(TxtRay);
    entete->addLayout(pr, r, 3);
    entete->addWidget(label("LblModi"), r, 4);
    entete->addWidget(TxtModi, r, 5);
    ++r;
    // Takes two grid columns, the label in col and the box with its button in col + 1, so the
    // calls with 0 and 2 fill columns 0 to 3 of a row.
    auto chemin = [&](const char* lbl, QLineEdit* e, QPushButton* b, int ligne, int col) {
        entete->addWidget(label(lbl), ligne, col);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        entete->addLayout(h, ligne, col + 1);
    };
    chemin("LblPart", TxtPart, CmdLoadPart, r, 0);
    chemin("LblBrut", TxtBrut, CmdLoadBrut, r, 2);
    ++r;
    chemin("LblCAMProject", TxtChProjet, CmdLoadRepProjet, r, 0);
    chemin("LblTemplate", TxtTemplate, CmdLoadTemplate, r, 2);
    ++r;
    entete->addWidget(label("LblCom"), r, 0);
    entete->addWidget(TxtCom, r, 1, 1, 3);
    // The part's picture and its caption sit beside the paths and the
    // comment, under the dates, so that the header needs no column of its
    // own for them and every label keeps its whole text in a narrow window.
    QLabel* lblImg = label("LblImg");
    lblImg->setWordWrap(true);
    lblImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // r is 6 at this point, so the caption and the picture cover rows 4 to 6, beside the two rows
    // of paths and the comment. Adding a header row below the paths means adjusting the r - 2 and
    // the span of 3.
    entete->addWidget(lblImg, r - 2, 4, 3, 1);
    entete->addWidget(ImgPiece, r - 2, 5, 3, 2, Qt::AlignLeft | Qt::AlignTop);
    // Only the columns that hold boxes share the spare width; the label columns stay as wide as
    // their texts.
    entete->setColumnStretch(1, 1);
    entete->setColumnStretch(3, 1);
    entete->setColumnStretch(5, 1);

    GridGammeMain = new QTableView(FrameGammeProjet);
    GridGammeMain->setObjectName(QStringLiteral("GridGammeMain"));
    // The model is built on grille_ itself, the same grid that editeurs_ and commandes_ write to.
    // This is why the handlers below call rafraichirGrille after a change.
    modele_ = new ModeleGrille(grille_, this);
    GridGammeMain->setModel(modele_);
    GridGammeMain->verticalHeader()->hide();
    GridGammeMain->setSelectionMode(QAbstractItemView::SingleSelection);
    GridGammeMain->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own cell editors stay closed; cells are edited through the widgets laid over the grid
    // further down.
    GridGammeMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Two filters are needed because a scroll area receives mouse events on its viewport but key
    // events on the view itself.
    GridGammeMain->viewport()->installEventFilter(this);
    GridGammeMain->installEventFilter(this);
    connect(GridGammeMain->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridGammeMain_Scroll(); });
    connect(GridGammeMain->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GridGammeMain_Scroll(); });
    fp->addWidget(GridGammeMain, 1);

    // The editors laid over a cell.
    QWidget* porteur = GridGammeMain->viewport();
    const QString vertPale = QStringLiteral("background-color: #C0FFC0; border: none;");
    // The editors are children of the viewport, so a cell rectangle given by the view is already
    // in their coordinates, and they are clipped to the area of the cells.
    TxtZone = new ZoneCellule(porteur);
    TxtZone->setObjectName(QStringLiteral("TxtZone"));
    TxtPhase = new ZoneCellule(porteur);
    TxtPhase->setObjectName(QStringLiteral("TxtPhase"));
    for (ZoneCellule* z : {TxtZone, TxtPhase}) {
        z->setStyleSheet(vertPale);
        z->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        z->hide();
    }
    connect(TxtZone, &ZoneCellule::entree, this, [this] { zoneEntree(); });
    connect(TxtZone, &ZoneCellule::echap, this, [this] { zoneEchap(); });
    connect(TxtZone, &ZoneCellule::quitte, this, [this] { zoneQuitte(); });
    connect(TxtPhase, &ZoneCellule::entree, this, [this] { phaseEntree(); });
    connect(TxtPhase, &ZoneCellule::echap, this, [this] { phaseEchap(); });
    connect(TxtPhase, &ZoneCellule::quitte, this, [this] { phaseQuitte(); });

    ImCBParcours = new QComboBox(porteur);
    ImCBParcours->setObjectName(QStringLiteral("ImCBParcours"));
    ImCBParcours->setEditable(true);
    // Text typed into the box does not join the list when Enter is pressed; the list holds only
    // the references of the configuration.
    ImCBParcours->setInsertPolicy(QComboBox::NoInsert);
    CBLayer = new QComboBox(porteur);
    CBLayer->setObjectName(QStringLiteral("CBLayer"));
    CBBoundary = new QComboBox(porteur);
    CBBoundary->setObjectName(QStringLiteral("CBBoundary"));
    for (QComboBox* c : {ImCBParcours, CBLayer, CBBoundary}) {
        c->hide();
        c->installEventFilter(this);
        // The inner line edit of an editable combo gets the keys and the focus, so it needs the
        // filter as well. CBLayer and CBBoundary are not editable and have none.
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    // activated is sent only for a choice made by the user, so filling the list or setting its
    // current entry from code writes nothing into the cell.
    connect(ImCBParcours, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // Exceptions are caught inside the handler because Qt does not support letting them pass
        // through its event loop.
        try {
            editeurs_.referenceClic(ImCBParcours->itemText(i));
            rafraichirGrille();
        } catch (const std::exception&) {
            signalerErreur(QStringLiteral("Erreur sur ImCBParcours_Click"));
        }
    });
    const std::pair<QComboBox*, QString> listes[] = {{CBLayer, QStringLiteral(" Erreur sur CBLayer_Click")},
                                                     {CBBoundary, QStringLiteral(" Erreur sur CBBoundary_Click")}};
    for (const auto& paire : listes) {
        // Copied into locals and captured by value, since the array listes is gone by the time the
        // signal fires.
        QComboBox* liste = paire.first;
        const QString erreur = paire.second;
        connect(liste, QOverload<int>::of(&QComboBox::activated), this, [this, liste, erreur](int) {
            try {
                editeurs_.listeClic(liste->currentText());
                rafraichirGrille();
            } catch (const std::exception&) {
                signalerErreur(erreur);
            }
        });
    }

    // One column with one row per palette colour. The rows are made by InitComboGammes, so the
    // table is empty until the configuration has been read.
    MSFGColor = new QTableWidget(porteur);
    MSFGColor->setObjectName(QStringLiteral("MSFGColor"));
    MSFGColor->setColumnCount(1);
    MSFGColor->horizontalHeader()->hide();
    MSFGColor->verticalHeader()->hide();
    MSFGColor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFGColor->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFGColor->hide();
    MSFGColor->installEventFilter(this);
    connect(MSFGColor, &QTableWidget::cellClicked, this, [this](int ligne, int) {
        prendreCouleur(ligne, &EditeursGrille::couleurClic, QStringLiteral(" Erreur sur MSFGColor_Click"));
    });

    // ---- Frame "Sélection Opération" ----
    FrameSelectionOP = new QGroupBox(resize_shape_V);
    FrameSelectionOP->setObjectName(QStringLiteral("FrameSelectionOP"));
    FrameSelectionOP->setMinimumHeight(twips::enPixels(300));
    auto* fs = new QHBoxLayout(FrameSelectionOP);
    auto* filtres = new QGridLayout;
    fs->addLayout(filtres);
    // The address of each member pointer lets one loop create the combo and store it in its
    // member. noms runs in the same order and is read with i, so an entry moved in one table must
    // move in the other.
    const std::pair<const char*, QComboBox**> f[] = {{"LbGroupe", &CBGroupe},     {"LblMode", &CBMode},
                                                     {"LblOper", &CBOperation},   {"LblTypeTool", &CBTypeOutil},
                                                     {"LblSerie", &CBSerie},      {"LblDiametre", &CBDiametre}};
    const char* noms[] = {"CBGroupe", "CBMode", "CBOperation", "CBTypeOutil", "CBSerie", "CBDiametre"};
    int i = 0;
    for (const auto& [lbl, cb] : f) {
        auto* l = new QLabel(FrameSelectionOP);
        l->setObjectName(QString::fromLatin1(lbl));
        labels.insert(QString::fromLatin1(lbl), l);
        *cb = new QComboBox(FrameSelectionOP);
        (*cb)->setObjectName(QString::fromLatin1(noms[i]));
        (*cb)->setMinimumContentsLength(14);
        (*cb)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The cascading filters fill these with the operation choice.
        (*cb)->setEnabled(false);
        filtres->addWidget(l, i, 0);
        filtres->addWidget(*cb, i, 1);
        ++i;
    }
    // Both branches fill the same member, so the layout and the lines below do not depend on
    // whether the 3D view exists.
    if (openGLPossible()) {
        auto* vue = new VueOpenGL(FrameSelectionOP);
        PicGamme = vue;
    } else {
        PicGamme = new QLabel(FrameSelectionOP);
    }
    PicGamme->setObjectName(QStringLiteral("PicGamme"));
    PicGamme->setMinimumSize(160, 120);
    fs->addWidget(PicGamme, 1);
    ImageOp = new QLabel(FrameSelectionOP);
    ImageOp->setObjectName(QStringLiteral("ImageOp"));
    ImageOp->setFixedSize(160, 120);
    ImageOp->setScaledContents(true);
    fs->addWidget(ImageOp);
    GridChoix = new QTableWidget(FrameSelectionOP);
    GridChoix->setObjectName(QStringLiteral("GridChoix"));
    GridChoix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fs->addWidget(GridChoix, 2);

    // The six filter lists stay whole however the window is sized: the
    // splitter never makes their frame smaller than they need.
    FrameSelectionOP->setMinimumHeight(FrameSelectionOP->minimumSizeHint().height());
    // When the window grows, the project frame takes two parts of the extra height for each one
    // given to the operation choice.
    resize_shape_V->setStretchFactor(0, 2);
    resize_shape_V->setStretchFactor(1, 1);
    resize_shape_V->setSizes({twips::enPixels(7400), twips::enPixels(3600)});
    resize_shape_H->setSizes({twips::enPixels(3000), twips::enPixels(11500)});

    connect(CmdLoadPart, &QPushButton::clicked, this, [this] { CmdLoadPart_Click(); });
    connect(CmdLoadBrut, &QPushButton::clicked, this, [this] { CmdLoadBrut_Click(); });
    connect(CmdLoadTemplate, &QPushButton::clicked, this, [this] { CmdLoadTemplate_Click(); });
    connect(CmdLoadRepProjet, &QPushButton::clicked, this, [this] { CmdLoadRepProjet_Click(); });
}

// Sets the captions from their text numbers and touches no gamme data, so it serves the first
// display as well as a change of language. It also resets the window title without the modified
// mark, which changeEvent therefore saves beforehand and puts back.
void FormGamme::TradAppli()
{
    setWindowTitle(T(14001));
    // as_const keeps the loop from detaching the shared container, which could copy it. An action
    // without the property reads as 0 and keeps its text.
    for (QAction* a : std::as_const(actions)) {
        const int n = a->property("texte").toInt();
        if (n > 0)
            a->setText(T(n));
    }
    FrameGammeProjet->setTitle(T(14051));
    FrameSelectionOP->setTitle(T(14052));
    ImgPiece->setToolTip(T(14060));
    const std::pair<const char*, int> lbl[] = {
        {"LblImg", 14060},     {"LblPiece", 14070},    {"LblCustomer", 14071}, {"LblJobId", 14072},
        {"LblTypoPart", 14073}, {"LblMat", 14074},     {"LblEtat", 14075},     {"LblDurete", 14076},
        {"LblReal", 14077},    {"LblCom", 14078},      {"LblPart", 14079},     {"LblBrut", 14080},
        {"LblCAMProject", 14081}, {"LblTemplate", 14088}, {"LblDim", 14082},  {"LblProfMax", 14083},
        {"LblRay", 14084},     {"LblCreation", 14085}, {"LblModi", 14086},     {"LbGroupe", 14090},
        {"LblMode", 14095},    {"LblOper", 14091},     {"LblTypeTool", 14092}, {"LblSerie", 14093},
        {"LblDiametre", 14094}};
    // A name for which no label was made is passed over, as value() then gives nullptr.
    for (const auto& [nom, n] : lbl)
        if (QLabel* l = labels.value(QString::fromLatin1(nom)))
            l->setText(T(n));
    GridChoix->setToolTip(T(14061));
    // Texts differ in length from one language to another, so the minimum width is worked out
    // again after each translation.
    ajusterLargeurMinimale();
}

void FormGamme::ajusterLargeurMinimale()
{
    // The right-hand side never gets narrower than its frames need with the
    // texts of this language and the fonts of the screen: in a narrow window
    // the splitter takes the width from the tree of gammes rather than cutting
    // the header's labels.
    resize_shape_V->setMinimumWidth(std::max(twips::enPixels(3000), resize_shape_V->minimumSizeHint().width()));
}

// Loads the configuration file, then fills the lists from it. Each list is cleared first, so a
// second call replaces the entries instead of doubling them.
void FormGamme::InitComboGammes()
{
    Charger_Configuration(Fichier_Configuration());
    const ConfigGammes& c = config();
    CBTypologie->clear();
    for (const NomValeur& t : c.Typologies)
        CBTypologie->addItem(t.Nom);
    // A combo box selects its first entry by itself when it is filled; -1 leaves the typology
    // empty until one is chosen.
    CBTypologie->setCurrentIndex(-1);
    CBLayer->clear();
    for (const QString& l : c.Layers)
        CBLayer->addItem(l);
    CBBoundary->clear();
    for (const NomValeur& b : c.Boundaries)
        CBBoundary->addItem(b.Nom);
    MSFGColor->clear();
    MSFGColor->setRowCount(c.NbColor);
    // Palette colours are numbered from 1 and table rows from 0, so colour 1 sits in row 0. Code
    // that turns a row back into a colour has to add the 1 again.
    for (int n = 1; n <= c.NbColor; ++n) {
        auto* it = new QTableWidgetItem;
        it->setBackground(couleurOle(Couleur_Palette(n)));
        MSFGColor->setItem(n - 1, 0, it);
    }
    ImCBParcours->clear();
    QList<QIcon> icones;
    // One icon is added for each path, in order, so that positions in icones keep matching the
    // ImageIcone numbers.
    for (const QString& chemin : c.IconesChargees)
        icones << QIcon(QPixmap::fromImage(Conversion_BMP_JPG::Lire_Image(chemin)));
    for (int n = 1; n <= c.References.count(); ++n) {
        const ReferenceFAO& r = c.References[n];
        // ImageIcone counts from 1: the value 1 takes icones[0]. With 0 or a number beyond the
        // loaded icons, the reference is listed without a picture instead of reading outside the
        // list.
        if (r.ImageIcone > 0 && r.ImageIcone <= icones.size())
            ImCBParcours->addItem(icones[r.ImageIcone - 1], r.Nom, QStringLiteral("key%1").arg(n));
        else
            ImCBParcours->addItem(r.Nom, QStringLiteral("key%1").arg(n));
    }
}

// ---- Life cycle ----------------------------------------------------------------------------

void FormGamme::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    ajusterLargeurMinimale(); // the controls have their screen's fonts now
    try {
        // A disabled box cannot take the focus, so it is left where Qt put it.
        if (TxtPiece->isEnabled())
            TxtPiece->setFocus();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur subroutine Form_Activate Module FormGamme"));
    }
}

void FormGamme::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The event may arrive before the controls are made. GridChoix is created near the end of
    // creerControles, so once it is set the other widgets used below exist.
    if (e->type() != QEvent::LanguageChange || !GridChoix)
        return;
    try {
        // Every text of the window in the new language, the gamme kept: the
        // captions, the column titles, and the phase labels the commands
        // recognise phase rows by.
        const bool marque = modifie();
        TradAppli();
        // TradAppli has just written the bare title, so the mark read before it is put back here.
        Titre_Fenetre(marque);
        // Row 0 of the grid holds the titles. value(c) gives an empty text if the list of titles
        // is shorter than the number of columns.
        const QStringList titres = Titres_Colonnes();
        for (int c = 0; c < NbColonnes; ++c)
            grille_.setTexte(0, c, titres.value(c));
        // Row 0 and the empty last row are left out. The label is built from the phase's Id, not
        // from the old text: Id 2 gives text 14200, a space and "2".
        for (int r = 1; r < grille_.rowCount() - 1; ++r)
            if (grille_.type(r) == TypeLigne::Phase)
                grille_.setTexte(r, ColId, T(14200) + QLatin1Char(' ') + QString::number(grille_.phase(r).Id));
        Module_Affichage_Gamme::SelectionOperation& s = Module_Affichage_Gamme::selection();
        // Row 0 of the choice grid holds its titles too; when the grid has no rows yet there is
        // nothing to translate.
        if (!s.GridChoix.isEmpty())
            s.GridChoix[0] = Module_Affichage_Gamme::Titres_Choix();
        rafraichirGrille();
        Afficher_Selection();
        Remplir_Arbre_Gamme();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : TradAppli"));
    }
}

// Accepting the event destroys the window and the gamme with it, so each path that must keep the
// gamme calls ignore() and returns. The question is skipped when nothing was modified or when
// fermetureDemandee_ is set. Answering No falls through to accept().
void FormGamme::closeEvent(QCloseEvent* e)
{
    try {
        if (modifie() && !fermetureDemandee_) {
            const ui::Answer a = ui::msgBox(T(14185) + QLatin1Char('\n') + T(14186), ui::Buttons::YesNoCancel,
                                            ui::Icon::Information, T(14159));
            if (a == ui::Answer::Cancel) {
                e->ignore();
                return;
            }
            // Saving belongs to the file commands; until they are connected a
            // Yes keeps the window open rather than losing the gamme.
            if (a == ui::Answer::Yes && !enregistrer) {
                e->ignore();
                return;
            }
            // enregistrer reports success as a bool; when it returns false the window stays open
            // with the gamme still in it.
            if (a == ui::Answer::Yes && !enregistrer(*this)) {
                e->ignore();
                return;
            }
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur QueryUnload FormGamme"));
    }
    e->accept();
}

#include "ui/gammes/formgamme.h"
#include "ui/gammes/import_tebis.h"

#include "ui/gammes/separateur_gamme.h"

#include "core/conversion_bmp_jpg.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "model/fonction_recherche.h"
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

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

QColor couleurOle(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

qint32 oleDe(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The pictures 1 to 9 of the gamme tree: 1 the part, 2 a phase, 3 an
// operation, 6 a tool, 8 the conditions, 9 a value; 4, 5, 7 are kept for the
// numbering.
QIcon iconeArbre(int n)
{
    static QHash<int, QIcon> cache;
    if (cache.contains(n))
        return cache.value(n);
    QImage im(16, 16, QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 1: // a block with a pocket
        p.setBrush(QColor(150, 150, 160));
        p.setPen(QColor(60, 60, 70));
        p.drawRect(1, 5, 14, 9);
        p.setBrush(QColor(220, 220, 230));
        p.drawRect(5, 5, 6, 4);
        break;
    case 2: // a machine: table and spindle
        p.setPen(QColor(40, 70, 140));
        p.setBrush(QColor(90, 130, 210));
        p.drawRect(1, 11, 14, 3);
        p.drawRect(6, 1, 4, 6);
        p.drawLine(8, 7, 8, 10);
        break;
    case 3:
    case 4:
    case 5: // a tool path
        p.setPen(QPen(QColor(200, 60, 40), 2));
        p.drawPolyline(QPolygon({QPoint(2, 3), QPoint(13, 3), QPoint(13, 8), QPoint(2, 8), QPoint(2, 13),
                                 QPoint(13, 13)}));
        break;
    case 6:
    case 7: // a cutter
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(5, 1, 6, 6);
        p.setBrush(QColor(230, 170, 40));
        p.drawRect(6, 7, 4, 8);
        break;
    case 8: // the conditions: a gauge
        p.setPen(QPen(QColor(40, 130, 60), 2));
        p.drawArc(2, 3, 12, 12, 0, 180 * 16);
        p.drawLine(8, 9, 12, 5);
        break;
    default: // a value
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 120, 200));
        p.drawEllipse(5, 5, 6, 6);
        break;
    }
    p.end();
    const QIcon icone(QPixmap::fromImage(im));
    cache.insert(n, icone);
    return icone;
}

int largeurTexte(const QLineEdit* e, const QString& modele)
{
    // The text, the frame and the box's inner margins.
    const QMargins m = e->textMargins();
    return e->fontMetrics().horizontalAdvance(modele) + m.left() + m.right() +
           2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
}

void fondBoite(QWidget* w, const QString& couleur)
{
    w->setStyleSheet(couleur.isEmpty() ? QString() : QStringLiteral("background-color: %1;").arg(couleur));
}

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

QPointer<FormGamme>& unique()
{
    static QPointer<FormGamme> f;
    return f;
}

} // namespace

// ---- Grid model and cell text box ----------------------------------------------------------

namespace GestGammes {

int ModeleGrille::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : g_.rowCount() - 1;
}

int ModeleGrille::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbColonnes;
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row() + 1;
    const int c = index.column();
    if (r >= g_.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return g_.texte(r, c);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const qint32 f = g_.fond(r, c);
        return f == 0 ? QVariant() : QVariant(QBrush(couleurOle(f)));
    }
    default:
        return {};
    }
}

QVariant ModeleGrille::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < NbColonnes)
        return g_.texte(0, section);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, o, role);
}

void ModeleGrille::rafraichir()
{
    beginResetModel();
    endResetModel();
}

void ZoneCellule::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void ZoneCellule::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Q_EMIT entree();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Q_EMIT echap();
        e->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void ZoneCellule::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT quitte();
}

} // namespace GestGammes

// ---- The window ----------------------------------------------------------------------------

FormGamme::FormGamme(QWidget* parent) : QMainWindow(parent), editeurs_(grille_), commandes_(grille_)
{
    setObjectName(QStringLiteral("FormGamme"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::enPixels(14895), twips::enPixels(11415));
    etat().PhaseCourante = 0;
    etat().OperationCourante = 0;
    etat().MachineCourante.clear();
    editeurs_.reconstruireArbre = [this] { Remplir_Arbre_Gamme(); };
    editeurs_.marquerModifie = [this] { Titre_Fenetre(true); };
    QString etape = QStringLiteral("Debut");
    try {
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
    connecterEntete();
    unique() = this;
}

FormGamme::~FormGamme()
{
    Module_Affichage_Gamme::crochets().viderVue = nullptr;
    // The grid dies with this object, before the widgets that show it.
    if (GridGammeMain)
        GridGammeMain->setModel(nullptr);
    hide();
}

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
    fichier->menuAction()->setProperty("texte", 14010);
    actions.insert(QStringLiteral("mnuFichier"), fichier->menuAction());
    const std::pair<int, int> fic[] = {{1, 14011}, {2, 14012}, {3, 14039}, {4, 0},     {5, 14013}, {6, 14014}, {7, 0},
                                       {8, 14015}, {9, 0},     {10, 14027}, {11, 14047}, {12, 0},    {13, 14016}};
    for (const auto& [i, texte] : fic) {
        if (texte == 0) {
            fichier->addSeparator();
            continue;
        }
        entree(fichier, QStringLiteral("mnuFic(%1)").arg(i), texte, i >= 10);
    }
    actions.value(QStringLiteral("mnuFic(5)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actions.value(QStringLiteral("mnuFic(10)")), &QAction::triggered, this, [this] { Deverrouiller_Entete(); });
    connect(actions.value(QStringLiteral("mnuFic(11)")), &QAction::triggered, this, [this] { Verrouiller_Entete(); });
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

    MnuGamme = new QMenu(T(14030), this);
    MnuGamme->setObjectName(QStringLiteral("MnuGamme"));
    MnuGamme->menuAction()->setProperty("texte", 14030);
    actions.insert(QStringLiteral("MnuGamme"), MnuGamme->menuAction());
    entree(MnuGamme, QStringLiteral("MnuCopierOperation"), 14057);
    entree(MnuGamme, QStringLiteral("MnuCollerOperation"), 14058);
    const int gam[] = {14031, 14032, 14033, 14034, 14035, 14036, 14037, 14038, 14045, 14048, 14049, 14053};
    for (int i = 0; i < 12; ++i)
        entree(MnuGamme, QStringLiteral("MnuGam(%1)").arg(i), gam[i]);
}

void FormGamme::creerControles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    auto* lay = new QHBoxLayout(centre);
    lay->setContentsMargins(2, 2, 2, 2);

    resize_shape_H = new SeparateurGamme(Qt::Horizontal, 1000, 3000, centre);
    resize_shape_H->setObjectName(QStringLiteral("resize_shape_H"));
    resize_shape_H->setHandleWidth(twips::enPixels(135));
    resize_shape_H->setChildrenCollapsible(false);
    lay->addWidget(resize_shape_H);

    TreeViewGammes = new ArbreCles(resize_shape_H);
    TreeViewGammes->setObjectName(QStringLiteral("TreeViewGammes"));
    TreeViewGammes->setHeaderHidden(true);
    // The splitter bar stays 1000 twips from the left and 3000 from the right.
    TreeViewGammes->setMinimumWidth(twips::enPixels(1000));
    connect(TreeViewGammes, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { TreeViewGammes_NodeClick(it); });
    connect(TreeViewGammes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && QApplication::mouseButtons() == Qt::NoButton)
            TreeViewGammes_NodeClick(it);
    });

    resize_shape_V = new SeparateurGamme(Qt::Vertical, 300, 300, resize_shape_H);
    resize_shape_V->setObjectName(QStringLiteral("resize_shape_V"));
    resize_shape_V->setHandleWidth(twips::enPixels(135));
    resize_shape_V->setChildrenCollapsible(false);
    resize_shape_V->setMinimumWidth(twips::enPixels(3000));
    resize_shape_H->setStretchFactor(1, 1);

    // ---- Frame "Projet": header, picture, grid ----
    FrameGammeProjet = new QGroupBox(resize_shape_V);
    FrameGammeProjet->setObjectName(QStringLiteral("FrameGammeProjet"));
    FrameGammeProjet->setMinimumHeight(twips::enPixels(300));
    auto* fp = new QVBoxLayout(FrameGammeProjet);
    auto* entete = new QGridLayout;
    fp->addLayout(entete);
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
    entete->addWidget(lblImg, r - 2, 4, 3, 1);
    entete->addWidget(ImgPiece, r - 2, 5, 3, 2, Qt::AlignLeft | Qt::AlignTop);
    entete->setColumnStretch(1, 1);
    entete->setColumnStretch(3, 1);
    entete->setColumnStretch(5, 1);

    GridGammeMain = new QTableView(FrameGammeProjet);
    GridGammeMain->setObjectName(QStringLiteral("GridGammeMain"));
    modele_ = new ModeleGrille(grille_, this);
    GridGammeMain->setModel(modele_);
    GridGammeMain->verticalHeader()->hide();
    GridGammeMain->setSelectionMode(QAbstractItemView::SingleSelection);
    GridGammeMain->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridGammeMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridGammeMain->viewport()->installEventFilter(this);
    GridGammeMain->installEventFilter(this);
    connect(GridGammeMain->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridGammeMain_Scroll(); });
    connect(GridGammeMain->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GridGammeMain_Scroll(); });
    fp->addWidget(GridGammeMain, 1);

    // The editors laid over a cell.
    QWidget* porteur = GridGammeMain->viewport();
    const QString vertPale = QStringLiteral("background-color: #C0FFC0; border: none;");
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
    ImCBParcours->setInsertPolicy(QComboBox::NoInsert);
    CBLayer = new QComboBox(porteur);
    CBLayer->setObjectName(QStringLiteral("CBLayer"));
    CBBoundary = new QComboBox(porteur);
    CBBoundary->setObjectName(QStringLiteral("CBBoundary"));
    for (QComboBox* c : {ImCBParcours, CBLayer, CBBoundary}) {
        c->hide();
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    connect(ImCBParcours, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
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
    resize_shape_V->setStretchFactor(0, 2);
    resize_shape_V->setStretchFactor(1, 1);
    resize_shape_V->setSizes({twips::enPixels(7400), twips::enPixels(3600)});
    resize_shape_H->setSizes({twips::enPixels(3000), twips::enPixels(11500)});

    connect(CmdLoadPart, &QPushButton::clicked, this, [this] { CmdLoadPart_Click(); });
    connect(CmdLoadBrut, &QPushButton::clicked, this, [this] { CmdLoadBrut_Click(); });
    connect(CmdLoadTemplate, &QPushButton::clicked, this, [this] { CmdLoadTemplate_Click(); });
    connect(CmdLoadRepProjet, &QPushButton::clicked, this, [this] { CmdLoadRepProjet_Click(); });
}

// Validating a header box stores its text into GammeCourante.
void FormGamme::connecterEntete()
{
    auto texte = [this](QLineEdit* e, QString Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] { GammeCourante().*champ = e->text(); });
    };
    auto nombre = [this](QLineEdit* e, float Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] {
            const double v = vb::Val(e->text());
            GammeCourante().*champ = (std::abs(v) <= 3.4e38) ? float(v) : 0.0f;
        });
    };
    auto date = [this](QLineEdit* e, QDate Gamme::*champ) {
        connect(e, &QLineEdit::editingFinished, this, [e, champ] {
            try {
                GammeCourante().*champ = e->text().trimmed().isEmpty() ? QDate() : Lire_Date_Gamme(e->text());
            } catch (const vb::RuntimeError&) {
                ModuleGeneral::Message_Statut(QStringLiteral("Date illisible : ") + e->text());
            }
        });
    };
    connect(TxtPiece, &QLineEdit::editingFinished, this, [this] {
        const QString projets = settings().Chemin_Projets_FAO;
        if (Fonction::Repertoire_Existe(projets) && TxtChProjet->text().isEmpty())
            TxtChProjet->setText(projets + QLatin1Char('/') + TxtPiece->text());
        GammeCourante().Part = TxtPiece->text();
    });
    texte(TxtCustomer, &Gamme::Customer);
    texte(TxtJobId, &Gamme::JobId);
    texte(TxtEtat, &Gamme::MaterialState);
    texte(TxtDurete, &Gamme::Hardness);
    texte(TxtProgrammeur, &Gamme::Programmer);
    texte(TxtPart, &Gamme::CADPart);
    texte(TxtBrut, &Gamme::BlockPart);
    texte(TxtChProjet, &Gamme::CAMProject);
    texte(TxtTemplate, &Gamme::Template);
    nombre(TxtDim[0], &Gamme::BlockX);
    nombre(TxtDim[1], &Gamme::BlockY);
    nombre(TxtDim[2], &Gamme::BlockZ);
    nombre(TxtProf, &Gamme::MaxiDepth);
    nombre(TxtRay, &Gamme::MinimalRadius);
    date(TxtDate, &Gamme::CreationDate);
    date(TxtModi, &Gamme::ModificationDate);
    // A combo is validated by its text box or by a choice in its list.
    auto liste = [this](QComboBox* cb, QString Gamme::*champ) {
        auto ecrire = [cb, champ] { GammeCourante().*champ = cb->currentText(); };
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this, ecrire);
        connect(cb, QOverload<int>::of(&QComboBox::activated), this, ecrire);
    };
    liste(CBTypologie, &Gamme::Typologie);
    // The material is validated by the operation choice (CBMat_Validate).
    TxtCom->installEventFilter(this);
}

GestGammes::EnteteGamme FormGamme::entete() const
{
    EnteteGamme e;
    e.Part = TxtPiece->text();
    e.Customer = TxtCustomer->text();
    e.JobId = TxtJobId->text();
    e.Typologie = CBTypologie->currentText();
    e.Material = CBMat->currentText();
    e.MaterialState = TxtEtat->text();
    e.Hardness = TxtDurete->text();
    e.BlockX = TxtDim[0]->text();
    e.BlockY = TxtDim[1]->text();
    e.BlockZ = TxtDim[2]->text();
    e.MaxiDepth = TxtProf->text();
    e.MinimalRadius = TxtRay->text();
    e.Programmer = TxtProgrammeur->text();
    e.CreationDate = TxtDate->text();
    e.ModificationDate = TxtModi->text();
    e.Comment = TxtCom->toPlainText();
    e.Image = ImgPiece->property("tag").toString();
    e.CADPart = TxtPart->text();
    e.BlockPart = TxtBrut->text();
    e.CAMProject = TxtChProjet->text();
    e.Template = TxtTemplate->text();
    return e;
}

void FormGamme::TradAppli()
{
    setWindowTitle(T(14001));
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
    for (const auto& [nom, n] : lbl)
        if (QLabel* l = labels.value(QString::fromLatin1(nom)))
            l->setText(T(n));
    GridChoix->setToolTip(T(14061));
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

void FormGamme::InitComboGammes()
{
    Charger_Configuration(Fichier_Configuration());
    const ConfigGammes& c = config();
    CBTypologie->clear();
    for (const NomValeur& t : c.Typologies)
        CBTypologie->addItem(t.Nom);
    CBTypologie->setCurrentIndex(-1);
    CBLayer->clear();
    for (const QString& l : c.Layers)
        CBLayer->addItem(l);
    CBBoundary->clear();
    for (const NomValeur& b : c.Boundaries)
        CBBoundary->addItem(b.Nom);
    MSFGColor->clear();
    MSFGColor->setRowCount(c.NbColor);
    for (int n = 1; n <= c.NbColor; ++n) {
        auto* it = new QTableWidgetItem;
        it->setBackground(couleurOle(Couleur_Palette(n)));
        MSFGColor->setItem(n - 1, 0, it);
    }
    ImCBParcours->clear();
    QList<QIcon> icones;
    for (const QString& chemin : c.IconesChargees)
        icones << QIcon(QPixmap::fromImage(Conversion_BMP_JPG::Lire_Image(chemin)));
    for (int n = 1; n <= c.References.count(); ++n) {
        const ReferenceFAO& r = c.References[n];
        if (r.ImageIcone > 0 && r.ImageIcone <= icones.size())
            ImCBParcours->addItem(icones[r.ImageIcone - 1], r.Nom, QStringLiteral("key%1").arg(n));
        else
            ImCBParcours->addItem(r.Nom, QStringLiteral("key%1").arg(n));
    }
}

// ---- Grid ----------------------------------------------------------------------------------

void FormGamme::rafraichirGrille()
{
    modele_->rafraichir();
}

void FormGamme::Titres_Colonne_Main()
{
    try {
        grille_.Titres();
        rafraichirGrille();
        Ajuste_Colonnes();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur Module_affichage_Gamme : Titres_Colonne_Main"));
    }
}

void FormGamme::Ajuste_Colonnes()
{
    const int w = 115;
    for (int c = 0; c < NbColonnes; ++c) {
        int l = 0;
        for (int r = 0; r < grille_.rowCount(); ++r) {
            const QString t = grille_.texte(r, c);
            if (!t.contains(QLatin1String("\r\n")))
                l = std::max(l, int(t.size()));
        }
        GridGammeMain->setColumnWidth(c, twips::enPixels((l + 2) * w));
    }
    for (int r = 1; r < grille_.rowCount(); ++r) {
        int h = 0;
        for (int c = 0; c < NbColonnes; ++c) {
            const int k = int(grille_.texte(r, c).count(QLatin1String("\r\n")));
            if (k > 0)
                h = k * 260;
        }
        if (h > 0)
            GridGammeMain->setRowHeight(r - 1, twips::enPixels(h));
        else
            GridGammeMain->resizeRowToContents(r - 1);
    }
}

void FormGamme::AffichageImportGamme()
{
    try {
        Gamme& g = GammeCourante();
        dessinerEntete();
        Dessiner_Grille(grille_, g, g.Material);
        rafraichirGrille();
        GridGammeMain->setCurrentIndex(modele_->index(0, 0));
        Ajuste_Colonnes();
        Remplir_Arbre_Gamme();
        Verrouiller_Entete();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur AffichageImportGamme Module Module_Affichage_Gamme"));
    }
}

void FormGamme::dessinerEntete()
{
    const Gamme& g = GammeCourante();
    EnteteGamme e = entete();
    Remplir_Entete(e, g);
    TxtPiece->setText(e.Part);
    TxtCustomer->setText(e.Customer);
    TxtJobId->setText(e.JobId);
    CBTypologie->setCurrentText(e.Typologie);
    CBMat->setCurrentText(e.Material);
    Module_Affichage_Gamme::selection().CBMat = e.Material;
    TxtEtat->setText(e.MaterialState);
    TxtDurete->setText(e.Hardness);
    TxtDim[0]->setText(e.BlockX);
    TxtDim[1]->setText(e.BlockY);
    TxtDim[2]->setText(e.BlockZ);
    TxtProf->setText(e.MaxiDepth);
    TxtRay->setText(e.MinimalRadius);
    TxtProgrammeur->setText(e.Programmer);
    if (TxtCom->toPlainText() != e.Comment)
        TxtCom->setPlainText(e.Comment);
    TxtDate->setText(e.CreationDate);
    TxtModi->setText(e.ModificationDate);
    TxtPart->setText(e.CADPart);
    TxtBrut->setText(e.BlockPart);
    TxtChProjet->setText(e.CAMProject);
    TxtTemplate->setText(e.Template);
    if (!g.Image.isEmpty() && !Charger_Image_Piece(Chemin_Image_Piece(g.Image))) {
        // A picture that cannot be shown keeps its path, so that a save does
        // not drop it, and no earlier part's picture stays in its place.
        ImgPiece->clear();
        ImgPiece->setProperty("tag", g.Image);
    }
}

bool FormGamme::Charger_Image_Piece(const QString& chemin)
{
    if (!Fonction::Fichier_Existe(chemin))
        return false;
    QImage im(chemin);
    if (im.isNull())
        return false;
    ImgPiece->setPixmap(QPixmap::fromImage(im).scaled(ImgPiece->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImgPiece->setProperty("tag", chemin);
    return true;
}

void FormGamme::ReAffichageGamme()
{
    try {
        Dessiner_Grille(grille_, GammeCourante(), QString());
        rafraichirGrille();
        GridGammeMain->setCurrentIndex(modele_->index(0, 0));
        Ajuste_Colonnes();
        Remplir_Arbre_Gamme();
        Titre_Fenetre(true);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur ReAffichageGamme Module Module_Affichage_Gamme"));
    }
}

void FormGamme::CompareCase(int r, int c, const QString& t, bool garder)
{
    try {
        const QString cellule = grille_.texte(r, c);
        if (cellule.isEmpty() && t.isEmpty())
            return;
        if (cellule == t) {
            GridGammeMain->setCurrentIndex(modele_->index(r - 1, c));
            grille_.setFond(r, c, Vert);
            return;
        }
        if (vb::IsNumeric(t) && vb::Val(t) == vb::Val(cellule)) {
            if (!comparaisonSeule_)
                grille_.setTexte(r, c, t);
            grille_.setFond(r, c, Vert);
            return;
        }
        if (!comparaisonSeule_ && !(garder && !cellule.isEmpty()))
            grille_.setTexte(r, c, t);
        grille_.setFond(r, c, Rouge);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur CompareCase Module Module_Affichage_Gamme"));
    }
}

void FormGamme::UpdateAffichage(const Gamme* comparee)
{
    // With a gamme to compare with, the gamme shown stays as it is: the
    // differences are only painted, the file's value in the box's tool tip.
    comparaisonSeule_ = comparee != nullptr;
    struct Fin {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{comparaisonSeule_};
    const bool modifieAvant = modifie();
    try {
        // The gamme read replaces the record (its unnamed phases get their
        // names there); a gamme compared with is read aside and stays aside.
        Gamme aPart;
        if (comparee)
            aPart = *comparee;
        Gamme& g = comparee ? aPart : GammeCourante();
        auto marquer = [this](QWidget* w, const QString& v) {
            if (comparaisonSeule_)
                w->setToolTip(v.isEmpty() ? QStringLiteral("\"\"") : v);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(v);
            else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                t->setPlainText(v);
            fondBoite(w, QStringLiteral("#FF0000"));
        };
        if (g.Part != TxtPiece->text())
            marquer(TxtPiece, g.Part);
        if (!g.Customer.isEmpty() && g.Customer != TxtCustomer->text())
            marquer(TxtCustomer, g.Customer);
        if (!g.JobId.isEmpty() && g.JobId != TxtJobId->text())
            marquer(TxtJobId, g.JobId);
        if (!g.Material.isEmpty() && g.Material != CBMat->currentText() && (comparaisonSeule_ || CBMat->isEnabled())) {
            if (comparaisonSeule_) {
                marquer(CBMat, g.Material);
            } else {
                CBMat->setCurrentText(g.Material);
                fondBoite(CBMat, QStringLiteral("#FF0000"));
                const BaseMatiere& base = DataBaseMat();
                for (int i = 1; i <= base.NbMatiereUsinee; ++i)
                    if (base.MatieresUsinees[i].Nom == g.Material) {
                        TxtEtat->setText(base.MatieresUsinees[i].Etat);
                        TxtDurete->setText(base.MatieresUsinees[i].Durete);
                        break;
                    }
            }
        }
        if (comparaisonSeule_) {
            if (!g.MaterialState.isEmpty() && g.MaterialState != TxtEtat->text())
                marquer(TxtEtat, g.MaterialState);
            if (!g.Hardness.isEmpty() && g.Hardness != TxtDurete->text())
                marquer(TxtDurete, g.Hardness);
            if (!g.Typologie.isEmpty() && g.Typologie != CBTypologie->currentText())
                marquer(CBTypologie, g.Typologie);
        }
        auto dim = [&](QLineEdit* e, float v) {
            if (v > 0 && float(vb::Val(e->text())) != v)
                marquer(e, Texte_Decimal(v));
        };
        dim(TxtDim[0], g.BlockX);
        dim(TxtDim[1], g.BlockY);
        dim(TxtDim[2], g.BlockZ);
        dim(TxtProf, g.MaxiDepth);
        dim(TxtRay, g.MinimalRadius);
        if (g.Programmer != TxtProgrammeur->text())
            marquer(TxtProgrammeur, g.Programmer);
        if (g.Comment != TxtCom->toPlainText())
            marquer(TxtCom, g.Comment);
        if (g.CADPart != TxtPart->text())
            marquer(TxtPart, g.CADPart);
        if (g.BlockPart != TxtBrut->text())
            marquer(TxtBrut, g.BlockPart);
        if (g.CAMProject != TxtChProjet->text())
            marquer(TxtChProjet, g.CAMProject);
        if (g.Template != TxtTemplate->text())
            marquer(TxtTemplate, g.Template);
        if (comparaisonSeule_) {
            if (g.Image != ImgPiece->property("tag").toString())
                marquer(ImgPiece, g.Image);
        } else if (!g.Image.isEmpty()) {
            Charger_Image_Piece(Chemin_Image_Piece(g.Image));
        }

        int r = 0;
        int absentes = 0;
        for (int p = 1; p <= g.NbPhase; ++p) {
            Phase& ph = g.Phases[p];
            ++r;
            if (ph.Name.isEmpty())
                ph.Name = T(14200) + QLatin1Char(' ') + QString::number(p);
            if (comparaisonSeule_ && r > grille_.rowCount() - 2) {
                // A phase the gamme shown does not have: its operations are counted.
                absentes += ph.NbOperation;
                continue;
            }
            while (r > grille_.rowCount() - 1)
                grille_.ajouterLigneVide();
            if (r == grille_.rowCount() - 1) {
                // The phase lands on the empty last row: it becomes the phase's row.
                grille_.ajouterLigneVide();
                grille_.ligne(r).Type = TypeLigne::Phase;
            }
            if (grille_.type(r) == TypeLigne::Operation || !grille_.texte(r, ColStrategy).isEmpty()) {
                rafraichirGrille();
                ui::msgBox(T(14152), ui::Buttons::Ok);
                return;
            }
            if (!comparaisonSeule_) {
                grille_.ligne(r).Type = TypeLigne::Phase;
                grille_.setTexte(r, ColId, T(14200) + QLatin1Char(' ') + QString::number(ph.Id));
            }
            const QString nom = ph.Name + QStringLiteral(" : ") + ph.Machine;
            if (grille_.texte(r, ColName) != nom) {
                if (!comparaisonSeule_)
                    grille_.setTexte(r, ColName, nom);
                grille_.setFond(r, ColName, Rouge);
            }
            for (int o = 1; o <= ph.NbOperation; ++o) {
                OperationGamme& op = ph.Operations[o];
                ++r;
                if (comparaisonSeule_ && (r > grille_.rowCount() - 2 || grille_.type(r) != TypeLigne::Operation)) {
                    // Not in the gamme shown: counted, never added to it. The
                    // next phase is compared from its own row.
                    ++absentes;
                    --r;
                    continue;
                }
                while (r > grille_.rowCount() - 1)
                    grille_.ajouterLigneVide();
                // No operation at that row (an empty row, or the next phase's row).
                if (grille_.texte(r, ColId).isEmpty() || grille_.type(r) != TypeLigne::Operation) {
                    grille_.inserer(r, Ligne_Operation(op));
                    grille_.peindre(r, ColName, ColLayer, Cyan);
                    grille_.peindre(r, ColBoundary, ColBoundaryType, Cyan);
                    continue;
                }
                QString dossier;
                if (Fonction_Recherche::Trouve_Assemblage(op.Tool, dossier) == 0) {
                    grille_.peindre(r, ColStrategy, ColLayer, Gris);
                    grille_.peindre(r, ColBoundary, ColBoundaryType, Gris);
                }
                const QString f4 = QStringLiteral("0.0000");
                CompareCase(r, ColName, op.Name, false);
                CompareCase(r, ColStrategy, op.Strategy, false);
                CompareCase(r, ColTool, op.Tool, false);
                CompareCase(r, ColTol, vb::Format(op.Tol, f4), false);
                CompareCase(r, ColThickness, vb::Format(op.Thickness, f4), false);
                CompareCase(r, ColAp, vb::Format(op.Ap, f4), false);
                CompareCase(r, ColAe, vb::Format(op.Ae, f4), false);
                CompareCase(r, ColN, vb::Format(op.N, QStringLiteral("0.0")), false);
                CompareCase(r, ColVf, vb::Format(op.Vf, QStringLiteral("0.0")), false);
                CompareCase(r, ColVp, vb::Format(op.Vp, QStringLiteral("0.0")), false);
                CompareCase(r, ColOutputLength, vb::Format(op.OutputLength, QStringLiteral("0.000")), false);
                CompareCase(r, ColLubrification, op.Lubrification, false);
                CompareCase(r, ColBoundary, op.Boundary, false);
                CompareCase(r, ColBoundaryType, op.BoundaryType, true);
                if (comparaisonSeule_)
                    CompareCase(r, ColComment, op.Comment, false);
                else
                    grille_.setTexte(r, ColComment, op.Comment);
                grille_.setFond(r, ColId, op.Status == 1 ? Vert : Gris);
            }
        }
        rafraichirGrille();
        Ajuste_Colonnes();
        if (comparaisonSeule_) {
            // The gamme shown and its unsaved mark stay as they were.
            Titre_Fenetre(modifieAvant);
            QString fin = T(14175);
            if (absentes > 0)
                fin += QLatin1Char('\n') + T(20020) + QString::number(absentes);
            ui::msgBox(fin, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        Remplir_Arbre_Gamme();
        Verrouiller_Entete();
        Titre_Fenetre(false);
        ui::msgBox(T(14175), ui::Buttons::Ok, ui::Icon::Information);
    } catch (const std::exception&) {
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur sur UpdateAffichage Module Module_Affichage_Gamme"));
    }
}

// ---- Tree ----------------------------------------------------------------------------------

void FormGamme::Remplir_Arbre_Gamme()
{
    try {
        TreeViewGammes->setUpdatesEnabled(false);
        TreeViewGammes->blockSignals(true);
        TreeViewGammes->vider();
        auto ajouter = [this](const QString& parent, const QString& cle, const QString& texte, int image) {
            QTreeWidgetItem* it = TreeViewGammes->ajouterDouble(parent, cle, texte);
            ArbreCles::definirImage(it, QString::number(image));
            it->setIcon(0, iconeArbre(image));
            return it;
        };
        ajouter(QString(), QStringLiteral("R"), TxtPiece->text(), 1);
        QString phase;
        const QString phaseTexte = T(14200);
        for (int r = 1; r < grille_.rowCount() - 1; ++r) {
            const QString c0 = grille_.texte(r, ColId);
            const QString tete = Fonction::Texte_Avant_Premier(c0, QStringLiteral(" ")).trimmed();
            if (!phaseTexte.isEmpty() && tete == phaseTexte) {
                phase = c0;
                QTreeWidgetItem* it = ajouter(QStringLiteral("R"), c0,
                                              c0 + QStringLiteral(" (") + grille_.texte(r, ColName) + QLatin1Char(')'), 2);
                TreeViewGammes->scrollToItem(it);
                if (it->parent())
                    it->parent()->setExpanded(true);
            } else if (vb::IsNumeric(tete)) {
                const QString n = tete;
                const QString k = T(14202) + QLatin1Char(' ') + n;
                const QString t = k + QLatin1Char(' ') + grille_.texte(r, ColTool);
                const QString c = k + QLatin1Char(' ') + T(14201);
                const QString parent = phase.isEmpty() ? QStringLiteral("R") : phase;
                QTreeWidgetItem* it = ajouter(parent, k, n + QLatin1Char('-') + grille_.texte(r, ColName), 3);
                if (it->parent())
                    it->parent()->setExpanded(true);
                auto cel = [&](int col) { return grille_.texte(r, col); };
                ajouter(k, t, cel(ColTool), 6);
                ajouter(t, k + QStringLiteral(" Outil_Diam"), T(14116) + QStringLiteral(" = ") + cel(6) + QStringLiteral(" mm"), 9);
                ajouter(t, k + QStringLiteral(" Outil_Rcoin"), T(14117) + QStringLiteral(" = ") + cel(7), 9);
                ajouter(t, k + QStringLiteral(" Outil_NbDent"), T(14118) + QStringLiteral(" = ") + cel(8), 9);
                ajouter(t, k + QStringLiteral(" Outil_Lgsortie"),
                        T(14129) + QStringLiteral(" : ") + cel(19) + QStringLiteral(" mm"), 9);
                ajouter(k, c, T(14201), 8);
                ajouter(c, k + QStringLiteral(" Vc"), T(14124) + QStringLiteral(" = ") + cel(14) + QStringLiteral(" m/min"), 9);
                ajouter(c, k + QStringLiteral("_fz"), T(14125) + QStringLiteral(" = ") + cel(15) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_N"), T(14126) + QStringLiteral(" =  ") + cel(16) + QStringLiteral(" tr/min"), 9);
                ajouter(c, k + QStringLiteral("_Vf"), T(14127) + QStringLiteral(" = ") + cel(17) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_Vp"), T(14128) + QStringLiteral(" = ") + cel(18) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_Ap"), T(14122) + QStringLiteral(" = ") + cel(12) + QStringLiteral(" mm"), 9);
                ajouter(c, k + QStringLiteral("_Ae"), T(14123) + QStringLiteral(" = ") + cel(13) + QStringLiteral(" mm"), 9);
            }
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur mise à jour de l'arbre"));
    }
    TreeViewGammes->blockSignals(false);
    TreeViewGammes->setUpdatesEnabled(true);
}

int FormGamme::Ligne_De_Cle(const QString& cle) const
{
    return GestGammes::Ligne_De_Cle(grille_, cle);
}

void FormGamme::TreeViewGammes_NodeClick(QTreeWidgetItem* item)
{
    try {
        if (!item)
            return;
        const QString cle = ArbreCles::cle(item);
        const QString reste = cle.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Premier(cle, QStringLiteral(" "))
                                                             : cle;
        const QString avant = Fonction::Texte_Avant_Premier(reste, QStringLiteral(" "));
        const QString apres = reste.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Premier(reste, QStringLiteral(" "))
                                                               : reste;
        const double v = vb::Val(avant);
        OperationSelectionnee = (v >= -32768 && v <= 32767) ? int(v) : 0;
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(apres, dossier);
        if (a > 0)
            selectionnerAssemblage(a);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur TreeViewGammes_NodeClick module FormGamme"));
    }
}

// ---- Caption and header --------------------------------------------------------------------

void FormGamme::Titre_Fenetre(bool modifie)
{
    setWindowTitle(T(14050) + QStringLiteral(" : ") + TxtPiece->text() + (modifie ? QStringLiteral(" *") : QString()));
}

// The project boxes of the header, locked and unlocked together; the
// dimensions and paths stay editable.
void FormGamme::verrouillage(bool verrouille)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxtPiece, TxtDate, TxtCustomer, TxtJobId, TxtProgrammeur,
                                                      CBTypologie, CBMat, TxtEtat, TxtDurete, TxtCom})
        w->setEnabled(!verrouille);
    Titre_Fenetre(true);
    etat().ProjetVerrouille = verrouille ? -1 : 0;
}

void FormGamme::Verrouiller_Entete()
{
    verrouillage(true);
}

void FormGamme::Deverrouiller_Entete()
{
    verrouillage(false);
}

void FormGamme::Blanchir_Entete()
{
    Effacer_Marques_Entete();
    ImgPiece->clear();
    ImgPiece->setProperty("tag", QString());
}

void FormGamme::Effacer_Marques_Entete()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtPiece, TxtCustomer, TxtJobId, CBTypologie, CBMat, TxtEtat, TxtDurete, TxtDim[0], TxtDim[1], TxtDim[2],
             TxtProf, TxtRay, TxtProgrammeur, TxtDate, TxtModi, TxtCom, TxtPart, TxtBrut, TxtChProjet, TxtTemplate}) {
        fondBoite(w, QStringLiteral("#FFFFFF"));
        // The tips hold the values of the last comparison.
        w->setToolTip(QString());
    }
    ImgPiece->setToolTip(T(14060));
    fondBoite(ImgPiece, QString());
}

void FormGamme::Init_Fenetre_Gamme()
{
    setWindowTitle(T(14050));
    TreeViewGammes->vider();
    for (QLineEdit* e : {TxtPiece, TxtCustomer, TxtJobId, TxtDim[0], TxtDim[1], TxtDim[2], TxtProf, TxtRay,
                         TxtProgrammeur, TxtDurete, TxtEtat, TxtPart, TxtBrut, TxtChProjet, TxtTemplate})
        e->clear();
    TxtCom->clear();
    CBTypologie->setCurrentIndex(-1);
    CBTypologie->setEditText(QString());
    CBMat->setCurrentIndex(-1);
    CBMat->setEditText(QString());
    ImgPiece->clear();
    ImgPiece->setProperty("tag", QString());
    TxtDate->setText(Texte_Date_Gamme(QDate::currentDate()));
    TxtModi->setText(Texte_Date_Gamme(QDate::currentDate()));
    Init_Matiere();
    Titres_Colonne_Main();
    Module_Affichage_Gamme::Titres_Colonne_Choix();
    Afficher_Selection();
}

// ---- File pickers and header commands -------------------------------------------------------

// A file picked for a path box; a cancelled picker leaves the box as it was.
void FormGamme::choisirFichier(QLineEdit* boite, int titre, int filtre, const QString& dossier)
{
    ui::FileRequest r{T(titre), T(filtre), dossier, QString()};
    const QString f = ui::current().openFileName(r);
    if (!f.isEmpty())
        boite->setText(f);
}

void FormGamme::CmdLoadPart_Click()
{
    choisirFichier(TxtPart, 14170, 14104, settings().Chemin_Modeles_CAO);
}

void FormGamme::CmdLoadBrut_Click()
{
    choisirFichier(TxtBrut, 14171, 14105, settings().Chemin_Bruts_CAO);
}

void FormGamme::CmdLoadTemplate_Click()
{
    choisirFichier(TxtTemplate, 14182, 14183, TxtChProjet->text());
}

void FormGamme::CmdLoadRepProjet_Click()
{
    const QString d = ui::current().folderName(QString(), TxtChProjet->text());
    // An empty answer (cancel) and a file-system root are refused.
    const QString propre = QDir::cleanPath(d);
    if (d.isEmpty() || propre == QLatin1String("/") || propre.size() <= 3) {
        ui::msgBox(T(1601));
        return;
    }
    TxtChProjet->setText(d);
}

void FormGamme::ImgPiece_DblClick()
{
    try {
        ui::FileRequest r{QString::fromUtf8("Sélectionnez l'image de votre pièce"),
                          QString::fromUtf8("Tous les fichiers images|*.bmp;*.jpg;*.gif|Fichiers Bitmaps (*.bmp)|*.bmp|"
                                            "Fichiers compressés (*.jpg)|*.jpg|Fichiers Gif (*.gif)|*.gif"),
                          settings().Chemin_Fichier_Image_Piece, QString()};
        const QString f = ui::current().openFileName(r);
        if (!f.isEmpty() && Fonction::Fichier_Existe(f) && Charger_Image_Piece(f))
            Titre_Fenetre(true);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur Subroutine ImgPiece_DblClick Module FormGamme"));
    }
}

void FormGamme::TxtModi_DblClick()
{
    TxtModi->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    GammeCourante().ModificationDate = QDate::currentDate();
}

// ---- Cell editors --------------------------------------------------------------------------

void FormGamme::placerEditeur(QWidget* w, int ligne, int colonne, bool pendre)
{
    const QRect cellule = GridGammeMain->visualRect(modele_->index(ligne - 1, colonne));
    if (pendre) {
        const int hauteur = std::max(1, MSFGColor->rowCount()) * std::max(16, cellule.height());
        w->setGeometry(cellule.left(), cellule.top(), cellule.width(), hauteur);
        MSFGColor->setColumnWidth(0, cellule.width());
    } else {
        w->setGeometry(cellule);
    }
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
}

void FormGamme::synchroniserEditeurs()
{
    const Editeur e = editeurs_.visible();
    const std::pair<Editeur, QWidget*> tous[] = {{Editeur::TxtZone, TxtZone},     {Editeur::TxtPhase, TxtPhase},
                                                 {Editeur::ImCBParcours, ImCBParcours}, {Editeur::CBLayer, CBLayer},
                                                 {Editeur::CBBoundary, CBBoundary}, {Editeur::MSFGColor, MSFGColor}};
    for (const auto& [k, w] : tous)
        if (k != e && w->isVisible())
            w->hide();
}

void FormGamme::GridGammeMain_MouseUp(int ligne, int colonne)
{
    try {
        QString texte;
        const Editeur e = editeurs_.ouvrir(ligne, colonne, texte);
        if (editeurs_.sansEffet)
            return;
        masquage_ = true;
        synchroniserEditeurs();
        masquage_ = false;
        switch (e) {
        case Editeur::TxtZone:
            TxtZone->setText(texte);
            placerEditeur(TxtZone, ligne, colonne);
            break;
        case Editeur::TxtPhase:
            TxtPhase->setText(texte);
            placerEditeur(TxtPhase, ligne, colonne);
            break;
        case Editeur::ImCBParcours:
            ImCBParcours->setCurrentText(texte);
            placerEditeur(ImCBParcours, ligne, colonne);
            break;
        case Editeur::CBLayer:
            placerEditeur(CBLayer, ligne, colonne);
            break;
        case Editeur::CBBoundary:
            placerEditeur(CBBoundary, ligne, colonne);
            break;
        case Editeur::MSFGColor:
            placerEditeur(MSFGColor, ligne, colonne, true);
            break;
        case Editeur::Aucun:
            if (editeurs_.EditeurOuvert == 0 && grille_.type(ligne) == TypeLigne::Operation) {
                TxtZone->clear();
                TxtPhase->clear();
                ImCBParcours->setEditText(QString());
                CBLayer->setCurrentIndex(-1);
                CBBoundary->setCurrentIndex(-1);
            }
            break;
        }
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(QStringLiteral("Erreur sur FormGamme : GridGammeMain_MouseUp"));
    }
}

void FormGamme::GridGammeMain_Scroll()
{
    editeurs_.defilement();
    masquage_ = true;
    synchroniserEditeurs();
    masquage_ = false;
}

// Enter on an editor, or leaving it: the editor's step runs with the guard up
// (the editors it hides must not take that for leaving them), then the grid
// shows the result and only the editor still open stays shown.
void FormGamme::validerEditeur(const std::function<void()>& etape, bool reprendreFocus, const QString& erreur)
{
    try {
        masquage_ = true;
        etape();
        rafraichirGrille();
        synchroniserEditeurs();
        masquage_ = false;
        if (reprendreFocus)
            GridGammeMain->setFocus();
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(erreur);
    }
}

// Esc on an editor: the grid keeps its text and gets the focus back.
void FormGamme::annulerEditeur(const std::function<void()>& etape)
{
    masquage_ = true;
    etape();
    synchroniserEditeurs();
    masquage_ = false;
    GridGammeMain->setFocus();
}

void FormGamme::zoneEntree()
{
    validerEditeur([this] { editeurs_.zoneEntree(TxtZone->text()); }, true,
                   QStringLiteral("Erreur sur TxtZone KeyUp module FormGamme"));
}

void FormGamme::zoneEchap()
{
    annulerEditeur([this] { TxtZone->setText(editeurs_.zoneEchap()); });
}

void FormGamme::zoneQuitte()
{
    if (masquage_ || !TxtZone->isVisible())
        return;
    validerEditeur([this] { editeurs_.zoneQuitte(TxtZone->text()); }, false,
                   QStringLiteral("Erreur sur TxtZone KeyUp module FormGamme"));
}

void FormGamme::phaseEntree()
{
    validerEditeur([this] { editeurs_.phaseEntree(TxtPhase->text()); }, true,
                   QStringLiteral("Erreur sur Subroutine TxtPhase_KeyUp Module FormGamme"));
}

void FormGamme::phaseEchap()
{
    annulerEditeur([this] { TxtPhase->setText(editeurs_.phaseEchap()); });
}

void FormGamme::phaseQuitte()
{
    if (masquage_ || !TxtPhase->isVisible())
        return;
    validerEditeur([this] { editeurs_.phaseQuitte(TxtPhase->text()); }, false,
                   QStringLiteral("Erreur sur Subroutine TxtPhase_LostFocus Module FormGamme"));
}

// A colour of the picker clicked, or the one current there when it loses the
// focus: the editor takes it, then the grid is drawn again.
void FormGamme::prendreCouleur(int ligne, void (EditeursGrille::*prendre)(qint32), const QString& erreur)
{
    try {
        QTableWidgetItem* it = MSFGColor->item(ligne, 0);
        masquage_ = true;
        (editeurs_.*prendre)(it ? oleDe(it->background().color()) : 0);
        synchroniserEditeurs();
        masquage_ = false;
        rafraichirGrille();
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(erreur);
    }
}

bool FormGamme::eventFilter(QObject* o, QEvent* e)
{
    // Events that come while the controls are being made.
    if (!MSFGColor || !GridChoix)
        return QMainWindow::eventFilter(o, e);
    if (filtreCommandes(o, e))
        return true;
    // Mouse release on the grid opens the cell's editor.
    if (o == GridGammeMain->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const QModelIndex i = GridGammeMain->indexAt(static_cast<QMouseEvent*>(e)->pos());
        if (i.isValid()) {
            GridGammeMain_MouseUp(i.row() + 1, i.column());
            // The click that follows: the alternatives of the row's operation.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                GridGammeMain_Click(i.row() + 1, i.column());
        }
        return false;
    }
    if (o == GridGammeMain->viewport() && e->type() == QEvent::MouseButtonDblClick)
        return true; // a double click on the grid does nothing
    // Keyboard: Enter or F2 on the grid's current cell does what a click does.
    if (o == GridGammeMain && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F2) {
            const QModelIndex i = GridGammeMain->currentIndex();
            if (i.isValid())
                GridGammeMain_MouseUp(i.row() + 1, i.column());
            return true;
        }
    }
    // The combos over the grid.
    QComboBox* combo = nullptr;
    for (QComboBox* c : {ImCBParcours, CBLayer, CBBoundary})
        if (o == c || (c->lineEdit() && o == c->lineEdit()))
            combo = c;
    if (combo && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            validerEditeur(
                [&] {
                    if (combo == ImCBParcours) {
                        if (k == Qt::Key_Escape) {
                            ImCBParcours->setCurrentText(editeurs_.referenceEchap());
                        } else {
                            const int r = editeurs_.referenceQuitte();
                            GridGammeMain->setCurrentIndex(modele_->index(r - 1, editeurs_.ColonneEditee));
                        }
                    } else if (k == Qt::Key_Escape) {
                        combo->setCurrentText(editeurs_.listeEchap());
                    } else {
                        editeurs_.listeQuitte(combo->currentText());
                        editeurs_.listeEntree();
                    }
                },
                true,
                combo == ImCBParcours ? QStringLiteral("Erreur sur ImCBParcours_KeyUp")
                : combo == CBLayer    ? QStringLiteral(" Erreur sur CBLayer_KeyUp")
                                      : QStringLiteral(" Erreur sur CBBoundary_KeyUp"));
            return true;
        }
    }
    if (combo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
    }
    if (combo && e->type() == QEvent::FocusOut && !masquage_) {
        const auto raison = static_cast<QFocusEvent*>(e)->reason();
        const bool versCombo = combo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == combo;
        if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason && !versCombo && combo->isVisible()) {
            try {
                masquage_ = true;
                if (combo == ImCBParcours) {
                    const int r = editeurs_.referenceQuitte();
                    GridGammeMain->setCurrentIndex(modele_->index(r - 1, editeurs_.ColonneEditee));
                    synchroniserEditeurs();
                } else {
                    editeurs_.listeQuitte(combo->currentText());
                }
                rafraichirGrille();
                masquage_ = false;
            } catch (const std::exception&) {
                masquage_ = false;
                signalerErreur(combo == ImCBParcours ? QStringLiteral(" Erreur sur ImCBParcours Lost Focus")
                               : combo == CBLayer    ? QStringLiteral(" Erreur sur CBLayer_lostfocus")
                                                     : QStringLiteral(" Erreur sur CBBoundary_lostfocus"));
            }
        }
    }
    // The colour picker.
    if (o == MSFGColor && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape) {
            annulerEditeur([this] { editeurs_.couleurEchap(); });
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            Q_EMIT MSFGColor->cellClicked(std::max(0, MSFGColor->currentRow()), 0);
            GridGammeMain->setFocus();
            return true;
        }
    }
    if (o == MSFGColor && e->type() == QEvent::FocusOut && !masquage_ && MSFGColor->isVisible())
        prendreCouleur(std::max(0, MSFGColor->currentRow()), &EditeursGrille::couleurQuitte,
                       QStringLiteral(" Erreur sur MSFGColor_lostfocus"));
    // Header: the comment box is validated when it loses the focus; the part
    // picture and the modification date react to a double click (and Enter).
    if (o == TxtCom && e->type() == QEvent::FocusOut)
        GammeCourante().Comment = TxtCom->toPlainText();
    if (o == ImgPiece && (e->type() == QEvent::MouseButtonDblClick ||
                          (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)))) {
        ImgPiece_DblClick();
        return true;
    }
    if (o == TxtModi && e->type() == QEvent::MouseButtonDblClick) {
        TxtModi_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---- Life cycle ----------------------------------------------------------------------------

void FormGamme::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    ajusterLargeurMinimale(); // the controls have their screen's fonts now
    try {
        if (TxtPiece->isEnabled())
            TxtPiece->setFocus();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur subroutine Form_Activate Module FormGamme"));
    }
}

void FormGamme::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::LanguageChange || !GridChoix)
        return;
    try {
        // Every text of the window in the new language, the gamme kept: the
        // captions, the column titles, and the phase labels the commands
        // recognise phase rows by.
        const bool marque = modifie();
        TradAppli();
        Titre_Fenetre(marque);
        const QStringList titres = Titres_Colonnes();
        for (int c = 0; c < NbColonnes; ++c)
            grille_.setTexte(0, c, titres.value(c));
        for (int r = 1; r < grille_.rowCount() - 1; ++r)
            if (grille_.type(r) == TypeLigne::Phase)
                grille_.setTexte(r, ColId, T(14200) + QLatin1Char(' ') + QString::number(grille_.phase(r).Id));
        Module_Affichage_Gamme::SelectionOperation& s = Module_Affichage_Gamme::selection();
        if (!s.GridChoix.isEmpty())
            s.GridChoix[0] = Module_Affichage_Gamme::Titres_Choix();
        rafraichirGrille();
        Afficher_Selection();
        Remplir_Arbre_Gamme();
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur FormGamme : TradAppli"));
    }
}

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

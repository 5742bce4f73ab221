/*
 * Shows the candidate assemblies found by AssemblageDetection in an OpenGL view and lets the user
 * add one to the library. The menu entry and the button run the search, then paint and fit the
 * view. A mouse move or an arrow key stores the name of a piece in OpenGlAssemblage::etat(), and a
 * click or Enter turns that name into the candidate to add. The scale in OpenGL::vue() is shared
 * with the main view, which is why closing restores it. Painting has to come before fitting,
 * because the fit works on the extents that the painting measures.
 */
#include "ui/assemblage/frmassemblage.h"

#include "core/ressource.h"
#include "core/vb.h"
#include "geometry/view/opengl.h"
#include "geometry/view/openglassemblage.h"
#include "geometry/view/openglassemblage_selection.h"
#include "model/assemblagedetection.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A QPointer falls back to null when the window is deleted, which happens on each close, so
// instance() then builds a new one.
QPointer<FrmAssemblage> fenetreChargee;

// Whether an OpenGL view can be shown on this display (once per process):
// the offscreen and minimal platforms cannot show one.
bool openGLDisponible()
{
    static const bool oui = [] {
        const QString plateforme = QGuiApplication::platformName();
        if (plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal"))
            return false;
        // The platform's name does not prove that OpenGL works, so a context is really created
        // once; the result is kept in the static.
        QOpenGLContext essai;
        return essai.create();
    }();
    return oui;
}

int boutons(Qt::MouseButtons b)
{
    // One bit per button: left 1, right 2, middle 4. Left and middle held together give 5.
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

int touches(Qt::KeyboardModifiers m)
{
    // Shift 1, Control 2, Alt 4, so Shift with Control gives 3. PictureAssemblage_MouseMove tests
    // bit 1 for Shift.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

} // namespace

// ---------------------------------------------------------------------------
// The view

PictureAssemblage::PictureAssemblage(QWidget* parent) : VueOpenGL(parent)
{
    // nomSous draws with this same routine through another Dessin, so the picture and the
    // selection pass cover the same pieces; a scene changed here alone would make them disagree.
    setSceneComplete([](OpenGL::Dessin& d) { OpenGlAssemblage::Dessine_Vue_Assemblages(d); });
}

PictureAssemblage::~PictureAssemblage()
{
    // The base class destroys the context after this destructor. Without the disconnection, its
    // signal could still call a slot of an object already partly gone.
    if (QOpenGLContext* c = context())
        disconnect(c, &QOpenGLContext::aboutToBeDestroyed, this, &PictureAssemblage::libererSelection);
    libererSelection();
}

void PictureAssemblage::libererSelection()
{
    // May be called twice, by the context's signal and by the destructor; the second call finds
    // nothing and returns.
    if (!fbo_)
        return;
    if (context() && context()->isValid()) {
        // OpenGL objects are freed in the current context, so ours is made current for the time of
        // the release.
        makeCurrent();
        fbo_.reset();
        doneCurrent();
    } else {
        fbo_.reset();
    }
}

// Finds the piece under a mouse position by drawing the scene off screen, each piece in a colour
// that stands for its name, and reading back one pixel. Returns 0 when there is no piece, no
// working context or a position outside the view.
int PictureAssemblage::nomSous(int x, int y)
{
    if (!isValid() || !context())
        return 0;
    // The mouse speaks in logical pixels from the top, the framebuffer in device pixels from the
    // bottom. For a view of 400 by 300 at a ratio of 1.5, the buffer is 600 by 450 and the point
    // (100, 50) becomes px = 150, py = 450 - 1 - 75 = 374.
    const qreal dpr = devicePixelRatioF();
    const int w = std::max(1, int(std::lround(width() * dpr)));
    const int h = std::max(1, int(std::lround(height() * dpr)));
    const int px = int(std::floor(x * dpr));
    const int py = h - 1 - int(std::floor(y * dpr));
    if (px < 0 || px >= w || py < 0 || py >= h)
        return 0;

    makeCurrent();
    // This can run at every mouse move, so the framebuffer is kept and rebuilt only when the
    // view's size in device pixels changes.
    if (!fbo_ || fbo_->size() != QSize(w, h)) {
        fbo_.reset();
        QOpenGLFramebufferObjectFormat f;
        // The depth buffer lets the nearest piece win where several overlap; without it the last
        // one drawn would be picked.
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setInternalTextureFormat(0x8058); // GL_RGBA8: the name's bytes read back exactly
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(QSize(w, h), f);
        // The framebuffer is rebuilt after each resize, and the unique connection prevents a
        // second link to the same slot each time.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &PictureAssemblage::libererSelection,
                Qt::UniqueConnection);
    }
    int nom = 0;
    if (fbo_->isValid() && fbo_->bind()) {
        OpenGL::QuadriqueGL quadrique;
        OpenGlAssemblage::Prepare_Selection(w, h, px, py);
        OpenGlAssemblage::DessinSelection d(quadrique.get(), h);
        // The exception is stopped here so that release() and doneCurrent() below are still
        // reached.
        try {
            OpenGlAssemblage::Dessine_Vue_Assemblages(d);
        } catch (const std::exception&) {
            // What was drawn before the failure still names its pixels.
        }
        // Must be read before release(), while the off-screen picture is still the one bound.
        nom = OpenGlAssemblage::Nom_Sous_Pixel(px, py);
        fbo_->release();
    }
    doneCurrent();
    // A name not handed out by this pass is noise (a blended edge): none.
    if (OpenGlAssemblage::Piece(nom).genre == OpenGlAssemblage::PieceNommee::Aucune)
        nom = 0;
    return nom;
}

void PictureAssemblage::resizeGL(int, int) {}

void PictureAssemblage::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // Once the pointer has gone beyond the drag distance the click is lost for good; coming back
    // to the starting point does not restore it.
    if (clicPossible_ && (p - appui_).manhattanLength() >= QApplication::startDragDistance())
        clicPossible_ = false;
    if (surSouris)
        surSouris(boutons(event->buttons()), touches(event->modifiers()), float(p.x()), float(p.y()));
    event->accept();
}

void PictureAssemblage::mousePressEvent(QMouseEvent* event)
{
    // The position is kept for the distance measured in mouseMoveEvent. A press of another button
    // cancels a click that was pending.
    appui_ = event->position();
    clicPossible_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureAssemblage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release of the left button in one place; a
    // drag that panned the view adds nothing.
    const bool clic = clicPossible_ && event->button() == Qt::LeftButton;
    clicPossible_ = false;
    if (clic && surClic)
        surClic();
    event->accept();
}

void PictureAssemblage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the pair has been reported; the release that ends
    // the double click is not another one.
    clicPossible_ = false;
    if (surDoubleClic)
        surDoubleClic();
    event->accept();
}

void PictureAssemblage::keyPressEvent(QKeyEvent* event)
{
    // The keyboard does the mouse's work: the arrows move the selection forwards (1) or backwards
    // (-1), and Enter or Space acts as a click on the selected piece.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (surFleche)
            surFleche(1);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (surFleche)
            surFleche(-1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (surClic)
            surClic();
        event->accept();
        return;
    default:
        break;
    }
    // Keys without text, such as Shift alone, pass nothing on; for the others the first
    // character's code is sent.
    const QString t = event->text();
    if (!t.isEmpty() && surTouche)
        surTouche(t.at(0).unicode());
    event->accept();
}

// ---------------------------------------------------------------------------
// The window

namespace {

// The window opens maximised. Without a window manager that request sizes
// nothing, so the window is first given the whole available screen.
void occuperEcran(QWidget& w)
{
    const QScreen* ecran = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (ecran) w.setGeometry(ecran->availableGeometry());
}

} // namespace

FrmAssemblage::FrmAssemblage(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAssemblage"));
    // Closing deletes the window, so no pointer to it may be kept past that point; existante()
    // gives the current one or null.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widgets must exist before the fills and texts below, which write into them.
    creer();

    // Form_Load
    OpenGlAssemblage::etat().EcartAssemblages = OpenGlAssemblage::EcartDefaut;
    for (const char* n : {"1", "2", "3", "4"})
        ComboNiveauAssemblage->addItem(QString::fromLatin1(n));
    Remplir_Plugs();
    Charger_Textes();
    Afficher_Conditions();
    occuperEcran(*this);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Order matters: the scale is reset, the painting measures the extents, then the fit uses
    // them.
    OpenGL::vue().Echelle = 0.001f;
    PictureAssemblage_Paint();
    Ajuster_Zoom();
}

FrmAssemblage::~FrmAssemblage()
{
    // Cleared at once, so that existante() does not return a window already being taken down. The
    // test spares the pointer if it names another window.
    if (fenetreChargee == this)
        fenetreChargee = nullptr;
    // The boxes still emit while the window is taken down (the level box ends
    // its edit and is activated as it loses the focus): no handler may run on
    // a window half destroyed.
    for (QObject* enfant : findChildren<QObject*>())
        disconnect(enfant, nullptr, this, nullptr);
}

FrmAssemblage* FrmAssemblage::instance(QWidget* parent)
{
    // The parent counts only when the window is created; a window already open keeps the one it
    // has.
    if (!fenetreChargee)
        fenetreChargee = new FrmAssemblage(parent);
    return fenetreChargee.data();
}

FrmAssemblage* FrmAssemblage::existante() { return fenetreChargee.data(); }

void FrmAssemblage::creer()
{
    FrameAssemblage = new QGroupBox(this);
    FrameAssemblage->setObjectName(QStringLiteral("FrameAssemblage"));

    LabelNiveau = new QLabel(FrameAssemblage);
    LabelNiveau->setObjectName(QStringLiteral("LabelNiveau"));
    ComboNiveauAssemblage = new QComboBox(FrameAssemblage);
    ComboNiveauAssemblage->setObjectName(QStringLiteral("ComboNiveauAssemblage"));
    // The list offers 1 to 4, but another level may be typed; NoInsert keeps typed values out of
    // the list.
    ComboNiveauAssemblage->setEditable(true);
    ComboNiveauAssemblage->setInsertPolicy(QComboBox::NoInsert);
    LabelNiveau->setBuddy(ComboNiveauAssemblage);

    LabelPlugMachine = new QLabel(FrameAssemblage);
    LabelPlugMachine->setObjectName(QStringLiteral("LabelPlugMachine"));
    ComboPLugSup = new QComboBox(FrameAssemblage);
    ComboPLugSup->setObjectName(QStringLiteral("ComboPLugSup"));
    ComboPLugSup->setMinimumContentsLength(16);
    LabelPlugMachine->setBuddy(ComboPLugSup);

    LabeLgMini = new QLabel(FrameAssemblage);
    LabeLgMini->setObjectName(QStringLiteral("LabeLgMini"));
    TextLgMini = new QLineEdit(FrameAssemblage);
    TextLgMini->setObjectName(QStringLiteral("TextLgMini"));
    TextLgMini->setText(QStringLiteral("0"));
    TextLgMini->setMaximumWidth(100);
    LabeLgMini->setBuddy(TextLgMini);

    Assemblage = new QPushButton(FrameAssemblage);
    Assemblage->setObjectName(QStringLiteral("Assemblage"));

    auto* ligne = new QHBoxLayout(FrameAssemblage);
    ligne->addWidget(LabelNiveau);
    ligne->addWidget(ComboNiveauAssemblage);
    ligne->addSpacing(16);
    ligne->addWidget(LabelPlugMachine);
    ligne->addWidget(ComboPLugSup);
    ligne->addSpacing(16);
    ligne->addWidget(LabeLgMini);
    ligne->addWidget(TextLgMini);
    ligne->addSpacing(16);
    ligne->addWidget(Assemblage);
    ligne->addStretch(1);

    // Both branches fill the same member, whose type is only a widget. The rest of the class tells
    // them apart with qobject_cast, which gives null for the plain panel.
    if (openGLDisponible()) {
        // The leading :: names the view's class, since the window has a member of the same name.
        auto* vue = new ::PictureAssemblage(this);
        vue->surSouris = [this](int b, int s, float x, float y) { PictureAssemblage_MouseMove(b, s, x, y); };
        vue->surClic = [this] { PictureAssemblage_Click(); };
        vue->surDoubleClic = [this] { PictureAssemblage_DblClick(); };
        vue->surTouche = [this](int code) { PictureAssemblage_KeyPress(code); };
        vue->surFleche = [this](int sens) { PictureAssemblage_Fleche(sens); };
        PictureAssemblage = vue;
    } else {
        // No OpenGL on this display: a plain panel holds the view's place.
        auto* vide = new QLabel(this);
        vide->setFrameShape(QFrame::StyledPanel);
        vide->setAlignment(Qt::AlignCenter);
        vide->setWordWrap(true);
        vide->setText(Ressource::MyLoadResString(19902));
        PictureAssemblage = vide;
    }
    PictureAssemblage->setObjectName(QStringLiteral("PictureAssemblage"));
    PictureAssemblage->setMinimumSize(200, 150);

    // Resize: the frame at the top with the window's inner width, the picture
    // below it with the rest.
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(FrameAssemblage);
    colonne->addWidget(PictureAssemblage, 1);

    // Validate: when the box is left (Enter, Tab, a click elsewhere).
    connect(ComboNiveauAssemblage->lineEdit(), &QLineEdit::editingFinished, this,
            &FrmAssemblage::ComboNiveauAssemblage_Validate);
    connect(ComboNiveauAssemblage, &QComboBox::activated, this, [this](int) { ComboNiveauAssemblage_Validate(); });
    // activated is emitted for a choice made by the user, not for an index set by code.
    // Remplir_Plugs can thus empty and refill the box without overwriting the stored plug.
    connect(ComboPLugSup, &QComboBox::activated, this, [this](int) { ComboPLugSup_Validate(); });
    connect(TextLgMini, &QLineEdit::editingFinished, this, &FrmAssemblage::TextLgMini_Validate);
    connect(Assemblage, &QPushButton::clicked, this, &FrmAssemblage::Assemblage_Click);
}

void FrmAssemblage::Charger_Textes()
{
    using Ressource::MyLoadResString;
    // An empty text would leave the window and the button without a name, so a fixed word takes
    // its place.
    const QString titre = MyLoadResString(6);
    setWindowTitle(titre.isEmpty() ? QStringLiteral("Assemblage") : titre);
    Assemblage->setText(titre.isEmpty() ? QStringLiteral("Assemblage") : titre);
    FrameAssemblage->setTitle(MyLoadResString(7001));
    LabelNiveau->setText(MyLoadResString(7002));
    LabelPlugMachine->setText(MyLoadResString(7003));
    LabeLgMini->setText(MyLoadResString(7004));
    Assemblage->setToolTip(MyLoadResString(7005));
    PictureAssemblage->setToolTip(MyLoadResString(7006));
}

void FrmAssemblage::Remplir_Plugs()
{
    ComboPLugSup->clear();
    // The empty first entry stands for no plug chosen, and being index 0 it is also the fallback
    // below.
    ComboPLugSup->addItem(QString());
    const ListePlug& plugs = PlugList();
    // The array counts from 1. The smaller of the two counts keeps the loop inside it when NbPlug
    // announces more entries than are held.
    const int n = std::min(plugs.NbPlug, plugs.Plug.count());
    for (int i = 1; i <= n; ++i)
        if (plugs.Plug[i].Flag_B != 0)
            ComboPLugSup->addItem(plugs.Plug[i].Name);
    // A stored plug that is not in the list shows as the empty entry; the stored value itself is
    // not changed here.
    const int k = ComboPLugSup->findText(AssemblageDetection::PlugSup(), Qt::MatchExactly);
    ComboPLugSup->setCurrentIndex(k >= 0 ? k : 0);
}

void FrmAssemblage::Afficher_Conditions()
{
    // Written as text and not as an index, because the level may be one that the list does not
    // offer.
    ComboNiveauAssemblage->setEditText(QString::number(AssemblageDetection::NiveauAssemblage()));
    const int k = ComboPLugSup->findText(AssemblageDetection::PlugSup(), Qt::MatchExactly);
    if (k >= 0)
        ComboPLugSup->setCurrentIndex(k);
    TextLgMini->setText(QString::number(AssemblageDetection::LgMiniAssemblage()));
}

void FrmAssemblage::ComboNiveauAssemblage_Validate()
{
    // Val reads the number at the start of the text, so "3 x" gives 3 and an empty box gives 0.
    try {
        AssemblageDetection::NiveauAssemblage() = vb::CInt(vb::Val(ComboNiveauAssemblage->currentText()));
    } catch (const vb::RuntimeError&) {
        // A number too large for a level leaves the level as it was.
    }
}

void FrmAssemblage::ComboPLugSup_Validate()
{
    AssemblageDetection::PlugSup() = ComboPLugSup->currentText();
}

void FrmAssemblage::TextLgMini_Validate()
{
    const double v = vb::Val(TextLgMini->text());
    if (v > 0) {
        try {
            AssemblageDetection::LgMiniAssemblage() = vb::CLng(std::abs(v));
        } catch (const vb::RuntimeError&) {
            // Too long to be a length: the minimum stays.
        }
    } else {
        TextLgMini->setText(vb::CStr(std::abs(v)));
    }
}

void FrmAssemblage::Assemblage_Click()
{
    // The boxes left for the button have told their values already; a value
    // typed and not yet left counts too.
    ComboNiveauAssemblage_Validate();
    ComboPLugSup_Validate();
    TextLgMini_Validate();
    // Runs after the three validations, since it searches with the conditions they have just
    // stored.
    AssemblageDetection::Rechercher();
    // The selected name belongs to the former candidates; kept, it could point to another piece
    // among the new ones.
    OpenGlAssemblage::etat().NomSelectionne = 0;
    OpenGL::vue().Echelle = 0.001f;
    OpenGlAssemblage::etat().EcartAssemblages = OpenGlAssemblage::EcartDefaut;
    PictureAssemblage_Paint();
    Ajuster_Zoom();
}

void FrmAssemblage::PictureAssemblage_MouseMove(int bouton, int shift, float x, float y)
{
    // The view state handles the movement first; only when Souris returns true is the piece under
    // the pointer looked up. The repaint follows in both cases.
    if (OpenGlAssemblage::Souris(bouton, (shift & 1) != 0, x, y))
        Selection_on_MouseMove(int(x), int(y));
    PictureAssemblage_Paint();
}

void FrmAssemblage::Selection_on_MouseMove(int x, int y)
{
    // Set to 0 first, so that without an OpenGL view, where there is nothing to pick from, no old
    // selection remains.
    OpenGlAssemblage::etat().NomSelectionne = 0;
    if (auto* vue = qobject_cast<::PictureAssemblage*>(PictureAssemblage))
        OpenGlAssemblage::etat().NomSelectionne = vue->nomSous(x, y);
}

void FrmAssemblage::PictureAssemblage_Click()
{
    // The click does no picking of its own: it takes the name left by the last mouse move or arrow
    // key. A name that belongs to no candidate ends here.
    const int candidat = OpenGlAssemblage::Candidat_Du_Nom(OpenGlAssemblage::etat().NomSelectionne);
    if (candidat <= 0)
        return;
    if (AssemblageDetection::Ajouter_Assemblage_Librairie(candidat) > 0)
        PictureAssemblage_Paint(); // the candidate turns green
}

void FrmAssemblage::PictureAssemblage_DblClick()
{
    // The first click of the pair has already gone through PictureAssemblage_Click, so a double
    // click on a candidate also tries to add it before the view is reset.
    OpenGlAssemblage::Reinitialise_Vue();
    PictureAssemblage_Paint();
}

void FrmAssemblage::PictureAssemblage_KeyPress(int code)
{
    if (OpenGlAssemblage::Touche(code))
        PictureAssemblage_Paint();
}

void FrmAssemblage::PictureAssemblage_Fleche(int sens)
{
    // The neighbour is sought from the current name, and the result becomes the new selection,
    // which the next Enter or click uses.
    OpenGlAssemblage::etat().NomSelectionne =
        OpenGlAssemblage::Nom_Voisin(OpenGlAssemblage::etat().NomSelectionne, sens);
    PictureAssemblage_Paint();
}

void FrmAssemblage::PictureAssemblage_Paint()
{
    if (auto* vue = qobject_cast<::PictureAssemblage*>(PictureAssemblage)) {
        // The extents now (for a fit that follows), the picture at the next frame.
        vue->Pic_Paint();
    } else {
        // Without OpenGL the same scene is run through a Dessin that draws nothing, so the extents
        // are still measured and the fit that follows works as usual.
        OpenGL::DessinNul mesure;
        OpenGlAssemblage::Dessine_Vue_Assemblages(mesure);
    }
    appliquerInfoBulle();
}

void FrmAssemblage::appliquerInfoBulle()
{
    // Called at the end of each repaint, so the tooltip follows the state; with no text for the
    // moment, the general help 7006 returns.
    const QString& bulle = OpenGlAssemblage::etat().InfoBulle;
    PictureAssemblage->setToolTip(bulle.isEmpty() ? Ressource::MyLoadResString(7006) : bulle);
}

void FrmAssemblage::Form_QueryUnload()
{
    OpenGL::EtatVue& v = OpenGL::vue();
    // Both values are put back before the main view repaints, and the fit comes after the repaint
    // because it relies on what that measures.
    v.Echelle = v.EchelleDefaut;
    OpenGlAssemblage::etat().EcartAssemblages = OpenGlAssemblage::EcartDefaut;
    // The main view measures what it shows, is fitted to it and repainted.
    OpenGL::Repeint_Vue_Principale();
    OpenGL::Ajuste_Zoom();
}

void FrmAssemblage::closeEvent(QCloseEvent* event)
{
    // Done here and not in the destructor, which runs only later, when the deferred deletion takes
    // place.
    Form_QueryUnload();
    event->accept();
}

// ---------------------------------------------------------------------------
// The main window's entry

void FrmAssemblage::Connecter(TALLEMO_FRM& fenetre)
{
    QAction* a = fenetre.action(QStringLiteral("mnuAssemblage"));
    if (!a)
        return;
    a->setEnabled(true);
    // The main window is the connection's context, so the link ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(a, &QAction::triggered, &fenetre, [&fenetre] { mnuAssemblage_Click(&fenetre); });
}

void FrmAssemblage::Ajuster_Zoom()
{
    // The picture's size as the window now lays it out (it may just have
    // been maximised), so that every candidate fits in it.
    if (layout())
        layout()->activate();
    OpenGlAssemblage::Ajuste_Zoom_Assemblage(PictureAssemblage->width(), PictureAssemblage->height());
}

void FrmAssemblage::mnuAssemblage_Click(QWidget* parent)
{
    // Without a selected tool there is nothing to search for, and no window is opened.
    if (Librairie().Sel_Tool <= 0)
        return;
    // Comes before instance(), whose constructor already paints and fits: a new window thus starts
    // with the new candidates.
    AssemblageDetection::Rechercher_Depuis_Menu();
    OpenGlAssemblage::etat().NomSelectionne = 0;
    FrmAssemblage* f = instance(parent);
    // Needed for a window that was already open, since its constructor filled the boxes earlier
    // and the plugs or conditions may have changed.
    f->Remplir_Plugs();
    f->Afficher_Conditions();
    if (!f->isVisible()) occuperEcran(*f);
    f->showMaximized();
    f->raise();
    f->activateWindow();
    // Repeated after showMaximized(), so that the fit uses the size of the window as shown and not
    // the one it had when built.
    OpenGL::vue().Echelle = 0.001f;
    f->PictureAssemblage_Paint();
    f->Ajuster_Zoom();
}

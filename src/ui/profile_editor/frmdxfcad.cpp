// The profile editor window: controls, texts, menus, the session's
// callbacks, the services for the rest of the program, keyboard and boxes.

#include "ui/profile_editor/frmdxfcad.h"

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "profile_editor/moddrafting_selection.h"
#include "profile_editor/sessionediteur_fichiers.h"
#include "ui/main/frmabout.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frm_infoelement.h"
#include "ui/profile_editor/icones_editeur.h"
#include "ui/profile_editor/previewform.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace modDrafting;

namespace {

// Program text by number. Controls that store the same number in their "texte" property are given
// their text again by Traduire when the language changes.
QString T(int n) { return Ressource::Lire_Texte(n); }

// The program's user interface while a command of the editor runs: the same,
// and what the status line says (a long detection's progress) is said in
// the editor's own status bar too, which the user has in front of him.
class StatutDansEditeur : public ui::UserInterface {
public:
    // Wraps the interface that was current when the command began. The wrapper does not own it, so
    // the wrapped interface must outlive the command. Apart from setStatus, the methods pass
    // straight through.
    StatutDansEditeur(ui::UserInterface& programme, QStatusBar* barre) : p_(programme), barre_(barre) {}
    ui::Answer messageBox(const QString& text, ui::Buttons b, ui::Icon i, const QString& title) override
    {
        return p_.messageBox(text, b, i, title);
    }
    bool inputBox(const QString& prompt, const QString& title, QString& value) override
    {
        return p_.inputBox(prompt, title, value);
    }
    QString openFileName(const ui::FileRequest& r) override { return p_.openFileName(r); }
    QStringList openFileNames(const ui::FileRequest& r) override { return p_.openFileNames(r); }
    QString saveFileName(const ui::FileRequest& r) override { return p_.saveFileName(r); }
    QString folderName(const QString& title, const QString& dir) override { return p_.folderName(title, dir); }
    // Panel 2 is repeated in the editor's bar; texts for the other panels go to the program alone.
    void setStatus(int panel, const QString& text) override
    {
        p_.setStatus(panel, text);
        if (panel == 2 && barre_)
            barre_->showMessage(text);
    }
    void letEventsRun() override { p_.letEventsRun(); }
    void setCaption(const QString& caption) override { p_.setCaption(caption); }
    QString caption() const override { return p_.caption(); }
    void requestTreeRebuild() override { p_.requestTreeRebuild(); }

private:
    ui::UserInterface& p_;
    // A guarded pointer: if the status bar is destroyed while a command lets events run, it reads
    // as null and the message is skipped.
    QPointer<QStatusBar> barre_;
};

// Holds the single editor window. The window deletes itself when closed, and the guarded pointer
// then turns null by itself, so instance() can build a new one later.
QPointer<frmDXFCAD>& unique()
{
    static QPointer<frmDXFCAD> f;
    return f;
}

// The panel's colour and width (3900 twips).
const QColor FondPanneau(192, 192, 255);
// At 96 dots per inch a pixel is 15 twips, so 3900 / 15 = 260. This is the least width of the
// panel; ajusterPanneau widens it when the texts need more.
constexpr int LargeurPanneau = 260;

} // namespace

// ---- Drawing area ---------------------------------------------------------------------

ZoneDessin::ZoneDessin(QWidget* parent) : QWidget(parent)
{
    // With tracking on, moves arrive while no button is held too, so the deplacement callback
    // follows the pointer between clicks.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::ClickFocus);
    // Tells Qt not to erase the background before painting. That holds because the image has the
    // size of the widget and paintEvent covers it entirely.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
    // A one-pixel image and a unit scale make peindre and the conversions usable before the first
    // resize event gives the real size.
    image = QImage(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    echelle = {0, 0, 1, 1};
}

// Draws into the stored image, not onto the screen, so what f draws survives later repaints until
// something draws over it or a resize replaces the image. update() only schedules the repaint; the
// screen changes when events are next handled.
void ZoneDessin::peindre(const std::function<void(RenduDessin::Surface&)>& f)
{
    if (image.isNull())
        return;
    RenduDessin::SurfacePeintre s(image);
    s.Largeur = image.width();
    s.Hauteur = image.height();
    s.echelle = echelle;
    f(s);
    update();
}

// Linear mapping from widget pixels to the units of the scale. With Left = -10, Width = 200 and a
// widget 400 pixels wide, pixel 100 gives -10 + 100 * 200 / 400 = 40. The vertical result grows
// downwards like the pixels, the reverse of the drawing's own Y axis.
QPointF ZoneDessin::versUtilisateur(const QPointF& px) const
{
    const double w = width() > 0 ? width() : 1, h = height() > 0 ? height() : 1;
    return {echelle.Left + px.x() * echelle.Width / w, echelle.Top + px.y() * echelle.Height / h};
}

// The inverse of versUtilisateur: with the same numbers, x = 40 gives (40 + 10) * 400 / 200 = 100.
// The scale's width and height must not be zero, since both are divisors here.
QPointF ZoneDessin::versPixel(double x, double y) const
{
    const double w = width() > 0 ? width() : 1, h = height() > 0 ? height() : 1;
    return {(x - echelle.Left) * w / echelle.Width, (y - echelle.Top) * h / echelle.Height};
}

void ZoneDessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image);
    // The overlay is painted on the widget, over the image and never into it. It is therefore
    // redone at each repaint and leaves no trace once the callback stops drawing it.
    if (surcouche) {
        RenduDessin::SurfacePeintre s(p, width(), height());
        s.echelle = echelle;
        surcouche(s);
    }
}

void ZoneDessin::resizeEvent(QResizeEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    // A resize drops the old image and starts from a white one, so the drawing is lost until the
    // redimensionne callback draws it again at the new size.
    image = QImage(width(), height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (redimensionne)
        redimensionne();
}

void ZoneDessin::mousePressEvent(QMouseEvent* e)
{
    // The middle button drags the view and is handled wholly in this class: the appui callback is
    // not called for it, so panning does not count as a click of the running drawing command.
    if (e->button() == Qt::MiddleButton) {
        glisseVue_ = true;
        origineVue_ = e->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    boutons_ = e->buttons();
    const QPointF u = versUtilisateur(e->position());
    if (appui)
        appui(e->button(), e->modifiers(), u.x(), u.y());
}

void ZoneDessin::mouseMoveEvent(QMouseEvent* e)
{
    if (glisseVue_) {
        const QPointF d = e->position() - origineVue_;
        // The origin moves along with the pointer, so each event reports only the step since the
        // last one. The signs are reversed because the view has to move against the hand: dragging
        // 10 pixels to the right shifts the view 10 pixels to the left, and the drawing stays
        // under the pointer.
        origineVue_ = e->position();
        if (defilement && (d.x() != 0 || d.y() != 0))
            defilement(-d.x() * unitesParPixelX(), -d.y() * unitesParPixelY());
        return;
    }
    // A move event carries no button of its own: e->button() is NoButton. The buttons held are
    // kept here for the callback, which reads them through boutons().
    boutons_ = e->buttons();
    const QPointF u = versUtilisateur(e->position());
    if (deplacement)
        deplacement(e->button(), e->modifiers(), u.x(), u.y());
}

void ZoneDessin::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && glisseVue_) {
        glisseVue_ = false;
        setCursor(Qt::CrossCursor);
        return;
    }
    // After a release this holds the buttons that are still down, not the one let go. The relache
    // callback relies on it to know whether a button remains held.
    boutons_ = e->buttons();
    const QPointF u = versUtilisateur(e->position());
    if (relache)
        relache(e->button(), e->modifiers(), u.x(), u.y());
}

void ZoneDessin::wheelEvent(QWheelEvent* e)
{
    if (molette)
        molette(e->angleDelta(), e->modifiers());
    // Accepting the event keeps it from passing on to the parent widgets.
    e->accept();
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so appui is
// called once for the pair, while relache still follows both releases.
void ZoneDessin::mouseDoubleClickEvent(QMouseEvent* e)
{
    boutons_ = e->buttons();
    if (doubleClic)
        doubleClic();
}

// ---- The window --------------------------------------------------------------------------

frmDXFCAD::frmDXFCAD(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmDXFCAD"));
    // Closing destroys the window; hiding it keeps the window and its session. The pointer in
    // unique() becomes null with the destruction.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters. The controls and menu entries must exist before connecter uses them, and
    // the session's callbacks are in place before Form_Load runs the session's own loading.
    // Form_Load also fills TxtR_Mini, whose signal is by then connected and carries the value into
    // the editor state.
    creerControles();
    creerMenus();
    ajusterPanneau();
    connecter();
    installerRappels();
    // The filter is set on the application because the focus may be in any child control;
    // eventFilter then sorts out the keys that belong to this window.
    qApp->installEventFilter(this);
    resize(1100, 760);
    Form_Load();
}

frmDXFCAD::~frmDXFCAD()
{
    qApp->removeEventFilter(this);
    if (preview_)
        preview_->close();
    if (info_)
        info_->close();
}

// With creer false the result may be null, which lets a caller act on an open editor without
// opening one. The pointer is stored once the constructor has returned, so nothing the constructor
// calls may ask for instance(): it would start building a second window.
frmDXFCAD* frmDXFCAD::instance(bool creer)
{
    if (!unique() && creer)
        unique() = new frmDXFCAD;
    return unique();
}

QString frmDXFCAD::titre() { return T(10001); }

// Gives the rest of the program its way into the editor. The functions capture no window; each
// looks it up when called, so they remain valid after the editor has been closed and opened again.
// Those that call instance() without an argument create the window if needed, but Afficher is the
// one that shows it.
void frmDXFCAD::installerServices()
{
    EditeurProfil::Services& s = EditeurProfil::services();
    s.Afficher = [] {
        // The window is obtained before the values are copied. If it has to be created, its
        // Form_Load has then already run and cannot undo what is set below.
        frmDXFCAD* f = instance();
        // What the opening command prepared.
        const EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
        EditorState& st = editor();
        // Written as -1 for true and 0 for false, the numeric form of a Visual Basic Boolean.
        st.ProfilImport = v.ProfilImport ? -1 : 0;
        st.FichierTempoTXF = v.FichierTempoTXF;
        // An empty path leaves the one already in the editor state, unlike the temporary file name
        // above, which is copied even when empty.
        if (!v.FichierDXF.isEmpty())
            st.FichierDXF = v.FichierDXF;
        st.IdComposantEdite = v.IdComposantEdite;
        st.IdOutilEdite = v.IdOutilEdite;
        st.IdOutilContourEdite = v.IdOutilContourEdite;
        st.ModeTDM = static_cast<int16_t>(v.ImportTDMEnCours);
        st.IndexNoeudLot = v.IndexEntreeEnCours;
        f->show();
        f->raise();
        f->activateWindow();
    };
    s.Fermer = [] {
        if (frmDXFCAD* f = instance(false))
            f->close();
    };
    // Hidden, not closed: the drawing stays and nothing is handed over.
    s.Cacher = [] {
        if (frmDXFCAD* f = instance(false))
            f->hide();
    };
    s.Charger_dxf = [](const QString& chemin) { instance()->Charger_dxf(chemin); };
    s.Charger_GEO = [](const QString& chemin) {
        frmDXFCAD* f = instance();
        // commande runs the function before it returns, so holding the path by reference is
        // sufficient here.
        f->commande([f, &chemin] { CommandesEditeur::Charger_GEO(f->session, chemin); });
        f->GetSnap();
    };
    s.Charger_SVG = [](const QString& chemin) {
        frmDXFCAD* f = instance();
        f->commande([f, &chemin] { CommandesEditeur::Charger_SVG(f->session, chemin); });
        f->GetSnap();
    };
    s.Charger_HLD = [](const QString& chemin) {
        frmDXFCAD* f = instance();
        f->commande([f, &chemin] { CommandesEditeur::Charger_HLD(f->session, chemin); });
        f->GetSnap();
    };
    s.CmdFull_Click = [] {
        frmDXFCAD* f = instance();
        f->commande([f] { f->session.CmdFull_Click(); });
    };
    // The presets go into the boxes, which the next command reads.
    s.Definir = [](const QString& nom, const QString& valeur) {
        frmDXFCAD* f = instance();
        if (nom == QLatin1String("txtRot"))
            f->txtRot->setText(valeur);
        else if (nom == QLatin1String("txtMY"))
            f->txtMY->setText(valeur);
        else if (nom == QLatin1String("TextRCorner"))
            f->TextRCorner->setText(valeur);
        else if (nom == QLatin1String("OptionType"))
            f->OptionType[size_t(std::clamp(int(vb::Val(valeur)), 0, 4))]->setChecked(true);
        f->versSession();
    };
    // Works on the session outside commande, so the boxes have to be copied into it first or the
    // preparation would use the values of the last synchronisation.
    s.Preparer_Ecriture_TXF = [] {
        frmDXFCAD* f = instance();
        f->versSession();
        CommandesEditeur::Preparer_Ecriture_TXF(f->session);
    };
    s.GetSnap = [] {
        if (frmDXFCAD* f = instance(false))
            f->GetSnap();
    };
    s.Genre = [] {
        frmDXFCAD* f = instance();
        // The radio buttons hold the current choice; the session has it only after this copy.
        f->versSession();
        return f->session.OptionType;
    };
}

void frmDXFCAD::Connecter(TALLEMO_FRM&)
{
    installerServices();
}

void frmDXFCAD::Form_Load()
{
    // Opening the editor while another copy of the program runs changes
    // nothing: each copy has its own drawing and library.
    CommandesEditeur::Form_Load(session);
    EditorState& st = editor();
    setWindowTitle(titre());
    Drawings()[0].Name = QStringLiteral("0");
    // If the text differs from what the box shows, this fires textChanged, and the handler set in
    // connecter writes the number to editor().MinRadius.
    TxtR_Mini->setText(session.TxtR_Mini);
    txtDTol->setText(session.txtDTol);
    // Default properties for new elements: layer name "0", blue, width 1, style 0 and the Arial
    // font.
    NewProps.Name = QStringLiteral("0");
    NewProps.Color = Blue;
    NewProps.Width = 1;
    NewProps.Style = 0;
    NewProps.Font = QStringLiteral("Arial");
    (void)st;
}

// ---- Controls ------------------------------------------------------------------------------

void frmDXFCAD::creerControles()
{
    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    auto* h = new QHBoxLayout(centre);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);

    picDraw = new ZoneDessin(centre);
    picDraw->setObjectName(QStringLiteral("picDraw"));
    h->addWidget(picDraw, 1);

    auto* defil = new QScrollArea(centre);
    defil_ = defil;
    defil->setObjectName(QStringLiteral("PictureMenuDefil"));
    defil->setWidgetResizable(true);
    defil->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A provisional width; ajusterPanneau replaces it once the frames are filled and their needs
    // are known.
    defil->setFixedWidth(LargeurPanneau + 18);
    // Created without a parent: the scroll area takes ownership in setWidget below.
    PictureMenu = new QWidget;
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    PictureMenu->setAutoFillBackground(true);
    QPalette pal = PictureMenu->palette();
    pal.setColor(QPalette::Window, FondPanneau);
    PictureMenu->setPalette(pal);
    defil->setWidget(PictureMenu);
    h->addWidget(defil);
    auto* v = new QVBoxLayout(PictureMenu);
    v->setContentsMargins(3, 3, 3, 3);
    v->setSpacing(3);

    // Makes a frame and appends it to the panel, so the frames appear from top to bottom in the
    // order of the calls. The palette is set again on each frame so that it is filled with the
    // panel's colour.
    auto cadre = [&](const char* nom, int texte) {
        auto* g = new QGroupBox(T(texte), PictureMenu);
        g->setObjectName(QString::fromLatin1(nom));
        g->setProperty("texte", texte);
        g->setAutoFillBackground(true);
        g->setPalette(pal);
        v->addWidget(g);
        return g;
    };
    // The object name is set first because the icon is looked up by it. With a text number of 0 or
    // less the button gets neither tool tip nor "texte" property, and a change of language passes
    // it by.
    auto bouton = [&](QWidget* parent, const char* nom, int infobulle) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(nom));
        b->setIcon(IconesEditeur::icone(b->objectName()));
        b->setIconSize(QSize(24, 24));
        if (infobulle > 0) {
            b->setToolTip(T(infobulle));
            b->setProperty("texte", infobulle);
        }
        return b;
    };
    // A number box 70 pixels wide at most. As with the buttons, a text number of 0 means no tool
    // tip and nothing to translate.
    auto zone = [&](QWidget* parent, const char* nom, const QString& defaut, int infobulle) {
        auto* e = new QLineEdit(defaut, parent);
        e->setObjectName(QString::fromLatin1(nom));
        e->setMaximumWidth(70);
        if (infobulle > 0) {
            e->setToolTip(T(infobulle));
            e->setProperty("texte", infobulle);
        }
        return e;
    };
    // Adds a row of controls to a frame, packed to the left by the final stretch. The frame must
    // already have a QVBoxLayout: with another layout, or none, the cast gives null and the last
    // line would use it. That is why the frames using this helper get their layout straight after
    // being created.
    auto rangee = [](QWidget* parent, std::initializer_list<QWidget*> ws) {
        auto* l = qobject_cast<QVBoxLayout*>(parent->layout());
        auto* r = new QHBoxLayout;
        r->setSpacing(2);
        for (QWidget* w : ws)
            r->addWidget(w);
        r->addStretch(1);
        l->addLayout(r);
    };

    // The buttons of each frame, as data: member, control name, tooltip text.
    struct Bouton {
        // A pointer to member, so that one loop can create the buttons and store each in its own
        // field of the window.
        QToolButton* frmDXFCAD::*membre;
        const char* nom;
        int texte;
    };

    FrameFichier = cadre("FrameFichier", 10025);
    new QVBoxLayout(FrameFichier);
    {
        static const Bouton table[] = {
            {&frmDXFCAD::cmdImport, "cmdImport", 10028}, {&frmDXFCAD::CmdFull, "CmdFull", 10027},
            {&frmDXFCAD::CmdExport, "CmdExport", 10026}, {&frmDXFCAD::cmdClear, "cmdClear", 10032},
            {&frmDXFCAD::cmdHelp, "cmdHelp", 10029},     {&frmDXFCAD::cmdLoad, "cmdLoad", 10031},
            {&frmDXFCAD::cmdSave, "cmdSave", 10030},
        };
        std::vector<QWidget*> ws;
        // Stores the new button in its field and lists it for the row in the same step, so the
        // table's order is the order on screen.
        for (const Bouton& b : table)
            ws.push_back(this->*b.membre = bouton(FrameFichier, b.nom, b.texte));
        auto* r = new QHBoxLayout;
        r->setSpacing(2);
        for (QWidget* w : ws)
            r->addWidget(w);
        r->addStretch(1);
        static_cast<QVBoxLayout*>(FrameFichier->layout())->addLayout(r);
    }

    frameAffichage = cadre("frameAffichage", 10045);
    new QVBoxLayout(frameAffichage);
    {
        groupeCommandes = new QButtonGroup(this);
        // One drawing command at a time: checking a button releases the previous one.
        groupeCommandes->setExclusive(true);
        auto* grille = new QGridLayout;
        grille->setSpacing(2);
        for (int i = 0; i < 13; ++i) {
            const QByteArray nom = "optCommand" + QByteArray::number(i);
            // Tool tips are numbered in step with the commands: button 0 has text 10050 and button
            // 12 has text 10062.
            QToolButton* b = bouton(frameAffichage, nom.constData(), 10050 + i);
            // The name without brackets served to find the icon in the helper; the control's final
            // name has the index in brackets, "optCommand(3)" for button 3.
            b->setObjectName(QStringLiteral("optCommand(%1)").arg(i));
            b->setCheckable(true);
            optCommand[size_t(i)] = b;
            // The button's id in the group is its index, and this is the number idClicked hands to
            // StartCommand.
            groupeCommandes->addButton(b, i);
            // Six buttons to a row: button 8 goes to row 1, column 2, and button 12 stands alone
            // in row 2.
            grille->addWidget(b, i / 6, i % 6);
        }
        static_cast<QVBoxLayout*>(frameAffichage->layout())->addLayout(grille);
        cmdZoomIn = bouton(frameAffichage, "cmdZoomIn", 10063);
        cmdZoomOut = bouton(frameAffichage, "cmdZoomOut", 10064);
        cmdZoomAll = bouton(frameAffichage, "cmdZoomAll", 10049);
        CommandTrim = bouton(frameAffichage, "CommandTrim", 10047);
        CommandCoupe = bouton(frameAffichage, "CommandCoupe", 10048);
        CommandExplode = bouton(frameAffichage, "CommandExplode", 10109);
        rangee(frameAffichage, {cmdZoomIn, cmdZoomOut, cmdZoomAll, CommandTrim, CommandCoupe, CommandExplode});
        TextSize_Value = zone(frameAffichage, "TextSize_Value", QStringLiteral("5"), 10046);
        chkChain = new QCheckBox(frameAffichage);
        chkChain->setObjectName(QStringLiteral("chkChain"));
        chkChain->setIcon(IconesEditeur::icone(QStringLiteral("chkChain")));
        rangee(frameAffichage, {TextSize_Value, chkChain});
    }

    FrameFonction2 = cadre("FrameFonction2", 10009);
    new QVBoxLayout(FrameFonction2);
    {
        CmdAuto = bouton(FrameFonction2, "CmdAuto", 10013);
        CmdRotation = bouton(FrameFonction2, "CmdRotation", 10012);
        CmdMirror = bouton(FrameFonction2, "CmdMirror", 10010);
        CmdINCH = bouton(FrameFonction2, "CmdINCH", 10071);
        CmdDeplacement = bouton(FrameFonction2, "CmdDeplacement", 10011);
        rangee(FrameFonction2, {CmdAuto, CmdRotation, CmdMirror, CmdINCH, CmdDeplacement});
        txtRot = zone(FrameFonction2, "txtRot", QStringLiteral("90"), 10016);
        txtMY = zone(FrameFonction2, "txtMY", QStringLiteral("0"), 10017);
        Combo1 = new QComboBox(FrameFonction2);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setEditable(true);
        Combo1->setToolTip(T(10014));
        Combo1->setProperty("texte", 10014);
        rangee(FrameFonction2, {txtRot, txtMY, Combo1});
        LabelTolerance = new QLabel(T(10018), FrameFonction2);
        LabelTolerance->setObjectName(QStringLiteral("LabelTolerance"));
        LabelTolerance->setProperty("texte", 10018);
        txtDTol = zone(FrameFonction2, "txtDTol", QString(), 10015);
        rangee(FrameFonction2, {LabelTolerance, txtDTol});
    }

    FrameFonction = cadre("FrameFonction", 10033);
    new QVBoxLayout(FrameFonction);
    {
        static const Bouton table[] = {
            {&frmDXFCAD::CmdMultiLayer, "CmdMultiLayer", 10040},
            {&frmDXFCAD::CmdSelectBox, "CmdSelectBox", 10038},
            {&frmDXFCAD::CmdHorizontale, "CmdHorizontale", 10037},
            {&frmDXFCAD::CmdSelecttype, "CmdSelecttype", 10039},
            {&frmDXFCAD::CmdSmall, "CmdSmall", 10067},
            {&frmDXFCAD::CmdLayer, "CmdLayer", 10035},
            {&frmDXFCAD::CommandSelectBox, "CommandSelectBox", 10034},
            {&frmDXFCAD::CmdSelectBox2, "CmdSelectBox2", 10070},
            {&frmDXFCAD::CmdEfface, "CmdEfface", 10042},
            {&frmDXFCAD::CmdClean, "CmdClean", 10036},
            {&frmDXFCAD::CmdOrder, "CmdOrder", 10041},
            {&frmDXFCAD::CmdOrderSimple, "CmdOrderSimple", 10110},
        };
        // Here the table only creates the buttons; their places on screen come from the rows built
        // below, which mix them with text boxes.
        for (const Bouton& b : table)
            this->*b.membre = bouton(FrameFonction, b.nom, b.texte);
        TextRCorner = zone(FrameFonction, "TextRCorner", QStringLiteral("0"), 10069);
        rangee(FrameFonction, {CmdMultiLayer, CmdSelectBox, CmdHorizontale, CmdSelecttype, CmdSmall, CmdLayer});
        rangee(FrameFonction, {CommandSelectBox, CmdSelectBox2, TextRCorner});
        TxtR_Mini = zone(FrameFonction, "TxtR_Mini", QString(), 0);
        rangee(FrameFonction, {CmdEfface, CmdClean, CmdOrder, CmdOrderSimple, TxtR_Mini});
        TextLayer = zone(FrameFonction, "TextLayer", QStringLiteral("1"), 0);
        TextLayer2 = zone(FrameFonction, "TextLayer2", QStringLiteral("SK1"), 0);
        CheckProgress = new QCheckBox(T(10043), FrameFonction);
        CheckProgress->setObjectName(QStringLiteral("CheckProgress"));
        CheckProgress->setProperty("texte", 10043);
        CheckProgress->setToolTip(T(10044));
        rangee(FrameFonction, {TextLayer, TextLayer2, CheckProgress});
    }

    frmLayer = cadre("frmLayer", 10065);
    {
        auto* l = new QVBoxLayout(frmLayer);
        TreeViewLayer = new QTreeWidget(frmLayer);
        TreeViewLayer->setObjectName(QStringLiteral("TreeViewLayer"));
        TreeViewLayer->setHeaderHidden(true);
        TreeViewLayer->setMinimumHeight(110);
        l->addWidget(TreeViewLayer);
    }

    FrameType = cadre("FrameType", 10003);
    {
        auto* l = new QGridLayout(FrameType);
        static const int textes[5] = {10008, 10007, 10006, 10005, 10004};
        for (int i = 0; i < 5; ++i) {
            auto* r = new QRadioButton(T(textes[i]), FrameType);
            r->setObjectName(QStringLiteral("OptionType(%1)").arg(i));
            r->setProperty("texte", textes[i]);
            // Radio buttons with the same parent exclude one another without a button group. Their
            // order matters: the index is the OptionType value kept in the session.
            OptionType[size_t(i)] = r;
            l->addWidget(r, i / 2, i % 2);
        }
        // One button is checked from the start, so versSession finds a choice before the user has
        // made one.
        OptionType[0]->setChecked(true);
    }

    Frame1 = cadre("Frame1", 10019);
    {
        auto* l = new QGridLayout(Frame1);
        auto coche = [&](const char* nom, int texte, bool coche) {
            auto* c = new QCheckBox(T(texte), Frame1);
            c->setObjectName(QString::fromLatin1(nom));
            c->setProperty("texte", texte);
            c->setChecked(coche);
            return c;
        };
        chkSnapEndMid = coche("chkSnapEndMid", 10020, true);
        chkSnapIntersect = coche("chkSnapIntersect", 10021, false);
        chkSnapEdit = coche("chkSnapEdit", 10022, false);
        chkSnapGrid = coche("chkSnapGrid", 10023, false);
        chkGrid = coche("chkGrid", 10024, true);
        txtGridX = zone(Frame1, "txtGridX", QStringLiteral("5"), 0);
        txtGridY = zone(Frame1, "txtGridY", QStringLiteral("5"), 0);
        l->addWidget(chkSnapEndMid, 0, 0);
        l->addWidget(chkSnapIntersect, 0, 1);
        l->addWidget(chkSnapEdit, 1, 0);
        l->addWidget(chkSnapGrid, 1, 1);
        l->addWidget(chkGrid, 2, 0);
        auto* r = new QHBoxLayout;
        r->addWidget(txtGridX);
        r->addWidget(txtGridY);
        l->addLayout(r, 2, 1);
    }
    v->addStretch(1);
    // What the last read or detection left out.
    rapport_ = new QLabel(this);
    rapport_->setObjectName(QStringLiteral("Rapport"));
    // A widget added this way is covered while the bar shows a temporary message. A command's
    // progress therefore hides the report, and clearMessage in commande brings it back.
    statusBar()->addWidget(rapport_, 1);
}

void frmDXFCAD::creerMenus()
{
    // The action is received by reference to the member pointer, so creating an entry also fills
    // the field that connecter uses later.
    auto entree = [](QMenu* m, QAction*& a, const char* nom, int texte) {
        a = m->addAction(T(texte));
        a->setObjectName(QString::fromLatin1(nom));
        a->setProperty("texte", texte);
    };
    QMenu* f = menuBar()->addMenu(T(10100));
    f->setObjectName(QStringLiteral("mnuFile"));
    f->setProperty("texte", 10100);
    entree(f, mnuOuvrirDxf, "mnuOuvrirDxf", 10101);
    entree(f, mnuEnregistrerTXF, "mnuEnregistrerTXF", 10102);
    entree(f, MnuPreview, "MnuPreview", 10112);
    entree(f, mnuImprimer, "mnuImprimer", 10113);
    QMenu* e = menuBar()->addMenu(T(10103));
    e->setObjectName(QStringLiteral("mnuEdition"));
    e->setProperty("texte", 10103);
    entree(e, mnuDetection, "mnuDetection", 10104);
    entree(e, mnuSimplification, "mnuSimplification", 10110);
    QMenu* a = menuBar()->addMenu(T(10105));
    a->setObjectName(QStringLiteral("mnuApropos"));
    a->setProperty("texte", 10105);
    entree(a, mnuAbout, "mnuAbout", 10106);
    entree(a, mnuHelp, "mnuHelp", 10108);
    entree(a, mnuInfoElement, "mnuInfoElement", 10111);
}

// ---- The session ------------------------------------------------------------------------------

void frmDXFCAD::versSession()
{
    SessionEditeur& s = session;
    s.txtRot = txtRot->text();
    s.txtMY = txtMY->text();
    s.TextRCorner = TextRCorner->text();
    s.TextLayer = TextLayer->text();
    s.TextLayer2 = TextLayer2->text();
    s.txtDTol = txtDTol->text();
    s.TxtR_Mini = TxtR_Mini->text();
    s.CheckProgress = CheckProgress->isChecked();
    s.OptionType = 0;
    for (int i = 0; i < 5; ++i)
        if (OptionType[size_t(i)]->isChecked())
            s.OptionType = i;
    s.Combo1Text = Combo1->currentText();
}

// Shows what a command left in the session. It is not an exact mirror of versSession: the rotation
// and the corner radius are not written back, and the tolerance is taken from the editor state,
// not from the session's text.
void frmDXFCAD::depuisSession()
{
    const SessionEditeur& s = session;
    txtMY->setText(s.txtMY);
    TextLayer->setText(s.TextLayer);
    TextLayer2->setText(s.TextLayer2);
    txtDTol->setText(vb::CStr(editor().DTol));
    // An empty text means that no minimum radius was typed, so the one in force is shown instead.
    TxtR_Mini->setText(s.TxtR_Mini.isEmpty() ? vb::CStr(editor().MinRadius) : s.TxtR_Mini);
    // A value outside 0 to 4 leaves the present choice alone and avoids an index beyond the array.
    if (s.OptionType >= 0 && s.OptionType < 5)
        OptionType[size_t(s.OptionType)]->setChecked(true);
    QStringList items;
    for (int i = 0; i < Combo1->count(); ++i)
        items << Combo1->itemText(i);
    // The list is refilled only when it differs. Clearing and filling also changes the edit text,
    // so the session's text is set last.
    if (items != s.Combo1) {
        Combo1->clear();
        Combo1->addItems(s.Combo1);
    }
    Combo1->setCurrentText(s.Combo1Text);
}

// The common path of the session commands: boxes to session, command, session to boxes. For the
// time of the command the status wrapper takes the place of the program's interface. Nested calls
// restore correctly, because each puts back the interface it found.
void frmDXFCAD::commande(const std::function<void()>& f)
{
    versSession();
    ui::UserInterface& programme = ui::current();
    StatutDansEditeur statut(programme, statusBar());
    ui::install(&statut);
    // The installed wrapper is a local object. Turning a standard exception into a status message
    // lets the code go on to the restoring line below; otherwise the program would keep a pointer
    // to an object that no longer exists.
    try {
        f();
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("frmDXFCAD: ") + QString::fromUtf8(e.what()));
    }
    // The progress goes with the command: the bar shows its report again.
    ui::install(&programme);
    statusBar()->clearMessage();
    depuisSession();
}

// Gives the session, which knows no widgets, its means of drawing and reporting. The functions
// capture this window; the session is its member, so both last equally long.
void frmDXFCAD::installerRappels()
{
    SessionEditeur::Rappels& r = session.rappels;
    r.Redessiner = [this](const QString& filtre) {
        appliquerVue();
        Redraw(filtre);
    };
    r.DessinerBande = [this](const DraftLine& b, int32_t couleur) {
        picDraw->peindre([&](RenduDessin::Surface& s) {
            s.stylo(1, 0);
            s.mode(RenduDessin::ModeCopie);
            // The drawing's Y axis points up and the surface's points down, hence the changed
            // signs. The line goes into the stored image and is therefore still there at the next
            // repaint.
            s.segment(b.P1.X, -b.P1.Y, b.P2.X, -b.P2.Y, couleur);
        });
    };
    r.DessinerRectangle = [this](const DraftLine& b, int32_t couleur) {
        picDraw->peindre([&](RenduDessin::Surface& s) {
            s.stylo(1, 0);
            s.mode(RenduDessin::ModeCopie);
            // The two points are opposite corners. The four sides are drawn around from the first
            // one, so it does not matter which corner was given first.
            const double x1 = b.P1.X, y1 = -b.P1.Y, x2 = b.P2.X, y2 = -b.P2.Y;
            s.segment(x1, y1, x2, y1, couleur);
            s.segment(x2, y1, x2, y2, couleur);
            s.segment(x2, y2, x1, y2, couleur);
            s.segment(x1, y2, x1, y1, couleur);
        });
    };
    r.GetSnap = [this] { GetSnap(); };
    r.Legende = [this](const QString& c) { setWindowTitle(c); };
    // A reference to a picked element has no meaning in a drawing that has been replaced, so it is
    // reset to an empty one.
    r.NouveauDessin = [this] { PickedRef = ElementRef{}; };
    r.Rapport = [this](const QString& t) {
        // The tool tip repeats the report, which may be too long for the bar.
        rapport_->setText(t);
        rapport_->setToolTip(t);
    };
    r.ArbreCalques = [this](const QList<QPair<QString, QString>>& n) { remplirCalques(n); };
}

// The first pair becomes the root and the others its direct children, so the list has to begin
// with the root. TreeViewLayer_NodeClick depends on this shape to tell the whole drawing from a
// single layer. An empty list leaves an empty tree.
void frmDXFCAD::remplirCalques(const QList<QPair<QString, QString>>& noeuds)
{
    TreeViewLayer->clear();
    QTreeWidgetItem* racine = nullptr;
    for (const auto& [cle, texte] : noeuds) {
        QTreeWidgetItem* n = racine ? new QTreeWidgetItem(racine) : new QTreeWidgetItem(TreeViewLayer);
        n->setText(0, texte);
        n->setData(0, Qt::UserRole, cle);
        if (!racine)
            racine = n;
    }
    if (racine)
        racine->setExpanded(true);
}

void frmDXFCAD::Charger_dxf(const QString& path)
{
    commande([&] { session.Charger_dxf(path); });
    GetSnap();
}

// ---- Connections ------------------------------------------------------------------------------

void frmDXFCAD::relacherOptions()
{
    // In an exclusive group the checked button cannot be unchecked, so the rule is lifted while
    // the buttons are released. setChecked does not emit idClicked, so no drawing command starts
    // here.
    groupeCommandes->setExclusive(false);
    for (QToolButton* b : optCommand)
        b->setChecked(false);
    groupeCommandes->setExclusive(true);
}

// Joins the controls to their handlers. Commands that work on the session pass through commande,
// so the boxes are read before and refreshed after; view changes and the drawing tools call the
// window's own methods directly.
void frmDXFCAD::connecter()
{
    // Mouse and size of the drawing area.
    picDraw->appui = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, double x, double y) {
        boutonTenu_ = true;
        CreateMDown(b, m, x, y);
    };
    picDraw->deplacement = [this](Qt::MouseButton, Qt::KeyboardModifiers m, double x, double y) {
        // The buttons come from the drawing area because the button argument of a move is
        // NoButton.
        CreateMMove(picDraw->boutons(), m, x, y);
    };
    picDraw->relache = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, double x, double y) {
        // True while another button is still down, for instance when the right button is released
        // with the left one held.
        boutonTenu_ = picDraw->boutons() != Qt::NoButton;
        // Releasing the right button ends the current command: the element is added, the click
        // count starts again at zero and the drawing is redrawn. The return keeps the same release
        // from also reaching CreateMUp.
        if (b == Qt::RightButton && !session.CurrentCommand.isEmpty()) {
            AddElement(session.CurrentCommand);
            session.ClickCount = 0;
            Redraw(session.LayerFilter);
            picDraw->update();
            return;
        }
        CreateMUp(b, m, x, y);
    };
    picDraw->doubleClic = [this] { picDraw_DblClick(); };
    picDraw->redimensionne = [this] {
        // After a change of size the last applied view is fitted to the new proportions; before
        // any view exists there is only the redraw. A local copy is passed, so the member is not
        // itself the argument of the call.
        if (vueValide_) {
            DraftLine w = vueAppliquee_;
            ZoomWindow(w);
        }
        Redraw(session.LayerFilter);
    };
    picDraw->surcouche = [this](RenduDessin::Surface& s) { DrawOverlay(s); };
    // The drawing area counts downwards and DeplacerVue upwards, so the vertical step changes
    // sign.
    picDraw->defilement = [this](double dx, double dy) { DeplacerVue(dx, -dy); };
    picDraw->molette = [this](QPoint angle, Qt::KeyboardModifiers m) {
        // A notch (120) moves the view by a tenth of its size; with Ctrl
        // it zooms, with Shift it moves sideways.
        const double crans = angle.y() != 0 ? angle.y() / 120.0 : angle.x() / 120.0;
        if (crans == 0)
            return;
        // The sign gives the direction, as with the buttons: positive for cmdZoomIn, negative for
        // cmdZoomOut. The size of the wheel movement does not change the factor.
        if (m & Qt::ControlModifier) {
            ZoomPic(crans > 0 ? 1.25 : -1.25);
            return;
        }
        const RenduDessin::Echelle& e = picDraw->echelle;
        // A wheel that only moves sideways needs no Shift. Turning forwards by one notch moves the
        // view up by a tenth of its height, or with Shift to the left by a tenth of its width;
        // half a notch moves half as far.
        if ((m & Qt::ShiftModifier) || angle.y() == 0)
            DeplacerVue(-crans * e.Width / 10, 0);
        else
            DeplacerVue(0, crans * e.Height / 10);
    };

    // Drawing commands.
    connect(groupeCommandes, &QButtonGroup::idClicked, this, [this](int i) {
        Redraw(session.LayerFilter);
        ReleaseOptions = true;
        StartCommand(i);
    });
    connect(CommandSelectBox, &QToolButton::clicked, this, [this] {
        session.CurrentCommand = QStringLiteral("Box Select");
        session.ClicksNeeded = 1;
    });
    connect(cmdZoomIn, &QToolButton::clicked, this, [this] { ZoomPic(2); });
    connect(cmdZoomOut, &QToolButton::clicked, this, [this] { ZoomPic(-1.5); });
    connect(cmdZoomAll, &QToolButton::clicked, this, [this] { ZoomCentre(); });

    // Session commands.
    auto lier = [this](QToolButton* b, std::function<void()> f) {
        connect(b, &QToolButton::clicked, this, [this, f] { commande(f); });
    };
    SessionEditeur& s = session;
    lier(CmdFull, [&s] { s.CmdFull_Click(); });
    lier(CmdAuto, [&s] { s.CmdAuto_Click(); });
    lier(CmdRotation, [&s] { s.CmdRotation_Click(); });
    lier(CmdDeplacement, [&s] { s.CmdDeplacement_Click(); });
    lier(CmdMirror, [this, &s] {
        optCommand[8]->setChecked(false);
        s.CmdMirror_Click();
    });
    lier(CmdINCH, [this, &s] {
        optCommand[8]->setChecked(false);
        s.CmdINCH_Click();
    });
    lier(CommandExplode, [&s] { s.CommandExplode_Click(); });
    lier(CmdHorizontale, [&s] { s.CmdHorizontale_Click(); });
    lier(CmdSelecttype, [&s] { s.CmdSelecttype_Click(); });
    lier(CmdSmall, [&s] { s.CmdSmall_Click(); });
    lier(CmdLayer, [&s] { s.CmdLayer_Click(); });
    lier(CmdMultiLayer, [&s] { s.CmdMultiLayer_Click(); });
    lier(CmdSelectBox, [&s] { s.CmdSelectBox_Click(); });
    lier(CmdSelectBox2, [&s] { s.CmdSelectBox2_Click(); });
    lier(CmdEfface, [&s] { s.CmdEfface_Click(); });
    lier(CommandCoupe, [this, &s] {
        optCommand[8]->setChecked(false);
        s.CommandCoupe_Click();
    });
    lier(CommandTrim, [&s] { s.CommandTrim_Click(); });
    lier(CmdClean, [&s] { s.CmdClean_Click(); });
    lier(CmdOrder, [this, &s] {
        picDraw->setCursor(Qt::CrossCursor);
        s.CmdOrder_Click();
    });
    lier(CmdOrderSimple, [&s] { s.CmdOrderSimple_Click(); });
    connect(mnuDetection, &QAction::triggered, this, [this] { commande([this] { session.CmdFull_Click(); }); });

    // File commands.
    lier(cmdImport, [&s] { CommandesEditeur::cmdImport_Click(s); });
    lier(cmdLoad, [&s] { CommandesEditeur::cmdLoad_Click(s); });
    lier(cmdSave, [&s] { CommandesEditeur::cmdSave_Click(s); });
    lier(cmdClear, [&s] { CommandesEditeur::cmdClear_Click(s); });
    lier(cmdHelp, [] { CommandesEditeur::cmdHelp_Click(); });
    lier(CmdExport, [&s] { CommandesEditeur::CmdExport_Click(s); });
    auto entreeSession = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] { commande(f); });
    };
    entreeSession(mnuOuvrirDxf, [&s] { CommandesEditeur::cmdImport_Click(s); });
    entreeSession(mnuEnregistrerTXF, [&s] { CommandesEditeur::CmdExport_Click(s); });
    entreeSession(mnuHelp, [] { CommandesEditeur::cmdHelp_Click(); });
    connect(mnuSimplification, &QAction::triggered, this,
            [this] { commande([this] { session.mnuSimplification_Click(); }); });

    // Printing, preview, information, about.
    connect(MnuPreview, &QAction::triggered, this, [this] { MnuPreview_Click(); });
    connect(mnuImprimer, &QAction::triggered, this, [this] { mnuImprimer_Click(); });
    connect(mnuInfoElement, &QAction::triggered, this, [this] { mnuInfoElement_Click(); });
    connect(mnuAbout, &QAction::triggered, this, [this] {
        // The main window's own box is used when there is one. Otherwise a new box is made at each
        // call, and it must delete itself on closing or they would pile up until the editor is
        // destroyed.
        TALLEMO_FRM* principale = TALLEMO_FRM::instance();
        frmAbout* a = principale ? principale->aboutBox() : new frmAbout(this);
        if (!principale)
            a->setAttribute(Qt::WA_DeleteOnClose);
        a->Form_Load();
        a->show();
        a->raise();
    });

    // Snap and grid boxes redraw.
    for (QCheckBox* c : {chkSnapEndMid, chkSnapIntersect, chkSnapEdit, chkSnapGrid, chkGrid})
        connect(c, &QCheckBox::clicked, this, [this] { Redraw(session.LayerFilter); });

    // Layer tree.
    connect(TreeViewLayer, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeViewLayer_NodeClick(item); });
    // Catches moves through the tree with the keyboard, which produce no click. The item is null
    // when the current one goes away, as when the tree is emptied, and the filter then stays as it
    // is.
    connect(TreeViewLayer, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            TreeViewLayer_NodeClick(item);
    });

    // Boxes.
    connect(txtDTol, &QLineEdit::editingFinished, this, [this] { txtDTol_Validate(); });
    // Takes effect at each keystroke, unlike the tolerance, which waits until the entry is
    // finished. The session's text is kept in step with the number.
    connect(TxtR_Mini, &QLineEdit::textChanged, this, [this](const QString& t) {
        editor().MinRadius = vb::Val(t);
        session.TxtR_Mini = t;
    });
    // A finished entry in the list box, typed or chosen, is copied to txtMY, the box the session
    // reads beside it.
    connect(Combo1->lineEdit(), &QLineEdit::editingFinished, this, [this] { txtMY->setText(Combo1->currentText()); });
    connect(Combo1, &QComboBox::activated, this, [this] { txtMY->setText(Combo1->currentText()); });
}

// Accepts a positive tolerance and then rewrites the box from the value in force. With 0.01 in
// force, typing 0 or -1 changes nothing and the box goes back to 0.01.
void frmDXFCAD::txtDTol_Validate()
{
    EditorState& st = editor();
    const double v = vb::Val(txtDTol->text());
    // The sweeps step by the tolerance: 0 or below would never end.
    if (v > 0)
        st.DTol = v;
    txtDTol->setText(vb::CStr(st.DTol));
    session.txtDTol = txtDTol->text();
}

// The root stands for the whole drawing and clears the filter. Any other node filters by its
// visible text, so that text must be the layer's name as Redraw expects it.
void frmDXFCAD::TreeViewLayer_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (item->parent() == nullptr)
        session.LayerFilter.clear();
    else
        session.LayerFilter = item->text(0);
    Redraw(session.LayerFilter);
}

// ---- Keyboard, closing ------------------------------------------------------------------------

bool frmDXFCAD::eventFilter(QObject* o, QEvent* e)
{
    // Esc stops a running sweep even while the other keys wait for it to end.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == this)
            ui::requestAbort();
    }
    return QMainWindow::eventFilter(o, e);
}

// Receives the keys that the focused control did not use: an arrow pressed in a text box moves its
// cursor and normally does not get here. Keys without a meaning here go to the base class, and the
// return leaves them without being accepted.
void frmDXFCAD::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Echap();
        e->accept();
        return;
    }
    // The arrows move the view by a tenth of its size, Page Up and Page Down
    // (or + and -) zoom.
    const RenduDessin::Echelle& v = picDraw->echelle;
    switch (e->key()) {
    case Qt::Key_Left: DeplacerVue(-v.Width / 10, 0); break;
    case Qt::Key_Right: DeplacerVue(v.Width / 10, 0); break;
    case Qt::Key_Up: DeplacerVue(0, v.Height / 10); break;
    case Qt::Key_Down: DeplacerVue(0, -v.Height / 10); break;
    case Qt::Key_PageUp:
    case Qt::Key_Plus: ZoomPic(2); break;
    case Qt::Key_PageDown:
    case Qt::Key_Minus: ZoomPic(-1.5); break;
    default: QMainWindow::keyPressEvent(e); return;
    }
    e->accept();
}

// Moves the view by drawing units, positive to the right and upwards. The scale is kept with Y
// downwards, so the lower edge is first converted. With Top = -50 and Height = 100 it is -50; dy =
// 10 then gives a window from -40 to 60. Width and height stay the same, so this shifts without
// zooming.
void frmDXFCAD::DeplacerVue(double dx, double dy)
{
    const RenduDessin::Echelle& e = picDraw->echelle;
    const double bas = -(e.Top + e.Height);
    session.ViewWindow = LineFromCoords(float(e.Left + dx), float(bas + dy), float(e.Left + e.Width + dx),
                                        float(bas + e.Height + dy));
    ZoomWindow(session.ViewWindow);
    Redraw(session.LayerFilter);
}

void frmDXFCAD::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        Traduire();
    QMainWindow::changeEvent(e);
}

// Gives the controls that carry a "texte" number their text in the new language, wherever that
// kind of control shows it: title, tool tip or caption. Controls without the property are passed
// over.
void frmDXFCAD::Traduire()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant v = w->property("texte");
        if (!v.isValid())
            continue;
        const QString t = T(v.toInt());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(t);
        else if (auto* m = qobject_cast<QMenu*>(w))
            m->setTitle(t);
        else if (qobject_cast<QToolButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setToolTip(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
    }
    // Menu entries are actions, not widgets, so the loop above does not reach them.
    for (QAction* a : findChildren<QAction*>())
        if (const QVariant v = a->property("texte"); v.isValid())
            a->setText(T(v.toInt()));
    // The caption of a window that shows no drawing yet.
    if (session.Caption.isEmpty())
        setWindowTitle(titre());
    // Other languages need other widths, so the panel is measured again after the texts are in
    // place.
    ajusterPanneau();
}

void frmDXFCAD::ajusterPanneau()
{
    // The panel is as wide as its widest frame needs, never cut.
    PictureMenu->adjustSize();
    // Contents needing 300 pixels, with a scroll bar of 17 and a frame of 1, give 300 + 17 + 2 =
    // 319. The bar's width is counted even while it is hidden, so its appearance does not take
    // room from the frames.
    const int contenu = std::max(LargeurPanneau, PictureMenu->minimumSizeHint().width());
    const int barre = defil_->verticalScrollBar()->sizeHint().width();
    defil_->setFixedWidth(contenu + barre + 2 * defil_->frameWidth());
}

QString frmDXFCAD::rapport() const { return rapport_->text(); }

// Cancels what is running and drops the selection. The count in the editor state and the list in
// the session describe the same selection and must be cleared together, before the redraw.
void frmDXFCAD::Echap()
{
    ui::requestAbort();
    editor().SelectedCount = 0;
    session.SelectedRefs.clear();
    Redraw(session.LayerFilter);
    GetSnap();
}

void frmDXFCAD::closeEvent(QCloseEvent* e)
{
    // The contour goes to the library (or is exported) before the window goes.
    versSession();
    // An error while the contour is handed over is reported in the status line and does not keep
    // the window open.
    try {
        CommandesEditeur::Form_QueryUnload(session);
    } catch (const std::exception& ex) {
        ModuleGeneral::Message_Statut(QStringLiteral("frmDXFCAD: ") + QString::fromUtf8(ex.what()));
    }
    // An optional hook, called after the hand-over while the window still exists. Its standard
    // exceptions are dropped so that the flags below are still cleared.
    if (fermeture) {
        try {
            fermeture(*this);
        } catch (const std::exception&) {
        }
    }
    // Both flags must fall together: one belongs to the editor's state, the other is what the rest
    // of the program sees. Hiding the window does not come through here, so they stay as they are
    // then.
    editor().EditorOpen = false;
    EditeurProfil::valeurs().EditeurProfilCharge = false;
    e->accept();
}

double frmDXFCAD::unitesParPixelX() const { return picDraw->unitesParPixelX(); }
double frmDXFCAD::unitesParPixelY() const { return picDraw->unitesParPixelY(); }

/*
 * Builds and runs the editor window of the cutting material database: a tree on the left and, on
 * the right, a stack of frames of which one at a time shows the chosen node. Choosing a node
 * writes back pending input, lets the MA functions pick the frame for its key, then fills that
 * frame; leaving a field sends the frame's content back. remplissage_ (the program is filling
 * widgets) and modifie_ (typed input not yet written) keep the two directions apart. Closing
 * compares the database with depart_, its state at opening or at the last save, and asks what to
 * do when they differ.
 */
#include "ui/cutting/formeditmatiere.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/module_edition_parametres.h"
#include "cutting/module_gestion_parametres.h"
#include "ui/cutting/paramfraisage.h"

namespace MA = Module_Affichage_Parametres;
using MA::Cadre;

namespace {

// The QPointer empties itself when the window is destroyed, which happens at closing
// (WA_DeleteOnClose). The next instance() therefore creates a new window instead of returning a
// dangling pointer.
QPointer<FormEditMatiere>& fenetre()
{
    static QPointer<FormEditMatiere> f;
    return f;
}

// Sizes are given in twips, 15 to a pixel (1440 per inch at 96 dpi), rounded to the nearest pixel:
// 7200 gives 480, 135 gives 9, 13000 gives 867.
int enPixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

QString texte(int numero)
{
    return Ressource::Lire_Texte(numero);
}

// The database texts use CR LF while a text box works with LF alone. depuisBoite() is the inverse,
// so each description passes through one on the way in and the other on the way out.
QString versBoite(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// Expects bare LF, as toPlainText() returns it: a text that already held CR LF would come out with
// the CR doubled.
QString depuisBoite(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

// The role under which column 0 of each tree item carries its node key. The handlers identify
// nodes by this key and not by their label, which the user can edit.
const int kCle = Qt::UserRole;

} // namespace

// ---- Chart ------------------------------------------------------------------

GrapheQuadrillage::GrapheQuadrillage(const QString& prefixe, QWidget* parent) : QWidget(parent), prefixe_(prefixe)
{
    // Without tracking, Qt sends move events only while a button is held, and the value bubble
    // would not follow a plain hover.
    setMouseTracking(true);
    // 240 by 164 pixels: 7200 twips are 480 pixels, halved, and 2460 twips are 164.
    setMinimumSize(enPixels(7200) / 2, enPixels(2460));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The same grey as the image background in dessiner(), so that no border shows where the image
    // does not cover the widget.
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
}

// The data is kept in graphe_ so that resizeEvent() can draw again at another size without going
// back to the database. trace_ records whether the drawing succeeded, and both the bubble and
// later redraws depend on it.
void GrapheQuadrillage::Tracer(const MA::Graphe& g)
{
    graphe_ = g;
    trace_ = dessiner();
    update();
}

// Draws grid and curve into image_, which paintEvent() then only copies. Returns false when
// MA::Quadrillage() refuses the ranges; the curve is then not drawn. On success repere_ holds the
// scale that Texte_Bulle() uses to turn pixels back into values.
bool GrapheQuadrillage::dessiner()
{
    // At least one pixel each way: an image of zero width or height is null and a QPainter cannot
    // draw on it.
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image_);
    float px = 0, py = 0;
    repere_ = MA::Repere{};
    const QString format = QStringLiteral("#0.0##");
    if (!MA::Quadrillage(p, image_.size(), graphe_.XMin, graphe_.XMax, graphe_.YMin, graphe_.YMax, format, format, 1,
                         px, py, QString(), QString(), QString(), &repere_))
        return false;
    // The curve is drawn from the shared points: this chart's own are put back there first.
    MA::PointsHistogramme() = graphe_.Points;
    // Must follow MA::Quadrillage(), which fills the scale in repere_ that the curve is placed
    // with.
    MA::Tracer_Histogramme(p, repere_);
    return true;
}

void GrapheQuadrillage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Before the first drawing there is no image and the plain grey background shows.
    if (!image_.isNull())
        p.drawImage(0, 0, image_);
}

// A redraw that fails clears trace_, so further resizes do nothing until Tracer() brings new data.
void GrapheQuadrillage::resizeEvent(QResizeEvent*)
{
    // A chart whose ranges failed stays blank: its error was shown once.
    if (trace_)
        trace_ = dessiner();
}

// Turns a mouse position into chart values by linear interpolation over the scale of the last
// drawing. With Gauche 0, Droite 200 and a width of 400, pixel 100 gives x = 50. Pixels count
// downwards, so y starts from Haut: with Haut 10, Bas 0 and a height of 200, pixel 60 gives 10 -
// 0.3 * 10 = 7.
QString GrapheQuadrillage::Texte_Bulle(const QPoint& pos) const
{
    // An empty text tells mouseMoveEvent() to show no bubble; without a successful drawing the
    // scale means nothing.
    if (!trace_)
        return QString();
    // A size of zero is raised to 1 to keep the divisions below defined.
    const double w = std::max(1, repere_.Taille.width());
    const double h = std::max(1, repere_.Taille.height());
    const double x = repere_.Gauche + pos.x() / w * (repere_.Droite - repere_.Gauche);
    const double y = repere_.Haut - pos.y() / h * (repere_.Haut - repere_.Bas);
    return prefixe_ + vb::Format(x, QStringLiteral("#0.###")) + QStringLiteral(" Nb=") +
           vb::Format(y, QStringLiteral("0"));
}

void GrapheQuadrillage::mouseMoveEvent(QMouseEvent* e)
{
    const QString t = Texte_Bulle(e->position().toPoint());
    if (!t.isEmpty())
        QToolTip::showText(e->globalPosition().toPoint(), t, this);
}

void GrapheQuadrillage::mousePressEvent(QMouseEvent* e)
{
    // A left press shows the bubble at once, without waiting for the mouse to move.
    if (e->button() == Qt::LeftButton)
        mouseMoveEvent(e);
}

// ---- Window -----------------------------------------------------------------

FormEditMatiere::FormEditMatiere(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormEditMatiere"));
    // An accepted close deletes the window, whereas hide() keeps it alive with its contents.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: the translation writes into widgets that construire() creates, and
    // montrerCadre() needs the stack of frames.
    construire();
    Traduire_Fenetre_Matiere();
    // 1171 by 588 pixels.
    resize(enPixels(17565), enPixels(8820));
    montrerCadre(Cadre::Aucun);
}

FormEditMatiere::~FormEditMatiere() = default;

// The window has no parent, so nothing else destroys it: its life ends with its own accepted
// close.
FormEditMatiere* FormEditMatiere::instance()
{
    if (!fenetre())
        fenetre() = new FormEditMatiere();
    return fenetre();
}

// Never creates the window, so the result is nullptr while none exists and callers must test it.
FormEditMatiere* FormEditMatiere::instanceExistante()
{
    return fenetre();
}

// The reference state for the save question is taken only when the window is not yet visible.
// Calling this on a visible window keeps the earlier reference, so that changes made since then
// still count as unsaved. The tree is rebuilt in both cases.
FormEditMatiere* FormEditMatiere::Ouvrir()
{
    FormEditMatiere* f = instance();
    if (!f->isVisible())
        f->depart_ = DataBaseMat();
    f->Init_TreeView_Matiere(0);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

// Creates all the widgets with empty texts, since Traduire_Fenetre_Matiere() writes them and must
// be able to run again at a change of language. The small lambdas below give each kind of field
// the same wiring, so that a new field made through them is also saved and translated.
void FormEditMatiere::construire()
{
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);

    // Menus.
    barreMenus = new QMenuBar(this);
    principal->setMenuBar(barreMenus);
    mnuFichier = barreMenus->addMenu(QString());
    mnuSauver = mnuFichier->addAction(QString(), this, &FormEditMatiere::mnuSauver_Click);
    mnuSauver->setShortcut(QKeySequence::Save);
    mnuQuitter = mnuFichier->addAction(QString(), this, &FormEditMatiere::mnuQuitter_Click);
    mnuQuitter->setShortcut(QKeySequence::Quit);
    mnuEdition = barreMenus->addMenu(QString());
    mnuValidAll = mnuEdition->addAction(QString(), this, &FormEditMatiere::mnuValidAll_Click);

    // The context menus of the trees. They carry no node of their own: their handlers act on the
    // item that is current when the entry is chosen, which is why the popup methods first make the
    // clicked item current.
    mnuModifyPopup = new QMenu(this);
    mnuSupprimer = mnuModifyPopup->addAction(QString(), this, &FormEditMatiere::mnuSupprimer_Click);
    mnuAjouter = mnuModifyPopup->addAction(QString(), this, &FormEditMatiere::mnuAjouter_Click);
    mnuModifyPopup2 = new QMenu(this);
    mnuValid = mnuModifyPopup2->addAction(QString(), this, &FormEditMatiere::mnuValid_Click);
    mnuRenomer = mnuModifyPopup2->addAction(QString(), this, &FormEditMatiere::mnuRenomer_Click);
    mnuModifyPopup3 = new QMenu(this);
    mnuAjouterParam = mnuModifyPopup3->addAction(QString(), this, &FormEditMatiere::mnuAjouterParam_Click);
    mnuRenomerMatiere = mnuModifyPopup3->addAction(QString(), this, &FormEditMatiere::mnuRenomerMatiere_Click);
    mnuSupprimerMatiere = mnuModifyPopup3->addAction(QString(), this, &FormEditMatiere::mnuSupprimerMatiere_Click);
    PopupTradution = new QMenu(this);
    mnuSupprimerTraduction =
        PopupTradution->addAction(QString(), this, &FormEditMatiere::mnuSupprimerTraduction_Click);
    mnuAjouterTraduction = PopupTradution->addAction(QString(), this, &FormEditMatiere::mnuAjouterTraduction_Click);

    // Tree | detail.
    resize_shape_H_matiere = new QSplitter(Qt::Horizontal, this);
    // The user can narrow either side but not fold it away.
    resize_shape_H_matiere->setChildrenCollapsible(false);
    resize_shape_H_matiere->setHandleWidth(enPixels(135));
    principal->addWidget(resize_shape_H_matiere, 1);

    // The event filter sits on both the tree and its viewport, because mouse presses reach the
    // viewport and key presses the tree. Edit triggers are off: renaming starts from a menu
    // through editItem(), except in the translation tree, which turns them on again below.
    auto arbre = [this](const char* nom, QWidget* parent) {
        auto* t = new QTreeWidget(parent);
        t->setObjectName(QString::fromLatin1(nom));
        t->setHeaderHidden(true);
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->viewport()->installEventFilter(this);
        t->installEventFilter(this);
        return t;
    };
    TreeViewMatiere = arbre("TreeViewMatiere", resize_shape_H_matiere);
    TreeViewMatiere->setMinimumWidth(enPixels(1000));
    TreeViewMatiere->resize(enPixels(4500), TreeViewMatiere->height());
    resize_shape_H_matiere->addWidget(TreeViewMatiere);

    FramePrincipalMatiere = new QGroupBox(resize_shape_H_matiere);
    FramePrincipalMatiere->setObjectName(QStringLiteral("FramePrincipalMatiere"));
    FramePrincipalMatiere->setMinimumWidth(enPixels(3000));
    resize_shape_H_matiere->addWidget(FramePrincipalMatiere);
    resize_shape_H_matiere->setStretchFactor(0, 0);
    resize_shape_H_matiere->setStretchFactor(1, 1);
    // 300 pixels for the tree and 867 for the detail. With the stretch factors above, a wider
    // window gives its extra room to the detail.
    resize_shape_H_matiere->setSizes({enPixels(4500), enPixels(13000)});
    auto* detail = new QVBoxLayout(FramePrincipalMatiere);
    pileCadres = new QStackedWidget(FramePrincipalMatiere);
    detail->addWidget(pileCadres);
    // Has to remain the first page, because montrerCadre() uses index 0 for Cadre::Aucun.
    pileCadres->addWidget(new QWidget(pileCadres)); // no frame shown

    // textEdited is emitted for typing and not for setText(), so filling the frame does not set
    // modifie_ and no test of remplissage_ is needed here.
    auto ligne = [this](QWidget* parent, const char* nom) {
        auto* l = new QLineEdit(parent);
        l->setObjectName(QString::fromLatin1(nom));
        connect(l, &QLineEdit::textEdited, this, [this] { modifie_ = true; });
        return l;
    };
    // Unlike a line edit, this box only has textChanged, which setPlainText() emits too; hence the
    // test of remplissage_. It also has no editingFinished signal, so eventFilter() watches for
    // its loss of focus to write the frame.
    auto boite = [this](QWidget* parent, const char* nom) {
        auto* b = new QPlainTextEdit(parent);
        b->setObjectName(QString::fromLatin1(nom));
        // Tab leaves the box, as in the other fields, instead of being typed into the description.
        b->setTabChangesFocus(true);
        b->installEventFilter(this);
        connect(b, &QPlainTextEdit::textChanged, this, [this] {
            if (!remplissage_)
                modifie_ = true;
        });
        return b;
    };
    // Each frame becomes a page of the stack. montrerCadre() and cadreVisible() must both know a
    // frame added here, or it can be neither shown nor saved.
    auto cadre = [this](const char* nom) {
        auto* g = new QGroupBox(pileCadres);
        g->setObjectName(QString::fromLatin1(nom));
        pileCadres->addWidget(g);
        return g;
    };
    // The buddy link is more than a keyboard aid: Traduire_Fenetre_Matiere() finds the label to
    // translate through it. A field added without a buddy label would keep an empty caption.
    auto etiquette = [](QGridLayout* grille, int ligneGrille, QWidget* champ, const char* nom) {
        auto* l = new QLabel(champ->parentWidget());
        l->setObjectName(QString::fromLatin1(nom));
        l->setBuddy(champ);
        grille->addWidget(l, ligneGrille, 0, Qt::AlignTop);
        grille->addWidget(champ, ligneGrille, 1);
        return l;
    };
    // editingFinished comes on Enter as well as on loss of focus. Whichever field is left, the
    // whole frame is written.
    auto quitter = [this](QLineEdit* l) { connect(l, &QLineEdit::editingFinished, this, &FormEditMatiere::Enregistrer_Cadre); };

    // Name, translation and description frames.
    auto cadreEntree = [&](const char* nomCadre, QLineEdit*& nom, QLineEdit*& trad, QPlainTextEdit*& desc,
                           const char* n1, const char* n2, const char* n3) {
        // The pointers are passed by reference, so this fills the members themselves; the three
        // frames that share this layout then differ only in their members and object names.
        QGroupBox* g = cadre(nomCadre);
        auto* grille = new QGridLayout(g);
        nom = ligne(g, n1);
        trad = ligne(g, n2);
        desc = boite(g, n3);
        etiquette(grille, 0, nom, "LabelNom");
        etiquette(grille, 1, trad, "LabelTraduction");
        etiquette(grille, 2, desc, "LabelDescription");
        grille->setRowStretch(2, 1);
        quitter(nom);
        quitter(trad);
        return g;
    };
    FrameMatiereClassification =
        cadreEntree("FrameMatiereClassification", TextNomMatiereClassification, TextTraductionMatiereClassification,
                    TextDescriptionMatiereClassification, "TextNomMatiereClassification",
                    "TextTraductionMatiereClassification", "TextDescriptionMatiereClassification");

    // Operation.
    FrameOperation = cadre("FrameOperation");
    {
        auto* grille = new QGridLayout(FrameOperation);
        TextNomOperation = ligne(FrameOperation, "TextNomOperation");
        TextTraductionOperation = ligne(FrameOperation, "TextTraductionOperation");
        TextDescriptionOperation = boite(FrameOperation, "TextDescriptionOperation");
        ComboTypeOperation = new QComboBox(FrameOperation);
        ComboTypeOperation->setObjectName(QStringLiteral("ComboTypeOperation"));
        Check_Ebauche_Operation = new QCheckBox(FrameOperation);
        Check_Ebauche_Operation->setObjectName(QStringLiteral("Check_Ebauche_Operation"));
        etiquette(grille, 0, TextNomOperation, "LabelNomOperation");
        etiquette(grille, 1, ComboTypeOperation, "LabelTypeOperation");
        grille->addWidget(Check_Ebauche_Operation, 2, 1);
        etiquette(grille, 3, TextTraductionOperation, "LabelTraductionOperation");
        etiquette(grille, 4, TextDescriptionOperation, "LabelDescriptionOperation");
        grille->setRowStretch(4, 1);
        quitter(TextNomOperation);
        quitter(TextTraductionOperation);
        // clicked and activated come from the user alone, not from setChecked() or
        // setCurrentIndex(), so filling the frame does not write it back.
        connect(Check_Ebauche_Operation, &QCheckBox::clicked, this, &FormEditMatiere::Enregistrer_Cadre);
        connect(ComboTypeOperation, &QComboBox::activated, this, &FormEditMatiere::Enregistrer_Cadre);
    }

    // Statistics.
    FrameParametreMatiere = cadre("FrameParametreMatiere");
    {
        auto* grille = new QGridLayout(FrameParametreMatiere);
        picQuadrillageFz = new GrapheQuadrillage(QStringLiteral("Fz "), FrameParametreMatiere);
        picQuadrillageFz->setObjectName(QStringLiteral("picQuadrillageFz"));
        picQuadrillageVc = new GrapheQuadrillage(QStringLiteral("Vc "), FrameParametreMatiere);
        picQuadrillageVc->setObjectName(QStringLiteral("picQuadrillageVc"));
        grille->addWidget(picQuadrillageFz, 0, 0, 1, 4);
        grille->addWidget(picQuadrillageVc, 1, 0, 1, 4);
        Text_VC = ligne(FrameParametreMatiere, "Text_VC");
        Text_Fz = ligne(FrameParametreMatiere, "Text_Fz");
        Text_N = ligne(FrameParametreMatiere, "Text_N");
        Text_F = ligne(FrameParametreMatiere, "Text_F");
        // These labels are kept in members because afficherStatistiques() hides or shows each one
        // together with its field.
        auto paire = [&](QLabel*& l, QLineEdit* t, int r, int c, const char* nom) {
            l = new QLabel(FrameParametreMatiere);
            l->setObjectName(QString::fromLatin1(nom));
            l->setBuddy(t);
            grille->addWidget(l, r, c);
            grille->addWidget(t, r, c + 1);
        };
        paire(Label_VC, Text_VC, 2, 0, "Label_VC");
        paire(Label_FZ, Text_Fz, 2, 2, "Label_FZ");
        paire(Label_N, Text_N, 3, 0, "Label_N");
        paire(Label_F, Text_F, 3, 2, "Label_F");
        grille->setRowStretch(0, 1);
        grille->setRowStretch(1, 1);
        grille->setColumnStretch(1, 1);
        grille->setColumnStretch(3, 1);
        quitter(Text_VC);
        quitter(Text_Fz);
        // N and F do not go straight to Enregistrer_Cadre(): their handlers first turn them into
        // Vc and Fz, the two values that the frame writes.
        connect(Text_N, &QLineEdit::editingFinished, this, &FormEditMatiere::Text_N_LostFocus);
        connect(Text_F, &QLineEdit::editingFinished, this, &FormEditMatiere::Text_F_LostFocus);
    }

    // Machined material.
    FrameMatiereUsinage = cadre("FrameMatiereUsinage");
    {
        auto* grille = new QGridLayout(FrameMatiereUsinage);
        TextNomMatiereUsinee = ligne(FrameMatiereUsinage, "TextNomMatiereUsinee");
        TreeViewTraduction = arbre("TreeViewTraduction", FrameMatiereUsinage);
        // Replaces the setting made by the lambda: a translation is typed directly in its row.
        TreeViewTraduction->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::SelectedClicked);
        TreeViewTraduction->setRootIsDecorated(false);
        TreeViewTraduction->setMaximumHeight(enPixels(1300));
        TextDescriptionMatiereUsinee = boite(FrameMatiereUsinage, "TextDescriptionMatiereUsinee");
        TextDescriptionMatiereUsinee->setMaximumHeight(enPixels(1300));
        ComboGroupeMatiere = new QComboBox(FrameMatiereUsinage);
        ComboGroupeMatiere->setObjectName(QStringLiteral("ComboGroupeMatiere"));
        ComboSousGroupeMatiere = new QComboBox(FrameMatiereUsinage);
        ComboSousGroupeMatiere->setObjectName(QStringLiteral("ComboSousGroupeMatiere"));
        Text_Etat = ligne(FrameMatiereUsinage, "Text_Etat");
        Text_Durete = ligne(FrameMatiereUsinage, "Text_Durete");
        Check_MatFAO = new QCheckBox(FrameMatiereUsinage);
        Check_MatFAO->setObjectName(QStringLiteral("Check_MatFAO"));
        Text_FKC1 = ligne(FrameMatiereUsinage, "Text_FKC1");
        Text_FKC2 = ligne(FrameMatiereUsinage, "Text_FKC2");
        Text_FKC3 = ligne(FrameMatiereUsinage, "Text_FKC3");
        Text_DIN = ligne(FrameMatiereUsinage, "Text_DIN");
        Text_AFNOR = ligne(FrameMatiereUsinage, "Text_AFNOR");
        Text_European = ligne(FrameMatiereUsinage, "Text_European");
        TreeViewParametre = arbre("TreeViewParametre", FrameMatiereUsinage);

        etiquette(grille, 0, TextNomMatiereUsinee, "LabelMat");
        etiquette(grille, 1, TreeViewTraduction, "LabelTrad");
        etiquette(grille, 2, TextDescriptionMatiereUsinee, "LabelDesc");
        etiquette(grille, 3, ComboGroupeMatiere, "LabelGroupe");
        etiquette(grille, 4, ComboSousGroupeMatiere, "LabelSousGroupe");
        etiquette(grille, 5, Text_Etat, "LabelEtat");
        etiquette(grille, 6, Text_Durete, "LabelDurete");
        grille->addWidget(Check_MatFAO, 7, 1);
        auto* forces = new QHBoxLayout();
        forces->addWidget(Text_FKC1);
        forces->addWidget(Text_FKC2);
        forces->addWidget(Text_FKC3);
        // The three force fields share one label, attached to the first; the other two only
        // receive a tooltip in the translation.
        auto* labelFkc = new QLabel(FrameMatiereUsinage);
        labelFkc->setObjectName(QStringLiteral("Label_FKC"));
        labelFkc->setBuddy(Text_FKC1);
        grille->addWidget(labelFkc, 8, 0);
        grille->addLayout(forces, 8, 1);
        etiquette(grille, 9, Text_DIN, "LabelDin");
        etiquette(grille, 10, Text_AFNOR, "Label_AFNOR");
        etiquette(grille, 11, Text_European, "Label_UNE");
        // The points tree takes a third column over the 12 rows of fields (0 to 11).
        grille->addWidget(TreeViewParametre, 0, 2, 12, 1);
        grille->setColumnStretch(1, 3);
        grille->setColumnStretch(2, 2);

        for (QLineEdit* l : {TextNomMatiereUsinee, Text_Etat, Text_Durete, Text_FKC1, Text_FKC2, Text_FKC3, Text_DIN,
                             Text_AFNOR, Text_European})
            quitter(l);
        connect(Check_MatFAO, &QCheckBox::clicked, this, &FormEditMatiere::Enregistrer_Cadre);
        // The two combo boxes have handlers of their own, because a new group also changes the
        // list of sub-groups.
        connect(ComboGroupeMatiere, &QComboBox::activated, this, &FormEditMatiere::ComboGroupeMatiere_Click);
        connect(ComboSousGroupeMatiere, &QComboBox::activated, this, &FormEditMatiere::ComboSousGroupeMatiere_Click);
    }

    FrameMatiereOutil = cadreEntree("FrameMatiereOutil", TextNomMatiereOutil, TextTraductionMatiereOutil,
                                    TextDescriptionMatiereOutil, "TextNomMatiereOutil", "TextTraductionMatiereOutil",
                                    "TextDescriptionMatiereOutil");
    FrameUtilisation = cadreEntree("FrameUtilisation", TextNomUtilisation, TextTraductionUtilisation,
                                   TextDescriptionUtilisation, "TextNomUtilisation", "TextTraductionUtilisation",
                                   "TextDescriptionUtilisation");

    // Trees.
    connect(TreeViewMatiere, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewMatiere_NodeClick(item); });
    // Clicking the item that is already current emits no currentItemChanged. This catches the left
    // click on a node that a right click made current without showing it, or whose frame must be
    // reloaded after a rebuild cleared cleAffichee_. Comparing the keys prevents a normal click
    // from loading the node twice, once at the press and once at the release.
    connect(TreeViewMatiere, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (BoutonSouris == 1 && item && item->data(0, kCle).toString() != cleAffichee_)
            TreeViewMatiere_NodeClick(item);
    });
    connect(TreeViewMatiere, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* it = TreeViewMatiere->itemAt(pos);
        if (!it) {
            it = TreeViewMatiere->currentItem(); // the menu key
            if (it)
                TreeViewMatiere_Popup(it, TreeViewMatiere->viewport()->mapToGlobal(
                                              TreeViewMatiere->visualItemRect(it).center()));
            return;
        }
        TreeViewMatiere_Popup(it, TreeViewMatiere->viewport()->mapToGlobal(pos));
    });
    // itemChanged reports changes made by the program as well as edited labels. The handlers tell
    // them apart by remplissage_, so code that alters an item must raise that flag first.
    connect(TreeViewMatiere, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewMatiere_AfterLabelEdit(item); });

    connect(TreeViewTraduction, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewTraduction_NodeClick(item); });
    // The menu opens over an empty area too; otherwise a material without translations could not
    // be given its first one.
    connect(TreeViewTraduction, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* it = TreeViewTraduction->itemAt(pos);
        if (it)
            TreeViewTraduction_NodeClick(it);
        PopupTradution->popup(TreeViewTraduction->viewport()->mapToGlobal(pos));
    });
    connect(TreeViewTraduction, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewTraduction_AfterLabelEdit(item); });

    // A right click also moves the current row. Testing the button leaves that case to
    // TreeViewParametre_Popup(), which queries the point without treating it as a left click.
    connect(TreeViewParametre, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (BoutonSouris == 1)
            TreeViewParametre_NodeClick(item);
    });
    // Lets a left click act again on the point that is already current, which currentItemChanged
    // does not report.
    connect(TreeViewParametre, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (BoutonSouris == 1 && item == TreeViewParametre->currentItem())
            TreeViewParametre_NodeClick(item);
    });
    connect(TreeViewParametre, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* it = TreeViewParametre->itemAt(pos);
        QPoint global = TreeViewParametre->viewport()->mapToGlobal(pos);
        // With no item under the position, the current one is used and the menu opens at the
        // centre of its row. With no current item either, no menu appears.
        if (!it) {
            it = TreeViewParametre->currentItem();
            if (it)
                global = TreeViewParametre->viewport()->mapToGlobal(TreeViewParametre->visualItemRect(it).center());
        }
        if (it)
            TreeViewParametre_Popup(it, global);
    });
    connect(TreeViewParametre, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewParametre_AfterLabelEdit(item); });
}

void FormEditMatiere::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Before construire() has made the menus there is nothing to translate.
    if (e->type() != QEvent::LanguageChange || !mnuQuitter)
        return;
    validerSaisieEnCours();
    Traduire_Fenetre_Matiere();
    // The trees' fixed nodes carry texts too.
    Init_TreeView_Matiere(0);
}

// Only writes texts, so it can run as often as needed, but it uses the widgets without testing
// them and must come after construire().
void FormEditMatiere::Traduire_Fenetre_Matiere()
{
    setWindowTitle(texte(12001));
    FramePrincipalMatiere->setTitle(texte(12002));
    FrameOperation->setTitle(texte(12003));
    FrameParametreMatiere->setTitle(texte(12004));
    FrameMatiereUsinage->setTitle(texte(12005));
    FrameMatiereOutil->setTitle(texte(12006));
    FrameMatiereClassification->setTitle(texte(12007));
    FrameUtilisation->setTitle(texte(12008));
    mnuFichier->setTitle(texte(12010));
    mnuSauver->setText(texte(12011));
    mnuQuitter->setText(texte(12012));
    mnuEdition->setTitle(texte(12017));
    mnuValidAll->setText(texte(12018));
    for (QAction* a : {mnuSupprimer, mnuSupprimerMatiere, mnuSupprimerTraduction})
        a->setText(texte(12013));
    for (QAction* a : {mnuAjouter, mnuAjouterTraduction})
        a->setText(texte(12014));
    mnuValid->setText(texte(12015));
    mnuRenomer->setText(texte(12019));
    mnuRenomerMatiere->setText(texte(12019));
    mnuAjouterParam->setText(texte(12016));

    // Label and tooltip of a field (the label is its buddy).
    auto regler = [this](QWidget* champ, int caption, int bulle) {
        // Goes through all the labels to find the one whose buddy is the field. A tooltip number
        // of 0 leaves the tooltips as they are.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == champ) {
                l->setText(texte(caption));
                if (bulle)
                    l->setToolTip(texte(bulle));
            }
        if (bulle)
            champ->setToolTip(texte(bulle));
    };
    regler(Text_F, 12020, 12021);
    regler(Text_N, 12023, 12024);
    regler(Text_VC, 12026, 12027);
    regler(Text_Fz, 12029, 12030);
    regler(TextNomMatiereUsinee, 12032, 12033);
    regler(TreeViewTraduction, 12035, 12036);
    regler(TextDescriptionMatiereUsinee, 12038, 12039);
    regler(ComboGroupeMatiere, 12041, 12042);
    regler(ComboSousGroupeMatiere, 12044, 12045);
    regler(Text_Etat, 12057, 12058);
    regler(Text_FKC1, 12106, 12107);
    // Without a label of their own, these two fields would give regler() no caption to write.
    Text_FKC2->setToolTip(texte(12108));
    Text_FKC3->setToolTip(texte(12109));
    regler(Text_DIN, 12047, 12048);
    regler(Text_AFNOR, 12050, 12051);
    regler(Text_European, 12053, 12054);
    Check_MatFAO->setText(texte(12219));
    Check_MatFAO->setToolTip(texte(12220));
    regler(TextNomOperation, 12060, 12061);
    regler(ComboTypeOperation, 12062, 12061);
    regler(TextTraductionOperation, 12063, 12064);
    regler(TextDescriptionOperation, 12066, 12067);
    Check_Ebauche_Operation->setText(texte(12215));
    Check_Ebauche_Operation->setToolTip(texte(12216));
    // The tool material and classification frames have the same fields and share the same texts.
    for (auto [nom, trad, desc] : {std::tuple{TextNomMatiereOutil, TextTraductionMatiereOutil, TextDescriptionMatiereOutil},
                                   std::tuple{TextNomMatiereClassification, TextTraductionMatiereClassification,
                                              TextDescriptionMatiereClassification}}) {
        regler(nom, 12070, 12071);
        regler(trad, 12073, 12074);
        regler(desc, 12076, 12077);
    }
    regler(TextNomUtilisation, 12079, 12080);
    regler(TextTraductionUtilisation, 12081, 12082);
    regler(TextDescriptionUtilisation, 12083, 12084);
    // The hardness row keeps its own texts.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == Text_Durete) {
            l->setText(QStringLiteral("Dureté"));
            l->setToolTip(QStringLiteral("Dureté matière"));
        }
    Text_Durete->setToolTip(QStringLiteral("Dureté matière"));
}

// ---- Trees ------------------------------------------------------------------

QTreeWidgetItem* FormEditMatiere::item(QTreeWidget* arbre, const QString& cle)
{
    // Walks the whole tree in display order, children included, and returns the first item with
    // this key, or nullptr.
    for (QTreeWidgetItemIterator it(arbre); *it; ++it)
        if ((*it)->data(0, kCle).toString() == cle)
            return *it;
    return nullptr;
}

// Empty when no item is current, as right after a tree has been rebuilt.
QString FormEditMatiere::cleCourante(QTreeWidget* arbre) const
{
    QTreeWidgetItem* it = arbre->currentItem();
    return it ? it->data(0, kCle).toString() : QString();
}

// Replaces the tree's content with the list of nodes. A parent must come before its children in
// the list: a node whose parent key has not been met yet is placed at the top level. Expansion is
// left to a second pass, when all children are in place.
void FormEditMatiere::remplirArbre(QTreeWidget* arbre, const QList<MA::NoeudAffiche>& noeuds, bool icones)
{
    // The earlier value is restored at the end instead of false, because callers such as
    // remplirCadre() are still filling a frame at that point. Lowering the flag here would make
    // their remaining writes look like user input.
    const bool avant = remplissage_;
    remplissage_ = true;
    arbre->clear();
    QHash<QString, QTreeWidgetItem*> parCle;
    for (const MA::NoeudAffiche& n : noeuds) {
        QTreeWidgetItem* parent = parCle.value(n.Parent, nullptr);
        // Either constructor attaches the item, and the tree then owns it and deletes it in
        // clear().
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(arbre);
        it->setText(0, n.Texte);
        it->setData(0, kCle, n.Cle);
        // Needed for editItem() to open an editor, even where the edit triggers are off.
        it->setFlags(it->flags() | Qt::ItemIsEditable);
        if (icones && n.Icone)
            it->setIcon(0, QIcon(QPixmap::fromImage(MA::Icone_Arbre_Matiere(n.Icone))));
        if (n.Bleu)
            it->setForeground(0, QColor(Qt::blue));
        if (n.Gras) {
            QFont f = it->font(0);
            f.setBold(true);
            it->setFont(0, f);
        }
        // Should two nodes have the same key, the later one replaces the first here and receives
        // the children that follow.
        parCle.insert(n.Cle, it);
    }
    for (const MA::NoeudAffiche& n : noeuds)
        if (n.Deplie)
            if (QTreeWidgetItem* it = parCle.value(n.Cle, nullptr))
                it->setExpanded(true);
    remplissage_ = avant;
}

// Pending input is written before the rebuild, so that the new tree is built from the current
// data. Clearing cleAffichee_ makes the next left click reload its frame even if the key is the
// one shown before.
void FormEditMatiere::Init_TreeView_Matiere(int mode)
{
    validerSaisieEnCours();
    const bool avant = remplissage_;
    remplissage_ = true;
    remplirArbre(TreeViewMatiere, MA::Remplir_Arbre_Matiere(mode), true);
    remplissage_ = avant;
    cleAffichee_.clear();
}

void FormEditMatiere::Init_TreeView_Traduction()
{
    remplirArbre(TreeViewTraduction, MA::Arbre_Traductions(), false);
}

void FormEditMatiere::Init_TreeView_Parametre()
{
    remplirArbre(TreeViewParametre, MA::Arbre_Points(), false);
}

// The list is rebuilt only after a successful removal. The handlers read a translation's index
// from the end of its key, so the remaining rows need fresh keys.
void FormEditMatiere::SupprimerTraduction(const QString& cle)
{
    if (MA::Supprimer_Traduction(cle))
        Init_TreeView_Traduction();
}

// ---- Frames -----------------------------------------------------------------

void FormEditMatiere::montrerCadre(Cadre c)
{
    QWidget* page = nullptr;
    switch (c) {
    case Cadre::Classification: page = FrameMatiereClassification; break;
    case Cadre::Operation: page = FrameOperation; break;
    case Cadre::Parametre: page = FrameParametreMatiere; break;
    case Cadre::MatiereUsinee: page = FrameMatiereUsinage; break;
    case Cadre::MatiereOutil: page = FrameMatiereOutil; break;
    case Cadre::Utilisation: page = FrameUtilisation; break;
    case Cadre::Aucun: break;
    }
    // Index 0 is the blank page added first in construire().
    pileCadres->setCurrentIndex(page ? pileCadres->indexOf(page) : 0);
}

// The inverse of montrerCadre(). The page on display is what decides where Enregistrer_Cadre()
// writes, so pending input has to be written before the page changes.
Cadre FormEditMatiere::cadreVisible() const
{
    QWidget* w = pileCadres->currentWidget();
    if (w == FrameMatiereClassification) return Cadre::Classification;
    if (w == FrameOperation) return Cadre::Operation;
    if (w == FrameParametreMatiere) return Cadre::Parametre;
    if (w == FrameMatiereUsinage) return Cadre::MatiereUsinee;
    if (w == FrameMatiereOutil) return Cadre::MatiereOutil;
    if (w == FrameUtilisation) return Cadre::Utilisation;
    return Cadre::Aucun;
}

// The order is essential. The MA writing functions receive no key, so the old frame must be
// written before MA::Afficher_Noeud() moves on to the new node. Only then is the page changed and
// filled.
void FormEditMatiere::Afficher_Noeud(const QString& cle)
{
    validerSaisieEnCours();
    const Cadre c = MA::Afficher_Noeud(cle);
    cleAffichee_ = cle;
    if (c == Cadre::Parametre) {
        afficherStatistiques(cle);
        return;
    }
    montrerCadre(c);
    remplirCadre(c);
}

// Fills the frame from the MA functions with remplissage_ raised, so that the signals of the
// widgets do not write half-filled content back. When a reading function returns false, the fields
// it would have supplied keep their earlier texts.
void FormEditMatiere::remplirCadre(Cadre c)
{
    remplissage_ = true;
    auto entree = [](const MA::ChampsEntree& e, QLineEdit* nom, QLineEdit* trad, QPlainTextEdit* desc) {
        nom->setText(e.Nom);
        trad->setText(e.Traduction);
        desc->setPlainText(versBoite(e.Description));
    };
    MA::ChampsEntree e;
    switch (c) {
    case Cadre::Classification:
        if (MA::Lire_Classification(e))
            entree(e, TextNomMatiereClassification, TextTraductionMatiereClassification,
                   TextDescriptionMatiereClassification);
        break;
    case Cadre::MatiereOutil:
        if (MA::Lire_Matiere_Outil(e))
            entree(e, TextNomMatiereOutil, TextTraductionMatiereOutil, TextDescriptionMatiereOutil);
        break;
    case Cadre::Utilisation:
        if (MA::Lire_Utilisation(e))
            entree(e, TextNomUtilisation, TextTraductionUtilisation, TextDescriptionUtilisation);
        break;
    case Cadre::Operation: {
        MA::ChampsOperation o;
        const bool lu = MA::Lire_Operation(o);
        // The list of types is refilled even if the operation could not be read; the selection
        // must wait until after addItems(), since an index means nothing in an empty list.
        ComboTypeOperation->clear();
        ComboTypeOperation->addItems(o.Types);
        if (lu) {
            TextNomOperation->setText(o.Nom);
            TextTraductionOperation->setText(o.Traduction);
            TextDescriptionOperation->setPlainText(versBoite(o.Description));
            Check_Ebauche_Operation->setChecked(o.Ebauche);
            ComboTypeOperation->setCurrentIndex(o.TypeOperation);
        }
        break;
    }
    case Cadre::MatiereUsinee: {
        MA::ChampsMatiereUsinee m;
        if (MA::Lire_Matiere_Usinee(m)) {
            TextNomMatiereUsinee->setText(m.Nom);
            // remplirArbre() puts remplissage_ back to true on return, so the fields that follow
            // are still protected.
            Init_TreeView_Traduction();
            Text_Etat->setText(m.Etat);
            Text_FKC1->setText(m.FKc1);
            Text_FKC2->setText(m.FKc2);
            Text_FKC3->setText(m.FKc3);
            Text_Durete->setText(m.Durete);
            Check_MatFAO->setChecked(m.MatiereFAO);
            TextDescriptionMatiereUsinee->setPlainText(versBoite(m.Description));
            Text_DIN->setText(m.DIN);
            Text_AFNOR->setText(m.AFNOR);
            Text_European->setText(m.Europeenne);
            ComboGroupeMatiere->clear();
            ComboGroupeMatiere->addItems(m.Groupes);
            ComboGroupeMatiere->setCurrentIndex(m.Groupe);
            ComboSousGroupeMatiere->clear();
            ComboSousGroupeMatiere->addItems(m.SousGroupes);
            ComboSousGroupeMatiere->setCurrentIndex(m.SousGroupe);
            Init_TreeView_Parametre();
        }
        break;
    }
    default:
        break;
    }
    remplissage_ = false;
    // The fields now match the database, so nothing is pending.
    modifie_ = false;
}

// Fills the four value fields and the two charts for a statistics node. Each value has its own
// visibility, and the charts are touched only when v.ChangeGraphes says that they change.
void FormEditMatiere::afficherStatistiques(const QString& cle)
{
    const MA::VueStatistiques v = MA::Afficher_Statistiques(cle);
    montrerCadre(Cadre::Parametre);
    if (!v.Change)
        return; // a material node: the frame keeps what it showed
    remplissage_ = true;
    const std::pair<QLineEdit*, QLabel*> champs[] = {{Text_VC, Label_VC}, {Text_Fz, Label_FZ}, {Text_N, Label_N},
                                                     {Text_F, Label_F}};
    const QString valeurs[] = {v.Vc, v.Fz, v.N, v.F};
    const bool voir[] = {v.VoirVc, v.VoirFz, v.VoirN, v.VoirF};
    for (int i = 0; i < 4; ++i) {
        // A hidden field keeps the text of an earlier node, which is why Enregistrer_Cadre()
        // ignores hidden fields. setText() also resets isModified(), so that from here on the mark
        // means typed by the user.
        if (voir[i])
            champs[i].first->setText(valeurs[i]);
        champs[i].first->setVisible(voir[i]);
        champs[i].second->setVisible(voir[i]);
    }
    remplissage_ = false;
    modifie_ = false;
    if (v.ChangeGraphes) {
        picQuadrillageFz->setVisible(v.GrapheFz.Visible);
        // Drawn at the present size; if the layout then resizes the chart, resizeEvent() draws it
        // again from the same data.
        if (v.GrapheFz.Visible)
            picQuadrillageFz->Tracer(v.GrapheFz);
        picQuadrillageVc->setVisible(v.GrapheVc.Visible);
        if (v.GrapheVc.Visible)
            picQuadrillageVc->Tracer(v.GrapheVc);
    }
}

// Collects all the fields of the visible frame and hands them over together. It is reached from
// the fields, from the loss of focus of a description and from validerSaisieEnCours().
void FormEditMatiere::Enregistrer_Cadre()
{
    if (remplissage_)
        return;
    // Cleared before writing: should the write move the focus, eventFilter() finds nothing pending
    // and does not start a second one.
    modifie_ = false;
    switch (cadreVisible()) {
    case Cadre::Classification:
        MA::Enregistrer_Classification({TextNomMatiereClassification->text(),
                                        TextTraductionMatiereClassification->text(),
                                        depuisBoite(TextDescriptionMatiereClassification->toPlainText())});
        break;
    case Cadre::MatiereOutil:
        MA::Enregistrer_Matiere_Outil({TextNomMatiereOutil->text(), TextTraductionMatiereOutil->text(),
                                       depuisBoite(TextDescriptionMatiereOutil->toPlainText())});
        break;
    case Cadre::Utilisation:
        MA::Enregistrer_Utilisation({TextNomUtilisation->text(), TextTraductionUtilisation->text(),
                                     depuisBoite(TextDescriptionUtilisation->toPlainText())});
        break;
    case Cadre::Operation: {
        MA::ChampsOperation o;
        o.Nom = TextNomOperation->text();
        o.Traduction = TextTraductionOperation->text();
        o.Description = depuisBoite(TextDescriptionOperation->toPlainText());
        o.Ebauche = Check_Ebauche_Operation->isChecked();
        o.TypeOperation = ComboTypeOperation->currentIndex();
        o.TexteType = ComboTypeOperation->currentText();
        MA::Enregistrer_Operation(o);
        break;
    }
    case Cadre::MatiereUsinee: {
        // Translations, group and sub-group are not in this record: their own handlers pass them
        // to MA as soon as they change.
        MA::ChampsMatiereUsinee m;
        m.Nom = TextNomMatiereUsinee->text();
        m.Description = depuisBoite(TextDescriptionMatiereUsinee->toPlainText());
        m.Etat = Text_Etat->text();
        m.Durete = Text_Durete->text();
        m.MatiereFAO = Check_MatFAO->isChecked();
        m.FKc1 = Text_FKC1->text();
        m.FKc2 = Text_FKC2->text();
        m.FKc3 = Text_FKC3->text();
        m.DIN = Text_DIN->text();
        m.AFNOR = Text_AFNOR->text();
        m.Europeenne = Text_European->text();
        MA::Enregistrer_Matiere_Usinee(m);
        break;
    }
    // Of the four values only Vc and Fz are written here. isHidden() looks at the field's own
    // state, so it does not depend on the window being on screen.
    case Cadre::Parametre:
        // Only a value the user changed is written: leaving a field untouched,
        // or a field hidden at this level, never replaces the node's average
        // with what another node showed.
        if (Text_VC->isModified() || Text_Fz->isModified())
            MA::Enregistrer_Moyennes(Text_VC->text(), Text_Fz->text(),
                                     Text_VC->isModified() && !Text_VC->isHidden(),
                                     Text_Fz->isModified() && !Text_Fz->isHidden());
        // Without this, leaving the field again without typing would write the same value once
        // more.
        Text_VC->setModified(false);
        Text_Fz->setModified(false);
        break;
    case Cadre::Aucun:
        break;
    }
}

// Turns a typed N into Vc and shows the result in Text_VC. If MA::Vc_Depuis_N() returns false,
// Text_VC keeps its value.
void FormEditMatiere::Text_N_LostFocus()
{
    if (remplissage_)
        return;
    QString vc;
    // Left untouched, the shown value (a whole number) must not replace the exact average.
    if (!Text_N->isModified())
        return;
    // Reset before the conversion, so that Enter followed by a loss of focus handles the same
    // input once.
    Text_N->setModified(false);
    if (MA::Vc_Depuis_N(Text_N->text(), vc)) {
        remplissage_ = true;
        Text_VC->setText(vc);
        remplissage_ = false;
    }
}

// The same path for F, which becomes Fz. The conversion also reads Text_N, so a newly typed N has
// to be handled before F.
void FormEditMatiere::Text_F_LostFocus()
{
    if (remplissage_)
        return;
    QString fz;
    // Left untouched, the shown value (a whole number) must not replace the exact average.
    if (!Text_F->isModified())
        return;
    Text_F->setModified(false);
    if (MA::Fz_Depuis_F(Text_F->text(), Text_N->text(), fz)) {
        remplissage_ = true;
        Text_Fz->setText(fz);
        remplissage_ = false;
    }
}

// Writes input that no field has reported yet. A menu shortcut or a rebuild of the tree can act
// while the cursor is still in a field, without any editingFinished, so the methods that change
// the node or the database call this first. It does nothing while widgets are being filled.
void FormEditMatiere::validerSaisieEnCours()
{
    if (!modifie_ || remplissage_)
        return;
    if (cadreVisible() == Cadre::Parametre) {
        // The statistics fields each have their own rule.
        if (Text_N->isModified() && Text_N->isVisible())
            Text_N_LostFocus();
        // Comes after N because the conversion of F uses the text of N.
        if (Text_F->isModified() && Text_F->isVisible())
            Text_F_LostFocus();
        Enregistrer_Cadre();
        // Also drops the mark of a field that was skipped because it is not visible, so that it
        // does not come back with a later node.
        for (QLineEdit* l : {Text_N, Text_F})
            l->setModified(false);
        modifie_ = false;
        return;
    }
    Enregistrer_Cadre();
}

// Only observes: the event goes on to the widget. The filter runs before the tree handles a press,
// so BoutonSouris is already right when currentItemChanged arrives. A right click sets 2, and
// TreeViewMatiere_NodeClick() then leaves the frame alone.
bool FormEditMatiere::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type t = evenement->type();
    if (t == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(evenement);
        // The filters are installed one by one during construire(), when the later trees may not
        // exist yet; hence the test before viewport().
        for (QTreeWidget* a : {TreeViewMatiere, TreeViewTraduction, TreeViewParametre})
            if (a && objet == a->viewport())
                BoutonSouris = e->button() == Qt::LeftButton ? 1 : 2;
    } else if (t == QEvent::KeyPress) {
        for (QTreeWidget* a : {TreeViewMatiere, TreeViewTraduction, TreeViewParametre})
            if (objet == a)
                BoutonSouris = 1; // moving with the keys acts as a left click
    } else if (t == QEvent::FocusOut && qobject_cast<QPlainTextEdit*>(objet) && modifie_) {
        Enregistrer_Cadre();
    }
    return QWidget::eventFilter(objet, evenement);
}

// Pending input is written first so that the comparison with depart_ includes it.
// fermetureAcceptee_ means that mnuQuitter_Click() has already asked, which avoids a second
// question.
void FormEditMatiere::closeEvent(QCloseEvent* e)
{
    validerSaisieEnCours();
    if (!fermetureAcceptee_ && !Question_Quitter()) {
        e->ignore();
        return;
    }
    fermetureAcceptee_ = false;
    QWidget::closeEvent(e);
}

// Returns true when closing may go on: nothing changed, changes dropped, or changes saved. Cancel
// and a failed save both return false and keep the window open.
bool FormEditMatiere::Question_Quitter()
{
    if (Meme_Dictionnaire(DataBaseMat(), depart_))
        return true;
    const ui::Answer a = ui::msgBox(texte(20023), ui::Buttons::YesNoCancel, ui::Icon::Question, texte(20024));
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::No) {
        // Puts back the state of the opening or the last save. The blank page is shown before the
        // tree is rebuilt, because the rebuild writes pending input and with no frame visible it
        // has nothing to write into the restored data.
        DataBaseMat() = depart_;
        montrerCadre(Cadre::Aucun);
        Init_TreeView_Matiere(0);
        return true;
    }
    if (!Module_Gestion_Parametres::Ecriture_Base_Matiere(Module_Gestion_Parametres::Chemin_Base_Matiere()))
        return false;
    // The saved state becomes the new reference, so a further check finds no difference.
    depart_ = DataBaseMat();
    return true;
}

// Any answer other than Yes counts as a refusal. The number selects the question; the title is
// shared with the save question.
bool FormEditMatiere::Confirmer_Suppression(int numero)
{
    return ui::msgBox(texte(numero), ui::Buttons::YesNo, ui::Icon::Question, texte(20024)) == ui::Answer::Yes;
}

// ---- Main tree ---------------------------------------------------------------

void FormEditMatiere::TreeViewMatiere_NodeClick(QTreeWidgetItem* item)
{
    // The item is null when the current item is cleared. A right click does not change the frame;
    // the popup handles it.
    if (remplissage_ || !item || BoutonSouris != 1)
        return;
    Afficher_Noeud(item->data(0, kCle).toString());
}

void FormEditMatiere::TreeViewMatiere_Popup(QTreeWidgetItem* item, const QPoint& global)
{
    if (!item)
        return;
    validerSaisieEnCours();
    // The menu handlers read the current item, so it must be the one the menu was opened on.
    // Pending input was written just before, while its own frame was still selected.
    TreeViewMatiere->setCurrentItem(item);
    const QString cle = item->data(0, kCle).toString();
    switch (MA::Popup_Noeud(cle)) {
    case MA::Popup::Validation:
        // A right click does not go through Afficher_Noeud(), so the selection held by MA is set
        // here before the menu opens.
        MA::Etat().selectionner(cle);
        mnuModifyPopup2->popup(global);
        break;
    case MA::Popup::Modification:
        mnuModifyPopup->popup(global);
        break;
    case MA::Popup::Aucun:
        break;
    }
}

void FormEditMatiere::TreeViewMatiere_AfterLabelEdit(QTreeWidgetItem* item)
{
    if (remplissage_ || !item)
        return;
    // Handled or not, the new label stays as typed.
    MA::Renommer_Noeud_Outil(item->data(0, kCle).toString(), item->text(0));
}

void FormEditMatiere::mnuAjouter_Click()
{
    validerSaisieEnCours();
    if (MA::Ajouter_Entree(cleCourante(TreeViewMatiere)))
        Init_TreeView_Matiere(0);
}

void FormEditMatiere::mnuSupprimer_Click()
{
    validerSaisieEnCours();
    const QString cle = cleCourante(TreeViewMatiere);
    // Only an entry can be deleted (not a list's root): ask for those alone.
    const MA::Selection s = MA::Analyser_Cle(cle);
    static const QStringList kEntrees{QStringLiteral("MO"), QStringLiteral("TO"), QStringLiteral("MU"),
                                      QStringLiteral("UT")};
    // The confirmation stands last in the condition, so the user is not asked about a node that
    // cannot be deleted.
    if (!kEntrees.contains(s.Type) || s.Index < 1 || !Confirmer_Suppression(20021))
        return;
    if (MA::Supprimer_Entree(cle)) {
        Init_TreeView_Matiere(0);
        // Pending input was written before the deletion, so changing the page loses nothing.
        montrerCadre(Cadre::Aucun); // the frame showed the deleted entry or one that moved
    }
}

void FormEditMatiere::mnuValid_Click()
{
    MA::Valider_Noeud_Outil(cleCourante(TreeViewMatiere));
}

void FormEditMatiere::mnuRenomer_Click()
{
    // Opens the editor in the row; the new label then arrives through itemChanged in
    // TreeViewMatiere_AfterLabelEdit().
    if (QTreeWidgetItem* it = TreeViewMatiere->currentItem())
        TreeViewMatiere->editItem(it);
}

void FormEditMatiere::mnuValidAll_Click()
{
    validerSaisieEnCours();
    MA::Valider_Tous();
    // The points tree is refreshed only if it is on screen, since remplirCadre() rebuilds it
    // whenever a machined material is shown.
    if (cadreVisible() == Cadre::MatiereUsinee)
        Init_TreeView_Parametre();
}

void FormEditMatiere::mnuSauver_Click()
{
    validerSaisieEnCours();
    // The reference moves only after a successful write, so that after a failure closing still
    // asks about the changes.
    if (Module_Gestion_Parametres::Ecriture_Base_Matiere(Module_Gestion_Parametres::Chemin_Base_Matiere()))
        depart_ = DataBaseMat();
}

void FormEditMatiere::mnuQuitter_Click()
{
    validerSaisieEnCours();
    if (!Question_Quitter())
        return;
    // Tells closeEvent() that the question has been answered. If the close is refused, the flag is
    // lowered so that the next attempt asks again; after a successful one no member is touched, as
    // the window is on its way to being deleted.
    fermetureAcceptee_ = true;
    if (!close())
        fermetureAcceptee_ = false;
}

// ---- Machined material ---------------------------------------------------------

void FormEditMatiere::ComboGroupeMatiere_Click(int position)
{
    // -1 leaves the combo box without a selection unless MA::Changer_Groupe() supplies one.
    int selection = -1;
    const QStringList noms = MA::Changer_Groupe(position, selection);
    // The old names belong to the previous group. Refilling and selecting here do not emit
    // activated, so ComboSousGroupeMatiere_Click() does not run.
    ComboSousGroupeMatiere->clear();
    ComboSousGroupeMatiere->addItems(noms);
    ComboSousGroupeMatiere->setCurrentIndex(selection);
}

void FormEditMatiere::ComboSousGroupeMatiere_Click(int position)
{
    MA::Changer_Sous_Groupe(position);
}

void FormEditMatiere::TreeViewTraduction_NodeClick(QTreeWidgetItem* item)
{
    if (!item || remplissage_)
        return;
    // The index is the part of the key after its last underscore: a key ending in _3 gives 3.
    IndexTraduction = int(vb::Val(item->data(0, kCle).toString().section(QLatin1Char('_'), -1)));
}

void FormEditMatiere::TreeViewTraduction_AfterLabelEdit(QTreeWidgetItem* item)
{
    if (!item || remplissage_)
        return;
    // Read again from the edited row, so that the rename does not depend on which row was clicked
    // last.
    IndexTraduction = int(vb::Val(item->data(0, kCle).toString().section(QLatin1Char('_'), -1)));
    MA::Renommer_Traduction(IndexTraduction, item->text(0));
}

void FormEditMatiere::mnuAjouterTraduction_Click()
{
    const MA::NoeudAffiche n = MA::Ajouter_Traduction();
    // An empty key means that no translation was added.
    if (n.Cle.isEmpty())
        return;
    // Raised because setText() and setData() emit itemChanged, which would otherwise be taken for
    // a rename.
    remplissage_ = true;
    auto* it = new QTreeWidgetItem(TreeViewTraduction);
    it->setText(0, n.Texte);
    it->setData(0, kCle, n.Cle);
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    remplissage_ = false;
    // Done after the flag is lowered, so that TreeViewTraduction_NodeClick() runs and
    // IndexTraduction follows the new row before its editor opens.
    TreeViewTraduction->setCurrentItem(it);
    TreeViewTraduction->editItem(it);
}

void FormEditMatiere::mnuSupprimerTraduction_Click()
{
    const QString cle = cleCourante(TreeViewTraduction);
    if (!cle.isEmpty())
        SupprimerTraduction(cle);
}

// ---- Points ------------------------------------------------------------------

void FormEditMatiere::TreeViewParametre_NodeClick(QTreeWidgetItem* item)
{
    if (!item || remplissage_)
        return;
    // The second argument is true for a left click and false from the popup. A true result calls
    // for the main tree to be rebuilt, which also makes its next click reload the frame.
    if (MA::Clic_Point(item->data(0, kCle).toString(), true))
        Init_TreeView_Matiere(-1);
}

// The item must not be null; the caller checks it. point starts as false, so a node that
// MA::Clic_Point() does not report as a point gets no menu.
void FormEditMatiere::TreeViewParametre_Popup(QTreeWidgetItem* item, const QPoint& global)
{
    bool point = false;
    MA::Clic_Point(item->data(0, kCle).toString(), false, &point);
    if (!point)
        return;
    TreeViewParametre->setCurrentItem(item);
    // Set at each opening, because the one menu serves all the points and the answer can change
    // between them.
    mnuAjouterParam->setVisible(MA::Ajout_Parametres_Possible());
    mnuModifyPopup3->popup(global);
}

void FormEditMatiere::TreeViewParametre_AfterLabelEdit(QTreeWidgetItem* item)
{
    if (!item || remplissage_)
        return;
    if (MA::Renommer_Outil_Point(item->text(0)))
        return;
}

void FormEditMatiere::mnuAjouterParam_Click()
{
    const int r = MA::Ajouter_Point_Comme_Jeu();
    if (r <= 0)
        return;
    // Hidden and not closed: the window survives and the save question is not asked while the user
    // goes on in the parameter window.
    hide();
    ParamFraisage::instance()->Afficher(Module_Edition_Parametres::Element_Selectionne());
}

void FormEditMatiere::mnuRenomerMatiere_Click()
{
    if (QTreeWidgetItem* it = TreeViewParametre->currentItem())
        TreeViewParametre->editItem(it);
}

void FormEditMatiere::mnuSupprimerMatiere_Click()
{
    // Without a current point the question is not even asked.
    if (!TreeViewParametre->currentItem() || !Confirmer_Suppression(20022))
        return;
    if (MA::Supprimer_Point())
        Init_TreeView_Parametre();
}

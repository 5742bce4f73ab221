/*
 * Two editor windows, milling and deep drilling, work on one shared set of cutting values,
 * Etat().ParamCoupeEdite. The base class builds the common layout and runs the commands, while the
 * derived classes supply their fields and check boxes. A typed text goes through
 * TextParam_Validate into the set, and Remplir then shows the set again, so the set and not the
 * boxes is the reference. Commands first call validerSaisieEnCours, because a button click does
 * not make a field lose the focus. Noter_Ouverture keeps a copy that closing compares with, and
 * cutting_ui::installer gives the cutting module its way to open and refresh these windows.
 */
#include "ui/cutting/def_param_coupe.h"

#include "ui/main/apres_commande.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/ressource.h"
#include "core/userinterface.h"
#include "cutting/module_affichage_parametres.h"
#include "model/cutparam.h"
#include "model/cutter.h"
#include "ui/cutting/paramfraisage.h"

using Module_Affichage_Parametres::Etat;
using Module_Affichage_Parametres::NoeudAffiche;
namespace ME = Module_Edition_Parametres;

namespace {

QString texte(int n)
{
    return Ressource::Lire_Texte(n);
}

// Closing with a set typed in and not stored: add it to the element, or
// store the changes to the set it was opened for?
constexpr int TexteFermetureAjout = 22892;
constexpr int TexteFermetureModification = 22893;

int enPixels(int twips)
{
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips: 5300 gives 353.3, rounded
    // to 353.
    return int(std::lround(twips / 15.0));
}

QPointer<Def_Param_Coupe>& fenetreFraisage()
{
    // The window deletes itself when it is closed; the QPointer then turns null, which tells
    // instance() to build a new one. It is returned by reference so that instance() can store the
    // new window in it.
    static QPointer<Def_Param_Coupe> f;
    return f;
}

QPointer<Def_Param_DrillDepth>& fenetreForage()
{
    static QPointer<Def_Param_DrillDepth> f;
    return f;
}

// Comments are kept with CR LF line breaks; the box shows plain breaks.
QString versBoite(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QString depuisBoite(const QString& s)
{
    // The limit counts the characters of the box, a line break being one, so the cut comes before
    // the breaks grow to CR LF. This is the same count that eventFilter tests against 255.
    QString t = s.left(255);
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

// Rebuilds a tree from a flat list in which a parent must come before its children. A node whose
// parent key has not been met yet is left out, and so are its own descendants, since its key does
// not enter the map either.
void remplirArbre(QTreeWidget* arbre, const QList<NoeudAffiche>& noeuds)
{
    arbre->clear();
    QHash<QString, QTreeWidgetItem*> parCle;
    for (const NoeudAffiche& n : noeuds) {
        QTreeWidgetItem* parent = n.Parent.isEmpty() ? nullptr : parCle.value(n.Parent);
        if (!n.Parent.isEmpty() && !parent)
            continue;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(arbre);
        item->setText(0, n.Texte);
        // The key travels with the item, out of sight; cleDe reads it back when the item is
        // clicked, and it is what the tree handlers pass to the editing module.
        item->setData(0, Qt::UserRole, n.Cle);
        const QImage icone = Module_Affichage_Parametres::Icone_Arbre_Matiere(n.Icone);
        if (!icone.isNull())
            item->setIcon(0, QIcon(QPixmap::fromImage(icone)));
        if (n.Bleu)
            item->setForeground(0, QColor(0, 0, 255));
        if (n.Gras) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        parCle.insert(n.Cle, item);
    }
    // Expansion waits for a second pass, when the items have received their children. A node left
    // out above is not in the map and is passed over.
    for (const NoeudAffiche& n : noeuds)
        if (n.Deplie)
            if (QTreeWidgetItem* item = parCle.value(n.Cle))
                item->setExpanded(true);
}

QString cleDe(QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

// ---- Shared editor --------------------------------------------------------------

EditeurParametres::EditeurParametres(Editeur e, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      editeur_(e)
{
    // A close that is accepted destroys the window, whereas hide() keeps it for the next
    // instance() call. The commands use hide(), the close box leads to destruction.
    setAttribute(Qt::WA_DeleteOnClose);
}

void EditeurParametres::traduit(QWidget* w, int numero, Role role)
{
    // Number 0 stands for no text; Picture_Grandi is made this way, since Elargir writes its
    // glyph.
    if (!w || numero == 0)
        return;
    // Recorded so that Traduire can replay the call in another language. The pointers are not
    // owned: the controls are children of the window and live as long as it does.
    textes_.push_back({w, numero, role});
    const QString t = texte(numero);
    switch (role) {
    case Role::Texte:
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
        break;
    case Role::InfoBulle: w->setToolTip(t); break;
    case Role::NomAccessible: w->setAccessibleName(t); break;
    }
}

void EditeurParametres::Traduire()
{
    // Each control takes its texts again, in the order they were first set.
    std::vector<TexteControle> textes;
    // traduit adds each entry to textes_ again. Emptying the member first keeps the list from
    // doubling at every language change, and keeps the loop below from walking a vector that grows
    // under it.
    textes.swap(textes_);
    for (const TexteControle& t : textes)
        traduit(t.controle, t.numero, t.role);
    setWindowTitle(texte(titre_));
    Lst_Application->clear();
    Lst_Application->addItems(ME::Liste_Applications());
    Lst_Machine->clear();
    Lst_Machine->addItems(ME::Liste_Machines());
    lstMode_Lubrif->clear();
    lstMode_Lubrif->addItems(ME::Liste_Arrosages());
    // When the window is narrow the material tree is out of sight, and Elargir fills it at the
    // next widening.
    if (large_)
        Init_TreeView_MatiereB();
    ajusterTaille();
    Remplir(); // the coolant fields show names
}

void EditeurParametres::changeEvent(QEvent* evenement)
{
    // PicModif is created by construire; a language change that arrives before then has nothing to
    // translate and goes straight to the base class.
    if (evenement->type() == QEvent::LanguageChange && PicModif) {
        // Traduire ends in Remplir, which would overwrite a value typed and not yet applied.
        validerSaisieEnCours();
        Traduire();
    }
    QWidget::changeEvent(evenement);
}

QToolButton* EditeurParametres::bouton(const QString& glyphe, int infobulle)
{
    auto* b = new QToolButton(this);
    b->setText(glyphe);
    traduit(b, infobulle, Role::InfoBulle);
    // The button's face is a symbol that a screen reader cannot make sense of, so the tool tip
    // also serves as its accessible name.
    traduit(b, infobulle, Role::NomAccessible);
    b->setAutoRaise(false);
    b->setMinimumSize(28, 24);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLineEdit* EditeurParametres::champ(int index, bool lectureSeule)
{
    // Fields are not created in index order, and some indexes have no field at all. The gaps hold
    // nullptr, which is why the loops and lookups over TextParam test the pointer as well as the
    // range.
    if (int(TextParam.size()) <= index)
        TextParam.resize(index + 1, nullptr);
    auto* c = new QLineEdit(this);
    c->setObjectName(QStringLiteral("TextParam_%1").arg(index));
    c->setReadOnly(lectureSeule);
    c->setMinimumWidth(54);
    c->installEventFilter(this);
    // editingFinished comes on Enter or when the focus leaves, not at every keystroke, so a
    // half-typed number does not reach the set. Text set by the program does not raise it.
    connect(c, &QLineEdit::editingFinished, this, [this, index] { TextParam_Validate(index); });
    TextParam[index] = c;
    return c;
}

QLabel* EditeurParametres::etiquette(int index, int numero)
{
    if (int(LabelParam.size()) <= index)
        LabelParam.resize(index + 1, nullptr);
    auto* l = new QLabel(this);
    traduit(l, numero);
    // The buddy is found through TextParam, so champ(index) must be called before
    // etiquette(index). A label whose index has no text box simply gets no buddy here.
    if (index >= 0 && index < int(TextParam.size()) && TextParam[index])
        l->setBuddy(TextParam[index]);
    LabelParam[index] = l;
    return l;
}

// Called from the derived constructors and not from the base one, where the virtual
// construireChamps would not yet reach the derived class. The title number and the design sizes in
// twips must be set beforehand, since ajusterTaille reads them.
void EditeurParametres::construire()
{
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);

    auto* gauche = new QWidget(this);
    gauche_ = gauche;
    auto* colonne = new QVBoxLayout(gauche);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(3);
    lblProfileHdr = new QLabel(gauche);
    traduit(lblProfileHdr, 9001);
    QFont gras = lblProfileHdr->font();
    gras.setBold(true);
    lblProfileHdr->setFont(gras);
    colonne->addWidget(lblProfileHdr);

    auto* grille = new QGridLayout();
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(2);
    construireChamps(grille);
    colonne->addLayout(grille);

    CommentParam = new QPlainTextEdit(this);
    CommentParam->setObjectName(QStringLiteral("CommentParam"));
    CommentParam->setTabChangesFocus(true);
    CommentParam->setMaximumHeight(60);
    CommentParam->installEventFilter(this);
    // The comment box is not in TextParam, but its label still takes a place in LabelParam: 26 in
    // the milling editor, 40 in the drilling one. Its buddy therefore has to be set by hand.
    const int indexComment = editeur_ == Editeur::Fraisage ? 26 : 40;
    auto* labelComment = etiquette(indexComment, 9065);
    labelComment->setBuddy(CommentParam);
    colonne->addWidget(labelComment);
    colonne->addWidget(CommentParam);

    auto* barre = new QHBoxLayout();
    barre->setSpacing(3);
    PicModif = bouton(QStringLiteral("\u2714"), 9015);
    PicAjout = bouton(QStringLiteral("+"), 9017);
    PicSupression = bouton(QStringLiteral("\u2716"), 9016);
    ImageTraduc = bouton(QStringLiteral("A\u2192B"), 9025);
    ImageDepth = bouton(QStringLiteral("\u21A7"), editeur_ == Editeur::Fraisage ? 9073 : 9074);
    Picture_Grandi = bouton(QStringLiteral("\u00BB"), 0);
    for (QToolButton* b : {PicModif, PicAjout, PicSupression, ImageTraduc})
        barre->addWidget(b);
    // The milling window has one button more in the middle of the bar. Its constructor must create
    // ImageAddAll before calling construire, otherwise a null widget would be added here.
    if (auto* m = qobject_cast<Def_Param_Coupe*>(this))
        barre->addWidget(m->ImageAddAll);
    barre->addWidget(ImageDepth);
    barre->addStretch(1);
    barre->addWidget(Picture_Grandi);
    colonne->addLayout(barre);
    colonne->addStretch(1);
    principal->addWidget(gauche, 0);

    panneauArbres_ = new QWidget(this);
    auto* arbres = new QVBoxLayout(panneauArbres_);
    arbres->setContentsMargins(0, 0, 0, 0);
    TreeViewMatiereB = new QTreeWidget(panneauArbres_);
    TreeViewMatiereB->setObjectName(QStringLiteral("TreeViewMatiereB"));
    TreeViewMatiereB->setHeaderHidden(true);
    TreeViewParametreB = new QTreeWidget(panneauArbres_);
    TreeViewParametreB->setObjectName(QStringLiteral("TreeViewParametreB"));
    TreeViewParametreB->setHeaderHidden(true);
    TreeViewParametreB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbres->addWidget(TreeViewMatiereB, 3);
    arbres->addWidget(TreeViewParametreB, 2);
    principal->addWidget(panneauArbres_, 1);

    // Pop-up lists of names and coolants.
    auto popup = [this](const char* nom) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(nom));
        // Made a window of its own although it is a child of the editor: it can extend past the
        // editor's edge and closes at a click outside, yet it is still deleted with the editor.
        l->setWindowFlags(Qt::Popup);
        l->hide();
        return l;
    };
    Lst_Application = popup("Lst_Application");
    Lst_Machine = popup("Lst_Machine");
    lstMode_Lubrif = popup("lstMode_Lubrif");
    Lst_Application->addItems(ME::Liste_Applications());
    Lst_Machine->addItems(ME::Liste_Machines());
    lstMode_Lubrif->addItems(ME::Liste_Arrosages());
    // The mouse chooses through itemClicked and the Enter key through itemActivated, so both
    // signals lead to the same handler.
    connect(Lst_Application, &QListWidget::itemClicked, this, &EditeurParametres::Lst_Application_Click);
    connect(Lst_Application, &QListWidget::itemActivated, this, &EditeurParametres::Lst_Application_Click);
    connect(Lst_Machine, &QListWidget::itemClicked, this, &EditeurParametres::Lst_Machine_Click);
    connect(Lst_Machine, &QListWidget::itemActivated, this, &EditeurParametres::Lst_Machine_Click);
    connect(lstMode_Lubrif, &QListWidget::itemClicked, this, &EditeurParametres::lstMode_Lubrif_Click);
    connect(lstMode_Lubrif, &QListWidget::itemActivated, this, &EditeurParametres::lstMode_Lubrif_Click);

    connect(PicModif, &QToolButton::clicked, this, &EditeurParametres::PicModif_Click);
    connect(PicAjout, &QToolButton::clicked, this, &EditeurParametres::PicAjout_Click);
    connect(PicSupression, &QToolButton::clicked, this, &EditeurParametres::PicSupression_Click);
    connect(ImageTraduc, &QToolButton::clicked, this, &EditeurParametres::ImageTraduc_Click);
    connect(ImageDepth, &QToolButton::clicked, this, &EditeurParametres::ImageDepth_Click);
    connect(Picture_Grandi, &QToolButton::clicked, this, &EditeurParametres::Picture_Grandi_Click);
    connect(TreeViewMatiereB, &QTreeWidget::itemClicked, this, &EditeurParametres::TreeViewMatiereB_NodeClick);
    // Lets the arrow keys show the detail as the mouse does. The click signal above remains useful
    // for an item that is already current, where no change of current item is reported.
    connect(TreeViewMatiereB, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeViewMatiereB_NodeClick(item); });
    connect(TreeViewMatiereB, &QTreeWidget::itemDoubleClicked, this, &EditeurParametres::TreeViewMatiereB_DblClick);
    connect(TreeViewMatiereB, &QTreeWidget::itemActivated, this, &EditeurParametres::TreeViewMatiereB_DblClick);
    connect(TreeViewParametreB, &QTreeWidget::itemDoubleClicked, this,
            &EditeurParametres::TreeViewParametreB_DblClick);
    connect(TreeViewParametreB, &QTreeWidget::itemActivated, this, &EditeurParametres::TreeViewParametreB_DblClick);

    // The element's cutter decides whether the switch is offered.
    ME::Element e = ME::Element_Selectionne();
    // With nothing selected in the main window, the element recorded in the shared state stands in
    // for the selection.
    if (e.Type == 0)
        e = ME::Element{Etat().TypeElementEdite, Etat().IndexElementEdite, Etat().IdentElementEdite};
    const Cutter* outil = ME::Outil_Element(e);
    // The switch appears when the cutter's TypeTool is 1 in the milling editor or -1 in the
    // drilling editor; with another type, or without a cutter, it stays hidden.
    const int attendu = editeur_ == Editeur::Fraisage ? 1 : -1;
    ImageDepth->setVisible(outil && outil->TypeTool == attendu);

    // The sizes must be worked out before Elargir, which fixes the window to one of them.
    ajusterTaille();
    Elargir(false);
}

void EditeurParametres::ajusterTaille()
{
    // The design size, wider or taller where the texts of the language need it.
    gauche_->setFixedWidth(std::max(enPixels(largeurEtroiteTw_) - 8, gauche_->sizeHint().width()));
    // The 8 pixels are the left and right margins of the main layout, 4 each. For milling, 5300
    // and 9300 twips give 353 and 620 pixels. If the translated texts need a column of 400, the
    // narrow width becomes 408 and the wide one 648, because the trees keep at least 240.
    largeurEtroite_ = std::max(enPixels(largeurEtroiteTw_), gauche_->sizeHint().width() + 8);
    largeurLarge_ = std::max(enPixels(largeurLargeTw_), largeurEtroite_ + 240);
    hauteur_ = std::max(enPixels(hauteurTw_), minimumSizeHint().height());
    if (PicModif)
        setFixedSize(large_ ? largeurLarge_ : largeurEtroite_, hauteur_);
}

void EditeurParametres::Elargir(bool large)
{
    large_ = large;
    // The material tree is read again at each widening, so it shows the catalogue as it is at that
    // moment.
    if (large)
        Init_TreeView_MatiereB();
    panneauArbres_->setVisible(large);
    Picture_Grandi->setText(large ? QStringLiteral("\u00AB") : QStringLiteral("\u00BB"));
    setFixedSize(large ? largeurLarge_ : largeurEtroite_, hauteur_);
}

void EditeurParametres::Remplir()
{
    // While this flag is up, TextParam_Validate and the comment's focus handling do nothing, so
    // filling the boxes cannot write half-refreshed values back into the set.
    remplissage_ = true;
    const CutParam& p = Etat().ParamCoupeEdite;
    for (const auto& [index, valeur] : ME::Textes_Champs(editeur_, p)) {
        if (index >= 0 && index < int(TextParam.size()) && TextParam[index])
            TextParam[index]->setText(valeur);
    }
    // A comment being typed is kept: the box is rewritten unless it has the focus and holds
    // changes. This matters because validating another field or ticking a box also ends in
    // Remplir.
    if (!CommentParam->hasFocus() || !CommentParam->document()->isModified()) {
        CommentParam->setPlainText(versBoite(p.Comment));
        CommentParam->document()->setModified(false);
    }
    // setChecked does not emit clicked, the signal the check boxes are connected to, so showing
    // the set does not count as a user's click.
    CheckDataValide->setChecked(ME::Cases_Cochees(p).Valide);
    remplirCases(ME::Cases_Cochees(p));
    remplissage_ = false;
}

void EditeurParametres::TextParam_Validate(int index)
{
    if (remplissage_ || index < 0 || index >= int(TextParam.size()) || !TextParam[index])
        return;
    auto& etat = Etat();
    // Cleared before the value is handed over, so that validerSaisieEnCours does not take this
    // field a second time.
    TextParam[index]->setModified(false);
    ME::Quitter_Champ(editeur_, index, TextParam[index]->text(), etat.ParamCoupeEdite, etat.DiametreParamEdite,
                      etat.DentsParamEdite);
    // The whole window is read back, not just this field, so the boxes show what the set holds
    // after Quitter_Champ rather than what was typed.
    Remplir();
}

bool EditeurParametres::eventFilter(QObject* objet, QEvent* evenement)
{
    // Entering a field closes whichever pop-up list is still open, since a list belongs to the
    // field it was opened for.
    if (evenement->type() == QEvent::FocusIn)
        masquerListes();
    if (objet == CommentParam && evenement->type() == QEvent::FocusOut && !remplissage_) {
        Etat().ParamCoupeEdite.Comment = depuisBoite(CommentParam->toPlainText());
        // Must come before Remplir, which leaves a box alone while it has the focus and is marked
        // as modified; the shortened text would then not be shown.
        CommentParam->document()->setModified(false);
        if (CommentParam->toPlainText().size() > 255)
            Remplir();
    }
    // The filter observes without consuming: the event still reaches the field, which needs it for
    // its cursor and its own validation.
    return QWidget::eventFilter(objet, evenement);
}

void EditeurParametres::validerSaisieEnCours()
{
    // A value typed and not yet left (a command button takes no focus) is
    // applied before anything reads the set.
    for (int i = 0; i < int(TextParam.size()); ++i)
        if (TextParam[i] && TextParam[i]->isModified()) {
            // One field is enough, since a field is normally validated as the focus leaves it and
            // so just the current one can still be pending. Validation also ends in Remplir, whose
            // setText clears the modified marks.
            TextParam_Validate(i);
            break;
        }
    if (CommentParam && CommentParam->document()->isModified()) {
        Etat().ParamCoupeEdite.Comment = depuisBoite(CommentParam->toPlainText());
        CommentParam->document()->setModified(false);
    }
}

void EditeurParametres::Noter_Ouverture()
{
    // A copy by value, independent of later edits. It has to be taken after the set to edit is in
    // the shared state, and again after each store that leaves the window in use.
    jeuOuvert_ = Etat().ParamCoupeEdite;
}

bool EditeurParametres::Saisie_Non_Enregistree() const
{
    // Every value of the set but the date of its last update, which no field
    // shows.
    const CutParam& p = Etat().ParamCoupeEdite;
    for (const CutParamFile::Field& f : CutParamFile::declaredOrder()) {
        // Each entry describes a member by a pointer of its kind, text, integer or single, and a
        // null pointer skips that comparison. Values are compared, not keystrokes: a figure
        // changed and then typed back as it was does not count as unsaved.
        if ((f.text && p.*f.text != jeuOuvert_.*f.text) || (f.integer && p.*f.integer != jeuOuvert_.*f.integer) ||
            (f.single && p.*f.single != jeuOuvert_.*f.single))
            return true;
    }
    return false;
}

// Returns true when the window may close: nothing changed, the set stored, or the changes dropped.
// False keeps it open, for Cancel or for a store that did not succeed.
bool EditeurParametres::Fermer_Saisie()
{
    if (!Saisie_Non_Enregistree())
        return true;
    // The window offers to add the set (opened by "Ajout Param") or to
    // replace the one it was opened for, as its buttons show.
    const bool ajout = !PicModif->isVisibleTo(this);
    const QString question = ajout ? texte(TexteFermetureAjout).arg(Etat().IdentElementEdite)
                                   : texte(TexteFermetureModification).arg(Etat().IdentElementEdite);
    switch (ui::msgBox(question, ui::Buttons::YesNoCancel, ui::Icon::Question, texte(titre_))) {
    case ui::Answer::Yes: {
        // Stored as its button stores it, without asking a second time; a
        // set that can no longer be written back (its element is gone) keeps
        // the window open, the refusal having been told.
        const ME::Resultat r = ajout ? ME::Ajouter(editeur_, false) : ME::Modifier(editeur_, false);
        if (r != ME::Resultat::Fait)
            return false;
        // The set now exists in the element, so the window passes from adding to modifying, as
        // after PicAjout_Click.
        if (ajout) {
            PicModif->setVisible(true);
            PicSupression->setVisible(true);
        }
        // The stored values become the new reference; a further check finds nothing left to save.
        jeuOuvert_ = Etat().ParamCoupeEdite;
        if (ParamFraisage* liste = ParamFraisage::instanceExistante())
            liste->Remplir();
        return true;
    }
    case ui::Answer::No:
        // Dropped: the set is the one the window was opened with again.
        Etat().ParamCoupeEdite = jeuOuvert_;
        return true;
    default:
        return false;
    }
}

void EditeurParametres::closeEvent(QCloseEvent* e)
{
    // Comes first, because a value still in its box is not in the set yet and the comparison would
    // miss it.
    validerSaisieEnCours();
    masquerListes();
    // Closed with its close box, the window does not lose a set typed in
    // and not stored: the user says whether to store it.
    if (isVisible()) {
        // The field that has the focus is left now: left as the window
        // hides, after the answer, it would put its text back into the set.
        QWidget* champ = focusWidget();
        // Kept in a local so that the same field gets the focus back if the user decides to stay.
        if (champ)
            champ->clearFocus();
        if (!Fermer_Saisie()) {
            if (champ)
                champ->setFocus();
            // An ignored close leaves the window open and also prevents its deletion, which
            // follows an accepted one.
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}

void EditeurParametres::masquerListes()
{
    for (QListWidget* l : {Lst_Application, Lst_Machine, lstMode_Lubrif})
        if (l && l->isVisible())
            l->hide();
}

void EditeurParametres::basculerListe(QListWidget* liste, int index)
{
    if (!liste)
        return;
    // The pop-up buttons do not take the focus on a mouse click, so the field being typed in has
    // not been left. Its value goes into the set now, before a choice from the list leads to
    // Remplir.
    validerSaisieEnCours();
    QLineEdit* c = (index >= 0 && index < int(TextParam.size())) ? TextParam[index] : nullptr;
    if (c)
        c->setFocus();
    {
        // Queued work (a refresh, a scripted step) waits for this command.
        ApresCommande::Evenements dans;
        // Lets the focus change and pending repaints take effect before the list is placed. User
        // input is held back, so a second click cannot enter this method in the meantime.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A second press on the same button closes the list.
    if (liste->isVisible()) {
        liste->hide();
        return;
    }
    masquerListes();
    // The click on the list tells which coolant was chosen but not for which field, so the target
    // is remembered here. Milling has a single coolant field, 4; drilling has one per stage, so
    // the third stage passes 26.
    if (editeur_ == Editeur::Forage && liste == lstMode_Lubrif)
        champArrosage_ = index;
    else if (liste == lstMode_Lubrif)
        champArrosage_ = 4;
    // Just below the field, in screen coordinates because the list is a window. Without a field it
    // opens 167 pixels from the window's left edge, 2500 twips.
    const QPoint coin = c ? c->mapToGlobal(QPoint(0, c->height())) : mapToGlobal(QPoint(enPixels(2500), 0));
    liste->setFixedWidth(std::max(160, c ? c->width() : 160));
    // Height for all the rows plus 6 pixels of frame, held between 60 and 240: 10 rows of 18
    // pixels give 186, 20 rows would need 366 and get 240 with scrolling, an empty list gets 60.
    liste->setFixedHeight(std::min(240, std::max(60, liste->sizeHintForRow(0) * liste->count() + 6)));
    liste->move(coin);
    liste->show();
    liste->setFocus();
    // A current row gives the arrow keys and Enter something to work on at once.
    if (liste->count() > 0 && !liste->currentItem())
        liste->setCurrentRow(0);
}

void EditeurParametres::Lst_Application_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    // The choice goes straight into the set, not through TextParam_Validate; Remplir then brings
    // it to the field.
    Etat().ParamCoupeEdite.TypeOfApplication = item->text();
    Remplir();
    Lst_Application->hide();
}

void EditeurParametres::Lst_Machine_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    Etat().ParamCoupeEdite.WorkGroup = item->text();
    Remplir();
    Lst_Machine->hide();
}

void EditeurParametres::lstMode_Lubrif_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    // The coolant is passed by its row, not its text, so the list must keep the order of
    // ME::Liste_Arrosages.
    ME::Choisir_Arrosage(editeur_, champArrosage_, lstMode_Lubrif->row(item), Etat().ParamCoupeEdite);
    Remplir();
    lstMode_Lubrif->hide();
}

// Common end of the commands. After a cancel or an error the editor stays, with its values; after
// a refusal it goes and the list is left alone; after any other result it goes and the parameter
// list is refilled, or hidden when masquerListe is true.
void EditeurParametres::apresCommande(ME::Resultat r, bool masquerListe)
{
    if (r == ME::Resultat::Annule || r == ME::Resultat::Erreur)
        return;
    // hide() and not close(): no question is asked about unsaved values, and the window survives
    // for its next use.
    hide();
    if (r == ME::Resultat::Refuse)
        return;
    if (ParamFraisage* liste = ParamFraisage::instanceExistante()) {
        if (masquerListe)
            liste->hide();
        else
            liste->Remplir();
    }
}

void EditeurParametres::PicModif_Click()
{
    validerSaisieEnCours();
    apresCommande(ME::Modifier(editeur_));
}

void EditeurParametres::PicAjout_Click()
{
    validerSaisieEnCours();
    const ME::Resultat r = ME::Ajouter(editeur_);
    if (r == ME::Resultat::Fait) {
        // Done although the window is about to hide: the same window is shown again later, and it
        // must not still look like one opened for an addition.
        PicModif->setVisible(true);
        PicSupression->setVisible(true);
    }
    apresCommande(r);
}

void EditeurParametres::PicSupression_Click()
{
    validerSaisieEnCours();
    apresCommande(ME::Supprimer());
}

void EditeurParametres::ImageTraduc_Click()
{
    validerSaisieEnCours();
    // The true hides the parameter list instead of refilling it, as ImageAddAll_Click does too.
    apresCommande(ME::Renommer(), true);
}

void EditeurParametres::ImageDepth_Click()
{
    validerSaisieEnCours();
    // The other editor is shown by the switch itself; this one goes.
    const ME::Resultat r = ME::Basculer(editeur_);
    // After a cancel or an error no switch took place, so this editor stays on screen.
    if (r == ME::Resultat::Fait || r == ME::Resultat::Refuse)
        hide();
}

void EditeurParametres::Picture_Grandi_Click()
{
    Elargir(!large_);
}

void EditeurParametres::Init_TreeView_MatiereB(int)
{
    remplirArbre(TreeViewMatiereB, ME::Arbre_Matiere_Editeur());
}

void EditeurParametres::Affiche_Info_Local(const QString& cle)
{
    const QList<NoeudAffiche> n = ME::Affiche_Info_Local(cle);
    // For a key starting with MU_ or PU_ an empty answer is a real one and empties the detail
    // tree; for other keys it means that there is nothing to show.
    if (n.isEmpty() && !cle.startsWith(QLatin1String("MU_")) && !cle.startsWith(QLatin1String("PU_")))
        return; // other keys leave the detail as it is
    remplirArbre(TreeViewParametreB, n);
}

void EditeurParametres::Update_Info_Local(const QString& cle)
{
    ecrireChamps(ME::Update_Info_Local(editeur_, cle));
    // A double-clicked MU_ node also brings its detail up to date, since the lower tree may still
    // show another node.
    if (cle.startsWith(QLatin1String("MU_")))
        remplirArbre(TreeViewParametreB, ME::Affiche_Info_Local(cle));
}

void EditeurParametres::ecrireChamps(const ME::Champs_A_Afficher& champs)
{
    // Writes the listed boxes and leaves the others as they are, unlike Remplir. setText also
    // clears the modified mark, so validerSaisieEnCours does not treat these texts as typed.
    remplissage_ = true;
    for (const auto& [index, valeur] : champs)
        if (index >= 0 && index < int(TextParam.size()) && TextParam[index])
            TextParam[index]->setText(valeur);
    remplissage_ = false;
}

void EditeurParametres::TreeViewMatiereB_NodeClick(QTreeWidgetItem* item)
{
    // The current item can be null, for instance when the tree is emptied before being filled
    // again.
    if (item)
        Affiche_Info_Local(cleDe(item));
}

void EditeurParametres::TreeViewMatiereB_DblClick(QTreeWidgetItem* item)
{
    if (item)
        Update_Info_Local(cleDe(item));
}

void EditeurParametres::TreeViewParametreB_DblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // True when TypeOfUse is 0. Pick_Detail receives its address and may change it, but the check
    // boxes below are set from the shared set, not from this local.
    bool ebauche = Etat().ParamCoupeEdite.TypeOfUse == 0;
    ecrireChamps(ME::Pick_Detail(editeur_, cleDe(item), &ebauche));
    remplissage_ = true;
    remplirCases(ME::Cases_Cochees(Etat().ParamCoupeEdite));
    remplissage_ = false;
}

// ---- Milling editor --------------------------------------------------------------

Def_Param_Coupe::Def_Param_Coupe(QWidget* parent) : EditeurParametres(Editeur::Fraisage, parent)
{
    setObjectName(QStringLiteral("Def_Param_Coupe"));
    titre_ = 9000;
    setWindowTitle(texte(titre_));
    largeurEtroiteTw_ = 5300;
    largeurLargeTw_ = 9300;
    hauteurTw_ = 9480;
    // Created before construire, which places it in the button bar.
    ImageAddAll = bouton(QStringLiteral("+\u2200"), 9018);
    construire();
    connect(ImageAddAll, &QToolButton::clicked, this, &Def_Param_Coupe::ImageAddAll_Click);
    Remplir();
}

Def_Param_Coupe* Def_Param_Coupe::instance()
{
    // The hooks are put in place before the window is handed out, since its commands rely on the
    // editing module, which reaches the windows through them.
    cutting_ui::installer();
    if (!fenetreFraisage())
        fenetreFraisage() = new Def_Param_Coupe();
    return fenetreFraisage();
}

void Def_Param_Coupe::Init_Mode_Application()
{
    Lst_Application->clear();
    Lst_Application->addItems(ME::Liste_Applications());
    Lst_Machine->clear();
    Lst_Machine->addItems(ME::Liste_Machines());
}

void Def_Param_Coupe::Init_Mode_Lubrif()
{
    lstMode_Lubrif->clear();
    lstMode_Lubrif->addItems(ME::Liste_Arrosages());
}

void Def_Param_Coupe::construireChamps(QGridLayout* g)
{
    // Columns: label, field, pop-up button, label, field.
    int ligne = 0;
    // Adds a row with one wide field. It spans columns 1 to 4, or 1 to 3 when a pop-up button
    // takes column 4.
    auto pleine = [&](int index, int numero, QToolButton* pop = nullptr, bool lecture = false) {
        champ(index, lecture);
        g->addWidget(etiquette(index, numero), ligne, 0);
        g->addWidget(TextParam[index], ligne, 1, 1, pop ? 3 : 4);
        if (pop)
            g->addWidget(pop, ligne, 4);
        ++ligne;
    };
    // Adds a row with two fields side by side; b below 0 leaves the right half free, as in the row
    // of field 28.
    auto paire = [&](int a, int ta, int b, int tb, bool lectureB = false, QToolButton* popB = nullptr) {
        champ(a);
        g->addWidget(etiquette(a, ta), ligne, 0);
        g->addWidget(TextParam[a], ligne, 1);
        if (b >= 0) {
            champ(b, lectureB);
            g->addWidget(etiquette(b, tb), ligne, 2);
            g->addWidget(TextParam[b], ligne, 3);
            if (popB)
                g->addWidget(popB, ligne, 4);
        }
        ++ligne;
    };
    PicMachine = new QToolButton(this);
    PicPopApp = new QToolButton(this);
    picPop = new QToolButton(this);
    for (QToolButton* b : {PicMachine, PicPopApp, picPop}) {
        b->setText(QStringLiteral("\u25BC"));
        // Reached with Tab but not focused by a click, so a mouse press leaves the focus in the
        // field being typed in until basculerListe moves it.
        b->setFocusPolicy(Qt::TabFocus);
    }
    traduit(PicMachine, 9053, Role::NomAccessible);
    traduit(PicPopApp, 9051, Role::NomAccessible);
    traduit(picPop, 9014, Role::NomAccessible);

    pleine(0, 9002);
    pleine(1, 9003);
    pleine(18, 9053, PicMachine);
    pleine(15, 9051, PicPopApp);

    Check_Ebauche = new QCheckBox(this);
    traduit(Check_Ebauche, 12215);
    traduit(Check_Ebauche, 12216, Role::InfoBulle);
    Check_AutoStep = new QCheckBox(this);
    traduit(Check_AutoStep, 12217);
    traduit(Check_AutoStep, 12218, Role::InfoBulle);
    etiquette(16, 9052);
    etiquette(19, 9055);
    g->addWidget(Check_Ebauche, ligne, 1);
    g->addWidget(Check_AutoStep, ligne, 3);
    ++ligne;

    paire(2, 9004, 3, 9005);
    paire(13, 9038, 14, 9039);
    // Field 4 is read-only: its text comes from the coolant list, and the choice is stored by
    // lstMode_Lubrif_Click.
    paire(24, 9062, 4, 9014, true, picPop);
    paire(5, 9006, 9, 9010);
    paire(6, 9008, 10, 9011);
    paire(7, 9007, 11, 9012);
    paire(8, 9009, 12, 9013);
    paire(20, 9058, 22, 9060);
    paire(21, 9059, 23, 9061);
    paire(17, 9054, 27, 9068);
    paire(28, 9069, -1, 0);
    CheckDataValide = new QCheckBox(this);
    traduit(CheckDataValide, 9066);
    traduit(CheckDataValide, 9067, Role::InfoBulle);
    // This label is in no layout and would otherwise appear in the window's top left corner; the
    // loop below hides it, together with 16 and 19.
    etiquette(25, 9064);
    // paire has already moved on to the next row, so ligne - 1 puts the box in the free right half
    // of field 28's row.
    g->addWidget(CheckDataValide, ligne - 1, 2, 1, 3);
    if (int(TextParam.size()) < 29)
        TextParam.resize(29, nullptr);
    if (int(LabelParam.size()) < 29)
        LabelParam.resize(29, nullptr);
    // Labels without a line of their own stay out of sight (their check box shows the text).
    for (int i : {16, 19, 25})
        if (LabelParam[i])
            LabelParam[i]->hide();

    connect(PicMachine, &QToolButton::clicked, this, [this] { basculerListe(Lst_Machine, 18); });
    connect(PicPopApp, &QToolButton::clicked, this, [this] { basculerListe(Lst_Application, 15); });
    connect(picPop, &QToolButton::clicked, this, [this] { basculerListe(lstMode_Lubrif, 4); });
    // Connected to clicked, which reports the user's action alone; toggled would also fire when
    // Remplir sets the box. Remplir follows because the click handler may alter other values of
    // the set.
    connect(Check_Ebauche, &QCheckBox::clicked, this, [this](bool c) {
        ME::Clic_Ebauche(Etat().ParamCoupeEdite, c ? 1 : 0);
        Remplir();
    });
    connect(Check_AutoStep, &QCheckBox::clicked, this, [this](bool c) {
        ME::Clic_AutoStep(Etat().ParamCoupeEdite, c ? 1 : 0);
        Remplir();
    });
    connect(CheckDataValide, &QCheckBox::clicked, this, [this](bool c) {
        ME::Clic_Valide(Etat().ParamCoupeEdite, c ? 1 : 0);
        Remplir();
    });
}

void Def_Param_Coupe::remplirCases(const ME::Cases& c)
{
    Check_Ebauche->setChecked(c.Ebauche);
    Check_AutoStep->setChecked(c.AutoStep);
}

void Def_Param_Coupe::ImageAddAll_Click()
{
    validerSaisieEnCours();
    apresCommande(ME::Ajouter_Tous(), true);
}

// ---- Deep-drilling editor ---------------------------------------------------------

Def_Param_DrillDepth::Def_Param_DrillDepth(QWidget* parent) : EditeurParametres(Editeur::Forage, parent)
{
    setObjectName(QStringLiteral("Def_Param_DrillDepth"));
    titre_ = 9100;
    setWindowTitle(texte(titre_));
    // In pixels 367 wide, 633 when widened, and 609 high, before ajusterTaille allows for longer
    // texts.
    largeurEtroiteTw_ = 5500;
    largeurLargeTw_ = 9500;
    hauteurTw_ = 9135;
    construire();
    Remplir();
}

Def_Param_DrillDepth* Def_Param_DrillDepth::instance()
{
    cutting_ui::installer();
    if (!fenetreForage())
        fenetreForage() = new Def_Param_DrillDepth();
    return fenetreForage();
}

void Def_Param_DrillDepth::construireChamps(QGridLayout* g)
{
    int ligne = 0;
    PicMachine = new QToolButton(this);
    PicPopApp = new QToolButton(this);
    for (QToolButton* b : {PicMachine, PicPopApp}) {
        b->setText(QStringLiteral("\u25BC"));
        b->setFocusPolicy(Qt::TabFocus);
    }
    traduit(PicMachine, 9053, Role::NomAccessible);
    traduit(PicPopApp, 9051, Role::NomAccessible);
    auto pleine = [&](int index, int numero, QToolButton* pop = nullptr) {
        champ(index);
        g->addWidget(etiquette(index, numero), ligne, 0);
        g->addWidget(TextParam[index], ligne, 1, 1, pop ? 3 : 4);
        if (pop)
            g->addWidget(pop, ligne, 4);
        ++ligne;
    };
    pleine(0, 9002);
    pleine(1, 9003);
    pleine(2, 9053, PicMachine);
    pleine(3, 9051, PicPopApp);
    champ(4);
    champ(5);
    g->addWidget(etiquette(4, 9004), ligne, 0);
    g->addWidget(TextParam[4], ligne, 1);
    g->addWidget(etiquette(5, 9118), ligne, 2);
    g->addWidget(TextParam[5], ligne, 3, 1, 2);
    ++ligne;

    // The nine stages: feed, speed, coolant.
    auto entete = [&](int numero, int colonne) {
        auto* l = new QLabel(this);
        traduit(l, numero);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        g->addWidget(l, ligne, colonne);
    };
    g->addWidget(new QLabel(QString(), this), ligne, 0);
    entete(9101, 1);
    entete(9102, 2);
    entete(9014, 3);
    ++ligne;
    const QList<int> etapes = ME::Textes_Etapes_Forage();
    picPop.resize(9, nullptr);
    // Stage k uses fields 6 + k, 15 + k and 24 + k, so the fifth stage, k = 4, has 10, 19 and 28.
    // The names are read by position without a test: ME::Textes_Etapes_Forage must return at least
    // nine.
    for (int k = 0; k < 9; ++k) {
        champ(6 + k);
        champ(15 + k);
        champ(24 + k, true);
        auto* nom = new QLabel(this);
        traduit(nom, etapes[k]);
        nom->setBuddy(TextParam[6 + k]);
        g->addWidget(nom, ligne, 0);
        g->addWidget(TextParam[6 + k], ligne, 1);
        g->addWidget(TextParam[15 + k], ligne, 2);
        g->addWidget(TextParam[24 + k], ligne, 3);
        auto* pop = new QToolButton(this);
        pop->setText(QStringLiteral("\u25BC"));
        pop->setFocusPolicy(Qt::TabFocus);
        traduit(pop, 9014, Role::NomAccessible);
        g->addWidget(pop, ligne, 4);
        picPop[k] = pop;
        // k is captured by value, so each button keeps its own stage; 24 + k also becomes the
        // field that receives the coolant chosen.
        connect(pop, &QToolButton::clicked, this, [this, k] { basculerListe(lstMode_Lubrif, 24 + k); });
        ++ligne;
    }
    // Column labels of the stage fields: the headings above them.
    etiquette(6, 9101)->hide();
    etiquette(15, 9102)->hide();
    etiquette(24, 9014)->hide();

    // Depths, life, validation.
    for (int k = 0; k < 5; k += 2) {
        // The loop makes three rows: fields 33 and 34, 35 and 36, then 37 and 38. The labels run
        // from 9113 to 9117, and field 38 takes 9054 instead.
        champ(33 + k);
        g->addWidget(etiquette(33 + k, 9113 + k), ligne, 0);
        g->addWidget(TextParam[33 + k], ligne, 1);
        if (k + 1 < 5) {
            champ(34 + k);
            g->addWidget(etiquette(34 + k, 9114 + k), ligne, 2);
            g->addWidget(TextParam[34 + k], ligne, 3, 1, 2);
        } else {
            champ(38);
            g->addWidget(etiquette(38, 9054), ligne, 2);
            g->addWidget(TextParam[38], ligne, 3, 1, 2);
        }
        ++ligne;
    }
    CheckDataValide = new QCheckBox(this);
    traduit(CheckDataValide, 9066);
    traduit(CheckDataValide, 9067, Role::InfoBulle);
    etiquette(39, 9064)->hide();
    g->addWidget(CheckDataValide, ligne, 0, 1, 4);
    // The last field made is 38, so two empty places are added to make indexes 39 and 40 readable
    // as null.
    if (int(TextParam.size()) < 41)
        TextParam.resize(41, nullptr);

    connect(PicMachine, &QToolButton::clicked, this, [this] { basculerListe(Lst_Machine, 2); });
    connect(PicPopApp, &QToolButton::clicked, this, [this] { basculerListe(Lst_Application, 3); });
    connect(CheckDataValide, &QCheckBox::clicked, this, [this](bool c) {
        ME::Clic_Valide(Etat().ParamCoupeEdite, c ? 1 : 0);
        Remplir();
    });
}

// Empty because this editor has no check box besides the validation one, which Remplir sets itself
// for both windows.
void Def_Param_DrillDepth::remplirCases(const ME::Cases&)
{
}

// ---- Installation ------------------------------------------------------------------

namespace cutting_ui {

void installer()
{
    // The editing module opens an editor through this function without knowing the window classes:
    // a non-zero argument asks for drilling, 0 for milling.
    ME::hooks().afficherEditeur = [](int forage) {
        EditeurParametres* f = forage ? static_cast<EditeurParametres*>(Def_Param_DrillDepth::instance())
                                      : static_cast<EditeurParametres*>(Def_Param_Coupe::instance());
        f->Remplir();
        // After Remplir and before the window is shown, so that the reference is the set as
        // loaded, free of any typing.
        f->Noter_Ouverture();
        f->show();
        f->raise();
        f->activateWindow();
    };
    // Refreshes the windows that exist and creates none; going through instance() here would build
    // an editor nobody asked for.
    ME::hooks().rafraichir = [] {
        if (fenetreFraisage())
            fenetreFraisage()->Remplir();
        if (fenetreForage())
            fenetreForage()->Remplir();
        if (ParamFraisage* l = ParamFraisage::instanceExistante())
            l->Remplir();
    };
}

void masquerEditeurs()
{
    // Hidden without the question about unsaved values, which belongs to closeEvent. The windows
    // and the shared set are kept.
    if (fenetreFraisage())
        fenetreFraisage()->hide();
    if (fenetreForage())
        fenetreForage()->hide();
}

bool editeursCrees()
{
    // True for a hidden editor as well: it tells whether a window exists, not whether it can be
    // seen.
    return fenetreFraisage() || fenetreForage();
}

void detruire()
{
    // Deleting skips closeEvent, so nothing is asked and unsaved values are not stored. A null
    // pointer is harmless to delete, and each QPointer is null afterwards, which lets instance()
    // build a new window.
    delete fenetreFraisage().data();
    delete fenetreForage().data();
    if (ParamFraisage* l = ParamFraisage::instanceExistante())
        delete l;
}

} // namespace cutting_ui

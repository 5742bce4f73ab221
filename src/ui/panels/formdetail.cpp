/*
 * Shows the secondary data of one library element in a single modeless dialog and writes it back
 * when the dialog closes. The menu action either raises the open window or builds one, loads it
 * from the current selection, then shows it. Loading turns the element into a set of field texts
 * and hides the rows its kind doesn't use; closing gathers the same fields and hands them to
 * DetailElement along with a flag telling whether the user touched anything. There is no OK or
 * Cancel step: every way of closing ends in closeEvent, which does the writing.
 */
#include "ui/panels/formdetail.h"

#include "core/ressource.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// The one open window, or null. QPointer clears itself when the widget is destroyed, so a window
// deleted along with its parent leaves no dangling pointer here.
QPointer<FormDetail> fenetreOuverte;

QString T(int n) { return Ressource::MyLoadResString(n); }

} // namespace

FormDetail::FormDetail(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FormDetail"));
    // The window deletes itself after closing, so callers must not keep or delete the pointer they
    // get. Deletion is deferred to the event loop: the object still exists for a moment after
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* grille = new QGridLayout(this);
    // Ties the window to the layout's size hint, so it shrinks when Form_Load hides rows and the
    // user can't resize it.
    grille->setSizeConstraint(QLayout::SetFixedSize);
    int ligne = 0;
    auto etiquette = [this](const char* nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nom));
        return l;
    };
    // textEdited fires on user input only, not on setText, so filling the fields from code doesn't
    // mark the element as modified.
    auto texte = [this](const char* nom) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QLatin1String(nom));
        t->setMinimumWidth(160);
        connect(t, &QLineEdit::textEdited, this, [this] { modifie_ = true; });
        return t;
    };
    // Adds one label and field row. The members are passed by reference because this is where they
    // get their value; ligne is left on the next free row.
    auto ajouter = [&](QLabel*& l, const char* nl, QLineEdit*& t, const char* nt) {
        l = etiquette(nl);
        t = texte(nt);
        l->setBuddy(t);
        grille->addWidget(l, ligne, 0);
        grille->addWidget(t, ligne, 1);
        ++ligne;
    };
    // A check box carries its own text, so it spans all three columns. clicked, unlike toggled,
    // isn't emitted by setChecked.
    auto case_ = [&](QCheckBox*& c, const char* nom) {
        c = new QCheckBox(this);
        c->setObjectName(QLatin1String(nom));
        connect(c, &QCheckBox::clicked, this, [this] { modifie_ = true; });
        grille->addWidget(c, ligne++, 0, 1, 3);
    };

    ajouter(LabelMaxRotation, "LabelMaxRotation", TextMaxRotation, "TextMaxRotation");
    Labeltrmin = etiquette("Labeltrmin");
    // ajouter has already moved to the next row, hence ligne - 1: the rotation field went to row
    // 0, ligne is now 1, and the unit lands in row 0, column 2.
    grille->addWidget(Labeltrmin, ligne - 1, 2);
    ajouter(LabelWeight, "LabelWeight", TextWeight, "TextWeight");
    ajouter(LabelFabricant, "LabelFabricant", TextFabricant, "TextFabricant");
    ajouter(LabelREF_Fabricant, "LabelREF_Fabricant", TextREF_Fabricant, "TextREF_Fabricant");
    ajouter(LabelPrix, "LabelPrix", TextPrix, "TextPrix");
    ajouter(LabelToolLife, "LabelToolLife", TextToolLife, "TextToolLife");
    ajouter(LabelNoticeTime, "LabelNoticeTime", TextNoticeTime, "TextNoticeTime");
    case_(CheckConsiderClampUp, "CheckConsiderClampUp");
    ajouter(LabelMaxClampUp, "LabelMaxClampUp", TextMaxClampUp, "TextMaxClampUp");
    ajouter(LabelMinClampUp, "LabelMinClampUp", TextMinClampUp, "TextMinClampUp");
    case_(CheckConsiderClampDown, "CheckConsiderClampDown");
    ajouter(LabelMaxClampDown, "LabelMaxClampDown", TextMaxClampDown, "TextMaxClampDown");
    ajouter(LabelMinClampDown, "LabelMinClampDown", TextMinClampDown, "TextMinClampDown");

    LabelColisionType = etiquette("LabelColisionType");
    ComboColisionType = new QComboBox(this);
    ComboColisionType->setObjectName(QStringLiteral("ComboColisionType"));
    LabelColisionType->setBuddy(ComboColisionType);
    connect(ComboColisionType, &QComboBox::activated, this, [this] { modifie_ = true; });
    grille->addWidget(LabelColisionType, ligne, 0);
    grille->addWidget(ComboColisionType, ligne++, 1, 1, 2);
    ajouter(LabelCOLCHK_SPINDLE_CLEARANCE, "LabelCOLCHK_SPINDLE_CLEARANCE", TextCOLCHK_SPINDLE_CLEARANCE,
            "TextCOLCHK_SPINDLE_CLEARANCE");
    ajouter(LabelCOLCHK_HOLDER_CLEARANCE, "LabelCOLCHK_HOLDER_CLEARANCE", TextCOLCHK_HOLDER_CLEARANCE,
            "TextCOLCHK_HOLDER_CLEARANCE");
    ajouter(LabelCOLCHK_EXTENSION_CLEARANCE, "LabelCOLCHK_EXTENSION_CLEARANCE", TextCOLCHK_EXTENSION_CLEARANCE,
            "TextCOLCHK_EXTENSION_CLEARANCE");
    ajouter(LabelCOLCHK_OVERLAP, "LabelCOLCHK_OVERLAP", TextCOLCHK_OVERLAP, "TextCOLCHK_OVERLAP");

    // Besides modifie_, the price has its own flag, so that leaving the field untouched doesn't
    // rewrite its text.
    connect(TextPrix, &QLineEdit::textEdited, this, [this] { prixEdite_ = true; });
    connect(TextPrix, &QLineEdit::editingFinished, this, [this] { TextPrix_Validate(); });
}

// The comparison matters because deletion comes late: a new window may already be registered by
// then, and it must stay so.
FormDetail::~FormDetail()
{
    if (fenetreOuverte == this)
        fenetreOuverte = nullptr;
}

FormDetail* FormDetail::instance()
{
    return fenetreOuverte.data();
}

// An open window is only brought forward. It isn't reloaded, so it keeps showing the element it
// was opened on even if the selection has changed since.
FormDetail* FormDetail::MnuDetailElement_Click(QWidget* parent)
{
    if (FormDetail* f = instance()) {
        f->show();
        f->raise();
        f->activateWindow();
        return f;
    }
    auto* f = new FormDetail(parent);
    fenetreOuverte = f;
    f->Form_Load(DetailElement::Element_Selectionne());
    f->show();
    f->activateWindow();
    return f;
}

// Call once per main window, since each call adds another connection. Without the action in the
// menu it does nothing.
void FormDetail::Connecter(TALLEMO_FRM& fenetre)
{
    QAction* a = fenetre.action(QStringLiteral("MnuDetailElement"));
    if (!a)
        return;
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &fenetre, [&fenetre] { MnuDetailElement_Click(&fenetre); });
}

// etiquette may be null, as for the check boxes, which have no separate label.
void FormDetail::montrer(QWidget* champ, QWidget* etiquette, bool visible)
{
    champ->setVisible(visible);
    if (etiquette)
        etiquette->setVisible(visible);
}

void FormDetail::Form_Load(const DetailElement::Element& element)
{
    using DetailElement::Genre;
    setWindowTitle(T(7099));
    LabelMaxRotation->setText(T(7100));
    Labeltrmin->setText(T(7110));
    LabelWeight->setText(T(7102));
    LabelFabricant->setText(T(7104));
    LabelREF_Fabricant->setText(T(7106));
    LabelPrix->setText(T(7108));
    LabelToolLife->setText(T(7112));
    LabelNoticeTime->setText(T(7114));
    CheckConsiderClampUp->setText(T(7116));
    LabelMaxClampUp->setText(T(7118));
    LabelMinClampUp->setText(T(7120));
    CheckConsiderClampDown->setText(T(7122));
    LabelMaxClampDown->setText(T(7124));
    LabelMinClampDown->setText(T(7126));
    LabelColisionType->setText(T(7138));
    LabelCOLCHK_SPINDLE_CLEARANCE->setText(T(7140));
    LabelCOLCHK_HOLDER_CLEARANCE->setText(T(7142));
    LabelCOLCHK_EXTENSION_CLEARANCE->setText(T(7144));
    LabelCOLCHK_OVERLAP->setText(T(7146));
    ComboColisionType->clear();
    // Six entries, so text 7130 is index 0 and 7135 is index 5. The stored value is this index, so
    // the order must not change, and the list must be filled before setCurrentIndex below.
    for (int n = 7130; n <= 7135; ++n)
        ComboColisionType->addItem(T(n));

    // Kept for closeEvent, which writes to this element and not to whatever is selected by then.
    element_ = element;
    const DetailElement::Champs c = DetailElement::Remplir(element);
    TextMaxRotation->setText(c.TextMaxRotation);
    TextWeight->setText(c.TextWeight);
    TextFabricant->setText(c.TextFabricant);
    TextREF_Fabricant->setText(c.TextREF_Fabricant);
    TextPrix->setText(c.TextPrix);
    TextToolLife->setText(c.TextToolLife);
    TextNoticeTime->setText(c.TextNoticeTime);
    CheckConsiderClampUp->setChecked(c.CheckConsiderClampUp);
    TextMaxClampUp->setText(c.TextMaxClampUp);
    TextMinClampUp->setText(c.TextMinClampUp);
    CheckConsiderClampDown->setChecked(c.CheckConsiderClampDown);
    TextMaxClampDown->setText(c.TextMaxClampDown);
    TextMinClampDown->setText(c.TextMinClampDown);
    ComboColisionType->setCurrentIndex(c.ComboColisionType);
    TextCOLCHK_SPINDLE_CLEARANCE->setText(c.TextCOLCHK_SPINDLE_CLEARANCE);
    TextCOLCHK_HOLDER_CLEARANCE->setText(c.TextCOLCHK_HOLDER_CLEARANCE);
    TextCOLCHK_EXTENSION_CLEARANCE->setText(c.TextCOLCHK_EXTENSION_CLEARANCE);
    TextCOLCHK_OVERLAP->setText(c.TextCOLCHK_OVERLAP);

    const bool assemblage = element.genre == Genre::Assemblage;
    // The manufacturer's data and the clamping ranges belong to components
    // and cutters, life and notice time to cutters and assemblies, the
    // collision settings to assemblies.
    const bool commerce = !assemblage;
    montrer(TextFabricant, LabelFabricant, commerce);
    montrer(TextREF_Fabricant, LabelREF_Fabricant, commerce);
    montrer(TextPrix, LabelPrix, commerce);
    // A kind that is neither Composant nor Assemblage gets both this group and the commerce one.
    // Rotation and weight are never hidden.
    const bool vie = element.genre != Genre::Composant;
    montrer(TextToolLife, LabelToolLife, vie);
    montrer(TextNoticeTime, LabelNoticeTime, vie);
    montrer(CheckConsiderClampUp, nullptr, commerce);
    montrer(TextMaxClampUp, LabelMaxClampUp, commerce);
    montrer(TextMinClampUp, LabelMinClampUp, commerce);
    montrer(CheckConsiderClampDown, nullptr, commerce);
    montrer(TextMaxClampDown, LabelMaxClampDown, commerce);
    montrer(TextMinClampDown, LabelMinClampDown, commerce);
    montrer(ComboColisionType, LabelColisionType, assemblage);
    montrer(TextCOLCHK_SPINDLE_CLEARANCE, LabelCOLCHK_SPINDLE_CLEARANCE, assemblage);
    montrer(TextCOLCHK_HOLDER_CLEARANCE, LabelCOLCHK_HOLDER_CLEARANCE, assemblage);
    montrer(TextCOLCHK_EXTENSION_CLEARANCE, LabelCOLCHK_EXTENSION_CLEARANCE, assemblage);
    montrer(TextCOLCHK_OVERLAP, LabelCOLCHK_OVERLAP, assemblage);

    // Cleared last, so that the loaded state counts as unmodified.
    modifie_ = false;
    prixEdite_ = false;
}

// Reads hidden fields too; they return what Form_Load put there, so values that don't apply to
// this kind pass through unchanged.
DetailElement::Champs FormDetail::champs() const
{
    DetailElement::Champs c;
    c.TextMaxRotation = TextMaxRotation->text();
    c.TextWeight = TextWeight->text();
    c.TextFabricant = TextFabricant->text();
    c.TextREF_Fabricant = TextREF_Fabricant->text();
    c.TextPrix = TextPrix->text();
    c.TextToolLife = TextToolLife->text();
    c.TextNoticeTime = TextNoticeTime->text();
    c.CheckConsiderClampUp = CheckConsiderClampUp->isChecked();
    c.TextMaxClampUp = TextMaxClampUp->text();
    c.TextMinClampUp = TextMinClampUp->text();
    c.CheckConsiderClampDown = CheckConsiderClampDown->isChecked();
    c.TextMaxClampDown = TextMaxClampDown->text();
    c.TextMinClampDown = TextMinClampDown->text();
    c.ComboColisionType = ComboColisionType->currentIndex();
    c.TextCOLCHK_SPINDLE_CLEARANCE = TextCOLCHK_SPINDLE_CLEARANCE->text();
    c.TextCOLCHK_HOLDER_CLEARANCE = TextCOLCHK_HOLDER_CLEARANCE->text();
    c.TextCOLCHK_EXTENSION_CLEARANCE = TextCOLCHK_EXTENSION_CLEARANCE->text();
    c.TextCOLCHK_OVERLAP = TextCOLCHK_OVERLAP->text();
    return c;
}

// Runs on editingFinished and again from closeEvent; the flag makes the second call harmless.
// setText doesn't emit textEdited, so the completed text doesn't set it again.
void FormDetail::TextPrix_Validate()
{
    if (!prixEdite_)
        return;
    prixEdite_ = false;
    TextPrix->setText(DetailElement::Completer_Prix(TextPrix->text()));
}

void FormDetail::closeEvent(QCloseEvent* event)
{
    // A price typed last is completed as when its field is left.
    TextPrix_Validate();
    // Must follow the price completion, since champs() reads the text as displayed. Ecrire is
    // called even when nothing was edited, with modifie_ false.
    DetailElement::Ecrire(element_, champs(), modifie_);
    modifie_ = false;
    // The next request loads a new window with the selection of that moment.
    if (fenetreOuverte == this)
        fenetreOuverte = nullptr;
    event->accept();
}

// Escape closes like the title bar button, so edits are written, not dropped.
void FormDetail::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

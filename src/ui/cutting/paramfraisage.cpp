/*
 * Shows the sets of one element as rows of a table and passes clicks on them to the editing
 * module. The element is stored first, then the rows are rebuilt from the list computed for it,
 * and later clicks are resolved against that same stored element. Each row carries a key that
 * identifies it to the editing module, and an empty key stands for a click on an empty list. A
 * flag raised during a rebuild keeps the table's own signals from opening anything.
 */
#include "ui/cutting/paramfraisage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/ressource.h"
#include "cutting/module_affichage_parametres.h"
#include "ui/cutting/def_param_coupe.h"

namespace ME = Module_Edition_Parametres;

namespace {

QPointer<ParamFraisage>& fenetre()
{
    // The window deletes itself on closing; the QPointer then turns null by itself, so the next
    // instance() builds a new window instead of returning a dangling pointer.
    static QPointer<ParamFraisage> f;
    return f;
}

// OLE colours hold red in the low byte.
QColor couleurOle(int c)
{
    // For example 0x0080C0FF gives red 0xFF, green 0xC0 and blue 0x80, the reverse of the usual
    // RRGGBB reading.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int enPixels(int twips)
{
    // There are 1440 twips to the inch, so at 96 dpi a pixel is 15 twips: 2520 becomes 168.
    return int(std::lround(twips / 15.0));
}

// Column headings (text numbers) and the left edges of the headings above
// each column, in twips; the last column runs to the window's edge.
struct Colonne {
    int texte;
    int gauche;
};
// The order is that of the cells: entry 0 heads the row's own text and entry i + 1 heads its
// sub-item i. The left edges must increase, since widths are taken as differences.
const Colonne kColonnes[] = {{8002, 0},     {8003, 2520},  {8019, 3960},  {8017, 5400},  {8018, 6480},
                             {8004, 7320},  {8006, 8160},  {8005, 9240},  {8007, 10200}, {8008, 11160},
                             {8009, 12120}, {8010, 13080}, {8015, 14040}, {8016, 14760}, {8012, 15480},
                             {8011, 16200}, {8013, 16920}, {8014, 17640}};
// Must equal the number of entries in kColonnes, because the width loop indexes the array up to
// this bound.
constexpr int kNbColonnes = 18;

} // namespace

ParamFraisage::ParamFraisage(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ParamFraisage"));
    setAttribute(Qt::WA_DeleteOnClose);
    cutting_ui::installer();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    lblRecNames = new QLabel(this);
    lblRecNames->setAutoFillBackground(true);
    QPalette pt = lblRecNames->palette();
    pt.setColor(QPalette::Window, couleurOle(0x0080C0FF));
    pt.setColor(QPalette::WindowText, Qt::black);
    lblRecNames->setPalette(pt);
    QFont gras = lblRecNames->font();
    gras.setBold(true);
    lblRecNames->setFont(gras);
    lblRecNames->setContentsMargins(4, 2, 4, 2);
    l->addWidget(lblRecNames);

    lvRecNames = new QTreeWidget(this);
    lvRecNames->setObjectName(QStringLiteral("lvRecNames"));
    lvRecNames->setRootIsDecorated(false);
    lvRecNames->setUniformRowHeights(true);
    lvRecNames->setAllColumnsShowFocus(true);
    lvRecNames->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRecNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRecNames->setAlternatingRowColors(true);
    lvRecNames->setColumnCount(kNbColonnes);
    // Called once the label and the tree exist, as it writes to both, and before the widths are
    // set, as sectionSizeHint depends on the heading texts.
    Traduire();
    QHeaderView* h = lvRecNames->header();
    h->setStretchLastSection(true);
    h->setFont(gras);
    h->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; font-weight: bold; }")
                         .arg(couleurOle(0x0080FFFF).name()));
    // A column is as wide as the gap to the next left edge (column 1: 3960 - 2520 = 1440 twips, 96
    // pixels), or wider if its heading needs it. The last has no next edge and stretches instead.
    for (int i = 0; i + 1 < kNbColonnes; ++i)
        lvRecNames->setColumnWidth(
            i, std::max(enPixels(kColonnes[i + 1].gauche - kColonnes[i].gauche), h->sectionSizeHint(i)));
    l->addWidget(lvRecNames, 1);

    connect(lvRecNames, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item == ouvertParDeplacement_) {
            ouvertParDeplacement_ = nullptr; // already opened when it became current
            return;
        }
        lvRecNames_Click(item);
    });
    // Fires for the arrow keys as well as the mouse, so moving through the list opens each row
    // reached.
    connect(lvRecNames, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (remplissage_ || !item)
            return;
        ouvertParDeplacement_ = item;
        QTimer::singleShot(0, this, [this] { ouvertParDeplacement_ = nullptr; });
        lvRecNames_Click(item);
    });
    // Mouse events arrive at the viewport but key events at the tree itself, so the filter is
    // needed on both.
    lvRecNames->viewport()->installEventFilter(this);
    lvRecNames->installEventFilter(this);

    resize(enPixels(15255), enPixels(4410));
}

ParamFraisage::~ParamFraisage() = default;

void ParamFraisage::Traduire()
{
    // The window and its label name the element whose sets are listed.
    const QString nom = element_.Ident;
    setWindowTitle(nom.isEmpty() ? Ressource::Lire_Texte(8000)
                                 : Ressource::Lire_Texte(8000) + QStringLiteral(" - ") + nom);
    lblRecNames->setText(nom.isEmpty() ? Ressource::Lire_Texte(8001)
                                       : Ressource::Lire_Texte(8001) + QStringLiteral(" : ") + nom);
    QStringList entetes;
    for (const Colonne& c : kColonnes)
        entetes << Ressource::Lire_Texte(c.texte);
    lvRecNames->setHeaderLabels(entetes);
}

void ParamFraisage::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::LanguageChange) {
        Traduire();
        // Remplir calls Traduire again and clears the selection; without a named element the
        // headings alone are enough.
        if (!element_.Ident.isEmpty())
            Remplir(); // the rows hold translated texts too
    }
    QWidget::changeEvent(evenement);
}

ParamFraisage* ParamFraisage::instance()
{
    if (!fenetre())
        fenetre() = new ParamFraisage();
    return fenetre();
}

ParamFraisage* ParamFraisage::instanceExistante()
{
    // Null when no window has been created or the last one was destroyed; unlike instance(), it
    // never creates one.
    return fenetre();
}

void ParamFraisage::Afficher(const ME::Element& e)
{
    element_ = e;
    Remplir();
    show();
    raise();
}

void ParamFraisage::Afficher_Selection()
{
    Afficher(ME::Element_Selectionne());
}

void ParamFraisage::Remplir()
{
    Traduire();
    // Clearing the tree can change the current item, which would otherwise open a row in the
    // middle of the rebuild.
    remplissage_ = true;
    lvRecNames->clear();
    const Module_Affichage_Parametres::ListeParametres liste = ME::Liste_Element(element_);
    QPalette p = lvRecNames->palette();
    p.setColor(QPalette::AlternateBase, couleurOle(liste.CouleurAlternee));
    p.setColor(QPalette::Base, Qt::white);
    lvRecNames->setPalette(p);
    for (const Module_Affichage_Parametres::LigneParametre& ligne : liste.Lignes) {
        auto* item = new QTreeWidgetItem(lvRecNames);
        item->setText(0, ligne.Texte);
        // Sub-items past the last column are dropped, and a short row leaves its remaining cells
        // blank.
        for (int i = 0; i < ligne.SousItems.size() && i + 1 < kNbColonnes; ++i)
            item->setText(i + 1, ligne.SousItems.at(i));
        // lvRecNames_Click reads the key back from this same column and role.
        item->setData(0, Qt::UserRole, ligne.Cle);
        if (ligne.Separateur) {
            QFont f = item->font(0);
            f.setBold(true);
            for (int c = 0; c < kNbColonnes; ++c)
                item->setFont(c, f);
        }
    }
    lvRecNames->setCurrentItem(nullptr);
    lvRecNames->clearSelection();
    remplissage_ = false;
}

// A null item means the empty list was activated and sends an empty key. Only that case rebuilds
// the rows: Remplir deletes the items, including one whose signal is still being handled.
void ParamFraisage::lvRecNames_Click(QTreeWidgetItem* item)
{
    const QString cle = item ? item->data(0, Qt::UserRole).toString() : QString();
    const ME::Resultat r = ME::Clic_Liste(cle, element_);
    if (r == ME::Resultat::Refuse)
        cutting_ui::masquerEditeurs();
    // A first set created on the empty list shows as a row at once.
    if (r == ME::Resultat::Fait && !item)
        Remplir();
}

bool ParamFraisage::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == lvRecNames->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(evenement);
        // A click on blank space below existing rows does nothing; the list must have no rows at
        // all.
        if (!lvRecNames->itemAt(m->position().toPoint()) && lvRecNames->topLevelItemCount() == 0)
            lvRecNames_Click(nullptr);
    }
    // Enter or Space on the empty list does what a click on it does.
    if (objet == lvRecNames && evenement->type() == QEvent::KeyPress && lvRecNames->topLevelItemCount() == 0) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
            lvRecNames_Click(nullptr);
            // The key is consumed here so that the tree does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

/*
 * Shows a tool window where the user picks a node in a tree of materials and runs a search on it,
 * narrowed by check boxes. The tool and assembly boxes drive the indexing that precedes each
 * rebuild of the tree, so the two always change together. Pressing or moving to a node turns its
 * key into noeuds_, and activating a node searches with whatever noeuds_ then holds. An event
 * filter notes the mouse button and whether it is down, which lets mouse and keyboard selection
 * share one handler.
 */
#include "ui/cutting/dialogrecherchematiere.h"

#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/ressource.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "ui/main/toujours_dessus.h"

namespace MA = Module_Affichage_Parametres;

namespace {

// A QPointer resets itself to null when the dialog is destroyed, so instance() then builds a new
// one instead of returning a dangling pointer.
QPointer<DialogRechercheMatiere>& fenetre()
{
    static QPointer<DialogRechercheMatiere> f;
    return f;
}

// Converts at 15 twips per pixel (1440 per inch at 96 dpi): 5040 gives 336 and 6180 gives 412.
int enPixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

// Item data role holding the node's key, kept apart from the displayed text; clicks and noeud()
// identify nodes by it.
constexpr int RoleCle = Qt::UserRole + 1;

QIcon icone(int numero)
{
    const QImage image = MA::Icone_Arbre_Matiere(numero);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

DialogRechercheMatiere::DialogRechercheMatiere(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DialogRechercheMatiere"));
    setModal(false);
    setFixedSize(enPixels(5040), enPixels(6180));
    // The caption stays empty until a search returns non-zero and supplies one.
    setWindowTitle(QString());

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    TreeViewRecherche = new QTreeWidget(this);
    TreeViewRecherche->setObjectName(QStringLiteral("TreeViewRecherche"));
    TreeViewRecherche->setHeaderHidden(true);
    TreeViewRecherche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewRecherche->setIconSize(QSize(16, 16));
    l->addWidget(TreeViewRecherche, 1);

    auto caseACocher = [this, l](const char* nom, bool coche) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setChecked(coche);
        l->addWidget(c);
        return c;
    };
    CheckRechercheOutil = caseACocher("CheckRechercheOutil", true);
    CheckRechercheAssemble = caseACocher("CheckRechercheAssemble", true);
    CheckRechercheValide = caseACocher("CheckRechercheValide", false);
    chkOnTop = caseACocher("chkOnTop", false);

    // Mouse events reach the viewport and key events the tree itself, hence a filter on both.
    TreeViewRecherche->viewport()->installEventFilter(this);
    TreeViewRecherche->installEventFilter(this);
    connect(TreeViewRecherche, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem* item) { TreeViewRecherche_NodeClick(item, bouton_); });
    // A mouse press also changes the current item, and itemPressed already handles that case with
    // the real button. Only changes made without the mouse pass here, treated as a left click.
    connect(TreeViewRecherche, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!pressionSouris_ && item)
            TreeViewRecherche_NodeClick(item, 1);
    });
    connect(TreeViewRecherche, &QTreeWidget::itemActivated, this, [this] { TreeViewRecherche_DblClick(); });
    // clicked is emitted for user actions, not for setChecked(), so setting a box from code does
    // not re-index.
    for (QCheckBox* c : {CheckRechercheOutil, CheckRechercheAssemble, CheckRechercheValide})
        connect(c, &QCheckBox::clicked, this, &DialogRechercheMatiere::CheckRecherche_Click);
    connect(chkOnTop, &QCheckBox::clicked, this, &DialogRechercheMatiere::chkOnTop_Click);

    // Loading.
    TraductionFenetre();
    // Must come last: it reads the check boxes and fills the tree created above.
    Indexer();
}

DialogRechercheMatiere::~DialogRechercheMatiere() = default;

DialogRechercheMatiere* DialogRechercheMatiere::instance()
{
    // Created without a parent, so no other widget deletes it.
    if (!fenetre())
        fenetre() = new DialogRechercheMatiere(nullptr);
    return fenetre();
}

DialogRechercheMatiere* DialogRechercheMatiere::instanceExistante()
{
    return fenetre();
}

DialogRechercheMatiere* DialogRechercheMatiere::Ouvrir()
{
    DialogRechercheMatiere* d = instance();
    // show() alone would not bring forward a window that is already visible but covered.
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

void DialogRechercheMatiere::TraductionFenetre()
{
    using Ressource::Lire_Texte;
    TreeViewRecherche->setToolTip(Lire_Texte(14346));
    CheckRechercheOutil->setText(Lire_Texte(14340));
    CheckRechercheOutil->setToolTip(Lire_Texte(14341));
    CheckRechercheAssemble->setText(Lire_Texte(14342));
    CheckRechercheAssemble->setToolTip(Lire_Texte(14343));
    CheckRechercheValide->setText(Lire_Texte(14344));
    CheckRechercheValide->setToolTip(Lire_Texte(14345));
    // A fixed caption, identical in every language; the ampersand makes O its shortcut key.
    chkOnTop->setText(QStringLiteral("&On Top"));
}

void DialogRechercheMatiere::Indexer()
{
    // CheckRechercheValide plays no part in the index; it is read only when the search runs.
    Module_Gestion_Parametres::Indexer_Conditions(CheckRechercheOutil->isChecked() ? 1 : 0,
                                                  CheckRechercheAssemble->isChecked() ? 1 : 0);
    Init_TreeViewRecherche();
}

void DialogRechercheMatiere::Init_TreeViewRecherche()
{
    // Keeps clear() and the refill from emitting currentItemChanged, which would otherwise reach
    // the click handler and alter noeuds_ during the rebuild.
    const QSignalBlocker bloque(TreeViewRecherche);
    TreeViewRecherche->clear();
    QHash<QString, QTreeWidgetItem*> index;
    const QString cleRacine = QStringLiteral("PARAMETRE-MATIERE");
    auto* racine = new QTreeWidgetItem(TreeViewRecherche, QStringList{Ressource::Lire_Texte(12104)});
    racine->setData(0, RoleCle, cleRacine);
    racine->setIcon(0, icone(11));
    index.insert(cleRacine, racine);

    QList<MA::NoeudAffiche> noeuds;
    MA::Ajouter_Branche_Statistiques(noeuds, cleRacine);
    for (const MA::NoeudAffiche& n : noeuds) {
        // A node whose parent is missing or whose key is already there is skipped.
        QTreeWidgetItem* parent = index.value(n.Parent, nullptr);
        // The index holds only nodes already placed, so a parent must precede its children in the
        // list: a child listed first is dropped, along with descendants that depend on it. For a
        // repeated key, the first node wins.
        if (!parent || index.contains(n.Cle))
            continue;
        auto* item = new QTreeWidgetItem(parent, QStringList{n.Texte});
        item->setData(0, RoleCle, n.Cle);
        item->setIcon(0, icone(n.Icone));
        if (n.Deplie)
            item->setExpanded(true);
        index.insert(n.Cle, item);
    }
    racine->setExpanded(true);
}

// Walks the whole tree on each call and returns nullptr if no node carries the key.
QTreeWidgetItem* DialogRechercheMatiere::noeud(const QString& cle) const
{
    for (QTreeWidgetItemIterator it(TreeViewRecherche); *it; ++it)
        if ((*it)->data(0, RoleCle).toString() == cle)
            return *it;
    return nullptr;
}

void DialogRechercheMatiere::CheckRecherche_Click()
{
    Indexer();
}

void DialogRechercheMatiere::TreeViewRecherche_NodeClick(QTreeWidgetItem* item, int bouton)
{
    // Other buttons leave the previous selection in noeuds_ untouched.
    if (bouton != 1 || !item)
        return;
    noeuds_ = RechercheMatiere::Noeuds_Depuis_Cle(item->data(0, RoleCle).toString());
}

// Takes no item: it relies on the press or current-item change that came before activation to have
// set noeuds_. A zero result leaves the caption as it was.
void DialogRechercheMatiere::TreeViewRecherche_DblClick()
{
    QString legende;
    if (RechercheMatiere::Rechercher(noeuds_, CheckRechercheOutil->isChecked() ? 1 : 0,
                                     CheckRechercheAssemble->isChecked() ? 1 : 0,
                                     CheckRechercheValide->isChecked() ? 1 : 0, &legende) != 0)
        setWindowTitle(legende);
}

void DialogRechercheMatiere::chkOnTop_Click()
{
    ToujoursDessus::Appliquer(*this, chkOnTop->isChecked());
}

bool DialogRechercheMatiere::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == TreeViewRecherche->viewport()) {
        // Qt sends a double click in place of the second press, so both must record the button and
        // the pressed state. The filter runs before the tree handles the event, so bouton_ is up
        // to date when itemPressed fires.
        if (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonDblClick) {
            const auto* e = static_cast<QMouseEvent*>(evenement);
            // Every button other than the left counts as 2, which the click handler ignores.
            bouton_ = e->button() == Qt::LeftButton ? 1 : 2;
            pressionSouris_ = true;
        } else if (evenement->type() == QEvent::MouseButtonRelease) {
            pressionSouris_ = false;
        }
    } else if (objet == TreeViewRecherche && evenement->type() == QEvent::KeyPress) {
        pressionSouris_ = false; // a release lost outside the tree must not silence the keyboard
    }
    // The events are only observed; passing them on lets the tree select and activate as usual.
    return QDialog::eventFilter(objet, evenement);
}

void DialogRechercheMatiere::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::LanguageChange)
        TraductionFenetre();
    QDialog::changeEvent(evenement);
}

// The structural commands of the gamme editor: the pop-up menu by node, the
// keys Insert and Delete on the tree and the grid, the machine box and the
// operation clipboard.

#include "ui/gammes/formgamme.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "gammes/gestgammes.h"
#include "ui/main/arbrecles.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>

using namespace GestGammes;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

int imageNoeud(const QTreeWidgetItem* it)
{
    return it ? ArbreCles::image(it).toInt() : 0;
}

} // namespace

void FormGamme::connecterCommandes()
{
    commandes_.reconstruireArbre = [this] {
        rafraichirGrille();
        Remplir_Arbre_Gamme();
    };
    commandes_.marquerModifie = [this] { Titre_Fenetre(true); };
    commandes_.redessiner = [this] { ReAffichageGamme(); };
    commandes_.blanchirEntete = [this] { Blanchir_Entete(); };

    // The entries of this window's structural commands; the library and
    // PowerMILL entries are connected in formgamme_powermill.cpp.
    for (int i : {0, 1, 2, 3, 7}) {
        QAction* a = actions.value(QStringLiteral("MnuGam(%1)").arg(i));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, i] { MnuGam_Click(i); });
    }
    QAction* copier = actions.value(QStringLiteral("MnuCopierOperation"));
    QAction* coller = actions.value(QStringLiteral("MnuCollerOperation"));
    copier->setEnabled(true);
    coller->setEnabled(true);
    coller->setVisible(false);
    connect(copier, &QAction::triggered, this, [this] { MnuCopierOperation_Click(); });
    connect(coller, &QAction::triggered, this, [this] { MnuCollerOperation_Click(); });

    TreeViewGammes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeViewGammes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { montrerMenu(p); });
    TreeViewGammes->viewport()->installEventFilter(this);
    TreeViewGammes->installEventFilter(this);

    // The machine box of "Changer machine", laid over the tree.
    TxtMachine = new ZoneCellule(TreeViewGammes->viewport());
    TxtMachine->setObjectName(QStringLiteral("TxtMachine"));
    TxtMachine->hide();
    connect(TxtMachine, &ZoneCellule::entree, this, [this] { TxtMachine_Valider(); });
    connect(TxtMachine, &ZoneCellule::echap, this, [this] { TxtMachine_Echap(); });
    connect(TxtMachine, &ZoneCellule::quitte, this, [this] {
        if (!masquage_)
            TxtMachine_Valider();
    });
}

bool FormGamme::Preparer_Menu(int image)
{
    const bool plein = CommandesGamme::Presse_Papier_Plein();
    QList<int> gam;
    bool copier = false;
    bool coller = false;
    switch (image) {
    case 2:
        gam = {0, 1, 4, 7};
        coller = plein;
        break;
    case 3:
    case 4:
    case 5:
        gam = {2, 3, 5};
        copier = true;
        coller = plein;
        break;
    case 6:
        gam = {9, 10, 11};
        break;
    case 8:
        gam = {6, 8};
        break;
    default:
        return false;
    }
    for (int i = 0; i < 12; ++i)
        actions.value(QStringLiteral("MnuGam(%1)").arg(i))->setVisible(gam.contains(i));
    actions.value(QStringLiteral("MnuCopierOperation"))->setVisible(copier);
    actions.value(QStringLiteral("MnuCollerOperation"))->setVisible(coller);
    return true;
}

void FormGamme::montrerMenu(const QPoint& position)
{
    if (TreeViewGammes->topLevelItemCount() == 0)
        return;
    if (Preparer_Menu(imageNoeud(TreeViewGammes->currentItem())))
        MnuGamme->popup(TreeViewGammes->viewport()->mapToGlobal(position));
}

void FormGamme::MnuGam_Click(int index)
{
    try {
        const QString cle = TreeViewGammes->cleSelection();
        switch (index) {
        case 0:
        case 2:
            commandes_.Marquer_Insertion(cle);
            rafraichirGrille();
            break;
        case 1:
            commandes_.Supprimer_Phase_Cle(cle);
            break;
        case 3:
            commandes_.Supprimer_Operation_Cle(cle);
            break;
        case 7:
            if (commandes_.Editer_Machine_Phase(cle)) {
                TxtMachine->setText(etat().MachineCourante);
                TxtMachine->adjustSize();
                TxtMachine->move(ClicArbre);
                TxtMachine->resize(std::max(TxtMachine->width(), 120), TxtMachine->height());
                TxtMachine->show();
                TxtMachine->raise();
                TxtMachine->setFocus();
            }
            break;
        default:
            MnuGam_PowerMill(index);
            break;
        }
        rafraichirGrille();
    } catch (const std::exception&) {
        rafraichirGrille();
        signalerErreur(QStringLiteral("Erreur dans FormGamme : MnuGam"));
    }
}

void FormGamme::MnuCopierOperation_Click()
{
    try {
        commandes_.Copier_Operation(TreeViewGammes->cleSelection());
        actions.value(QStringLiteral("MnuCollerOperation"))->setVisible(CommandesGamme::Presse_Papier_Plein());
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur dans FormGamme : MnuCopierOperation"));
    }
}

void FormGamme::MnuCollerOperation_Click()
{
    try {
        commandes_.Coller_Operation(TreeViewGammes->cleSelection());
    } catch (const std::exception&) {
        OperationCopiee().Name.clear();
        signalerErreur(QStringLiteral("Erreur dans FormGamme : MnuCollerOperation"));
    }
    actions.value(QStringLiteral("MnuCollerOperation"))->setVisible(false);
}

void FormGamme::TxtMachine_Valider()
{
    if (!TxtMachine->isVisible())
        return;
    try {
        const QString machine = TxtMachine->text();
        masquage_ = true;
        TxtMachine->hide();
        masquage_ = false;
        commandes_.Valider_Machine(machine);
    } catch (const std::exception&) {
        masquage_ = false;
        signalerErreur(QStringLiteral("Erreur TxtMachine_KeyUp module FormGamme"));
    }
}

void FormGamme::TxtMachine_Echap()
{
    masquage_ = true;
    TxtMachine->hide();
    masquage_ = false;
    TreeViewGammes->setFocus();
}

void FormGamme::TreeViewGammes_KeyUp(int touche)
{
    const bool inserer = touche == Qt::Key_Insert;
    if (!inserer && touche != Qt::Key_Delete)
        return;
    const int image = imageNoeud(TreeViewGammes->currentItem());
    if (image == 2)
        MnuGam_Click(inserer ? 0 : 1);
    else if (image >= 3 && image <= 5)
        MnuGam_Click(inserer ? 2 : 3);
}

void FormGamme::GridGammeMain_KeyUp(int touche)
{
    try {
        const bool inserer = touche == Qt::Key_Insert;
        if (!inserer && touche != Qt::Key_Delete)
            return;
        const QModelIndex i = GridGammeMain->currentIndex();
        if (!i.isValid())
            return;
        const QString c0 = grille_.texte(i.row() + 1, ColId);
        if (c0.isEmpty())
            return;
        if (QTreeWidgetItem* phase = TreeViewGammes->noeud(c0)) {
            TreeViewGammes->setCurrentItem(phase);
            MnuGam_Click(inserer ? 0 : 1);
        } else if (QTreeWidgetItem* op = TreeViewGammes->noeud(T(14202) + QLatin1Char(' ') + c0)) {
            TreeViewGammes->setCurrentItem(op);
            MnuGam_Click(inserer ? 2 : 3);
        }
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur sur GridGammeMain_KeyUp"));
    }
}

bool FormGamme::filtreCommandes(QObject* o, QEvent* e)
{
    if (!TxtMachine)
        return false;
    if (o == TreeViewGammes->viewport() && e->type() == QEvent::MouseButtonPress)
        ClicArbre = static_cast<QMouseEvent*>(e)->pos();
    if (o == TreeViewGammes && e->type() == QEvent::KeyRelease) {
        TreeViewGammes_KeyUp(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
    if (o == GridGammeMain && e->type() == QEvent::KeyRelease) {
        GridGammeMain_KeyUp(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
    if (o == GridChoix->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        const int r = GridChoix->rowAt(static_cast<QMouseEvent*>(e)->pos().y());
        if (r >= 0)
            GridChoix_RightPress(r + 1);
        return true;
    }
    // Enter on the choice grid asks for the row as a double click does.
    if (o == GridChoix && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && GridChoix->currentRow() >= 0) {
            GridChoix_DblClick(GridChoix->currentRow() + 1);
            return true;
        }
    }
    return false;
}

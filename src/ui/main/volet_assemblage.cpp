/*
 * Connects the assembly pane of the main window and carries out its commands. Connecter attaches
 * an event filter, the tree signals, the pop-up entries and the menu commands; the handlers then
 * act on the library. They share state held in Assemblage::etat() and SelectionArbre::etat(), such
 * as the edited assembly, the insertion position and the last mouse button. A mouse press passes
 * through the filter first, which stores the button, and then reaches the node click, which reads
 * it to choose between selecting and opening the pop-up. Closing the pane clears the edited
 * assembly and the record of a provisional one.
 */
#include "ui/main/volet_assemblage.h"

#include "core/question_non.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/assemblage_commandes.h"
#include "model/assemblage_controles.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_assemblage.h"
#include "ui/assemblage/frmassemblage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/mime_cle.h"
#include "ui/main/ouvrir_volet_assemblage.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

namespace VoletAssemblage {

namespace {

using Ressource::MyLoadResString;

// Red marks the component at the insertion position; white puts the plain background back when the
// mark moves.
const QColor kMarque(255, 0, 0);
const QColor kFond(255, 255, 255);

// A pane state that names nothing any more: the status line tells the user,
// the error log keeps it.
void journal(const char* procedure, const QString& cause)
{
    const QString m = QStringLiteral("ERROR SubRoutine ") + QLatin1String(procedure) +
                      QStringLiteral(" in Module TALLEMO_FRM  ") + cause;
    ModuleGeneral::Message_Statut(m);
    if (!settings().CreateLogFile)
        ModuleGeneral::Ajouter_Journal(ModuleGeneral::LigneJournal(m));
}

// Runs one step of a handler; a run-time error skips that step only.
template <typename F>
void etape(F&& f)
{
    // Only vb::RuntimeError is caught and shown, as number-description; any other exception goes
    // on to the caller.
    try {
        f();
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QString::number(e.number()) + QLatin1Char('-') + e.description());
    }
}

// Index 2 looks up "MnuPopUpAssemblage(2)"; the result may be null, so callers test it.
QAction* item(TALLEMO_FRM& f, int index)
{
    return f.action(QStringLiteral("MnuPopUpAssemblage(%1)").arg(index));
}

void montrerItem(TALLEMO_FRM& f, int index, bool visible)
{
    if (QAction* a = item(f, index))
        a->setVisible(visible);
}

// Position 3 is found under the key "Assm_3"; callers must expect null, since a component may have
// no node.
QTreeWidgetItem* noeudPosition(TALLEMO_FRM& f, int position)
{
    return f.TreeViewAssemblage->noeud(QStringLiteral("Assm_") + QString::number(position));
}

void fond(TALLEMO_FRM& f, int position, const QColor& couleur)
{
    if (QTreeWidgetItem* n = noeudPosition(f, position))
        n->setBackground(0, couleur);
}

// The edited assembly, nullptr (logged) when the pane names none.
Tool* assemblageEdite(const char* procedure)
{
    // The pointer leads into the library's own list, not to a copy, so use it at once and do not
    // keep it across a call that adds or removes assemblies.
    ToolListe& lib = Librairie();
    if (!lib.Tools.valid(IdAssemblageEdite())) {
        journal(procedure, QStringLiteral("no assembly ") + QString::number(IdAssemblageEdite()));
        return nullptr;
    }
    return &lib.Tools[IdAssemblageEdite()];
}

// The component at the pane's position, 0 (logged) when there is none.
int composantPosition(const char* procedure, int position)
{
    // Two checks are needed: the position must exist in the assembly's HolderList, and the number
    // stored there must still exist in Holders. If position 2 holds 17, the result is 17, a
    // library number and not a position.
    const Tool* t = assemblageEdite(procedure);
    if (!t)
        return 0;
    if (!t->HolderList.valid(position) || !Librairie().Holders.valid(t->HolderList[position])) {
        journal(procedure, QStringLiteral("no component at ") + QString::number(position) +
                               QStringLiteral(" in ") + t->Ident);
        return 0;
    }
    return t->HolderList[position];
}

// The question is a finished text, the title a text number; anything but Yes counts as a refusal.
bool confirmer(const QString& texte, int titre)
{
    return ui::msgBox(texte, ui::Buttons::YesNo, ui::Icon::Question, MyLoadResString(titre)) == ui::Answer::Yes;
}

// The routines some commands call may fail; those commands go on regardless.
template <typename F>
void sansEchec(F&& f)
{
    // Every exception type is swallowed and nothing is shown, whereas etape lets other types
    // through and reports run-time errors.
    try {
        f();
    } catch (...) {
    }
}

// The library-tree node of a key, its parents opened and scrolled to.
QTreeWidgetItem* montrerNoeud(TALLEMO_FRM& f, const QString& cle)
{
    // The node itself is neither expanded nor made current; a caller that wants it selected does
    // so with the returned pointer, which is null for an unknown key.
    QTreeWidgetItem* n = f.TreeViewTOOL->noeud(cle);
    if (!n)
        return nullptr;
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
        p->setExpanded(true);
    f.TreeViewTOOL->scrollToItem(n);
    return n;
}

// The detail is reloaded inside etape so that a run-time error there still lets the view and the
// pane be redrawn from the changed library.
void rafraichirApresModification(TALLEMO_FRM& f)
{
    etape([] { Chargement_outil::Detail_Outil(0); });
    f.Pic_Paint();
    Rafraichir_Volet(f);
}

// The library element stays where it is: the assembly refers to it. A
// copy is asked for whenever the drag allows one.
void accepter(QDropEvent* d)
{
    if (d->possibleActions() & Qt::CopyAction) {
        d->setDropAction(Qt::CopyAction);
        d->accept();
    } else {
        d->acceptProposedAction();
    }
}

// Mouse, keyboard and drops of the pane.
class EvenementsVolet : public QObject {
public:
    // The tree is the parent, so Qt deletes this object with it. Mouse and drop events arrive at
    // the viewport while key and focus events arrive at the tree, hence the filter on both.
    EvenementsVolet(TALLEMO_FRM& f) : QObject(f.TreeViewAssemblage), f_(f)
    {
        ArbreCles* arbre = f.TreeViewAssemblage;
        arbre->setAcceptDrops(true);
        arbre->viewport()->setAcceptDrops(true);
        arbre->viewport()->installEventFilter(this);
        arbre->installEventFilter(this);
    }

    // True from a key press until the release. Losing the focus clears it too, because the release
    // may then go to another widget and the flag would stay set.
    bool toucheEnCours = false;

    bool eventFilter(QObject*, QEvent* ev) override
    {
        // Returning false leaves the event to the tree, so keys and clicks keep their normal
        // effect; true is returned only for a drag taken over here.
        switch (ev->type()) {
        case QEvent::KeyPress: toucheEnCours = true; return false;
        case QEvent::KeyRelease:
        case QEvent::FocusOut: toucheEnCours = false; return false;
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(ev);
            // The button becomes 2 for right, 4 for middle and 1 for any other. The filter runs
            // before the tree's own press handling, so the value is stored before itemPressed is
            // emitted.
            TreeViewAssemblage_MouseDown(m->button() == Qt::RightButton    ? 2
                                         : m->button() == Qt::MiddleButton ? 4
                                                                           : 1);
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(ev);
            if (!Accepte_Glisser(d->mimeData()))
                return false;
            accepter(d);
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(ev);
            if (!Accepte_Glisser(d->mimeData()))
                return false;
            accepter(d);
            // The dragged node's key travels as UTF-8 bytes under the MimeCleNoeud format; the
            // target is the node under the pointer, null over empty space.
            const QString cle = QString::fromUtf8(d->mimeData()->data(QLatin1String(MimeCleNoeud)));
            TreeViewAssemblage_DragDrop(f_, cle, f_.TreeViewAssemblage->itemAt(d->position().toPoint()));
            return true;
        }
        default: return false;
        }
    }

private:
    TALLEMO_FRM& f_;
};

void connecterAction(TALLEMO_FRM& f, const char* nom, std::function<void()> commande)
{
    // A name without an entry is passed over, so the remaining commands are still connected. The
    // window is the connection's context, which ends the connection when the window is destroyed.
    QAction* a = f.action(QString::fromUtf8(nom));
    if (!a)
        return;
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &f, [commande] { commande(); });
}

} // namespace

// Call this once per window: a second call would add another filter and a second set of
// connections, and each command would run twice.
void Connecter(TALLEMO_FRM& f)
{
    auto* evenements = new EvenementsVolet(f);
    ArbreCles* arbre = f.TreeViewAssemblage;
    QObject::connect(arbre, &QTreeWidget::itemPressed, arbre,
                     [&f](QTreeWidgetItem* n, int) { TreeViewAssemblage_NodeClick(f, n); });
    // Moving the current node with the keys selects it as a left click does.
    QObject::connect(arbre, &QTreeWidget::currentItemChanged, arbre,
                     [&f, evenements](QTreeWidgetItem* n, QTreeWidgetItem*) {
                         // The current node also changes when code sets it or the tree is
                         // refilled, and a mouse press already comes through itemPressed. Only a
                         // move made while a key is down and no button is held goes on, so a click
                         // is not handled twice.
                         if (!n || !evenements->toucheEnCours || QGuiApplication::mouseButtons() != Qt::NoButton)
                             return;
                         // An earlier right click may have left 2 in the shared state, which would
                         // open the pop-up on a key move.
                         TreeViewAssemblage_MouseDown(1);
                         TreeViewAssemblage_NodeClick(f, n);
                     });
    QObject::connect(f.ButtonCloseAssm, &QPushButton::clicked, &f, [&f] { ButtonCloseAssm_Click(f); });
    // Enabling is done once here; whether entries 2 to 4 are visible is decided at each node
    // click.
    for (int i = 1; i <= 4; ++i)
        if (QAction* a = item(f, i)) {
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, &f, [&f, i] { MnuPopUpAssemblage_Click(f, i); });
        }

    connecterAction(f, "mnuAssemblage", [&f] { mnuAssemblage_Click(f); });
    connecterAction(f, "mnuCreerAssemblage", [&f] { mnuAssemblage_Click(f); });
    connecterAction(f, "mnuLiberer", [] { mnuLiberer_Click(); });
    connecterAction(f, "mnuDecompose", [&f] { mnuDecompose_Click(f); });
    connecterAction(f, "mnuRemark", [] { mnuRemark_Click(); });
    connecterAction(f, "mnuRemplacerConnexionEqui", [] { mnuRemplacerConnexionEqui_Click(); });
    connecterAction(f, "mnuSwithRefMode", [] { mnuSwithRefMode_Click(); });
    connecterAction(f, "mnuGrouperHolder", [] { mnuGrouperHolder_Click(); });
    connecterAction(f, "mnuDecomposerSpindle", [] { mnuDecomposerSpindle_Click(); });
    connecterAction(f, "mnuReportModif", [] { mnuReportModif_Click(); });
    // Both copy entries share one handler and differ only in the direction they pass, 1 or 2.
    connecterAction(f, "mnuCopieParamOutil", [] { mnuCopieParam_Click(1); });
    connecterAction(f, "mnuCopieParamAssemblé", [] { mnuCopieParam_Click(2); });
}

// The red mark is a property of a tree node, so it is set after the filling; an insertion position
// of 0 means there is no mark to restore.
void Rafraichir_Volet(TALLEMO_FRM& f)
{
    Chargement_outil::Remplir_Arbre_Assemblage(*f.TreeViewAssemblage, IdAssemblageEdite());
    if (PositionInsertion() > 0)
        fond(f, PositionInsertion(), kMarque);
}

// Records that the edited assembly was just made around an element. The -1 is what
// ButtonCloseAssm_Click tests before deleting it again; genre 1 makes the index a Holders number,
// genre 2 a Cutters number. With genre 2, index 5 and a former value of 0, closing the unchanged
// assembly sets Cutters[5].AssemblyOnly back to 0.
void Assemblage_Provisoire(int genre, int index, int ancienAssemblyOnly)
{
    Assemblage::EtatAssemblage& e = Assemblage::etat();
    e.EditionAssemblage = -1;
    e.GenreSourceNouvelAssemblage = genre;
    e.IndexSourceNouvelAssemblage = index;
    e.AssemblyOnlySourceNouvelAssemblage = ancienAssemblyOnly;
}

// ---------------------------------------------------------------- opening

void mnuAssemblage_Click(TALLEMO_FRM& f)
{
    // Reset first, so that a -1 left by an earlier assembly does not get the one opened here
    // deleted on closing.
    EditionAssemblage() = 0;
    const ToolListe& lib = Librairie();
    if (lib.Sel_Tool > 0)
        FrmAssemblage::mnuAssemblage_Click(&f);
    // lib is a reference, so Sel_Assm is read as it stands after the form call above, including a
    // value set meanwhile.
    if (lib.Sel_Assm > 0 && lib.Tools.valid(lib.Sel_Assm))
        Ouvrir_Volet_Assemblage(f, lib.Sel_Assm);
}

// ---------------------------------------------------------------- the pane

void TreeViewAssemblage_MouseDown(int bouton)
{
    // Kept for the node click that follows, since itemPressed does not carry the button.
    SelectionArbre::etat().BoutonSouris = bouton;
}

// Gives -1 for the root, 3 for "Assm_3" and 0 for a node that is neither, such as "Cutter".
int Position_Noeud(const QTreeWidgetItem* noeud)
{
    const QString cle = ArbreCles::cle(noeud);
    if (cle == QLatin1String("Racine"))
        return -1;
    if (cle.startsWith(QLatin1String("Assm_")))
        return SelectionArbre::indexNoeud(cle);
    return 0;
}

// A right click on a component only stores its position and prepares the pop-up, leaving the
// library selection alone. Any other press, even a right click on the root or the cutter, changes
// the selection and reloads the detail.
void TreeViewAssemblage_NodeClick(TALLEMO_FRM& f, QTreeWidgetItem* noeud)
{
    if (!noeud)
        return;
    const int bouton = SelectionArbre::etat().BoutonSouris;
    const QString cle = ArbreCles::cle(noeud);
    const bool composant = cle.startsWith(QLatin1String("Assm_"));
    // A component's position is the number of its key: components of an
    // unknown class have no node, so counting nodes would miss them.
    const int position = composant ? SelectionArbre::indexNoeud(cle) : 0;

    // These entries act on a component; hiding them first keeps those shown by the previous click
    // from appearing over another kind of node.
    for (int i = 2; i <= 4; ++i)
        montrerItem(f, i, false);

    if (bouton == 2 && composant) {
        IdComposantAssemblage() = position;
        montrerItem(f, 2, true);
        montrerItem(f, 3, true);
        // Entry 4 runs Convertir_En_Queue_Outil and is offered for the first component only.
        if (position == 1)
            montrerItem(f, 4, true);
    } else {
        ToolListe& lib = Librairie();
        // Stays false when the pane's state names nothing valid; the selection and the detail are
        // then left as they were, and only the view is repainted.
        bool montre = false;
        if (cle == QLatin1String("Cutter")) {
            if (const Tool* t = assemblageEdite("TreeViewAssemblage_NodeClick")) {
                // One of Sel_Tool, Sel_Comp and Sel_Assm is set and the other two are zeroed,
                // because handlers such as mnuReportModif_Click test them separately.
                lib.Sel_Tool = t->CutterIndex;
                lib.Sel_Comp = 0;
                lib.Sel_Assm = 0;
                montre = true;
            }
        } else if (composant) {
            if (const int c = composantPosition("TreeViewAssemblage_NodeClick", position)) {
                lib.Sel_Comp = c;
                lib.Sel_Tool = 0;
                lib.Sel_Assm = 0;
                montre = true;
            }
        } else if (cle == QLatin1String("Racine")) {
            if (assemblageEdite("TreeViewAssemblage_NodeClick")) {
                lib.Sel_Assm = IdAssemblageEdite();
                lib.Sel_Tool = 0;
                lib.Sel_Comp = 0;
                montre = true;
            }
        }
        if (montre)
            etape([] { Chargement_outil::Detail_Outil(0); });
        f.Pic_Paint();
    }

    // Opened last, once the entries' visibility is settled. popup() returns at once, so the chosen
    // command runs later and finds the component through the stored position.
    if (bouton == 2)
        if (QMenu* m = f.menu(QStringLiteral("PopUpAssemblage")))
            m->popup(QCursor::pos());
}

void MnuPopUpAssemblage_Click(TALLEMO_FRM& f, int index)
{
    switch (index) {
    case 1: Assemblage::Filtrer_Elements_Assemblage(); break;
    case 2: {
        const int position = IdComposantAssemblage();
        // Checked again because the library may have changed between the click that stored the
        // position and the choice in the menu.
        if (!composantPosition("MnuPopUpAssemblage_Click", position))
            return;
        // The old mark is cleared while its position is still known; after the assignment below it
        // could no longer be found.
        if (PositionInsertion() > 0)
            fond(f, PositionInsertion(), kFond);
        PositionInsertion() = position;
        fond(f, position, kMarque);
        Assemblage::Inserer_Element_Assemblage(position);
        Fonction_Gestion_Bibliotheque::Signale_Modification();
        break;
    }
    case 3:
    case 4: {
        // The component's library number serves only to check that it exists and to read its name
        // for the question.
        const int c = composantPosition("MnuPopUpAssemblage_Click", IdComposantAssemblage());
        if (!c)
            return;
        const QString ident = Librairie().Holders[c].Ident;
        const bool supprimer = index == 3;
        // The text table drops trailing blanks: the one before the name is put back here.
        QString debut = supprimer ? MyLoadResString(9030) : MyLoadResString(3137);
        if (!debut.isEmpty() && !debut.endsWith(QLatin1Char(' ')))
            debut += QLatin1Char(' ');
        const QString texte = debut + ident + QLatin1Char('\n') + MyLoadResString(9031);
        // Any answer but Yes leaves before the assembly is touched or a modification is signalled.
        if (ui::questionNonParDefaut(texte, ui::Buttons::YesNo, ui::Icon::Question,
                                     MyLoadResString(supprimer ? 9032 : 3137)) != ui::Answer::Yes)
            return;
        // Deletion takes the position inside the assembly, not the library number c.
        if (supprimer)
            Assemblage::Supprimer_Element_Assemblage(IdAssemblageEdite(), IdComposantAssemblage());
        else
            Assemblage::Convertir_En_Queue_Outil();
        rafraichirApresModification(f);
        Fonction_Gestion_Bibliotheque::Signale_Modification();
        break;
    }
    default: break;
    }
}

// There are two ways out: a provisional assembly is deleted, any other is kept and selected in the
// library tree. Both bring the detail tree back in place of the pane.
void ButtonCloseAssm_Click(TALLEMO_FRM& f)
{
    ToolListe& lib = Librairie();
    const int a = IdAssemblageEdite();
    const QString cle = QStringLiteral("Assm_") + QString::number(a);
    Assemblage::EtatAssemblage& e = Assemblage::etat();
    if (e.EditionAssemblage == -1 && lib.Tools.valid(a)) {
        // Created around an element and never changed: it goes, and the
        // element is again what it was before.
        if (e.GenreSourceNouvelAssemblage == 1 && lib.Holders.valid(e.IndexSourceNouvelAssemblage))
            lib.Holders[e.IndexSourceNouvelAssemblage].AssemblyOnly = e.AssemblyOnlySourceNouvelAssemblage;
        else if (e.GenreSourceNouvelAssemblage == 2 && lib.Cutters.valid(e.IndexSourceNouvelAssemblage))
            lib.Cutters[e.IndexSourceNouvelAssemblage].AssemblyOnly = e.AssemblyOnlySourceNouvelAssemblage;
        // Must be worked out before the deletion changes the count. With 5 assemblies, closing
        // number 5 only removes one node; closing number 3 turns 4 and 5 into 3 and 4, so the
        // whole tree is refilled.
        const bool dernier = a == lib.Tools.count();
        Assemblage::Supprime_Assemblage(a);
        f.ButtonCloseAssm->hide();
        f.TreeViewAssemblage->hide();
        f.TreeViewDetail->show();
        // The remembered key would otherwise name a missing assembly, or the next one that has
        // taken over its index.
        if (SelectionArbre::etat().NoeudGlisse == cle)
            SelectionArbre::etat().NoeudGlisse.clear();
        if (dernier) {
            f.TreeViewTOOL->retirer(cle);
        } else {
            // The later assemblies moved down one index: their keys changed.
            etape([] { Chargement_outil::Remplir_Arbre_Librairie(); });
        }
        // The pane filtered the library tree to what fits the assembly: every
        // element is shown again, as after any other close.
        if (FiltreActif() != 0)
            etape([] { Assemblage::ListerComposant(1, 0); });
    } else {
        f.ButtonCloseAssm->hide();
        f.TreeViewAssemblage->hide();
        f.TreeViewDetail->show();
        // Mode 0 shows every element again whatever element it is given.
        etape([] { Assemblage::ListerComposant(1, 0); });
        // Looked up after the full list is shown again; when the key has no node, the library
        // selection stays unchanged.
        if (QTreeWidgetItem* n = montrerNoeud(f, cle)) {
            lib.Sel_Assm = a;
            lib.Sel_Tool = 0;
            lib.Sel_Comp = 0;
            f.TreeViewTOOL->setCurrentItem(n);
        }
    }
    // Cleared only after both branches, since the first one reads the source fields. Clearing the
    // -1 also keeps a later close from deleting another assembly.
    e.IdAssemblageEdite = 0;
    e.PositionInsertion = 0;
    e.EditionAssemblage = 0;
    e.GenreSourceNouvelAssemblage = 0;
    e.IndexSourceNouvelAssemblage = 0;
    e.AssemblyOnlySourceNouvelAssemblage = 0;
}

// Used for hovering and dropping alike: the data must carry a node key and an assembly must be
// open, its index being above 0.
bool Accepte_Glisser(const QMimeData* donnees)
{
    return donnees && donnees->hasFormat(QLatin1String(MimeCleNoeud)) && IdAssemblageEdite() > 0;
}

void TreeViewAssemblage_DragDrop(TALLEMO_FRM& f, const QString& cle, QTreeWidgetItem* cible)
{
    if (cible)
        f.TreeViewAssemblage->setCurrentItem(cible);
    // Stored before the drop routine runs, because that call receives only the dragged key and not
    // the target. A drop on "Assm_2" stores 2, one on the root -1.
    IdComposantAssemblage() = Position_Noeud(cible);
    ModuleDragDropCopyMove::Deposer_Sur_Assemblage(cle);
    SelectionArbre::EtatArbre& e = SelectionArbre::etat();
    // The drag is over, so its key and flag are cleared before the refresh.
    e.NoeudGlisse.clear();
    e.GlisserEnCours = false;
    rafraichirApresModification(f);
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

// ---------------------------------------------------------------- commands

void mnuLiberer_Click()
{
    if (confirmer(MyLoadResString(9019), 9020))
        Assemblage::Liberer_Assemblage();
}

void mnuDecompose_Click(TALLEMO_FRM& f)
{
    if (!confirmer(MyLoadResString(9019), 9020))
        return;
    // A failure here does not stop the handler; the remembered node is still brought into view.
    sansEchec([] { Assemblage::Liberer_Un_Assemblage(); });
    // Read after the call above, so a key changed by it is the one shown; a key without a node
    // does nothing.
    const QString cle = SelectionArbre::etat().NoeudGlisse;
    if (!cle.isEmpty())
        montrerNoeud(f, cle);
}

void mnuRemark_Click()
{
    // A refusal returns before the library is signalled as modified.
    if (!confirmer(MyLoadResString(9019), 9020))
        return;
    Assemblage::Remarque_Automatique();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

void mnuRemplacerConnexionEqui_Click()
{
    // Runs without a question, unlike the commands around it, and signals a modification each
    // time.
    Assemblage::RemplacerConnexionInvalide();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

void mnuSwithRefMode_Click()
{
    if (!confirmer(MyLoadResString(9019), 9020))
        return;
    Assemblage::ModeREf_Assemblage();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
}

void mnuGrouperHolder_Click()
{
    // The question is the same as for the other commands, but the title has its own text, 9071.
    if (confirmer(MyLoadResString(9019), 9071))
        sansEchec([] { Assemblage::Grouper_Holder_Assemblage(); });
}

void mnuDecomposerSpindle_Click()
{
    if (confirmer(MyLoadResString(9019), 9076))
        sansEchec([] { Assemblage::Decomposer_Spindle(); });
}

// Sends the selected element's changes on, kind 1 for a component and 2 for a tool, and shows the
// number returned. The message appears even when nothing is selected or the call fails, with n
// still 0.
void mnuReportModif_Click()
{
    if (!confirmer(MyLoadResString(9019), 9020))
        return;
    int n = 0;
    const ToolListe& lib = Librairie();
    if (lib.Sel_Comp > 0)
        sansEchec([&] { n = Assemblage::ReportModification(lib.Sel_Comp, 1); });
    // If both selections were set, this result would replace the first; the pane's node click sets
    // only one of them.
    if (lib.Sel_Tool > 0)
        sansEchec([&] { n = Assemblage::ReportModification(lib.Sel_Tool, 2); });
    ui::msgBox(MyLoadResString(9027) + QString::number(n));
}

// The direction is handed on unchanged, and a failure of the copy is passed over silently.
void mnuCopieParam_Click(int direction)
{
    if (confirmer(MyLoadResString(9019), 9020))
        sansEchec([direction] { Assemblage::Migre_Cut_Param(direction); });
}

} // namespace VoletAssemblage

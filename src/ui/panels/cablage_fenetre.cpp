#include "ui/panels/cablage_fenetre.h"

#include "core/userinterface.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "libfiles/lecture_tebis.h"
#include "geometry/view/opengl.h"
#include "model/fonction_gestion_bibliotheque_cone.h"
#include "model/modulefolder.h"
#include "ui/main/arbrecles.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/dialogtournage.h"
#include "ui/panels/edition_proprietes.h"
#include "ui/panels/menu_geometrie.h"
#include "ui/panels/selection_arbre.h"
#include "ui/panels/arbre_detail.h"
#include "ui/panels/selection_detail.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace SelectionArbre {

namespace {

int touches(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// MouseDown of the library tree: the button, the keys and the node under the
// mouse are noted before the tree reports the press on a node.
// Also notes that a key is down on the tree, so that a current node moved by
// that key is told from one moved by the program.
bool toucheEnCours = false;

class SourisArbre : public QObject {
public:
    SourisArbre(ArbreCles* arbre) : QObject(arbre), arbre_(arbre)
    {
        arbre->viewport()->installEventFilter(this);
        arbre->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress)
            toucheEnCours = true;
        else if (ev->type() == QEvent::KeyRelease || ev->type() == QEvent::FocusOut)
            toucheEnCours = false;
        if (ev->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(ev);
            EtatArbre& e = etat();
            e.BoutonSouris = bouton(m->button());
            e.EtatTouches = touches(m->modifiers());
            const QTreeWidgetItem* n = arbre_->itemAt(m->position().toPoint());
            e.NoeudGlisse = n ? ArbreCles::cle(n) : QString();
            e.GlisserEnCours = false;
        }
        return false;
    }

private:
    ArbreCles* arbre_;
};

} // namespace

// Menu entries and sub-menus by name, as the click left them.
void appliquerMenus(TALLEMO_FRM& f, const QHash<QString, bool>& menus)
{
    for (auto it = menus.begin(); it != menus.end(); ++it) {
        if (QAction* a = f.action(it.key()))
            a->setVisible(it.value());
        else if (QMenu* m = f.menu(it.key()))
            m->menuAction()->setVisible(it.value());
        else if (auto* s = qobject_cast<QAction*>(f.controle(it.key()))) // a named separator
            s->setVisible(it.value());
    }
}

namespace {

void clic(TALLEMO_FRM& f, QTreeWidgetItem* item)
{
    if (!item) return;
    EtatArbre& e = etat();
    OpenGL::vue().Echelle = OpenGL::vue().EchelleReference;
    const ResultatClic r = NodeClick(ArbreCles::cle(item), e);
    appliquerMenus(f, e.menus);
    f.TreeViewTOOL->setToolTip(r.infobulle);
    ui::current().setStatus(1, r.statut1);
    if (!r.statut2.isNull()) ui::current().setStatus(2, r.statut2);
    f.Pic_Paint();
    OpenGL::vue().Echelle = OpenGL::vue().EchelleDefaut;
    OpenGL::vue().EchelleReference = OpenGL::vue().EchelleDefaut;
    OpenGL::Ajuste_Zoom();
    if (!r.popup.isEmpty())
        if (QMenu* m = f.menu(r.popup)) m->popup(QCursor::pos());
}

// A command run by its shortcut, or the window closing, moves no focus: what
// was typed in a property box and not yet validated is validated first, so
// that the command (a save, the closing question) finds it in the library.
class ValidationAvantCommande : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::Shortcut || ev->type() == QEvent::Close)
            if (panneaux::FrameDetail* c = Chargement_outil::cadres(); c && c->edition)
                c->edition->Valider_En_Cours();
        return false;
    }
};

// After every change of the library, once the command that made it has
// finished: the property frames, the detail tree and the 3D view show the
// selection as it now is. A selection that is gone empties them; an element
// renamed or another element selected fills them again. The parts of an
// assembly chosen in the detail tree stay as they are while the same
// element is selected, and so does a magazine table or an import's files.
void montrerSelection(TALLEMO_FRM& f)
{
    const ToolListe& lib = Librairie();
    if (!Chargement_outil::Affichage_A_Jour()) {
        if (lib.Sel_Comp <= 0 && lib.Sel_Tool <= 0 && lib.Sel_Assm <= 0 && lib.Sel_Tset <= 0) {
            Chargement_outil::Detail_Outil(-1);
            if (f.TreeViewDetail->noeud(QStringLiteral("Racine"))) {
                f.TreeViewDetail->vider();
                SelectionDetail::etat().AssemblageDetail = 0;
            }
        } else {
            // The detail tree is rebuilt only where it shows an element's
            // parts (or nothing): a magazine table or the files of an import
            // stay on show.
            const bool parties = f.TreeViewDetail->topLevelItemCount() == 0
                || f.TreeViewDetail->noeud(QStringLiteral("Racine"));
            const bool partie = SelectionDetail::etat().AssemblageDetail != 0
                && Chargement_outil::Selection_Affichee_Meme_Element();
            Chargement_outil::Detail_Outil(parties && !partie ? 0 : -1);
        }
    }
    f.Pic_Paint();
}

} // namespace

int bouton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

void Connecter_Fenetre(TALLEMO_FRM& f)
{
    auto cadres = std::make_shared<panneaux::FrameDetail>(f.FrameInfoBase, f.FrameParametresAvancee,
                                                          f.FrameInfoAnnexe, f.FrameInfoTset, false);
    ArbreCles* detail = f.TreeViewDetail;
    Chargement_outil::ArbreDetail arbre;
    arbre.vider = [detail] {
        detail->vider();
        // The parts of the assembly are gone with the tree.
        SelectionDetail::etat().AssemblageDetail = 0;
    };
    arbre.ajouter = [detail](const QString& parent, const QString& cle, const QString& texte, const QString& image) {
        try {
            detail->ajouter(parent, cle, texte, image);
        } catch (const ArbreCles::ErreurCle&) {
            // A node the tree already has (two branches of one display) stays once.
        }
    };
    arbre.developper = [detail](const QString& cle) {
        if (QTreeWidgetItem* n = detail->noeud(cle)) n->setExpanded(true);
    };
    arbre.contient = [detail](const QString& cle) { return detail->noeud(cle) != nullptr; };
    Chargement_outil::installerPanneaux(cadres.get(), arbre);
    // A turning tool shown in the panels opens the turning dialog over the view.
    // The window may go before the hook does (tests build several windows).
    Chargement_outil::crochets().dialogueTournage = [fenetre = QPointer<TALLEMO_FRM>(&f)](int index) {
        DialogTournage::Afficher(fenetre.data(), index);
    };
    // The frames live as long as the window's boxes.
    QObject::connect(f.FrameDetail, &QObject::destroyed, [cadres]() mutable {
        if (Chargement_outil::cadres() == cadres.get()) Chargement_outil::installerPanneaux(nullptr, {});
        cadres.reset();
    });
    new SourisArbre(f.TreeViewTOOL);
    // Every change of the library ends with a rebuild of the tree or the
    // modified mark: both have the selection shown as it now is.
    Fonction_Gestion_Bibliotheque::Installer_Affichage_Apres_Changement(
        [fenetre = QPointer<TALLEMO_FRM>(&f)] {
            if (fenetre) montrerSelection(*fenetre);
            else OpenGL::Repeint_Vue_Principale();
        });
    QObject::connect(f.TreeViewTOOL, &ArbreCles::reconstruit, &f,
                     [] { Fonction_Gestion_Bibliotheque::Demander_Affichage(); });
    Assemblage::hooks().apresModification = [] { Fonction_Gestion_Bibliotheque::Demander_Affichage(); };
    // A deleted folder can no longer receive new elements or a paste.
    ModuleFolder::setFolderDeletedHook([] { etat().DossierSelectionne.clear(); });
    // A TXF file appended to the library goes into the selected folder.
    LECTURE_TEBIS::Services().DossierSelectionne = [] { return etat().DossierSelectionne; };
    QObject::connect(f.TreeViewTOOL, &QTreeWidget::itemPressed, f.TreeViewTOOL,
                     [&f](QTreeWidgetItem* item, int) { clic(f, item); });
    // Moving the current node with the keyboard (arrows, Home/End, Page
    // Up/Down, a typed letter) selects it as a left click does; a press of
    // the mouse moves the current node too but is handled as the press.
    QObject::connect(f.TreeViewTOOL, &QTreeWidget::currentItemChanged, f.TreeViewTOOL,
                     [&f](QTreeWidgetItem* item, QTreeWidgetItem*) {
                         if (!item || !toucheEnCours || QGuiApplication::mouseButtons() != Qt::NoButton)
                             return;
                         EtatArbre& e = etat();
                         e.BoutonSouris = 1;
                         e.EtatTouches = touches(QGuiApplication::keyboardModifiers());
                         e.NoeudGlisse = ArbreCles::cle(item);
                         e.GlisserEnCours = false;
                         clic(f, item);
                     });
    // The element pop-up's geometry entries, and the cone rebuild that the
    // assembly commands call.
    MenuGeometrie::Connecter(f);
    // The detail tree's click, right click and double click.
    SelectionDetail::Connecter(f);
    auto* validation = new ValidationAvantCommande(&f);
    f.installEventFilter(validation);
    for (QAction* a : f.findChildren<QAction*>()) a->installEventFilter(validation);
    Fonction_Gestion_Bibliotheque::Installer_Crochet_Cone();
    Chargement_outil::Detail_Outil(-1);
}

} // namespace SelectionArbre

/*
 * Turns presses, key moves and double clicks on the detail tree into selections. An event filter
 * first notes the button in etat(), then the tree's signals reach clic, which passes the node's
 * key and image to NodeClick and applies the result to menus, tool tip, status panels and view.
 * The button must be stored before clic runs, so the keyboard path writes it itself. A double
 * click goes through DblClick and may refit the view.
 */
#include "ui/panels/arbre_detail.h"

#include "core/userinterface.h"
#include "geometry/view/opengl.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/cablage_fenetre.h"
#include "ui/panels/selection_arbre.h"
#include "ui/panels/selection_detail.h"
#include "ui/view/vue_opengl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace SelectionDetail {

namespace {

// MouseDown of the detail tree notes the button before the tree reports the
// press on a node; a key held on the tree tells a current node moved by the
// keyboard from one moved by the program.
class SourisDetail : public QObject {
public:
    explicit SourisDetail(ArbreCles* arbre) : QObject(arbre)
    {
        // Qt delivers mouse presses to the viewport but keys and focus changes to the tree itself,
        // so the filter has to sit on both.
        arbre->viewport()->installEventFilter(this);
        arbre->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::KeyPress: toucheEnCours = true; break;
        case QEvent::KeyRelease:
        // If focus leaves while a key is down, its release goes to another widget; without this
        // case the flag would stay set.
        case QEvent::FocusOut: toucheEnCours = false; break;
        case QEvent::MouseButtonPress:
            etat().BoutonSouris = SelectionArbre::bouton(static_cast<QMouseEvent*>(ev)->button());
            break;
        default: break;
        }
        return false;
    }
    bool toucheEnCours = false;
};

void clic(TALLEMO_FRM& f, QTreeWidgetItem* item)
{
    if (!item) return;
    QHash<QString, bool>& menus = SelectionArbre::etat().menus;
    const ResultatClic r = NodeClick(ArbreCles::cle(item), ArbreCles::image(item), menus);
    if (r.menusModifies) SelectionArbre::appliquerMenus(f, menus);
    f.TreeViewDetail->setToolTip(r.infobulle);
    ui::current().setStatus(1, r.statut1);
    // A null text leaves the second panel as it was, while an empty but non-null one blanks it.
    if (!r.statut2.isNull()) ui::current().setStatus(2, r.statut2);
    f.Pic_Paint();
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    OpenGL::Ajuste_Zoom();
    if (r.popup)
        if (QMenu* m = f.menu(QStringLiteral("mnuPopUp"))) m->popup(QCursor::pos());
}

// The view reset to its default scale, fitted and painted.
void recadrer(TALLEMO_FRM& f)
{
    if (auto* vue = qobject_cast<VueOpenGL*>(f.Pic)) {
        vue->Pic_DblClick();
    } else {
        OpenGL::EtatVue& v = OpenGL::vue();
        v.Echelle = v.EchelleDefaut;
        v.EchelleReference = v.EchelleDefaut;
        OpenGL::Ajuste_Zoom();
    }
    f.Pic_Paint();
}

} // namespace

void Connecter(TALLEMO_FRM& f)
{
    ArbreCles* arbre = f.TreeViewDetail;
    if (!arbre) return;
    auto* souris = new SourisDetail(arbre);
    QPointer<TALLEMO_FRM> fenetre(&f);
    QObject::connect(arbre, &QTreeWidget::itemPressed, arbre, [fenetre](QTreeWidgetItem* item, int) {
        if (fenetre) clic(*fenetre, item);
    });
    // The keyboard moves the current node: selected as a left click.
    QObject::connect(arbre, &QTreeWidget::currentItemChanged, arbre,
                     [fenetre, souris](QTreeWidgetItem* item, QTreeWidgetItem*) {
                         // A mouse press also moves the current node, and itemPressed already
                         // handles it; without the button test clic would run twice.
                         if (!fenetre || !item || !souris->toucheEnCours ||
                             QGuiApplication::mouseButtons() != Qt::NoButton)
                             return;
                         // The last real press may have been a right click, which would leave 2
                         // here, so the left button's number is written before clic.
                         etat().BoutonSouris = 1;
                         clic(*fenetre, item);
                     });
    QObject::connect(arbre, &QTreeWidget::itemDoubleClicked, arbre, [fenetre](QTreeWidgetItem* item, int) {
        if (!fenetre || !item) return;
        const ResultatDblClic r = DblClick(ArbreCles::cle(item), ArbreCles::image(item), item->text(0));
        if (r.recadrerVue) recadrer(*fenetre);
    });
}

} // namespace SelectionDetail

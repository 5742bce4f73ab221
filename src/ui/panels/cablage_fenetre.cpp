#include "ui/panels/cablage_fenetre.h"

#include "core/userinterface.h"
#include "geometry/view/opengl.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <memory>

namespace SelectionArbre {

namespace {

int boutonCourant()
{
    const Qt::MouseButtons b = QGuiApplication::mouseButtons();
    if (b & Qt::RightButton) return 2;
    if (b & Qt::MiddleButton) return 4;
    if (b & Qt::LeftButton) return 1;
    return 0;
}

int touchesCourantes()
{
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// Menu entries and sub-menus by name, as the click left them.
void appliquerMenus(TALLEMO_FRM& f, const QHash<QString, bool>& menus)
{
    for (auto it = menus.begin(); it != menus.end(); ++it) {
        if (QAction* a = f.action(it.key()))
            a->setVisible(it.value());
        else if (QMenu* m = f.menu(it.key()))
            m->menuAction()->setVisible(it.value());
    }
}

void clic(TALLEMO_FRM& f, QTreeWidgetItem* item)
{
    if (!item) return;
    EtatArbre& e = etat();
    e.BoutonSouris = boutonCourant();
    e.EtatTouches = touchesCourantes();
    e.GlisserEnCours = false;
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

} // namespace

void Connecter_Fenetre(TALLEMO_FRM& f)
{
    auto cadres = std::make_shared<panneaux::FrameDetail>(f.FrameInfoBase, f.FrameParametresAvancee,
                                                          f.FrameInfoAnnexe, f.FrameInfoTset, false);
    ArbreCles* detail = f.TreeViewDetail;
    Chargement_outil::ArbreDetail arbre;
    arbre.vider = [detail] { detail->vider(); };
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
    Chargement_outil::installerPanneaux(cadres.get(), arbre);
    // The frames live as long as the window's boxes.
    QObject::connect(f.FrameDetail, &QObject::destroyed, [cadres]() mutable {
        if (Chargement_outil::cadres() == cadres.get()) Chargement_outil::installerPanneaux(nullptr, {});
        cadres.reset();
    });
    QObject::connect(f.TreeViewTOOL, &QTreeWidget::itemPressed, f.TreeViewTOOL,
                     [&f](QTreeWidgetItem* item, int) { clic(f, item); });
    Chargement_outil::Detail_Outil(-1);
}

} // namespace SelectionArbre

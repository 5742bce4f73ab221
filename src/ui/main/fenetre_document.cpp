#include "ui/main/fenetre_document.h"

#include "model/assemblage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace DocumentBibliotheque {

void Connecter_Menu_Fichier(TALLEMO_FRM& f)
{
    f.connecterCommandes({
        {"mnuSauver", [] { mnuSauver_Click(); }},
        {"mnuChargerFichierOutil", mnuChargerFichierOutil_Click},
        {"mnuEcrireFichierOutil", mnuEcrireFichierOutil_Click},
        {"mnuRestaurerFichierOutil", mnuRestaurerFichierOutil_Click},
        {"mnuChargerLibOutil", mnuChargerLibOutil_Click},
        {"mnuRAZLibOutil", mnuRAZLibOutil_Click},
    });

    // The services reach the window only while it exists.
    QPointer<TALLEMO_FRM> fenetre(&f);
    Services& s = services();
    s.viderArbreDetail = [fenetre] {
        if (fenetre && fenetre->TreeViewDetail)
            fenetre->TreeViewDetail->vider();
    };
    s.oublierTableMagasin = [fenetre] {
        if (!fenetre || !fenetre->TreeViewDetail)
            return;
        // The table's rows stand under the root "LIB"; the empty root stays.
        QTreeWidgetItem* racine = fenetre->TreeViewDetail->noeud(QStringLiteral("LIB"));
        if (racine && racine->childCount() > 0)
            fenetre->premiersNoeudsDetail();
    };
    s.fermerVoletAssemblage = [fenetre] {
        if (!fenetre)
            return;
        if (fenetre->ButtonCloseAssm)
            fenetre->ButtonCloseAssm->hide();
        if (fenetre->TreeViewAssemblage)
            fenetre->TreeViewAssemblage->hide();
        if (fenetre->TreeViewDetail)
            fenetre->TreeViewDetail->show();
    };
    s.redessinerVue = [fenetre] {
        if (fenetre)
            fenetre->Pic_Paint();
    };
    // The assembly commands and the property panel show a proposed length
    // or a new type in the view before they ask.
    Assemblage::hooks().dessinerVue = s.redessinerVue;
}

bool Fermeture_Fenetre_Principale(TALLEMO_FRM& f)
{
    // Each other window closes through its own handler; the first refusal
    // cancels the whole shut-down before anything is asked of the library.
    const QList<QWidget*> fenetres = QApplication::topLevelWidgets();
    for (QWidget* w : fenetres) {
        if (w == &f || !w->isVisible() || qobject_cast<QMenu*>(w))
            continue;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (!w->close())
            return false;
    }
    return Form_QueryUnload();
}

} // namespace DocumentBibliotheque

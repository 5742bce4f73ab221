/*
 * Turns a click on the tree's unit command into one exclusive selection, has the unit of that
 * element switched, then refreshes the panels, the drawing and the zoom. The selection fields are
 * set before the refresh because the detail panels are filled from them and take no element as
 * argument.
 */
#include "ui/panels/changement_unite.h"

#include "geometry/view/opengl.h"
#include "model/fonction_gestion_bibliotheque.h"
#include "model/library.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"
#include "core/vb.h"

#include <QAction>
#include <exception>

namespace ChangementUnite {

void Connecter(TALLEMO_FRM& f)
{
    QAction* a = f.action(QStringLiteral("mnuChangerUnité"));
    if (!a)
        return;
    a->setEnabled(true);
    // The window is the context object, so Qt drops the connection with it and the captured
    // reference stays valid. The key is read at click time; without a tree it is empty.
    QObject::connect(a, &QAction::triggered, &f, [&f] {
        mnuChangerUnité_Click(f.TreeViewTOOL ? f.TreeViewTOOL->cleSelection() : QString());
    });
}

void mnuChangerUnité_Click(const QString& cle)
{
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleReference;

    ToolListe& lib = model::library();
    const QString type = SelectionArbre::typeNoeud(cle);
    const int n = SelectionArbre::indexNoeud(cle);
    if (type == QLatin1String("Comp")) {
        // The node number goes through Comp_Ind to get the selection, while the unit change takes
        // the number itself.
        vb::ResumeNext([&] { lib.Sel_Comp = lib.Comp_Ind[n]; });
        lib.Sel_Tool = lib.Sel_Assm = 0;
        Fonction_Gestion_Bibliotheque::Change_Unité_Element(1, n);
    } else if (type == QLatin1String("Outil")) {
        vb::ResumeNext([&] { lib.Sel_Tool = lib.Tool_Ind[n]; });
        lib.Sel_Comp = lib.Sel_Assm = 0;
        Fonction_Gestion_Bibliotheque::Change_Unité_Element(2, n);
    } else if (type == QLatin1String("Assm")) {
        lib.Sel_Assm = n;
        lib.Sel_Comp = lib.Sel_Tool = 0;
        Fonction_Gestion_Bibliotheque::Change_Unité_Element(3, n);
    } else {
        lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = 0;
    }

    vb::ResumeNext([] { Chargement_outil::Detail_Outil(0); });
    vb::ResumeNext([] {
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
            f->Pic_Paint();
    });
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    vb::ResumeNext([] { OpenGL::Ajuste_Zoom(); });
}

} // namespace ChangementUnite

#include "ui/main/passage_editeur.h"

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "profile_editor/modulecommunediteur.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"

#include <QPointer>

namespace PassageEditeur {

namespace {

// The node of batch entry n: keyed "DXF_COMP@n" or "TDM_COMP@n", else the
// n-th node of the tree.
QTreeWidgetItem* noeudLot(ArbreCles& arbre, int n)
{
    for (const char* prefixe : {"DXF_COMP@", "TDM_COMP@"})
        if (QTreeWidgetItem* it = arbre.noeud(QString::fromLatin1(prefixe) + QString::number(n)))
            return it;
    const QStringList cles = arbre.cles();
    if (n >= 1 && n <= cles.size())
        return arbre.noeud(cles[n - 1]);
    return nullptr;
}

} // namespace

void Connecter(TALLEMO_FRM& f)
{
    ModuleCommunEditeur::Installer();
    QPointer<TALLEMO_FRM> fenetre(&f);
    ModuleCommunEditeur::Services& s = ModuleCommunEditeur::services();
    s.ViderArbreDetail = [fenetre] {
        if (fenetre && fenetre->TreeViewDetail)
            fenetre->TreeViewDetail->vider();
    };
    s.AjouterNoeudDetail = [fenetre](const QString& cle, const QString& texte, const QString& image) {
        if (!fenetre || !fenetre->TreeViewDetail)
            return;
        try {
            fenetre->TreeViewDetail->ajouterDouble(QString(), cle, texte, image);
        } catch (const ArbreCles::ErreurCle&) {
        }
    };
    s.ImageNoeudDetail = [fenetre](int position, const QString& image) {
        if (!fenetre || !fenetre->TreeViewDetail)
            return;
        if (QTreeWidgetItem* it = noeudLot(*fenetre->TreeViewDetail, position))
            ArbreCles::definirImage(it, image);
    };
    // A TDM catalogue item drawn in the editor is written with its contour.
    s.Ecriture_TXF_TDM = LECTURE_SQL_TDM::Ecriture_TXF_TDM;
    s.Redessiner = [fenetre] {
        Chargement_outil::Detail_Outil(0);
        if (fenetre)
            fenetre->Pic_Paint();
    };
    // A drawing named on the command line or dropped on the tree.
    DispatchFormats::lecteurs().Ouvrir_Dessin = [](const QString& chemin) {
        if (!EditeurProfil::Disponible()) {
            DispatchFormats::Signaler_Non_Implemente();
            return;
        }
        EditeurProfil::Ouvrir_Dessin(chemin);
    };
}

} // namespace PassageEditeur

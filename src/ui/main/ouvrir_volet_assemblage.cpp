#include "ui/main/ouvrir_volet_assemblage.h"

#include "model/assemblage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"

#include <QPushButton>

namespace VoletAssemblage {

void Ouvrir_Volet_Assemblage(TALLEMO_FRM& f, int a)
{
    f.TreeViewDetail->hide();
    f.TreeViewAssemblage->show();
    f.ButtonCloseAssm->show();
    f.ButtonCloseAssm->raise();
    IdAssemblageEdite() = a;
    Chargement_outil::Remplir_Arbre_Assemblage(*f.TreeViewAssemblage, a);
    Assemblage::Filtrer_Elements_Assemblage();
}

} // namespace VoletAssemblage

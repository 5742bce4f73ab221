#include "ui/main/ouvrir_volet_assemblage.h"

#include "model/assemblage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"

#include <QPushButton>

namespace VoletAssemblage {

void Ouvrir_Volet_Assemblage(TALLEMO_FRM& f, int a)
{
    f.TreeViewDetail->hide();
    f.TreeViewAssemblage->show();
    f.ButtonCloseAssm->show();
    f.ButtonCloseAssm->raise();
    IdAssemblageEdite() = a;
    // A mark belongs to the assembly it was made on.
    PositionInsertion() = 0;
    Rafraichir_Volet(f);
    Assemblage::Filtrer_Elements_Assemblage();
}

} // namespace VoletAssemblage

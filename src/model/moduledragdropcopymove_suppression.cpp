#include "model/moduledragdropcopymove_suppression.h"

#include "core/vb.h"
#include "model/fonction_gestion_bibliotheque_elements.h"
#include "model/library.h"

namespace ModuleDragDropCopyMove {

int Genre_Cle(const QString& cle, int* n)
{
    const qsizetype p = cle.indexOf(QLatin1Char('_'));
    const QString type = p < 0 ? cle : cle.left(p);
    int genre = 0;
    if (type == QLatin1String("Comp"))
        genre = 1;
    else if (type == QLatin1String("Outil"))
        genre = 2;
    else if (type == QLatin1String("Assm"))
        genre = 3;
    if (n) {
        bool ok = false;
        const int v = p < 0 ? 0 : cle.mid(p + 1).toInt(&ok);
        *n = genre != 0 && ok ? v : 0;
    }
    return genre;
}

int Supprimer_Element_Noeud(const QString& cle, int deleteFile)
{
    ToolListe& lib = model::library();
    int n = 0;
    const int genre = Genre_Cle(cle, &n);
    // Each assignment stands alone: a key beyond its list leaves that
    // selection as it was and the deletion reports the error.
    const auto etape = [](auto&& f) {
        try {
            f();
        } catch (const vb::RuntimeError&) {
        }
    };
    switch (genre) {
    case 1:
        etape([&] { lib.Sel_Comp = lib.Comp_Ind[n]; });
        lib.Sel_Tool = lib.Sel_Assm = 0;
        break;
    case 2:
        etape([&] { lib.Sel_Tool = lib.Tool_Ind[n]; });
        lib.Sel_Comp = lib.Sel_Assm = 0;
        break;
    case 3:
        lib.Sel_Assm = n;
        lib.Sel_Comp = lib.Sel_Tool = 0;
        break;
    default:
        lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = 0;
        return 0;
    }
    return Fonction_Gestion_Bibliotheque::Supprime_Element(genre, n, deleteFile);
}

} // namespace ModuleDragDropCopyMove

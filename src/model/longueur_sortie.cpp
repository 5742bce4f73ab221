#include "model/longueur_sortie.h"

#include "model/mesures_poche.h"

namespace model {

float Longueur_Pile(const ToolListe& lib, const Tool& a)
{
    double pile = 0;
    for (int k = 1; k <= a.HolderList.count(); ++k)
        if (lib.Holders.valid(a.HolderList[k]) && lib.Holders[a.HolderList[k]].Length > 0)
            pile += lib.Holders[a.HolderList[k]].Length;
    return float(pile);
}

float Longueur_Sortie(const ToolListe& lib, const Tool& a, float pile)
{
    if (pile < 0)
        pile = 0;
    // Worked out in double and rounded once, so that a peer adding the
    // stack back in single precision finds the length typed.
    if (a.Length > pile)
        return float(double(a.Length) - double(pile));
    if (a.LengthOutPut > 0)
        return a.LengthOutPut;
    // A cutter without out length stands out its overall length.
    return lib.Cutters.valid(a.CutterIndex) ? Longueur_Fraise(lib.Cutters[a.CutterIndex]) : 0.0f;
}

float Longueur_Sortie(const ToolListe& lib, const Tool& a)
{
    return Longueur_Sortie(lib, a, Longueur_Pile(lib, a));
}

float Longueur_Jauge(const ToolListe& lib, const Tool& a, float pile)
{
    if (pile < 0)
        pile = 0;
    if (a.Length > pile)
        return a.Length;
    return float(double(pile) + double(Longueur_Sortie(lib, a, pile)));
}

} // namespace model

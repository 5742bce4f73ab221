/*
 * Works out the length and radii that a magazine pocket passes on, trying the pocket's own values
 * first and then the cutter or assembly that Correspondance and Adresse point to. Poche_Mesuree
 * gathers them in a copy of the pocket, so the library stays as it was. Noter_Longueur_Poche adds
 * to one static list that Texte_Poches_Sans_Longueur turns into text; it keeps growing until a
 * caller empties it.
 */
#include "model/mesures_poche.h"

#include "model/forme_proche.h"
#include "model/longueur_sortie.h"

#include <algorithm>

namespace model {

float Longueur_Fraise(const Cutter& c)
{
    if (c.Length > 0)
        return c.Length;
    return c.TotalLen > 0 ? c.TotalLen : 0.0f;
}

float Longueur_Poche(const ToolListe& lib, const Tset& t)
{
    if (t.SettingLen > 0)
        return t.SettingLen;
    if (t.L > 0)
        return t.L;
    // Adresse indexes Tools when Correspondance is 2 and Cutters when it is 1, so neither field
    // means anything without the other.
    if (t.Correspondance == 2 && lib.Tools.valid(t.Adresse)) {
        const Tool& a = lib.Tools[t.Adresse];
        if (a.Length > 0)
            return a.Length;
        return Longueur_Jauge(lib, a, Longueur_Pile(lib, a));
    }
    if (t.Correspondance == 1 && lib.Cutters.valid(t.Adresse)) {
        const Cutter& c = lib.Cutters[t.Adresse];
        return c.SettingLen > 0 ? c.SettingLen : Longueur_Fraise(c);
    }
    return 0;
}

const Cutter* Fraise_Poche(const ToolListe& lib, const Tset& t)
{
    if (t.Correspondance == 2 && lib.Tools.valid(t.Adresse)) {
        const int c = lib.Tools[t.Adresse].CutterIndex;
        return lib.Cutters.valid(c) ? &lib.Cutters[c] : nullptr;
    }
    if (t.Correspondance == 1 && lib.Cutters.valid(t.Adresse))
        return &lib.Cutters[t.Adresse];
    return nullptr;
}

RayonsPoche Rayons_Poche(const ToolListe& lib, const Tset& t)
{
    if (t.R > 0)
        return {t.R, t.R2};
    const Cutter* c = Fraise_Poche(lib, t);
    // Written as a negated test so that a NaN diameter is turned away as well as zero or a
    // negative one.
    if (!c || !(c->Diameter > 0))
        return {t.R, t.R2};
    const float r = c->Diameter / 2;
    // A diameter of 10 with a corner radius of 8 gives R 5 and R2 5; a negative corner radius
    // gives 0.
    return {r, std::clamp(c->CornerRad, 0.0f, r)};
}

Tset Poche_Mesuree(const ToolListe& lib, const Tset& poche)
{
    Tset p = poche;
    // A controller's L is the pocket's own: its setting length is what the
    // measuring program checks the tool against, not the length it runs with.
    if (!(p.L > 0))
        p.L = Longueur_Poche(lib, poche);
    const RayonsPoche r = Rayons_Poche(lib, poche);
    p.R = r.R;
    p.R2 = r.R2;
    return p;
}

QStringList& Poches_Sans_Longueur()
{
    static QStringList l;
    return l;
}

void Noter_Longueur_Poche(const ToolListe& lib, const Tset& poche, int index)
{
    if (Longueur_Poche(lib, poche) > 0)
        return;
    const QString nom = poche.Name.isEmpty() ? poche.Ident : poche.Name;
    const int numero = poche.Number != 0 ? poche.Number : index;
    Poches_Sans_Longueur() << nom + QStringLiteral(" (T ") + QString::number(numero) + QLatin1Char(')');
}

QString Texte_Poches_Sans_Longueur()
{
    return Texte_Liste(Poches_Sans_Longueur(), 22650);
}

} // namespace model

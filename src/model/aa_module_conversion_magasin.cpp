/*
 * Turns a cutter or an assembly into one common Element record and writes it into a numbered
 * pocket of the shared library magazine, or clears the pockets that refer to such an element. Both
 * add functions end in ajouter, which picks the pocket, has remplirPoche fill it and then signals
 * the modification. Pockets count from 1, so 0 is free to mean refused or nothing emptied. The
 * display is refreshed through the installed hooks, or by a tree rebuild request when a hook is
 * absent.
 */
#include "model/aa_module_conversion_magasin.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace AA_Module_Conversion {

MagasinHooks& magasinHooks()
{
    static MagasinHooks h;
    return h;
}

namespace {

// What a pocket takes from its element: the element's own values, and the
// cutting values from the cutter (the element itself or the assembly's).
struct Element {
    QString Ident, IDN, OrigineFolder, Remark;
    int Number = 0;
    float Length = 0;
    double SettingLen = 0;
    int index = 0;
    int kind = 0; // 1 cutter, 2 assembly
    const Cutter* cutter = nullptr;
};

void remplirPoche(Tset& p, int numero, const Element& e)
{
    // The cutter pointer must be set, as it is dereferenced unchecked. For an assembly the name,
    // length and index are its own, while diameters and angles come from its cutter.
    const Cutter& c = *e.cutter;
    p.Number = numero;
    p.Name = e.Ident;
    p.Adresse = e.index;
    p.Correspondance = e.kind;
    if (!e.IDN.isEmpty())
        p.Ident = e.IDN;
    else
        p.Ident = Nettoie_Nom(e.Ident).replace(QLatin1Char(' '), QLatin1Char('_'));
    p.Folder = e.OrigineFolder;
    p.FullPath = p.Folder + QLatin1Char('/') + p.Name;
    p.L = e.Length;
    // A zero setting length counts as not given: Length 80 with SettingLen 0 stores 80.
    p.SettingLen = float(e.SettingLen != 0 ? e.SettingLen : double(e.Length));
    p.NumTyp = c.NumType;
    p.R = c.Diameter / 2;
    p.R_TIP = c.PointDiam / 2;
    p.R2 = c.CornerRad;
    p.CUT = float(c.EdgeNr);
    p.CH_ANGLE = c.ChamferAng;
    p.T_ANGLE = c.PointAng;
    p.LCUTS = c.CutEdgeLen;
}

void dejaPresent(const Element& e, int poche)
{
    ui::msgBox(Ressource::MyLoadResString(3780) + QString::number(poche), ui::Buttons::Ok, ui::Icon::Critical, e.Ident);
}

void reconstruireArbre()
{
    if (magasinHooks().remplirArbreLibrairie)
        magasinHooks().remplirArbreLibrairie();
    else
        ui::current().requestTreeRebuild();
}

int ajouter(const Element& e)
{
    ToolListe& lib = model::library();
    const int n = e.Number;
    // Number 0 means no pocket of its own: a pocket with the same name and folder refuses the
    // element before a free one is sought.
    if (n == 0) {
        for (int i = 1; i <= lib.NB_Tset && i <= lib.Tsets.count(); ++i) {
            const Tset& p = lib.Tsets[i];
            if (p.Name == e.Ident && p.Folder == e.OrigineFolder) {
                dejaPresent(e, p.Number);
                return 0;
            }
        }
        for (int i = 1; i <= lib.NB_Tset && i <= lib.Tsets.count(); ++i) {
            Tset& p = lib.Tsets[i];
            if (p.Name.isEmpty() && p.Property.isEmpty()) {
                remplirPoche(p, i, e);
                Assemblage::Signale_Modification();
                return i;
            }
        }
    } else if (n > 0 && n <= lib.NB_Tset && n <= lib.Tsets.count()) {
        Tset& p = lib.Tsets[n];
        // An occupied own pocket refuses the element; no other pocket is tried.
        if (!p.Property.isEmpty() || p.Adresse != 0) {
            dejaPresent(e, n);
            return 0;
        }
        remplirPoche(p, n, e);
        p.DOC = e.Remark;
        if (p.Ident.isEmpty())
            p.Ident = e.Ident;
        Assemblage::Signale_Modification();
        return n;
    }
    // No pocket to take: only a magazine addressed otherwise than by number may grow.
    if (lib.Tset_AddressMode == 0) {
        ui::msgBox(Ressource::MyLoadResString(3781));
        return 0;
    }
    // Reached when no pocket was free or the number lies outside the magazine; the element then
    // takes the number addTset returns, not its own.
    const int i = lib.addTset(Tset{});
    remplirPoche(lib.Tsets[i], i, e);
    Assemblage::Signale_Modification();
    reconstruireArbre();
    return i;
}

} // namespace

int Ajouter_Outil_Magasin(const Cutter& c, int index)
{
    Element e{c.Ident, c.IDN, c.OrigineFolder, c.Remark, c.Number, c.Length, double(c.SettingLen), index, 1, &c};
    return ajouter(e);
}

int Ajouter_Assemblage_Magasin(const Tool& t, int index)
{
    const Cutter& c = model::library().Cutters.get(t.CutterIndex);
    Element e{t.Ident, t.IDN, t.OrigineFolder, t.Remark, t.Number, t.Length, t.SettingLen, index, 2, &c};
    return ajouter(e);
}

int Retirer_Element_Magasin(int index, int kind)
{
    if (index <= 0)
        return 0;
    ToolListe& lib = model::library();
    // The pockets are listed before the emptying call, because the match reads the very fields
    // that tie a pocket to its element.
    QList<int> videes;
    for (int i = 1; i <= lib.Tsets.count(); ++i) {
        const Tset& p = lib.Tsets[i];
        if (p.Adresse == index && p.Correspondance == kind)
            videes.append(i);
    }
    const int derniere = Assemblage::Vider_Poches_Element(index, kind, false);
    for (int i : videes) {
        if (magasinHooks().pocheVidee)
            magasinHooks().pocheVidee(i);
    }
    // One rebuild request stands in for the per-pocket hook, and none is made when nothing
    // matched.
    if (!videes.isEmpty() && !magasinHooks().pocheVidee)
        ui::current().requestTreeRebuild();
    return derniere;
}

} // namespace AA_Module_Conversion

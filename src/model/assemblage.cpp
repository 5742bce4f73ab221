#include "model/assemblage.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Assemblage {

namespace {

const QString kForm = QStringLiteral("FORM");
const QString kClamp = QStringLiteral("CLAMP");
const QString kCombi = QStringLiteral("COMBI");
const QString kEnum = QStringLiteral("ENUM");

ProfilCorpsFn& profilCorps()
{
    static ProfilCorpsFn fn;
    return fn;
}

void boiteErreur(const char* procedure, int number, const QString& description)
{
    ui::msgBox(QStringLiteral("ERROR SubRoutine ") + QLatin1String(procedure) +
               QStringLiteral(" in Module Assemblage  ") + QString::number(number) + QLatin1Char('-') + description);
}

// Runs the body of a procedure; a failure shows the module's error box and
// returns false. What the body changed before the failure stays.
template <typename F>
bool proteger(const char* procedure, F&& body)
{
    try {
        body();
        return true;
    } catch (const vb::RuntimeError& e) {
        boiteErreur(procedure, e.number(), e.description());
    } catch (const std::bad_alloc&) {
        boiteErreur(procedure, 7, vb::ErrorDescription(7));
    } catch (const std::exception& e) {
        boiteErreur(procedure, vb::InvalidCall, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool dansListe(const VBArray<float>& liste, float d)
{
    return std::find(liste.begin(), liste.end(), d) != liste.end();
}

// A range is tested only when it means something: maximum not below minimum
// and a positive sum.
bool plageValide(float mini, float maxi)
{
    return maxi >= mini && mini + maxi > 0;
}

bool outilPasse(const Cutter& c, float diamMin, float diamMax, int modeDiametre, const QString& nomHaut,
                const VBArray<float>& tailles)
{
    if (plageValide(diamMin, diamMax)) {
        const float d = modeDiametre == 1 ? c.ShankDiam : c.Diameter;
        if (d < diamMin || d > diamMax)
            return false;
    }
    if (!nomHaut.isEmpty() && c.CpUp.Name != nomHaut)
        return false;
    if (!tailles.isEmpty() && !dansListe(tailles, c.ShankDiam))
        return false;
    return true;
}

bool composantPasse(const Holder& h, const QString& nomHaut, const QString& nomBas, float taille2, float taille,
                    const QString& nomBroche)
{
    if (!nomBroche.isEmpty()) {
        if (h.NumTyp != 6 || h.CpDn.Name != nomBroche)
            return false;
    } else if (!nomHaut.isEmpty() && h.CpUp.Name != nomHaut) {
        return false;
    }
    if (taille > 0) {
        const Coupling& d = h.CpDn;
        if (d.Type == kClamp) {
            if (d.MaxDiam < taille)
                return false;
            if (taille2 > 0 && d.MinDiam > taille2)
                return false;
        } else if (d.Type == kEnum) {
            if (!dansListe(d.ListDiam, taille) && !(taille2 != 0 && dansListe(d.ListDiam, taille2)))
                return false;
        } else {
            return false;
        }
    }
    if (!nomBas.isEmpty() && h.CpDn.Name != nomBas)
        return false;
    return true;
}

// Takes the component at position p out of the assembly's stack (the later
// ones move down) and returns its gauge length.
float retirerPosition(Tool& t, int p)
{
    const float longueur = model::library().Holders.get(t.HolderList[p]).Length;
    t.HolderList.removeAt(p);
    t.NbHolder = t.HolderList.count();
    return longueur;
}

// Index adjustment after the record n of an array was taken out.
void suivreSuppression(int& index, int n)
{
    if (index == n)
        index = 0;
    else if (index > n)
        --index;
}

} // namespace

EtatAssemblage& etat()
{
    static EtatAssemblage e;
    return e;
}

void reset()
{
    etat() = EtatAssemblage{};
}

Hooks& hooks()
{
    static Hooks h;
    return h;
}

void installerProfilCorps(ProfilCorpsFn fn)
{
    profilCorps() = std::move(fn);
}

void Signale_Modification()
{
    ui::current().setCaption(Ressource::MyLoadResString(3) + QStringLiteral(" *"));
    etat().EditionAssemblage = 0;
    if (hooks().apresModification)
        hooks().apresModification();
}

bool Compatibilite_Outil(int cutterIndex, int holderIndex)
{
    const ToolListe& lib = model::library();
    const Cutter& c = lib.Cutters.get(cutterIndex);
    const Coupling& t = c.CpUp;
    const Coupling& d = lib.Holders.get(holderIndex).CpDn;
    if (t.Type == kForm) {
        if (d.Type == kForm && t.Name == d.Name)
            return true;
    } else if (t.Type.isEmpty()) {
        // Held by its shank: only the clamping range counts, whatever the kind.
        if (d.MinDiam <= c.ShankDiam && c.ShankDiam <= d.MaxDiam)
            return true;
    }
    ui::msgBox(Ressource::MyLoadResString(1306));
    return false;
}

bool Compatibilite_Composant(int lowerIndex, int upperIndex)
{
    const ToolListe& lib = model::library();
    const Coupling& u = lib.Holders.get(lowerIndex).CpUp;
    const Coupling& d = lib.Holders.get(upperIndex).CpDn;
    bool ok = false;
    if (u.Type == kForm)
        ok = d.Type == kForm && u.Name == d.Name;
    else if (u.Type == kCombi)
        ok = u.Name == d.Name || (d.MinDiam <= u.Diam && u.Diam <= d.MaxDiam);
    if (!ok)
        ui::msgBox(Ressource::MyLoadResString(1305) + QLatin1Char('\n') + u.Name + QStringLiteral(" / ") + d.Name);
    return ok;
}

int SelectionComposant(float diamMin, float diamMax, int modeDiametre, int flagOutil, int flagComposant,
                       int flagAssemblage, const QString& nomHaut, const QString& nomBas, float taille2,
                       float taille, const QString& nomBroche, const VBArray<float>& listeTailles)
{
    int resultat = 0;
    proteger("SelectionComposant", [&] {
        ToolListe& lib = model::library();
        FiltreActif() = -1;

        for (int i = 1; i <= lib.Cutters.count(); ++i) {
            Cutter& c = lib.Cutters[i];
            c.Hidden = 1;
            if (flagOutil != 0 && outilPasse(c, diamMin, diamMax, modeDiametre, nomHaut, listeTailles))
                c.Hidden = 0;
        }
        for (int i = 1; i <= lib.Holders.count(); ++i) {
            Holder& h = lib.Holders[i];
            h.Hidden = 1;
            if (flagComposant != 0 && composantPasse(h, nomHaut, nomBas, taille2, taille, nomBroche))
                h.Hidden = 0;
        }
        for (int i = 1; i <= lib.Tools.count(); ++i) {
            Tool& t = lib.Tools[i];
            t.Hidden = 1;
            if (flagAssemblage == 0)
                continue;
            // The empty cutter 0 is never hidden: an assembly without a cutter passes.
            bool passe = lib.Cutters.get(t.CutterIndex).Hidden == 0;
            for (int k = 1; !passe && k <= t.HolderList.count(); ++k)
                passe = lib.Holders.get(t.HolderList[k]).Hidden == 0;
            if (passe)
                t.Hidden = 0;
        }

        // The counts are those of the elements the tree lists.
        int nbOutils = 0, nbComposants = 0, nbAssemblages = 0;
        for (int i : lib.Tool_Ind)
            nbOutils += lib.Cutters.get(i).Hidden == 0 && i != 0;
        for (int i : lib.Comp_Ind)
            nbComposants += lib.Holders.get(i).Hidden == 0 && i != 0;
        for (const Tool& t : lib.Tools)
            nbAssemblages += t.Hidden == 0;
        etat().LegendeRecherche = QString::number(nbOutils) + QLatin1Char(' ') + Ressource::MyLoadResString(2012) +
                                  QLatin1Char(' ') + QString::number(nbComposants) + QLatin1Char(' ') +
                                  Ressource::MyLoadResString(2011) + QLatin1Char(' ') +
                                  QString::number(nbAssemblages) + QLatin1Char(' ') +
                                  Ressource::MyLoadResString(2013);
        if (hooks().legendeRecherche)
            hooks().legendeRecherche(etat().LegendeRecherche);
        if (hooks().remplirArbrePlat)
            hooks().remplirArbrePlat();
        else
            ui::current().requestTreeRebuild();
        resultat = 1;
    });
    return resultat;
}

void Filtrer_Elements_Assemblage()
{
    proteger("Filtrer_Elements_Assemblage", [] {
        const ToolListe& lib = model::library();
        const Tool& t = lib.Tools.get(IdAssemblageEdite());
        const Cutter& c = lib.Cutters.get(t.CutterIndex);
        const int nb = t.HolderList.count();
        const VBArray<float> aucune;

        if (t.CutterIndex == 0 && nb == 0) {
            SelectionComposant(0, 0, 1, 1, 0, 1, {}, {}, 0, 0, {}, aucune);
            return;
        }
        if (nb == 0) {
            if (c.CpUp.Type == kForm)
                SelectionComposant(0, 0, 1, 0, 1, 0, {}, c.CpUp.Name, 0, 0, {}, aucune);
            else
                SelectionComposant(0, 0, 1, 0, 1, 0, {}, {}, c.ShankDiam, c.ShankDiam, {}, aucune);
            return;
        }

        const Holder& premier = lib.Holders.get(t.HolderList[1]);
        const Holder& dernier = lib.Holders.get(t.HolderList[nb]);
        const Coupling& L = premier.CpDn;
        const Coupling& P = dernier.CpUp;
        const bool enumTailles = L.Type == kEnum && !L.ListDiam.isEmpty();
        const bool type = t.CutterIndex != 0 && (t.NumType != 0 || c.NumType != 0);

        if (type && dernier.NumTyp == 1) {
            // Basic holder on the spindle side: the cutter that fits the first
            // component, and the spindles that take the basic holder.
            if (L.Type == kForm)
                SelectionComposant(0, 0, 1, 1, 1, 1, L.Name, {}, 0, 0, P.Name, aucune);
            else if (enumTailles)
                SelectionComposant(L.MinDiam, L.MaxDiam, 1, 1, 1, 1, {}, {}, 0, 0, P.Name, L.ListDiam);
            else
                SelectionComposant(L.MinDiam, L.MaxDiam, 1, 1, 1, 1, {}, {}, 0, 0, P.Name, aucune);
        } else if (type && dernier.NumTyp != 6) {
            // The stack goes on towards the spindle.
            if (P.Type == kCombi)
                SelectionComposant(0, 0, 1, 0, 1, 0, {}, {}, P.Diam, P.Diam, {}, aucune);
            else
                SelectionComposant(0, 0, 1, 0, 1, 0, {}, P.Name, 0, 0, {}, aucune);
        } else if (type) {
            // Spindle reached.
            if (L.Type == kForm)
                SelectionComposant(0, 0, 1, 1, 1, 1, L.Name, {}, 0, 0, {}, aucune);
            else
                SelectionComposant(L.MinDiam, L.MaxDiam, 1, 1, 1, 1, {}, {}, 0, 0, {}, aucune);
        } else {
            // No typed cutter yet: what fits under the first component.
            if (L.Type == kForm || L.Type == kCombi)
                SelectionComposant(0, 0, 1, 1, 1, 0, L.Name, {}, 0, 0, {}, aucune);
            else if (enumTailles)
                SelectionComposant(L.MinDiam, L.MaxDiam, 1, 1, 0, 1, {}, {}, 0, 0, {}, L.ListDiam);
            else
                SelectionComposant(L.MinDiam, L.MaxDiam, 1, 1, 0, 1, {}, {}, 0, 0, {}, aucune);
        }
    });
}

void Inserer_Element_Assemblage(int position)
{
    proteger("Inserer_Element_Assemblage", [position] {
        const ToolListe& lib = model::library();
        const Tool& t = lib.Tools.get(IdAssemblageEdite());
        const Cutter& c = lib.Cutters.get(t.CutterIndex);
        const Holder& ici = lib.Holders.get(t.HolderList.get(position));
        const VBArray<float> aucune;
        if (position == 1 && c.CpUp.Type != kForm) {
            // The minimum is not tested: taille2 stays 0.
            SelectionComposant(0, 0, 1, 0, 1, 0, ici.CpDn.Name, {}, 0, c.ShankDiam, {}, aucune);
        } else if (position == 1) {
            SelectionComposant(0, 0, 1, 0, 1, 0, ici.CpDn.Name, c.CpUp.Name, 0, 0, {}, aucune);
        } else {
            const Holder& dessous = lib.Holders.get(t.HolderList.get(position - 1));
            SelectionComposant(0, 0, 1, 0, 1, 0, ici.CpDn.Name, dessous.CpUp.Name, 0, 0, {}, aucune);
        }
    });
}

void Supprimer_Element_Assemblage(int assemblage, int position)
{
    proteger("Supprimer_Element_Assemblage", [assemblage, position] {
        Tool& t = model::library().Tools[assemblage];
        if (position >= 1 && position <= t.HolderList.count()) {
            Signale_Modification();
            for (;;) {
                const float longueur = retirerPosition(t, position);
                t.Length -= longueur;
                t.LengthToolHolder -= longueur;
                const int nb = t.HolderList.count();
                if (position == 1) {
                    // Without a cutter there is nothing the new first component must fit.
                    if (nb == 0 || t.CutterIndex == 0 || Compatibilite_Outil(t.CutterIndex, t.HolderList[1]))
                        break;
                } else {
                    if (nb < position || Compatibilite_Composant(t.HolderList[position - 1], t.HolderList[position]))
                        break;
                }
            }
        }
        Filtrer_Elements_Assemblage();
    });
}

namespace {

// Whether the cutter is the assembly's own: a private copy that the library
// does not list and that no other assembly holds.
bool cutterPrive(int cutter, int assemblage)
{
    const ToolListe& lib = model::library();
    if (lib.Cutters[cutter].AssemblyOnly == 0)
        return false;
    for (int i : lib.Tool_Ind)
        if (i == cutter)
            return false;
    for (int a = 1; a <= lib.Tools.count(); ++a)
        if (a != assemblage && lib.Tools[a].CutterIndex == cutter)
            return false;
    return true;
}

} // namespace

namespace {

bool centreArc(const ProfilPoint& p)
{
    return p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM") || p.Kind == QLatin1String("MC");
}

// The highest point of a contour (arc centres left out).
float hautProfil(const VBArray<ProfilPoint>& profil, int nb)
{
    float haut = 0;
    for (int i = 1; i <= std::min(nb, profil.count()); ++i)
        if (!centreArc(profil[i]))
            haut = std::max(haut, profil[i].Y);
    return haut;
}

// A contour followed from its first point up to height h: it stops at the
// first point above h, where the segment reaching it is cut at h (an arc
// crossing h is replaced by a rise straight up to h). A point on the axis
// that closes the part kept is dropped. With `jusquA` the part kept is
// carried straight up to h when it ends below it (a body shorter than its
// gauge length); otherwise a contour cut at h is closed on the axis.
VBArray<ProfilPoint> profilJusqua(const VBArray<ProfilPoint>& profil, int nb, float h, bool jusquA)
{
    constexpr float eps = 1e-4f;
    VBArray<ProfilPoint> out;
    const int n = std::min(nb, profil.count());
    bool coupe = false;
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& pt = profil[i];
        if (centreArc(pt)) {
            // Kept with its arc only when the arc ends at or below h.
            if (i < n && profil[i + 1].Y <= h + eps) {
                out.append(pt);
                continue;
            }
            if (out.count() > 0 && i < n) {
                ProfilPoint bout = out[out.count()];
                bout.Y = h;
                out.append(bout);
            }
            coupe = true;
            break;
        }
        if (pt.Y <= h + eps) {
            out.append(pt);
            continue;
        }
        if (out.count() > 0) {
            const ProfilPoint& q = out[out.count()];
            ProfilPoint bout = pt;
            const float dy = pt.Y - q.Y;
            bout.X = dy > eps ? q.X + (pt.X - q.X) * (h - q.Y) / dy : q.X;
            bout.Y = h;
            if (std::fabs(bout.Y - q.Y) > eps || std::fabs(bout.X - q.X) > eps)
                out.append(bout);
        }
        coupe = true;
        break;
    }
    if (jusquA) {
        // The closing point on the axis goes: what follows continues the body.
        while (out.count() > 1 && out[out.count()].X <= eps && !centreArc(out[out.count()]))
            out.resize(out.count() - 1);
        if (out.count() > 0 && out[out.count()].Y < h - eps) {
            ProfilPoint haut = out[out.count()];
            haut.Y = h;
            out.append(haut);
        }
    } else if (coupe && out.count() > 0 && out[out.count()].X > eps) {
        ProfilPoint axe = out[out.count()];
        axe.X = 0;
        out.append(axe);
    }
    return out;
}

} // namespace

void Convertir_En_Queue_Outil()
{
    proteger("Convertir_En_Queue_Outil", [] {
        ToolListe& lib = model::library();
        Tool& t = lib.Tools[IdAssemblageEdite()];
        const int p = IdComposantAssemblage();
        // The empty cutter 0 and the empty component 0 are never changed.
        if (t.CutterIndex == 0 || p < 1 || p > t.HolderList.count())
            return;
        const Holder composant = lib.Holders[t.HolderList[p]];
        // The conversion rewrites the cutter: a library cutter, or one that
        // another assembly holds, is copied first, so that the library and
        // the other assemblies keep theirs (as the merge does for its component).
        if (!cutterPrive(t.CutterIndex, IdAssemblageEdite())) {
            Cutter copie = lib.Cutters[t.CutterIndex];
            copie.AssemblyOnly = 1;
            copie.Hidden = 0;
            const int index = lib.addCutter(copie);
            lib.Tools[IdAssemblageEdite()].CutterIndex = index;
        }
        Tool& ta = lib.Tools[IdAssemblageEdite()];
        Cutter& outil = lib.Cutters[ta.CutterIndex];
        // The component's height in the stack; one without a gauge length
        // stands as high as its contour.
        float c = composant.Length;
        if (c <= 0)
            c = hautProfil(composant.Profil, composant.NbProfil);
        float r = 0;

        if (composant.Solid.NbVertex < 4) {
            if (outil.NbProfil == 0 && profilCorps())
                profilCorps()(outil);
            // The body's points are counted from the top of the cutting
            // part: the component's lower face is at Length - CutEdgeLen.
            // What the body had above it (the shank inside the chuck) gives
            // way to the component, and what the component has above its
            // gauge length (its cone, inside the next component) is left
            // out: the new body ends where the cutter now ends.
            const float hausse = outil.Length - outil.CutEdgeLen;
            VBArray<ProfilPoint> profil = profilJusqua(outil.Profil, outil.NbProfil, hausse, true);
            const VBArray<ProfilPoint> queue = profilJusqua(composant.Profil, composant.NbProfil, c, false);
            for (int i = 2; i <= queue.count(); ++i) {
                ProfilPoint pt = queue[i];
                pt.Y += hausse;
                if (pt.Kind == QLatin1String("C"))
                    r = std::max(r, pt.X);
                profil.append(pt);
            }
            // A contour runs from the axis to the axis, and the view leaves
            // out its closing side: a body left open (a component without a
            // contour, or one that ends off the axis) would lose its last
            // side, the shank drawn up to the component's face.
            const float haut = hausse + c;
            if (profil.count() > 0 && profil[profil.count()].X > 1e-4f && !centreArc(profil[profil.count()])) {
                ProfilPoint bout = profil[profil.count()];
                if (bout.Y < haut - 1e-4f) {
                    bout.Y = haut;
                    profil.append(bout);
                }
                bout.X = 0;
                profil.append(bout);
            }
            outil.Profil = profil;
            outil.NbProfil = outil.Profil.count();
        } else {
            outil.SolidShank = composant.Solid;
        }

        retirerPosition(ta, p);

        // The cutter now reaches the top of the component: its total,
        // gauge and setting lengths are that height.
        outil.Length += c;
        outil.TotalLen = outil.Length;
        outil.SettingLen = outil.Length;
        if (2 * r > outil.ShankDiam)
            outil.ShankDiam = 2 * r;

        ta.LengthOutPut += c;
        ta.LengthToolHolder -= c;
        ta.SettingLen = ta.LengthOutPut;
        Signale_Modification();
    });
}

namespace {

// Fills each value of the pocket that is still 0 from its element.
template <typename T>
void completer(T& valeur, double source)
{
    if (valeur == 0)
        valeur = static_cast<T>(source);
}

void completerPoche(Tset& p, double longueur, double reglage, const Cutter& c)
{
    completer(p.L, longueur);
    completer(p.SettingLen, reglage);
    completer(p.R, c.Diameter / 2.0);
    completer(p.R2, c.CornerRad);
    completer(p.R_TIP, c.PointDiam / 2.0);
    completer(p.CUT, c.EdgeNr);
    completer(p.LCUTS, c.CutEdgeLen);
    // The angles go where an addition writes them.
    completer(p.T_ANGLE, c.PointAng);
    completer(p.CH_ANGLE, c.ChamferAng);
}

void lierPoche(Tset& p, int adresse, int correspondance)
{
    p.Adresse = adresse;
    p.Correspondance = correspondance;
    p.FullPath = p.Folder + QLatin1Char('/') + p.Name;
    if (p.Property == QLatin1String("E"))
        p.Property.clear();
}

// One pocket: 1 when empty or its element is missing, 0 when linked.
int validerPoche(ToolListe& lib, int i)
{
    Tset& p = lib.Tsets[i];
    p.Number = i;
    if (p.Name.isEmpty()) {
        p.Correspondance = 0;
        return 1;
    }
    int a = Fonction_Recherche::Trouve_Assemblage(p.Name, p.Folder);
    if (a == 0 && !p.Ident.isEmpty())
        a = Fonction_Recherche::Trouve_Assemblage_IDN(p.Ident, p.Name, p.Folder);
    if (a != 0) {
        const Tool& t = lib.Tools[a];
        lierPoche(p, a, 2);
        completerPoche(p, t.Length, t.SettingLen, lib.Cutters[t.CutterIndex]);
        return 0;
    }
    const int c = Fonction_Recherche::Trouve_Outil(p.Name, p.Folder);
    if (c != 0) {
        const Cutter& outil = lib.Cutters[c];
        lierPoche(p, c, 1);
        completerPoche(p, outil.Length, outil.SettingLen, outil);
        return 0;
    }
    p.Property = QStringLiteral("E");
    p.Folder.clear();
    p.FullPath.clear();
    p.Adresse = 0;
    return 1;
}

} // namespace

namespace detail {
int validerPoche(int i) { return Assemblage::validerPoche(model::library(), i); }
} // namespace detail

int ValideExistanceTset(int i)
{
    try {
        return validerPoche(model::library(), i);
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine ValideExistanceTset in Module Assemblage  ") +
                                      QString::number(e.number()) + QLatin1Char('-') + e.description());
    }
    return 0;
}

int Vider_Poches_Element(int index, int kind, bool enregistrementRetire)
{
    ToolListe& lib = model::library();
    int derniere = 0;
    for (int i = 1; i <= lib.Tsets.count(); ++i) {
        Tset& poche = lib.Tsets[i];
        if (poche.Correspondance != kind)
            continue;
        if (poche.Adresse == index) {
            poche = Tset{};
            derniere = i;
        } else if (enregistrementRetire && poche.Adresse > index) {
            --poche.Adresse;
        }
    }
    return derniere;
}

int Supprime_Assemblage(int n)
{
    int resultat = 0;
    proteger("Supprime_Assemblage", [n, &resultat] {
        ToolListe& lib = model::library();
        if (n < 1 || n > lib.Tools.count())
            return;
        lib.Tools.removeAt(n);
        lib.NB_Assm = lib.Tools.count();
        // Pockets and the indexes kept by the windows name assemblies by
        // index: they must keep naming the same ones.
        Vider_Poches_Element(n, 2, true);
        suivreSuppression(lib.Sel_Assm, n);
        suivreSuppression(etat().IdAssemblageEdite, n);
        if (etat().IdAssemblageEdite == 0) {
            etat().IdComposantAssemblage = 0;
            etat().PositionInsertion = 0;
        }
        suivreSuppression(etat().DernierAssemblageClique, n);
        Signale_Modification();
        resultat = lib.NB_Assm;
    });
    return resultat;
}

int Supprime_Assemblages(const std::vector<int>& ascending)
{
    int resultat = 0;
    proteger("Supprime_Assemblage", [&ascending, &resultat] {
        ToolListe& lib = model::library();
        resultat = lib.NB_Assm;
        if (ascending.empty())
            return;
        // An index after the removal: 0 for a removed one, else down by the
        // number removed before it.
        const auto suivre = [&ascending](int& index) {
            if (index <= 0)
                return;
            const auto p = std::lower_bound(ascending.begin(), ascending.end(), index);
            if (p != ascending.end() && *p == index)
                index = 0;
            else
                index -= int(p - ascending.begin());
        };
        lib.Tools.removeAll(ascending);
        lib.NB_Assm = lib.Tools.count();
        for (int i = 1; i <= lib.Tsets.count(); ++i) {
            Tset& poche = lib.Tsets[i];
            if (poche.Correspondance != 2)
                continue;
            int a = poche.Adresse;
            suivre(a);
            if (a == 0 && poche.Adresse > 0)
                poche = Tset{};
            else
                poche.Adresse = a;
        }
        suivre(lib.Sel_Assm);
        suivre(etat().IdAssemblageEdite);
        if (etat().IdAssemblageEdite == 0) {
            etat().IdComposantAssemblage = 0;
            etat().PositionInsertion = 0;
        }
        suivre(etat().DernierAssemblageClique);
        Signale_Modification();
        resultat = lib.NB_Assm;
    });
    return resultat;
}

int Nouvel_Assemblage(const QString& dossier)
{
    int index = 0;
    proteger("Nouvel_Assemblage", [&] {
        Tool t;
        t.Ident = Ressource::MyLoadResString(1642);
        t.OrigineFolder = dossier;
        index = model::library().addTool(t);
        Signale_Modification();
    });
    return index;
}

bool Placer_Outil(int assemblage, int cutterIndex)
{
    bool fait = false;
    proteger("Placer_Outil", [&] {
        ToolListe& lib = model::library();
        Tool& t = lib.Tools[assemblage];
        const Cutter& c = lib.Cutters[cutterIndex];
        t.CutterIndex = cutterIndex;
        t.Ident = c.Ident;
        t.NumType = c.NumType;
        t.LengthOutPut = c.Length;
        t.Length = t.LengthOutPut + t.LengthToolHolder;
        Signale_Modification();
        fait = true;
        Filtrer_Elements_Assemblage();
    });
    return fait;
}

bool Ajouter_Composant(int assemblage, int holderIndex)
{
    bool fait = false;
    proteger("Ajouter_Composant", [&] {
        ToolListe& lib = model::library();
        Tool& t = lib.Tools[assemblage];
        const Holder& h = lib.Holders[holderIndex];
        const int nb = t.HolderList.count();
        if (nb == 0) {
            if (t.CutterIndex != 0 && !Compatibilite_Outil(t.CutterIndex, holderIndex))
                return;
        } else if (!Compatibilite_Composant(t.HolderList[nb], holderIndex)) {
            return;
        }
        t.HolderList.append(holderIndex);
        t.NbHolder = t.HolderList.count();
        t.Length += h.Length;
        t.LengthToolHolder += h.Length;
        Signale_Modification();
        fait = true;
        Filtrer_Elements_Assemblage();
    });
    return fait;
}

bool Inserer_Composant(int assemblage, int position, int holderIndex)
{
    bool fait = false;
    proteger("Inserer_Composant", [&] {
        ToolListe& lib = model::library();
        Tool& t = lib.Tools[assemblage];
        const Holder& h = lib.Holders[holderIndex];
        t.HolderList.insert(position, holderIndex);
        t.NbHolder = t.HolderList.count();
        t.Length += h.Length;
        t.LengthToolHolder += h.Length;
        Signale_Modification();
        fait = true;
        Filtrer_Elements_Assemblage();
    });
    return fait;
}

} // namespace Assemblage

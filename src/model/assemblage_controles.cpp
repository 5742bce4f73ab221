/*
 * Searches the tool library and checks its cutters, components and assemblies, showing results
 * through the Hidden field (0 shown, 1 hidden) and Error_Msg. The usual pass judges cutters and
 * components first, then assemblies, because an assembly is often judged by the Hidden values just
 * written on its parts. Keep that order when changing a pass. The tree is rebuilt last, once these
 * fields are final. Connection rules for neighbouring parts sit in two helpers that return an
 * empty text when the pair fits. One pass also rewrites couplings and so signals a modification.
 * Bodies run inside proteger, whose result becomes the 1 or 0 of the functions that report
 * success.
 */
#include "model/assemblage_controles.h"

#include "core/ressource.h"
#include "core/vb.h"
#include "model/aa_module_conversion.h"
#include "model/assemblage_outils.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"

#include <cmath>

namespace Assemblage {

namespace {

using namespace outils;
namespace PL = LECTURE_PLUGLIST_V33;

ToolListe& lib() { return model::library(); }
QString texte(int n) { return Ressource::MyLoadResString(n); }
QString nombre(float v) { return vb::CStr(v); }

// Starting point for passes that only reveal what they find. Error_Msg is left alone, so diagnoses
// of an earlier check stay until something overwrites them.
void toutCacher()
{
    for (Cutter& c : lib().Cutters)
        c.Hidden = 1;
    for (Holder& h : lib().Holders)
        h.Hidden = 1;
    for (Tool& t : lib().Tools)
        t.Hidden = 1;
}

void toutMontrer()
{
    for (Cutter& c : lib().Cutters)
        c.Hidden = 0;
    for (Holder& h : lib().Holders)
        h.Hidden = 0;
    for (Tool& t : lib().Tools)
        t.Hidden = 0;
}

// Heading, then "<n> Outil(s) <n> Composant(s) <n> Assemblé(s)".
QString ligneCompte(int titre, int outils, int composants, int assemblages)
{
    return texte(titre) + QLatin1Char(' ') + QString::number(outils) + QLatin1Char(' ') + texte(2012) +
           QLatin1Char(' ') + QString::number(composants) + QLatin1Char(' ') + texte(2011) + QLatin1Char(' ') +
           QString::number(assemblages) + QLatin1Char(' ') + texte(2013);
}

// Calls f with the 1-based position and the component. The loop is bounded by both NbHolder and
// the list size, so a count larger than the list reads nothing past its end.
template <typename F>
void pourComposants(const Tool& t, F&& f)
{
    // An empty slot (index 0) is no component.
    for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
        if (lib().Holders.valid(t.HolderList[k]))
            f(k, lib().Holders[t.HolderList[k]]);
}

// Shows the element with its diagnosis and counts it.
template <typename E>
void marquer(E& e, const QString& diag, int& compte)
{
    // Adds one per call, so a caller must mark an element at most once per pass or the total comes
    // out too high. A previous message is replaced, not extended.
    e.Hidden = 0;
    e.Error_Msg = diag;
    ++compte;
}

// Highest Y of a profile. The search starts at 0, so an empty profile, or one with only negative
// heights, gives 0.
float hauteurMax(const VBArray<ProfilPoint>& points)
{
    float top = 0;
    for (const ProfilPoint& p : points)
        if (p.Y > top)
            top = p.Y;
    return top;
}

bool manquant(const QString& nom) { return PL::Plug_Connu(nom) == 0; }
// The conversion module answers -1 for true, so the result is compared with -1 rather than used as
// a bool.
bool genreValide(const QString& genre) { return PL::Type_Connexion_Valide(genre) == -1; }

// Names compared on their part before the first ",".
bool nomsDifferents(const QString& a, const QString& b) { return a.section(QLatin1Char(','), 0, 0) != b.section(QLatin1Char(','), 0, 0); }

// Rules 2 to 4 of the pair cutter / first component; "" when it fits.
QString premierePaire(const Coupling& k, float diamQueue, const Coupling& d, bool testDiametreCombi)
{
    // k is the cutter's upper coupling and d the lower coupling of the first component. The first
    // rule broken decides the message, so the order of the tests matters.
    const QString kd = k.Type, dd = d.Type;
    // An empty type means a plain shank, judged by diamQueue against the clamping range, limits
    // included. With a clamp of 6 to 12, a shank of 12 fits, while 16 gives text 1631 followed by
    // "12/16".
    if (kd.isEmpty()) {
        if (dd == QLatin1String("CLAMP") && diamQueue > d.MaxDiam)
            return texte(1631) + nombre(d.MaxDiam) + QLatin1Char('/') + nombre(diamQueue);
        if (dd == QLatin1String("CLAMP") && diamQueue < d.MinDiam)
            return texte(1632) + nombre(d.MinDiam) + QLatin1Char('/') + nombre(diamQueue);
        if (dd == QLatin1String("COMBI"))
            return d.Name + texte(1637);
        if (dd == QLatin1String("FORM"))
            return k.Name + texte(1636);
        return QString();
    }
    // For a COMBI cutter the coupling's own diameter is tested against the clamp, not the shank
    // diameter passed in.
    if (kd == QLatin1String("COMBI")) {
        const float dk = k.Diam;
        if (dd == QLatin1String("CLAMP")) {
            if (dk > d.MaxDiam)
                return texte(1631) + nombre(d.MaxDiam) + QLatin1Char('/') + nombre(dk);
            if (dk < d.MinDiam)
                return texte(1632) + nombre(d.MinDiam) + QLatin1Char('/') + nombre(dk);
        } else if (dd == QLatin1String("FORM")) {
            // Only the part before the first comma counts, so "A,1" and "A,2" are taken as the
            // same connection here.
            if (nomsDifferents(k.Name, d.Name))
                return texte(1616) + k.Name + QStringLiteral(" / ") + d.Name;
            // An exact comparison without tolerance, made only when the caller asks for it: the
            // connection check does, the invalid element check does not.
            if (testDiametreCombi && d.Diam != dk)
                return texte(1638) + nombre(d.Diam) + QLatin1Char('/') + nombre(dk);
        } else if (dd == QLatin1String("COMBI")) {
            return texte(1652) + d.Name;
        }
        return QString();
    }
    if (kd == QLatin1String("FORM")) {
        if (dd == QLatin1String("FORM") && nomsDifferents(k.Name, d.Name))
            return texte(1616) + k.Name + QStringLiteral(" / ") + d.Name;
        if (dd == QLatin1String("COMBI"))
            return texte(1652) + d.Name;
    }
    return QString();
}

// Rules 5 to 7 of a pair component k / component k + 1.
QString pairesSuivantes(const Coupling& u, const Coupling& d)
{
    // u is the upper coupling of one component and d the lower coupling of the next one up. A
    // COMBI on the lower side is refused before names are looked at, even if both names are equal.
    if (d.Type == QLatin1String("COMBI"))
        return texte(1652) + d.Name;
    // Names are compared whole here, commas included. Equal names, or an unnamed upper coupling,
    // skip the fit tests and go straight to the known-name test below.
    if (d.Name != u.Name && !u.Name.isEmpty()) {
        if (u.Type != QLatin1String("COMBI"))
            return texte(1616) + u.Name + QStringLiteral(" / ") + d.Name;
        // A COMBI may enter a clamp of another name, and then the diameter alone decides. A COMBI
        // of 20 in a clamp of 10 to 16 gives text 1650 followed by "16/20".
        if (d.Type == QLatin1String("CLAMP")) {
            if (u.Diam > d.MaxDiam)
                return texte(1650) + nombre(d.MaxDiam) + QLatin1Char('/') + nombre(u.Diam);
            if (u.Diam < d.MinDiam)
                return texte(1651) + nombre(d.MinDiam) + QLatin1Char('/') + nombre(u.Diam);
        } else if (d.Type == QLatin1String("FORM")) {
            return texte(1616) + u.Name + QStringLiteral(" / ") + d.Name;
        }
    }
    // Reached only when the pair itself fits, so a misfit is reported in preference to an unknown
    // name.
    if (manquant(d.Name))
        return d.Name + texte(1619);
    return QString();
}

// Whole-name or substring match, both case-sensitive. A substring search for an empty text matches
// everything, which is why callers test for an empty text separately.
bool contient(const QString& ident, const QString& cherche, bool complet)
{
    return complet ? ident == cherche : ident.contains(cherche);
}

// A code outside the list counts as not ticked, so a short or empty flag list never causes a bad
// read.
bool drapeau(const QList<bool>& flags, int code) { return code >= 0 && code < flags.size() && flags[code]; }

} // namespace

// Criteria left empty or at zero are ignored and the others must all hold. An element to which no
// criterion applies is hidden, so a search on the component class alone shows no cutter by itself.
int RechercheComposant(const QString& nom, const QString& reference, float diamMin, float diamMax,
                       int modeDiametre, const QList<bool>& typeFlags, int filtreType,
                       const QList<bool>& classFlags, int filtreClasse, bool nomComplet, bool assemblages,
                       const QString& nomHaut, const QString& nomBas, float serrageMin, float serrageMax)
{
    const bool ok = proteger("RechercheComposant", [&] {
        ToolListe& l = lib();
        FiltreActif() = -1;
        // The diameter range is active only when it is ordered and its sum is positive. 0 to 10
        // keeps everything up to 10, whereas 0 to 0 and 10 to 0 switch the criterion off.
        const bool plage = diamMax >= diamMin && diamMin + diamMax > 0;
        int nOutils = 0, nComposants = 0, nAssemblages = 0;
        for (Cutter& c : l.Cutters) {
            int appliques = 0;
            bool tous = true;
            // Records two things: whether any criterion was in use, and whether those in use all
            // held. Both are needed, since with none in use tous would still be true.
            auto critere = [&](bool applique, bool rempli) {
                if (!applique)
                    return;
                ++appliques;
                tous = tous && rempli;
            };
            critere(filtreType != 0, drapeau(typeFlags, c.NumType));
            // Mode 1 searches on the shank diameter; any other value uses the cutting diameter.
            const float d = modeDiametre == 1 ? c.ShankDiam : c.Diameter;
            critere(plage, diamMin <= d && d <= diamMax);
            critere(!nom.isEmpty(), contient(c.Ident, nom, nomComplet));
            critere(!reference.isEmpty(), contient(c.REF_Fabricant, reference, nomComplet));
            // Connection names must match exactly, whatever nomComplet says; that switch concerns
            // only the name and the reference.
            critere(!nomHaut.isEmpty(), c.CpUp.Name == nomHaut);
            c.Hidden = appliques > 0 && tous ? 0 : 1;
            // The count is what the tree shows: an assembly's private copy
            // is shown with its assembly, not as a cutter of its own.
            nOutils += c.Hidden == 0 && c.AssemblyOnly == 0;
        }
        for (Holder& h : l.Holders) {
            int appliques = 0;
            bool tous = true;
            auto critere = [&](bool applique, bool rempli) {
                if (!applique)
                    return;
                ++appliques;
                tous = tous && rempli;
            };
            // The class number is used directly as position in the flag list, and numbers outside
            // 1 to 6 fail whenever the class filter is on.
            critere(filtreClasse != 0, h.NumTyp >= 1 && h.NumTyp <= 6 && drapeau(classFlags, h.NumTyp));
            critere(!nom.isEmpty(), contient(h.Ident, nom, nomComplet));
            critere(!reference.isEmpty(), contient(h.REF_Fabricant, reference, nomComplet));
            critere(!nomHaut.isEmpty(), h.CpUp.Name == nomHaut);
            // The clamp must cover the whole requested range. For 6 to 12, a clamp of 5 to 13
            // passes and one of 8 to 16 fails because 8 is above 6. A minimum without a maximum
            // has no effect.
            critere(serrageMax > 0, h.CpDn.Type == QLatin1String("CLAMP") && h.CpDn.MaxDiam >= serrageMax &&
                                        (serrageMin <= 0 || h.CpDn.MinDiam <= serrageMin));
            critere(!nomBas.isEmpty(), h.CpDn.Name == nomBas);
            h.Hidden = appliques > 0 && tous ? 0 : 1;
            nComposants += h.Hidden == 0 && h.AssemblyOnly == 0;
        }
        // Must follow the two loops above, since it reads the Hidden values they set. With
        // assemblages false, all assemblies end up hidden.
        for (Tool& t : l.Tools) {
            bool montre = false;
            if (assemblages) {
                // One matching part is enough, or a match on the assembly's own name. A matching
                // private copy also counts here, although it was left out of the totals above.
                montre = l.Cutters.get(t.CutterIndex).Hidden == 0 ||
                         (!nom.isEmpty() && contient(t.Ident, nom, nomComplet));
                pourComposants(t, [&montre](int, const Holder& h) { montre = montre || h.Hidden == 0; });
            }
            t.Hidden = montre ? 0 : 1;
            nAssemblages += montre;
        }
        const QString legende = QString::number(nOutils) + QLatin1Char(' ') + texte(2012) + QLatin1Char(' ') +
                                QString::number(nComposants) + QLatin1Char(' ') + texte(2011) + QLatin1Char(' ') +
                                QString::number(nAssemblages) + QLatin1Char(' ') + texte(2013);
        // The caption is stored before the optional hook is called, so it stays available when no
        // interface has registered one.
        etat().LegendeRecherche = legende;
        if (hooks().legendeRecherche)
            hooks().legendeRecherche(legende);
        arbrePlat();
    });
    return ok ? 1 : 0;
}

// Mode 0 lifts the filter, mode 1 lists a component's namesakes and mode 2 a cutter's, with the
// assemblies using them. n must be positive even in mode 0, otherwise nothing changes and 0 is
// returned.
int ListerComposant(int n, int mode)
{
    int resultat = 0;
    proteger("ListerComposant", [&] {
        if (n <= 0)
            return;
        ToolListe& l = lib();
        if (mode == 0) {
            toutMontrer();
            FiltreActif() = 0;
            resultat = l.NB_Comp + l.NB_Tool + l.NB_Assm;
            arbreSelonReglage();
            return;
        }
        FiltreActif() = -1;
        if (mode == 1) {
            const Holder ref = l.Holders[n];
            // Matching goes by name and type, not by index, so separate copies of the same element
            // held by assemblies are found too.
            auto pareil = [&ref](const Holder& h) { return h.Ident == ref.Ident && h.Type == ref.Type; };
            for (Cutter& c : l.Cutters)
                c.Hidden = 1;
            for (Holder& h : l.Holders) {
                h.Hidden = pareil(h) ? 0 : 1;
                // Only components are counted in this mode; the cutter mode below adds the
                // assemblies to its count as well.
                resultat += h.Hidden == 0;
            }
            for (Tool& t : l.Tools) {
                bool montre = false;
                pourComposants(t, [&](int, const Holder& h) { montre = montre || pareil(h); });
                t.Hidden = montre ? 0 : 1;
            }
            arbrePlat();
        } else if (mode == 2) {
            const Cutter ref = l.Cutters[n];
            auto pareil = [&ref](const Cutter& c) { return c.Ident == ref.Ident && c.Type == ref.Type; };
            for (Holder& h : l.Holders)
                h.Hidden = 1;
            for (Cutter& c : l.Cutters) {
                c.Hidden = pareil(c) ? 0 : 1;
                resultat += c.Hidden == 0;
            }
            for (Tool& t : l.Tools) {
                // The index is checked first, so an assembly without a valid cutter is simply
                // hidden.
                const bool montre = l.Cutters.valid(t.CutterIndex) && pareil(l.Cutters[t.CutterIndex]);
                t.Hidden = montre ? 0 : 1;
                resultat += montre;
            }
            arbrePlat();
        }
    });
    return resultat;
}

// Mode 1 looks for equivalents of a component, mode 2 of a cutter and mode 3 of an assembly. As
// above, mode 0 lifts the filter and n must be positive. The reference meets its own criteria, so
// it is normally part of the result and the count.
int ListerComposantEquivalent(int n, int mode)
{
    int resultat = 0;
    proteger("ListerComposantEquivalent", [&] {
        if (n <= 0)
            return;
        ToolListe& l = lib();
        if (mode == 0) {
            toutMontrer();
            FiltreActif() = 0;
            arbreSelonReglage();
            return;
        }
        FiltreActif() = -1;
        toutCacher();
        if (mode == 1) {
            const Holder r = l.Holders[n];
            for (Holder& h : l.Holders) {
                // Dimensions are compared exactly, with no tolerance. Private copies are excluded,
                // so a private reference does not list itself.
                const bool eq = h.Type == r.Type && h.Unit == r.Unit && h.Length == r.Length &&
                                h.CpUp.Name == r.CpUp.Name && h.CpDn.Name == r.CpDn.Name && h.AssemblyOnly == 0;
                h.Hidden = eq ? 0 : 1;
                resultat += eq;
            }
        } else if (mode == 2) {
            const Cutter r = l.Cutters[n];
            for (Cutter& c : l.Cutters) {
                // Geometry must be identical, but the total and cutting lengths may be greater. A
                // cutter of total length 100 can stand in for one of 80, not the reverse.
                const bool eq = c.Diameter == r.Diameter && c.Type == r.Type && c.CornerRad == r.CornerRad &&
                                c.EdgeNr == r.EdgeNr && c.Unit == r.Unit && c.PointAng == r.PointAng &&
                                c.Pitch == r.Pitch && c.PitchNr == r.PitchNr && c.PointDiam == r.PointDiam &&
                                c.CpUp.Name == r.CpUp.Name && c.TotalLen >= r.TotalLen &&
                                c.CutEdgeLen >= r.CutEdgeLen && c.AssemblyOnly == 0;
                c.Hidden = eq ? 0 : 1;
                resultat += eq;
            }
        } else if (mode == 3) {
            const Tool r = l.Tools[n];
            const Cutter rc = l.Cutters.get(r.CutterIndex);
            for (Tool& t : l.Tools) {
                const Cutter& c = l.Cutters.get(t.CutterIndex);
                bool eq = c.Type == rc.Type && c.Diameter == rc.Diameter && c.CornerRad == rc.CornerRad &&
                          c.EdgeNr == rc.EdgeNr && c.Unit == rc.Unit && c.CpUp.Name == rc.CpUp.Name &&
                          c.CutEdgeLen >= rc.CutEdgeLen && c.TotalLen >= rc.TotalLen && t.NbHolder == r.NbHolder;
                // Components are compared by name, position by position, so the same parts stacked
                // in another order are not equivalent. The loop stops at the first difference.
                for (int k = 1; eq && k <= t.NbHolder; ++k)
                    eq = l.Holders.get(t.HolderList.get(k)).Ident == l.Holders.get(r.HolderList.get(k)).Ident;
                t.Hidden = eq ? 0 : 1;
                resultat += eq;
            }
        }
        arbrePlat();
    });
    return resultat;
}

// Shows only assemblies whose name is exactly nom; their parts stay hidden as entries of their
// own. An empty name hides everything.
int FiltreAssmName(const QString& nom)
{
    const bool ok = proteger("FiltreAssmName", [&] {
        for (Cutter& c : lib().Cutters)
            c.Hidden = 1;
        for (Holder& h : lib().Holders)
            h.Hidden = 1;
        for (Tool& t : lib().Tools)
            t.Hidden = !nom.isEmpty() && t.Ident == nom ? 0 : 1;
        arbrePlat();
    });
    return ok ? 1 : 0;
}

// Checks lengths and profiles of cutters and components, then assemblies, which inherit a fault
// from their parts before their own first connection is tested.
void ListerElementInvalide()
{
    proteger("ListerElementInvalide", [] {
        ToolListe& l = lib();
        FiltreActif() = -1;
        toutCacher();
        int nOutils = 0, nComposants = 0, nAssemblages = 0;
        const float tol = ::TolerancePlug();
        for (Cutter& c : l.Cutters) {
            bool marque = false;
            if (c.Profil.count() > 0) {
                const float top = hauteurMax(c.Profil);
                if (c.CpUp.Name.isEmpty()) {
                    float prec = 0;
                    // Profile heights start above the cutting edge, hence the added CutEdgeLen.
                    // Without a named connection, no point above Length may be wider than the one
                    // before. With Length 60 and CutEdgeLen 20, X 5 at Y 40 followed by X 6 at Y
                    // 45 is reported, since 65 exceeds 60 and 6 exceeds 5.
                    for (const ProfilPoint& p : c.Profil) {
                        if (p.Y + c.CutEdgeLen > c.Length && p.X > prec) {
                            marquer(c, texte(1635), nOutils);
                            marque = true;
                            break;
                        }
                        prec = p.X;
                    }
                }
                // Reports a profile that stops short of the total length. Top 70 plus edge 20
                // against a total of 100 shows "90 / 100". A profile that is too long is not
                // reported by this test.
                if (!marque && c.TotalLen - (top + c.CutEdgeLen) > tol) {
                    marquer(c, texte(1624) + QStringLiteral(" : ") + nombre(top + c.CutEdgeLen) + QStringLiteral(" / ") +
                                   nombre(c.TotalLen),
                            nOutils);
                    marque = true;
                }
            }
            // An element already diagnosed keeps its first message and is counted once.
            if (marque)
                continue;
            if (c.CutEdgeLen > c.Length)
                marquer(c, texte(1627) + QStringLiteral(" : ") + nombre(c.Length) + QStringLiteral(" / ") + nombre(c.CutEdgeLen),
                        nOutils);
            else if (c.Diameter <= 0.0001f)
                marquer(c, texte(1639), nOutils);
        }
        for (Holder& h : l.Holders) {
            if (h.Profil.count() == 0)
                continue;
            const float top = hauteurMax(h.Profil);
            if (h.Length > top) {
                marquer(h, texte(1625), nComposants);
            } else if (top > h.Length && h.NumTyp == 1) {
                // For class 1, the profile may rise above Length by the height of its upper plug.
                // With Length 100 and top 130 the excess is 30; a known plug length of 28 misses
                // by 2 and is reported if that exceeds the tolerance. A known length of 0.5 or
                // less is not used as evidence.
                const float connu = PL::Longueur_Plug_Composant_Ajout(h.CpUp, top - h.Length);
                if (std::fabs(connu + h.Length - top) > tol && std::fabs(connu) > 0.5f) {
                    QString diag = texte(1626) + h.CpUp.Name;
                    const QString proche = PL::Plug_Valide_Composant(top - h.Length);
                    if (!proche.isEmpty())
                        diag += QStringLiteral(" (-> ") + proche + QStringLiteral(" )");
                    marquer(h, diag, nComposants);
                }
            }
        }
        for (Tool& t : l.Tools) {
            const Cutter& c = l.Cutters.get(t.CutterIndex);
            // The validity test comes with the Hidden test so that an assembly without a cutter is
            // not judged on whatever get() returns for a bad index.
            if (l.Cutters.valid(t.CutterIndex) && c.Hidden == 0) {
                marquer(t, texte(1620), nAssemblages);
                continue;
            }
            bool composant = false;
            pourComposants(t, [&composant](int, const Holder& h) { composant = composant || h.Hidden == 0; });
            if (composant) {
                marquer(t, texte(1621), nAssemblages);
                continue;
            }
            if (t.NbHolder > 0) {
                const QString diag = premierePaire(c.CpUp, c.ShankDiam, l.Holders.get(t.HolderList.get(1)).CpDn, false);
                if (!diag.isEmpty())
                    marquer(t, diag, nAssemblages);
            }
        }
        ui::msgBox(ligneCompte(2001, nOutils, nComposants, nAssemblages));
        arbrePlat();
    });
}

// Checks connection names against the known plugs, then the fit between neighbours in each
// assembly. An assembly gets only its first problem as message.
void ListerConnexionInvalide()
{
    proteger("ListerConnexionInvalide", [] {
        ToolListe& l = lib();
        FiltreActif() = -1;
        toutCacher();
        int nOutils = 0, nComposants = 0, nAssemblages = 0;
        for (Cutter& c : l.Cutters)
            if (genreValide(c.CpUp.Type) && manquant(c.CpUp.Name))
                marquer(c, c.CpUp.Name + texte(1615), nOutils);
        for (Holder& h : l.Holders) {
            const bool haut = manquant(h.CpUp.Name), bas = manquant(h.CpDn.Name);
            // Both ends go into one message so that the component is counted once.
            if (haut) {
                QString diag = h.CpUp.Name + texte(1615);
                if (bas)
                    diag += QStringLiteral(" + ") + h.CpDn.Name + texte(1615);
                marquer(h, diag, nComposants);
            } else if (bas) {
                marquer(h, h.CpDn.Name + texte(1615), nComposants);
            }
        }
        for (Tool& t : l.Tools) {
            const Cutter& c = l.Cutters.get(t.CutterIndex);
            // A cutter whose connection type is not recognised is treated as a plain shank: the
            // empty coupling sends premierePaire to its shank diameter rules.
            const Coupling k = genreValide(c.CpUp.Type) ? c.CpUp : Coupling{};
            QString diag;
            if (genreValide(k.Type) && manquant(k.Name))
                diag = k.Name + texte(1618);
            if (diag.isEmpty() && t.NbHolder > 0)
                diag = premierePaire(k, c.ShankDiam, l.Holders.get(t.HolderList.get(1)).CpDn, true);
            // Walks up the stack in pairs, 1-2 then 2-3 for three components, and stops at the
            // first diagnosis, including one found above.
            for (int i = 1; diag.isEmpty() && i < t.NbHolder; ++i)
                diag = pairesSuivantes(l.Holders.get(t.HolderList.get(i)).CpUp, l.Holders.get(t.HolderList.get(i + 1)).CpDn);
            if (!diag.isEmpty())
                marquer(t, diag, nAssemblages);
        }
        ui::msgBox(ligneCompte(2001, nOutils, nComposants, nAssemblages));
        arbrePlat();
    });
}

void RemplacerConnexionInvalide()
{
    proteger("RemplacerConnexionInvalide", [] {
        ToolListe& l = lib();
        toutCacher();
        int nOutils = 0, nComposants = 0;
        for (Cutter& c : l.Cutters) {
            if (!genreValide(c.CpUp.Type) || !manquant(c.CpUp.Name))
                continue;
            const QString nom = c.CpUp.Name;
            // A FORM name made of "Ø" or "d" and a number equal to the shank diameter only
            // describes a cylinder, such as "d12" on a shank of 12, so the coupling is emptied and
            // the cutter becomes a plain shank.
            if (c.CpUp.Type == QLatin1String("FORM") &&
                (nom.startsWith(QChar(0x00D8)) || nom.startsWith(QLatin1Char('d'))) &&
                float(vb::Val(nom.mid(1))) == c.ShankDiam)
                c.CpUp = Coupling{};
            if (PL::Remplacer_Plug_Equivalent(c.CpUp, QStringLiteral("C")) == -1) {
                c.Hidden = 0;
                ++nOutils;
            }
        }
        for (Holder& h : l.Holders) {
            // Class 2 takes the I letters and class 3 the T letters here.
            QString haut, bas;
            // The replacement family depends on the class, with a capital letter for the upper end
            // and a small one for the lower. For other classes, continue moves on to the next
            // component.
            switch (h.NumTyp) {
            case 1: haut = QStringLiteral("B"); bas = QStringLiteral("b"); break;
            case 2: haut = QStringLiteral("I"); bas = QStringLiteral("i"); break;
            case 3: haut = QStringLiteral("T"); bas = QStringLiteral("t"); break;
            default: continue;
            }
            if (manquant(h.CpUp.Name) && PL::Remplacer_Plug_Equivalent(h.CpUp, haut) == -1) {
                h.Hidden = 0;
                ++nComposants;
            }
            if (manquant(h.CpDn.Name) && PL::Remplacer_Plug_Equivalent(h.CpDn, bas) == -1) {
                h.Hidden = 0;
                ++nComposants;
            }
        }
        for (Tool& t : l.Tools) {
            t.Error_Msg.clear();
            const Cutter& c = l.Cutters.get(t.CutterIndex);
            // Everything was hidden at the start, so Hidden at 0 here means the replacement loops
            // above changed this element.
            if (l.Cutters.valid(t.CutterIndex) && c.Hidden == 0) {
                t.Hidden = 0;
                t.Error_Msg = c.Error_Msg;
            }
            // When several components qualify, the message of the last one is kept.
            pourComposants(t, [&t](int, const Holder& h) {
                if (h.Hidden == 0) {
                    t.Hidden = 0;
                    t.Error_Msg = h.Error_Msg;
                }
            });
        }
        // Unlike the listing passes, this one alters couplings, so the library has to be flagged
        // as modified.
        Signale_Modification();
        ui::msgBox(texte(2001) + QLatin1Char(' ') + QString::number(nOutils) + QLatin1Char(' ') + texte(2012) +
                   QLatin1Char(' ') + QString::number(nComposants) + QLatin1Char(' ') + texte(2011));
        arbrePlat();
    });
}

void ListerElementDouble()
{
    proteger("ListerElementDouble", [] {
        ToolListe& l = lib();
        FiltreActif() = -1;
        toutCacher();
        int nOutils = 0, nComposants = 0, nAssemblages = 0;
        QStringList vus;
        // The first element with a given name stays hidden and only later ones are shown, so the
        // order of the index list decides which one counts as the original.
        for (int i : l.Tool_Ind) {
            Cutter& c = l.Cutters[i];
            if (vus.contains(c.Ident)) {
                c.Hidden = 0;
                ++nOutils;
            } else {
                vus.append(c.Ident);
            }
        }
        // Cutters and components are separate sets of names; without this reset, a component named
        // like a cutter would be shown as a duplicate.
        vus.clear();
        for (int i : l.Comp_Ind) {
            Holder& h = l.Holders[i];
            if (vus.contains(h.Ident)) {
                h.Hidden = 0;
                ++nComposants;
            } else {
                vus.append(h.Ident);
            }
        }
        // Assemblies are equal when their own name, their cutter's name and their components'
        // names in order agree. Indices are not compared, so distinct copies with the same names
        // still match.
        auto memes = [&l](const Tool& a, const Tool& b) {
            if (a.Ident != b.Ident || l.Cutters.get(a.CutterIndex).Ident != l.Cutters.get(b.CutterIndex).Ident ||
                a.NbHolder != b.NbHolder)
                return false;
            for (int k = 1; k <= a.NbHolder; ++k)
                if (l.Holders.get(a.HolderList.get(k)).Ident != l.Holders.get(b.HolderList.get(k)).Ident)
                    return false;
            return true;
        };
        // Compares with earlier assemblies only and stops at the first match. Of three identical
        // ones, the second and third are shown and the count is 2.
        for (int i = 2; i <= l.Tools.count(); ++i)
            for (int j = 1; j < i; ++j)
                if (memes(l.Tools[i], l.Tools[j])) {
                    l.Tools[i].Hidden = 0;
                    ++nAssemblages;
                    break;
                }
        ui::msgBox(ligneCompte(2007, nOutils, nComposants, nAssemblages));
        arbrePlat();
    });
}

void ListerAseemblageAvecComposantSpecific()
{
    proteger("ListerAseemblageAvecComposantSpecific", [] {
        ToolListe& l = lib();
        FiltreActif() = -1;
        toutCacher();
        int compte = 0;
        for (Tool& t : l.Tools) {
            const QString outil = l.Cutters.get(t.CutterIndex).Ident;
            // Position 0 means that no independent cutter bears this name, so the assembly relies
            // on one of its own.
            if (AA_Module_Conversion::Position_Outil_Independant_Par_Ident(outil) == 0) {
                t.Hidden = 0;
                t.Error_Msg = outil + QLatin1Char(' ') + texte(1655);
            }
            pourComposants(t, [&t](int, const Holder& h) {
                if (AA_Module_Conversion::Position_Composant_Independant_Par_Ident(h.Ident) != 0)
                    return;
                t.Hidden = 0;
                // The separator is added only when there is already text, giving one line per part
                // concerned.
                if (!t.Error_Msg.isEmpty())
                    t.Error_Msg += QStringLiteral(" \r\n");
                t.Error_Msg += h.Ident + QLatin1Char(' ') + texte(1656);
            });
            // Counted after all parts are examined, so an assembly with several such parts adds
            // only 1.
            compte += t.Hidden == 0;
        }
        ui::msgBox(texte(2001) + QLatin1Char(' ') + QString::number(compte) + QLatin1Char(' ') + texte(2013));
        arbrePlat();
    });
}

// Runs no check itself: it shows whatever carries a message from earlier passes. Hidden is written
// both ways for every element, so nothing needs hiding beforehand.
void ListerElementMessageErreur()
{
    proteger("ListerElementMessageErreur", [] {
        ToolListe& l = lib();
        int nOutils = 0, nComposants = 0, nAssemblages = 0;
        for (Cutter& c : l.Cutters) {
            c.Hidden = c.Error_Msg.isEmpty() ? 1 : 0;
            nOutils += c.Hidden == 0;
        }
        for (Holder& h : l.Holders) {
            h.Hidden = h.Error_Msg.isEmpty() ? 1 : 0;
            nComposants += h.Hidden == 0;
        }
        for (Tool& t : l.Tools) {
            t.Hidden = t.Error_Msg.isEmpty() ? 1 : 0;
            nAssemblages += t.Hidden == 0;
        }
        ui::msgBox(ligneCompte(2001, nOutils, nComposants, nAssemblages));
        arbrePlat();
    });
}

} // namespace Assemblage

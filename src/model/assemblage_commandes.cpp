/*
 * Runs the commands that rework existing assemblies: linking them to library elements or releasing
 * their private copies, merging a stack into one component, splitting a spindle off holders,
 * spreading an edit to namesakes, adjusting lengths, moving cutting data and refiling folders.
 * They work directly on the shared library arrays, usually on the record named by Sel_Assm,
 * Sel_Comp or Sel_Tool. AssemblyOnly separates private copies (1) from library elements (0), and
 * namesakes are found by comparing Ident. Command bodies run inside proteger, and changes are
 * announced through Signale_Modification, often followed by a rebuild of the tree.
 */
#include "model/assemblage_commandes.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion.h"
#include "model/assemblage.h"
#include "model/assemblage_outils.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <cmath>
#include <new>

namespace Assemblage {

namespace {

using namespace outils;

// Without an installed hook the repaint is skipped, so the length commands also run without a
// window.
void dessinerVue()
{
    if (hooks().dessinerVue)
        hooks().dessinerVue();
}

ToolListe& lib() { return model::library(); }

// The first library cutter (component) of that name, 0 when none.
int premierOutilLibrairie(const QString& ident)
{
    // Private copies are passed over, so a result other than 0 is an element with AssemblyOnly 0.
    // With several namesakes the lowest index wins.
    for (int i = 1; i <= lib().Cutters.count(); ++i)
        if (lib().Cutters[i].AssemblyOnly == 0 && lib().Cutters[i].Ident == ident)
            return i;
    return 0;
}
int premierComposantLibrairie(const QString& ident)
{
    for (int i = 1; i <= lib().Holders.count(); ++i)
        if (lib().Holders[i].AssemblyOnly == 0 && lib().Holders[i].Ident == ident)
            return i;
    return 0;
}

// Adds the index once: a cutter already listed is left where it is. NB_Tool_Ind is set from the
// list after the append so that the two agree.
void listerOutil(int index)
{
    for (int i : lib().Tool_Ind)
        if (i == index)
            return;
    lib().Tool_Ind.append(index);
    lib().NB_Tool_Ind = lib().Tool_Ind.count();
}
void listerComposant(int index)
{
    for (int i : lib().Comp_Ind)
        if (i == index)
            return;
    lib().Comp_Ind.append(index);
    lib().NB_Comp_Ind = lib().Comp_Ind.count();
}

// Releases the private copies of one assembly that have no library namesake.
void liberer(const Tool& t, bool outilAvecType, const QString* dossier)
{
    ToolListe& l = lib();
    if (l.Cutters.valid(t.CutterIndex)) {
        Cutter& c = l.Cutters[t.CutterIndex];
        // A released copy becomes a library element itself, so the order matters: of two private
        // cutters named "D10", the first one reached is released and the second then finds a
        // namesake and stays private. With outilAvecType, a cutter whose NumType is 0 also stays
        // private.
        if (c.AssemblyOnly == 1 && premierOutilLibrairie(c.Ident) == 0 && (!outilAvecType || c.NumType != 0)) {
            c.AssemblyOnly = 0;
            // A null dossier leaves the element in the folder it already has.
            if (dossier)
                c.OrigineFolder = *dossier;
            listerOutil(t.CutterIndex);
        }
    }
    // Both limits are tested because NbHolder and the length of HolderList are separate values and
    // may differ; the other walks over a stack do the same.
    for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k) {
        const int hi = t.HolderList[k];
        if (!l.Holders.valid(hi))
            continue;
        Holder& h = l.Holders[hi];
        if (h.AssemblyOnly == 1 && premierComposantLibrairie(h.Ident) == 0) {
            h.AssemblyOnly = 0;
            if (dossier)
                h.OrigineFolder = *dossier;
            listerComposant(hi);
        }
    }
}

bool estListe(const VBArray<int>& liste, int index)
{
    for (int i : liste)
        if (i == index)
            return true;
    return false;
}

// Whether another assembly than `assemblage` holds the component.
bool tenuAilleurs(int composant, int assemblage)
{
    // The same assembly also counts when it holds the component at a position other than 1. The
    // merge rewrites position 1 while it still reads the positions above, so a component repeated
    // in the stack must be copied first.
    const ToolListe& l = lib();
    for (int a = 1; a <= l.Tools.count(); ++a) {
        const Tool& t = l.Tools[a];
        for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
            if (t.HolderList[k] == composant && (a != assemblage || k != 1))
                return true;
    }
    return false;
}

float hauteurDernier(const Holder& h) { return h.Profil.count() ? h.Profil[h.Profil.count()].Y : 0.f; }

void retirerDernier(Holder& h)
{
    if (h.Profil.count() > 0)
        h.Profil.resize(h.Profil.count() - 1);
    h.NbProfil = h.Profil.count();
}

// Copies points premier to dernier, both included, raised by dh; a dernier beyond the end of the
// source stops at its last point. The source is left unchanged.
void ajouterPoints(Holder& f, const Holder& source, int premier, int dernier, float dh)
{
    for (int i = premier; i <= dernier && i <= source.Profil.count(); ++i) {
        ProfilPoint p = source.Profil[i];
        p.Y += dh;
        f.Profil.append(p);
    }
    f.NbProfil = f.Profil.count();
}

// The search starts at point 2, so a "C" on the first point is ignored and a result other than 0
// always has a point before it.
int premierC(const Holder& h)
{
    for (int i = 2; i <= h.Profil.count(); ++i)
        if (h.Profil[i].Mark == QLatin1String("C"))
            return i;
    return 0;
}

// Starting from 0 means that an empty profile, or one with no positive height, gives 0.
float hauteurMax(const VBArray<ProfilPoint>& points)
{
    float top = 0;
    for (const ProfilPoint& p : points)
        if (p.Y > top)
            top = p.Y;
    return top;
}

} // namespace

// Replaces each assembly's remark with its component names from position 1 upwards, for example "A
// + B + C". An assembly without components gets an empty remark, and a remark typed by hand is
// overwritten.
void Remarque_Automatique()
{
    proteger("Remarque_Automatique", [] {
        ToolListe& l = lib();
        for (Tool& t : l.Tools) {
            QStringList noms;
            for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
                noms.append(l.Holders[t.HolderList[k]].Ident);
            t.Remark = noms.join(QStringLiteral(" + "));
        }
        Signale_Modification();
    });
}

// Points assemblies at the library namesakes of their private copies. Only Ident is compared, so
// dimensions may differ between the copy and the element that replaces it. The copies stay in
// their arrays, which keeps all other indexes valid; a copy without a namesake stays in use.
void ModeREf_Assemblage()
{
    proteger("ModeREf_Assemblage", [] {
        ToolListe& l = lib();
        for (Tool& t : l.Tools) {
            const Cutter& c = l.Cutters.get(t.CutterIndex);
            if (l.Cutters.valid(t.CutterIndex) && c.AssemblyOnly == 1) {
                const int r = premierOutilLibrairie(c.Ident);
                if (r != 0)
                    t.CutterIndex = r;
            }
            for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k) {
                const Holder& h = l.Holders.get(t.HolderList[k]);
                if (!l.Holders.valid(t.HolderList[k]) || h.AssemblyOnly != 1)
                    continue;
                const int r = premierComposantLibrairie(h.Ident);
                if (r != 0)
                    t.HolderList[k] = r;
            }
        }
        Signale_Modification();
        arbrePlatCompte();
    });
}

// Assemblies are handled in index order, which decides which of several private namesakes becomes
// the library element. Folders are kept and cutters of NumType 0 are released too.
void Liberer_Assemblage()
{
    proteger("Liberer_Assemblage", [] {
        for (int a = 1; a <= lib().Tools.count(); ++a)
            liberer(lib().Tools[a], false, nullptr);
        Signale_Modification();
        arbrePlatCompte();
    });
}

void Liberer_Un_Assemblage()
{
    proteger("Liberer_Un_Assemblage", [] {
        ToolListe& l = lib();
        if (l.Sel_Assm <= 0)
            return;
        // Works on a copy of the assembly record, whose folder is passed on: the released elements
        // move into the assembly's own folder.
        const Tool t = l.Tools[l.Sel_Assm];
        liberer(t, true, &t.OrigineFolder);
        Signale_Modification();
        arbreSelonReglage();
    });
}

// Melts the selected assembly's stack into the component at position 1: names, lengths and
// profiles are added from the bottom up, then the stack is cut to one entry. The other components
// stay in Holders, so no index shifts.
void Grouper_Holder_Assemblage()
{
    proteger("Grouper_Holder_Assemblage", [] {
        ToolListe& l = lib();
        if (l.Sel_Assm <= 0)
            return;
        const int a = l.Sel_Assm;
        Tool& t = l.Tools[a];
        if (t.NbHolder <= 1)
            return;
        // The merge rewrites the component at position 1: a component that
        // the library lists or another assembly holds is copied first, so
        // that they keep their stacks.
        int fi = t.HolderList[1];
        if (l.Holders[fi].AssemblyOnly == 0 || estListe(l.Comp_Ind, fi) || tenuAilleurs(fi, a)) {
            Holder copie = l.Holders[fi];
            copie.AssemblyOnly = 1;
            copie.Hidden = 0;
            fi = l.addHolder(copie);
            l.Tools[a].HolderList[1] = fi;
        }
        // Both references are taken after the possible addHolder, so that none into Holders is
        // held across the append and f is the copy when one was made.
        Tool& ta = l.Tools[a];
        Holder& f = l.Holders[fi];
        QString nom = f.Ident;
        QString remarque = f.Remark;
        float total = f.Length;

        // Cut at the cone.
        const int c = premierC(f);
        if (c > 0) {
            // When the "C" point lies at or above Length and another point follows, both are
            // brought down to Length and the profile ends on the second at X 0. With Length 100
            // and "C" at Y 105, the profile closes flat at Y 100. A "C" below Length keeps its
            // height, and its point becomes the closing one at X 0.
            int garde = c;
            if (f.Profil[c].Y >= f.Length && c + 1 <= f.Profil.count()) {
                garde = c + 1;
                for (int i : {c, c + 1}) {
                    f.Profil[i].Y = f.Length;
                    f.Profil[i].Mark.clear();
                }
            } else if (f.Profil[c].Y >= f.Length) {
                f.Profil[c].Y = f.Length;
                f.Profil[c].Mark.clear();
            }
            f.Profil.resize(garde);
            f.Profil[garde].X = 0;
            f.NbProfil = f.Profil.count();
        }

        const int n = ta.NbHolder;
        for (int k = 2; k <= n; ++k) {
            // Taken by value, so that writing to f cannot alter the component being read.
            const Holder m = l.Holders[ta.HolderList[k]];
            nom += QLatin1Char('+') + m.Ident;
            remarque += m.Ident + QLatin1Char(' ');
            total += m.Length;
            // The offset is the height of f's last point, so it must be read before that point is
            // removed. If it is 100, a point of m at Y 15 lands at Y 115. Point 1 of m is left
            // out, as the copy starts at 2.
            const float h = hauteurDernier(f);
            retirerDernier(f);
            // Overwritten at each step, so the merged component ends with the upper connection of
            // the topmost one, while its lower connection remains that of position 1.
            f.CpUp = m.CpUp;
            f.AssemblyOnly = 1;
            if (k < n) {
                f.Type = m.Type;
                f.NumTyp = m.NumTyp;
                const int mc = premierC(m);
                // A component inside the stack gives its points only up to the one before its
                // first "C"; the topmost one below gives all of them, cone included.
                ajouterPoints(f, m, 2, mc > 0 ? mc - 1 : m.Profil.count(), h);
            } else {
                // A merged stack topped by a component of type 6 is no longer of that type: it
                // becomes a type 1 holder, the type Decomposer_Spindle examines.
                if (m.NumTyp == 6) {
                    f.Type = QStringLiteral("BASICHOLDER");
                    f.NumTyp = 1;
                } else {
                    f.Type = m.Type;
                    f.NumTyp = m.NumTyp;
                }
                ajouterPoints(f, m, 2, m.Profil.count(), h);
            }
        }
        auto sansBlancsDevant = [](QString s) {
            int i = 0;
            while (i < s.size() && s[i] == QLatin1Char(' '))
                ++i;
            return s.mid(i);
        };
        f.Ident = sansBlancsDevant(nom);
        f.Remark = sansBlancsDevant(remarque);
        // Both lengths become the sum of the components' Length values, not a height read from the
        // profile: 50, 30 and 20 give 100.
        f.Length = total;
        f.TotalLen = total;
        ta.NbHolder = 1;
        ta.HolderList.resize(1);
        if (ta.HolderNames.count() > 1)
            ta.HolderNames.resize(1);
        Signale_Modification();
        arbreSelonReglage();
        if (hooks().detailOutil)
            hooks().detailOutil();
    });
}

// Y is left out on purpose of the comparison's use: the same outline must match at whatever height
// it sits on the holder.
bool Point_Profil_Egal(const ProfilPoint& a, const ProfilPoint& b) { return a.X == b.X && a.Kind == b.Kind; }

// Looks for the spindle's outline at the upper end of the holder and returns the holder point
// where it starts, or 0. The first and last points of the spindle and the last point of the holder
// are not compared.
int Compare_Comp(const Holder& s, const Holder& h)
{
    int resultat = 0;
    proteger(
        "Compare_Comp",
        [&] {
            const int n = s.Profil.count();
            const int m = h.Profil.count();
            if (n < 3)
                return;
            int k = 0;
            for (int i = 2; i <= m - 1; ++i)
                if (Point_Profil_Egal(h.Profil[i], s.Profil[2])) {
                    k = i;
                    break;
                }
            // The points k to m - 1 must be as many as the spindle's inner points 2 to n - 1. With
            // n = 6 and m = 10, k must be 6: spindle points 2 to 5 are then compared with holder
            // points 6 to 9. Only the first candidate for k is tried.
            if (k == 0 || m - k != n - 2)
                return;
            for (int t = 0; t < n - 2; ++t)
                if (!Point_Profil_Egal(s.Profil[2 + t], h.Profil[k + t]))
                    return;
            resultat = k;
        },
        QStringLiteral("ERROR Function "));
    return resultat;
}

namespace {

// Cuts the spindle part off the holder at point k and gives it the
// spindle's lower connection and a rebuilt cone.
void couper(const Holder& spindle, Holder& h, int k, int flagCone)
{
    // The height removed is measured between the last point and point k, so this must come before
    // the resize. With Length 150, a last point at Y 150 and point k at Y 100, Length becomes 100.
    h.Length -= hauteurDernier(h) - h.Profil[k].Y;
    h.TotalLen = h.Length;
    // The closing point repeats point k - 1 at X 0, so k must be at least 2; Compare_Comp returns
    // no smaller match than that.
    ProfilPoint p = h.Profil[k - 1];
    p.X = 0;
    h.Profil.resize(k);
    h.Profil[k] = p;
    h.NbProfil = h.Profil.count();
    // The cut end takes the connection by which the spindle was held from below, so the cone
    // rebuilt next is based on this new CpUp and the assignment must precede the hook.
    h.CpUp = spindle.CpDn;
    if (hooks().addReplaceCone)
        hooks().addReplaceCone(h, flagCone);
    else
        ModuleGeneral::Message_Statut(QStringLiteral("Cône non reconstruit, profil coupé conservé : ") + h.Ident);
}

} // namespace

// Serves a holder of the library: builds a new assembly with the holder below and the spindle
// above. The lengths are copied before the cut, so the assembly keeps the length of the uncut
// holder. The holder itself then becomes private to assemblies.
int Creer_Assemblage_Spindle(const Holder& spindle, int spindleIndex, int holderIndex, int cut)
{
    ToolListe& l = lib();
    const Holder& h = l.Holders[holderIndex];
    Tool t;
    t.HolderList.append(holderIndex);
    t.HolderList.append(spindleIndex);
    t.NbHolder = 2;
    t.Ident = h.Ident;
    t.Length = h.Length;
    t.LengthToolHolder = h.Length;
    t.OrigineFolder = h.OrigineFolder;
    t.Hidden = 0;
    l.addTool(t);
    Holder& hh = l.Holders[holderIndex];
    couper(spindle, hh, cut, -1);
    hh.AssemblyOnly = 1;
    hh.Hidden = 0;
    return 1;
}

// Serves a holder that is already private: no assembly is created, but those that hold it receive
// the spindle at the end of their stack. Returns the number of spindles appended, which is 0 when
// no assembly holds the holder.
int Couper_Spindle_Assemblage(const Holder& spindle, int spindleIndex, int holderIndex, int cut)
{
    ToolListe& l = lib();
    couper(spindle, l.Holders[holderIndex], cut, 0);
    l.Holders[spindleIndex].AssemblyOnly = 1;
    int compte = 0;
    for (Tool& t : l.Tools) {
        // The positions are counted before anything is appended, so the loop over the stack does
        // not run over entries it adds itself.
        int positions = 0;
        for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
            if (t.HolderList[k] == holderIndex)
                ++positions;
        for (int i = 0; i < positions; ++i) {
            t.HolderList.append(spindleIndex);
            t.NbHolder = t.HolderList.count();
        }
        if (positions > 0)
            t.Hidden = 0;
        compte += positions;
    }
    return compte;
}

void Decomposer_Spindle()
{
    int compte = 0;
    proteger("Decomposer_Spindle", [&compte] {
        ToolListe& l = lib();
        const int s = l.Sel_Comp;
        if (!l.Holders.valid(s) || l.Holders[s].NumTyp != 6)
            return;
        // Everything is hidden first; the spindle is shown again here and the assemblies concerned
        // are shown by the two helpers, so the tree ends up listing the result alone.
        for (Cutter& c : l.Cutters)
            c.Hidden = 1;
        for (Holder& h : l.Holders)
            h.Hidden = 1;
        for (Tool& t : l.Tools)
            t.Hidden = 1;
        l.Holders[s].Hidden = 0;
        // The count is fixed before the loop: the helpers add assemblies and change holders in
        // place, but append no component.
        const int nb = l.Holders.count();
        for (int j = 1; j <= nb; ++j) {
            if (j == s || l.Holders[j].NumTyp != 1)
                continue;
            const Holder spindle = l.Holders[s];
            const int k = Compare_Comp(spindle, l.Holders[j]);
            if (k <= 0)
                continue;
            if (l.Holders[j].AssemblyOnly == 0)
                compte += Creer_Assemblage_Spindle(spindle, s, j, k);
            else
                compte += Couper_Spindle_Assemblage(spindle, s, j, k);
        }
        if (compte > 0)
            Signale_Modification();
        arbrePlat();
    });
    // Shown in every case, with 0 when the selected component is not of type 6 or no holder
    // matched.
    ui::msgBox(Ressource::MyLoadResString(1318) + QString::number(compte));
}

// Copies the edited element over its namesakes and then adjusts the assemblies. The result adds up
// overwritten records and assembly matches, so it is not a number of distinct elements.
int ReportModification(int index, int kind)
{
    int compte = 0;
    const bool ok = proteger("ReportModification", [&] {
        ToolListe& l = lib();
        if (index <= 0)
            return;
        if (kind == 1) {
            const Holder ref = l.Holders[index];
            for (int j = 1; j <= l.Holders.count(); ++j) {
                if (j == index || l.Holders[j].Ident != ref.Ident)
                    continue;
                Holder copie = ref;
                // The folder and AssemblyOnly belong to the record being overwritten: without
                // restoring them a private copy would turn into a library element, or the reverse.
                copie.OrigineFolder = l.Holders[j].OrigineFolder;
                copie.AssemblyOnly = l.Holders[j].AssemblyOnly;
                l.Holders[j] = copie;
                ++compte;
            }
            for (Tool& t : l.Tools) {
                for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k) {
                    const Holder& h = l.Holders.get(t.HolderList[k]);
                    if (h.Ident != ref.Ident || h.Type != ref.Type)
                        continue;
                    const Cutter& c = l.Cutters.get(t.CutterIndex);
                    // Lengths are recalculated only where the cutter sticks out by its full
                    // length; a projection set otherwise is left alone. With a cutter of 50 and
                    // components of 30 and 40, LengthToolHolder becomes 70, Length 120 and
                    // LengthOutPut 50. The match is counted either way.
                    if (t.LengthOutPut == c.Length) {
                        float somme = 0;
                        for (int q = 1; q <= t.NbHolder && q <= t.HolderList.count(); ++q)
                            somme += l.Holders.get(t.HolderList[q]).Length;
                        t.LengthToolHolder = somme;
                        t.Length = c.Length + t.LengthToolHolder;
                        t.LengthOutPut = t.Length - t.LengthToolHolder;
                    }
                    ++compte;
                }
            }
        } else if (kind == 2) {
            const Cutter ref = l.Cutters[index];
            for (int j = 1; j <= l.Cutters.count(); ++j) {
                Cutter& c = l.Cutters[j];
                if (j == index || c.Ident != ref.Ident || c.Type != ref.Type)
                    continue;
                Cutter copie = ref;
                copie.OrigineFolder = c.OrigineFolder;
                copie.AssemblyOnly = c.AssemblyOnly;
                // The magazine and number describe where this particular record is placed, so they
                // are kept along with its folder and AssemblyOnly.
                copie.ToolMagazine = c.ToolMagazine;
                copie.Number = c.Number;
                c = copie;
                ++compte;
            }
            for (Tool& t : l.Tools) {
                if (!l.Cutters.valid(t.CutterIndex))
                    continue;
                const Cutter& c = l.Cutters[t.CutterIndex];
                if (c.Ident != ref.Ident || c.Type != ref.Type || t.LengthOutPut != c.Length)
                    continue;
                t.Length = c.Length + t.LengthToolHolder;
                t.LengthOutPut = t.Length - t.LengthToolHolder;
                ++compte;
            }
        }
        if (compte > 0)
            Signale_Modification();
    });
    // A failure reports 0, although namesakes overwritten before it keep their new values.
    return ok ? compte : 0;
}

void Reglage_Automatic_Longueur()
{
    proteger(
        "Reglage_Automatic_Longueur",
        [] {
            ToolListe& l = lib();
            if (!l.Holders.valid(l.Sel_Comp))
                return; // no component selected, or an index out of range: nothing
            const int ci = l.Sel_Comp;
            // Looks the component up at each use, so no reference is held across the repaints and
            // message boxes below.
            auto composant = [&l, ci]() -> Holder& { return l.Holders[ci]; };
            if (composant().Profil.count() == 0) {
                ui::msgBox(Ressource::MyLoadResString(1628));
                return;
            }
            const float top = hauteurMax(composant().Profil);
            auto plug = [&] { return LECTURE_PLUGLIST_V33::Longueur_Plug_Composant(composant().CpUp.Name); };
            // Writes the proposed length into the component first, so that the repainted view
            // shows it while the question is open. Any answer but Yes puts the former length back
            // and repaints.
            auto proposer = [&](float valeur) {
                const float avant = composant().Length;
                composant().Length = valeur;
                dessinerVue();
                const ui::Answer r = ui::msgBox(Ressource::MyLoadResString(1608), ui::Buttons::YesNo,
                                                ui::Icon::Question, Ressource::MyLoadResString(1629));
                if (r != ui::Answer::Yes) {
                    composant().Length = avant;
                    dessinerVue();
                    return;
                }
                Signale_Modification();
                if (composant().AssemblyOnly == 0)
                    return;
                // Assemblies holding a private component follow the change. If Length goes from
                // 100 to 80, an assembly of 150 with LengthToolHolder 100 becomes 130 and 80, and
                // its projection stays 50.
                const float delta = valeur - avant;
                for (Tool& t : l.Tools) {
                    bool tient = false;
                    for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
                        tient = tient || t.HolderList[k] == ci;
                    if (!tient)
                        continue;
                    t.Length += delta;
                    t.LengthToolHolder += delta;
                    t.LengthOutPut = t.Length - t.LengthToolHolder;
                }
            };
            if (composant().Length >= top)
                proposer(top - plug());
            // Read again because the proposal above may have changed it. With top 120 and an
            // accepted length of 100, the gap tested next is 20; if it was refused, Length is
            // still at least top and the final message follows.
            const float longueur = composant().Length;
            if (top > longueur && composant().NumTyp == 1) {
                const float connu =
                    LECTURE_PLUGLIST_V33::Longueur_Plug_Composant_Ajout(composant().CpUp, top - longueur);
                // The length is left as it is when the known plug fills the gap up to the top
                // within the tolerance, or when the plug found is no longer than 0.5.
                if (std::fabs(connu + longueur - top) <= ::TolerancePlug() ||
                    std::fabs(connu) <= 0.5f)
                    ui::msgBox(Ressource::MyLoadResString(1630));
                else if (top != longueur)
                    proposer(top - plug());
                else
                    ui::msgBox(Ressource::MyLoadResString(1628));
            } else {
                ui::msgBox(Ressource::MyLoadResString(1628));
            }
        },
        QStringLiteral("ERROR Subroutine "), QStringLiteral("Chargement_outil"));
}

void Reglage_Automatic_Queue()
{
    proteger("Reglage_Automatic_Queue", [] {
        ToolListe& l = lib();
        if (!l.Cutters.valid(l.Sel_Tool))
            return;
        Cutter& c = l.Cutters[l.Sel_Tool];
        const int n = c.Profil.count();
        if (n == 0)
            return;
        const float v = c.TotalLen - c.CutEdgeLen;
        // Two last points at the same height form a flat top and must move together. They are
        // compared before the last one is written: with TotalLen 100 and CutEdgeLen 30, both go to
        // Y 70.
        if (n >= 2 && c.Profil[n - 1].Y == c.Profil[n].Y)
            c.Profil[n - 1].Y = v;
        c.Profil[n].Y = v;
        Signale_Modification();
    });
}

namespace {

bool memeCle(const CutParam& a, const CutParam& b)
{
    return a.WorkMat == b.WorkMat && a.ToolMat == b.ToolMat && a.WorkGroup == b.WorkGroup &&
           a.TypeOfApplication == b.TypeOfApplication;
}

// Appends the source's sets that the target lacks (by their four key texts).
void migrer(const VBArray<CutParam>& source, int nbSource, VBArray<CutParam>& cible, int& nbCible, QString& matiere)
{
    for (int i = 1; i <= nbSource && i <= source.count(); ++i) {
        const CutParam& p = source[i];
        bool present = false;
        for (int j = 1; j <= nbCible && j <= cible.count(); ++j)
            present = present || memeCle(cible[j], p);
        // Sets already appended count as present, so a source holding the same key twice gives one
        // set. The values of a set the target already has are not updated.
        if (present)
            continue;
        // Trims the array to the counted sets, so that the new one lands at nbCible + 1 even if
        // the array held spare entries.
        cible.resize(nbCible);
        cible.append(p);
        nbCible = cible.count();
        // Only an empty material is filled, from the first set copied; one already chosen is kept.
        if (matiere.isEmpty())
            matiere = p.ToolMat;
    }
}

void deplacerParametres(int a, int direction)
{
    ToolListe& l = lib();
    Tool& t = l.Tools[a];
    if (!l.Cutters.valid(t.CutterIndex))
        return; // no cutter: nothing to take from or give to
    Cutter& c = l.Cutters[t.CutterIndex];
    // Direction 1 copies from the cutter to the assembly, any other value from the assembly to the
    // cutter. The source keeps its sets.
    if (direction == 1)
        migrer(c.Param, c.NbCutPara, t.Param, t.NbCutPara, t.CutMat);
    else
        migrer(t.Param, t.NbCutPara, c.Param, c.NbCutPara, c.CutMat);
    Signale_Modification();
}

} // namespace

void Migre_Cut_Param(int direction)
{
    proteger("Migre_Cut_Param", [direction] {
        // A selected assembly takes precedence; without one, the assembly whose node was clicked
        // last is used.
        const int a = lib().Sel_Assm > 0 ? lib().Sel_Assm : etat().DernierAssemblageClique;
        if (a <= 0)
            return;
        deplacerParametres(a, direction);
    });
}

void CuttingData_from_Tool2Assembly(int assembly, int direction)
{
    proteger("CuttingData_from_Tool2Assembly", [=] {
        if (assembly <= 0 || assembly > lib().NB_Assm)
            return;
        deplacerParametres(assembly, direction);
    });
}

void TrierElements()
{
    proteger("TrierElements", [] {
        // Two digits keep the levels in numeric order when sorted as text: "02-" comes before
        // "10-", whereas "10-" would come before "2-".
        auto niveau = [](int n, const QString& texte) { return vb::Format(n, QStringLiteral("00")) + QLatin1Char('-') + texte; };
        auto cheminOutil = [&niveau](const Cutter& c) {
            QString p = niveau(c.NumType, AA_Module_Conversion::Texte_Type_Outil(c.NumType));
            // A series adds a second level: NumType 3 with Series 12 gives "03-" and the type's
            // text, then "/12-" and text 1712. Series 0 adds none.
            if (c.Series != 0)
                p += QLatin1Char('/') + niveau(c.Series, Ressource::MyLoadResString(1700 + c.Series));
            return p;
        };
        ToolListe& l = lib();
        const QString outils = niveau(1, Ressource::MyLoadResString(1950));
        const QString composants = niveau(2, Ressource::MyLoadResString(1951));
        const QString assemblages = niveau(3, Ressource::MyLoadResString(1952));
        for (Cutter& c : l.Cutters)
            c.OrigineFolder = outils + QLatin1Char('/') + cheminOutil(c);
        for (Holder& h : l.Holders)
            h.OrigineFolder = composants + QLatin1Char('/') +
                              niveau(h.NumTyp, AA_Module_Conversion::Texte_Type_Composant(h.NumTyp));
        // Assemblies are filed by the type and series of their cutter; their components play no
        // part.
        for (Tool& t : l.Tools)
            t.OrigineFolder = assemblages + QLatin1Char('/') + cheminOutil(l.Cutters.get(t.CutterIndex));
        // Runs once all elements have their new paths, since the folders are rebuilt after the
        // sorting replaced every OrigineFolder.
        ModuleFolder::Reconstruire_Folders();
        Signale_Modification();
        arbreSelonReglage();
    });
}

} // namespace Assemblage

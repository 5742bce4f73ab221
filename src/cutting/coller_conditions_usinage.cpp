#include "cutting/coller_conditions_usinage.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "model/assemblage.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

namespace ModuleDragDropCopyMove {

namespace {

// The text of a key before its first "_" (the whole key without one).
QString genre(const QString& cle)
{
    const qsizetype i = cle.indexOf(QLatin1Char('_'));
    return i < 0 ? cle : cle.left(i);
}

// The number after the last "_" of a key; 0 when there is none or it is out of range.
int numero(const QString& cle)
{
    const qsizetype i = cle.lastIndexOf(QLatin1Char('_'));
    if (i < 0)
        return 0;
    const double v = vb::Val(cle.mid(i + 1));
    return v >= 1 && v <= double(INT_MAX) ? int(v) : 0;
}

// The sets an element really holds (its count never beyond its array).
int nombreJeux(int nb, const VBArray<CutParam>& jeux)
{
    return std::max(0, std::min(nb, jeux.count()));
}

VBArray<CutParam> premiers(const VBArray<CutParam>& jeux, int n)
{
    VBArray<CutParam> copie;
    for (int i = 1; i <= n; ++i)
        copie.append(jeux[i]);
    return copie;
}

// The sets of the source node, copied; empty when it has none.
VBArray<CutParam> jeuxSource(const QString& cle)
{
    const ToolListe& lib = Librairie();
    const QString g = genre(cle);
    const int n = numero(cle);
    if (g == QLatin1String("Outil")) {
        const int i = lib.cutterAtPosition(n);
        if (!lib.Cutters.valid(i))
            return {};
        const Cutter& c = lib.Cutters[i];
        return premiers(c.Param, nombreJeux(c.NbCutPara, c.Param));
    }
    if (g == QLatin1String("Assm")) {
        if (!lib.Tools.valid(n))
            return {};
        const Tool& t = lib.Tools[n];
        const int propres = nombreJeux(t.NbCutPara, t.Param);
        if (propres > 0)
            return premiers(t.Param, propres);
        if (!lib.Cutters.valid(t.CutterIndex))
            return {};
        const Cutter& c = lib.Cutters[t.CutterIndex];
        return premiers(c.Param, nombreJeux(c.NbCutPara, c.Param));
    }
    return {};
}

// A set carried to another cutter keeps what holds for any cutter: the
// cutting speed, the feed per tooth and the ratios of the feeds and speeds to
// F1 and N. The spindle speed, the feeds and the depths belong to the source
// cutter: they are cleared so that the completion works them out for the
// target. Ratios are taken from the source's own feeds, so that a plunge
// slower than the feed stays slower on the target.
void Preparer_Pour_Autre_Outil(CutParam& p)
{
    if (p.F1 > 0) {
        for (int k = 2; k <= 9; ++k) {
            if (p.Fn(k) != 0)
                p.Pc_Fn(k) = float(double(p.Fn(k)) / p.F1);
        }
    }
    if (p.Vc != 0) {
        p.S = 0;
        for (int k = 2; k <= 9; ++k)
            if (p.Pc_Sn(k) != 0)
                p.Sn(k) = 0;
    }
    if (p.Fz != 0 && (p.Vc != 0 || p.S != 0)) {
        p.F1 = 0;
        for (int k = 2; k <= 9; ++k)
            if (p.Pc_Fn(k) != 0)
                p.Fn(k) = 0;
    }
    struct Profondeur {
        float& valeur;
        float rapport;
    } profondeurs[] = {{p.AP, p.AP_P}, {p.AE, p.AE_P}, {p.AE_Max, p.AE_Max_P}};
    for (auto& x : profondeurs)
        if (x.rapport > 0)
            x.valeur = 0;
}

// The element a paste writes into: its sets, their count and the cutter the
// sets are completed for.
struct Cible {
    VBArray<CutParam>* Jeux = nullptr;
    int* Nombre = nullptr;
    const Cutter* Outil = nullptr;
};

Cible cibleCutter(Cutter& c)
{
    return Cible{&c.Param, &c.NbCutPara, &c};
}

Cible cibleAssemblage(Tool& t)
{
    static const Cutter sansOutil;
    ToolListe& lib = Librairie();
    const Cutter* c = lib.Cutters.valid(t.CutterIndex) ? &lib.Cutters[t.CutterIndex] : &sansOutil;
    return Cible{&t.Param, &t.NbCutPara, c};
}

Cible trouverCible(const NoeudArbre& noeud)
{
    ToolListe& lib = Librairie();
    const QString g = genre(noeud.Cle);
    if (noeud.Detail) {
        // The detail tree shows the selected element: its root is that
        // element, its "Cutter" node the cutter of the selected assembly.
        if (noeud.Cle == QLatin1String("Racine")) {
            if (lib.Sel_Assm <= 0 && lib.Sel_Tool > 0) {
                // A cutter shown: that cutter, never an assembly of the same name.
                if (lib.Cutters.valid(lib.Sel_Tool) && lib.Cutters[lib.Sel_Tool].Ident == noeud.Texte)
                    return cibleCutter(lib.Cutters[lib.Sel_Tool]);
                return {};
            }
            if (lib.Sel_Assm <= 0 && lib.Sel_Comp > 0)
                return {}; // a component shown: it holds no cutting data
            QString dossier;
            const int a = Fonction_Recherche::Trouve_Assemblage(noeud.Texte, dossier);
            if (lib.Tools.valid(a))
                return cibleAssemblage(lib.Tools[a]);
            return {};
        }
        if (noeud.Cle == QLatin1String("Cutter")) {
            if (!lib.Tools.valid(lib.Sel_Assm))
                return {};
            const int c = lib.Tools[lib.Sel_Assm].CutterIndex;
            if (lib.Cutters.valid(c) && lib.Cutters[c].Ident == noeud.Texte)
                return cibleCutter(lib.Cutters[c]);
            return {};
        }
        // The other nodes are the shown assembly's components, whose keys
        // count components, not assemblies.
        return {};
    }
    const int n = numero(noeud.Cle);
    if (g == QLatin1String("Outil")) {
        const int i = lib.cutterAtPosition(n);
        return lib.Cutters.valid(i) ? cibleCutter(lib.Cutters[i]) : Cible{};
    }
    if (g == QLatin1String("Assm"))
        return lib.Tools.valid(n) ? cibleAssemblage(lib.Tools[n]) : Cible{};
    return {};
}

} // namespace

int Coller_Conditions_Usinage(const NoeudArbre& source, const NoeudArbre& cible)
{
    try {
        const VBArray<CutParam> sources = jeuxSource(source.Cle);
        if (sources.isEmpty())
            return 0;
        const Cible c = trouverCible(cible);
        if (!c.Jeux)
            return 0;
        // Completed with a copy of the target's cutter: the calculator reads it only.
        const Cutter outil = *c.Outil;
        const int avant = nombreJeux(*c.Nombre, *c.Jeux);
        VBArray<CutParam> resultat = premiers(*c.Jeux, avant);
        if (avant > 0) {
            const VBArray<CutParam> anciens = resultat;
            for (const CutParam& jeu : sources) {
                int position = Gestion_Conditions_usinage::Recherche_Condition_Identique(jeu, anciens);
                if (position > 0)
                    resultat[position] = jeu;
                else
                    position = resultat.append(jeu);
                Preparer_Pour_Autre_Outil(resultat[position]);
                Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, resultat[position], -1, -1);
            }
        } else {
            resultat = sources;
            for (CutParam& jeu : resultat) {
                Preparer_Pour_Autre_Outil(jeu);
                Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, jeu, -1, -1);
            }
        }
        *c.Jeux = resultat;
        *c.Nombre = resultat.count();
        Assemblage::Signale_Modification();
        return sources.count();
    } catch (const std::exception& e) {
        ModuleGeneral::Message_Statut(
            QStringLiteral("ERROR SubRoutine Coller_Conditions_Usinage in Module ModuleDragDropCopyMove  - ") +
            QString::fromLocal8Bit(e.what()));
        return 0;
    }
}

QString Texte_Mise_A_Jour(int nombre)
{
    return Ressource::MyLoadResString(3786) + QString::number(nombre) + Ressource::MyLoadResString(3787);
}

int Commande_Coller_Conditions_Usinage(const NoeudArbre& source, bool sourcePresente, const NoeudArbre& cible)
{
    if (!sourcePresente)
        return 0;
    const int n = Coller_Conditions_Usinage(source, cible);
    if (n != 0)
        ui::msgBox(Texte_Mise_A_Jour(n));
    return n;
}

} // namespace ModuleDragDropCopyMove

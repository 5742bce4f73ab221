// NX holder rows, holder geometry rows and the two kinds of segment rows
// of the segmented tool database.

#include "formats/tables/lecture_nx.h"
#include "formats/tables/lecture_nx_interne.h"
#include "formats/tables/nombres_en_cours.h"

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <algorithm>
#include <cmath>

namespace LECTURE_NX {

using interne::entier;
using interne::nombre;
using interne::valeur;

namespace {

// A holder row of a type the library does not take.
constexpr int TexteHolderLaisse = 22612;

ProfilPoint point(float x, float y, const QString& kind = QStringLiteral("C"))
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = kind;
    return p;
}

// A diameter step: the last two points at radius r, the first of them at
// the height where the profile stood (or the last point dropped when the
// diameter does not change).
void diametre(VBArray<ProfilPoint>& profil, float r)
{
    int n = profil.count();
    if (n > 3) {
        if (profil[n - 2].X != r) {
            profil[n - 1].Y = profil[n - 2].Y;
        } else {
            profil.removeAt(n);
            --n;
        }
    }
    for (int k = std::max(1, n - 1); k <= n; ++k) {
        profil[k].Kind = QStringLiteral("C");
        profil[k].X = r;
    }
}

void longueur(VBArray<ProfilPoint>& profil, float l)
{
    const int n = profil.count();
    if (n >= 2)
        profil[n].Y = profil[n - 1].Y + l;
    else if (n == 1)
        profil[1].Y += l;
}

// The lower corner of the step rounded with radius r; `a` the step's flank
// angle in radians.
void arrondi(VBArray<ProfilPoint>& profil, double r, double a)
{
    if (profil.count() < 2)
        return;
    profil.append(ProfilPoint());
    profil.append(ProfilPoint());
    const int n = profil.count();
    profil[n] = profil[n - 2];
    profil[n - 1] = profil[n - 3];
    profil[n - 2] = profil[n - 3];
    const float x0 = profil[n - 3].X;
    profil[n - 1].Y += float(r);
    profil[n - 2].Kind = QStringLiteral("M");
    profil[n - 2].X -= float(r);
    profil[n - 2].Y += float(r);
    profil[n - 3].X = x0 - float(r);
    if (a != 0) {
        profil[n - 1].Y -= float(r * std::sin(a));
        profil[n - 1].X += float((r - r * std::sin(a)) * std::tan(a));
        profil[n - 2].X = profil[n - 1].X - float(r * std::cos(a));
        profil[n - 3].X = profil[n - 2].X;
    }
}

void fermer(VBArray<ProfilPoint>& profil)
{
    if (profil.isEmpty())
        return;
    ProfilPoint p = profil.last();
    p.X = 0;
    profil.append(p);
}

// A stepped profile read column by column: its type (RTYPE), a new step
// (SEQ), the step's diameter, length, flank angle and corner radius, under
// the names the row gives them. The length and angle last read stay for the
// steps that follow.
struct Gradins {
    const char* longueurNom;
    const char* angleNom;
    const char* rayonNom;
    double (*radians)(double);  // the row's angle in radians
    // Whether a negative angle narrows the step (a holder's section taper:
    // an HSK flange narrowing before its groove), or leaves it cylindrical.
    bool signe = false;
    double l = 0;
    double a = 0;  // radians

    void lire(VBArray<ProfilPoint>& profil, const QString& col, const QString& v, double facteur)
    {
        if (col == QLatin1String("RTYPE")) {
            if (entier(v) == 2 && profil.isEmpty())
                profil.append(point(0, 0));
        } else if (col == QLatin1String("SEQ")) {
            profil.append(point(0, 0, QString()));
            profil.append(point(0, 0, QString()));
        } else if (col == QLatin1String("DIAM")) {
            diametre(profil, float(nombre(v) * facteur / 2));
        } else if (col == QLatin1String(longueurNom)) {
            l = nombre(v) * facteur;
            longueur(profil, float(l));
        } else if (col == QLatin1String(angleNom)) {
            a = radians(nombre(v));
            if ((a > 0 || (signe && a < 0)) && !profil.isEmpty()) {
                ProfilPoint& haut = profil.last();
                haut.X += float(l * std::tan(a));
                // A section narrows at most down to the axis.
                haut.X = std::max(0.0f, haut.X);
            }
        } else if (col == QLatin1String(rayonNom)) {
            const int r = vb::CInt(nombre(v) * facteur);
            if (r > 0)
                arrondi(profil, r, a);
        }
    }
};

// A number as short as it is written: 12.5, 40.
QString court(float v) { return QString::number(double(v), 'g', 7); }

// The two couplings of a holder drawn by its sections: the tool side from
// its clamping range and its first step's diameter, the spindle side from
// the top of its last step.
void couplages(Holder& h)
{
    if (h.NbProfil > 3) {
        Coupling& c = h.CpDn;
        // The first step's diameter: point 2, or the end of the arc when
        // that step's corner is rounded (point 3 its centre).
        const bool arc = h.Profil[3].Kind == QLatin1String("M") && h.NbProfil > 4;
        const float d = 2 * h.Profil[arc ? 4 : 2].X;
        if (c.MaxDiam > c.MinDiam) {
            c.Type = QStringLiteral("CLAMP");
            c.Name = QStringLiteral("D") + court(c.MinDiam) + QStringLiteral("-") + court(c.MaxDiam);
            c.Diam = d;
        } else if (c.MaxDiam == c.MinDiam && c.MinDiam > 0) {
            c.Diam = d;
            c.Name = QStringLiteral("D") + court(d);
            c.Type = QStringLiteral("FORM");
        } else if (c.MaxDiam == 0 && c.MinDiam == 0) {
            c.MaxDiam = d;
            c.MinDiam = 0;
            c.Name = QStringLiteral("D0-") + court(d);
            c.Type = QStringLiteral("CLAMP");
            c.Diam = d;
        }
    }
    const float haut = h.NbProfil >= 2 ? h.Profil[h.NbProfil - 1].X : 0.0f;
    h.CpUp = AA_Module_Conversion::Connexion_Broche(haut, QString());
}

} // namespace

void Lire_Holder_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur)
{
    Holder h;
    h.NumTyp = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    for (int i = 1; i < colonnes.size(); ++i) {
        const QString& col = colonnes[i];
        NombresEnCours::Champ(col);
        const QString v = valeur(valeurs, i);
        if (col == QLatin1String("LIBRF")) {
            h.Ident = v;
            h.IDN = v;
        } else if (col == QLatin1String("HTYPE")) {
            // Turning holders, soft holders and wire guides: named in the
            // read's box by their type.
            if (const int type = entier(v); type != 1) {
                CompteRendu::Laisser(Ressource::MyLoadResString(TexteHolderLaisse).arg(type));
                return;
            }
        } else if (col == QLatin1String("STYPE")) {
            if (entier(v) > 1)
                return;
        } else if (col == QLatin1String("MAXOFF")) {
            h.TotalLen = vb::CSng(nombre(v) * facteur);
        } else if (col == QLatin1String("MINDIA")) {
            h.CpDn.MinDiam = vb::CSng(nombre(v) * facteur);
        } else if (col == QLatin1String("MAXDIA")) {
            h.CpDn.MaxDiam = vb::CSng(nombre(v) * facteur);
        } else if (col == QLatin1String("DESCR")) {
            h.Remark = v;
            if (settings().RemarkAsNameNX)
                h.Ident = v;
        } else if (col != QLatin1String("RTYPE") && col != QLatin1String("SNUM") && !col.isEmpty()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour HOLDER NX ") + col);
        }
    }
    h.AssemblyOnly = 0;
    model::library().addListedHolder(h);
}

void Unite_Holder_NX(int composant)
{
    ToolListe& lib = model::library();
    if (lib.Holders.valid(composant) && lib.Holders[composant].Unit.isEmpty())
        lib.Holders[composant].Unit = QStringLiteral("MM");
}

namespace {

// One section row drawn on the holder its LIBRF names, or on `force` (a row
// read again).
int geometrie(const QStringList& colonnes, const QStringList& valeurs, double facteur, int force)
{
    ToolListe& lib = model::library();
    int index = 0;
    Gradins gradins{"LENGTH", "TAPER", "CRAD", [](double degres) { return degres * Fonction::DegToRad; }, true};
    for (int i = 1; i < colonnes.size(); ++i) {
        const QString& col = colonnes[i];
        NombresEnCours::Champ(col);
        const QString v = valeur(valeurs, i);
        if (col == QLatin1String("LIBRF") && force > 0) {
            index = force;
            continue;
        }
        if (col == QLatin1String("LIBRF")) {
            index = AA_Module_Conversion::Index_Composant_Par_IDN_Sans_Controle(v);
            if (index == 0)
                index = AA_Module_Conversion::Index_Composant_Par_Ident(v);
            if (index == 0) {
                ModuleGeneral::Message_Statut(QStringLiteral("Holder non trouvé pour relecture HOLDER NX ") + v);
                return 0;
            }
            continue;
        }
        if (col == QLatin1String("HTYPE") || col == QLatin1String("STYPE") || col.isEmpty())
            continue;
        static const QStringList connues = {"RTYPE", "SEQ", "DIAM", "LENGTH", "TAPER", "CRAD"};
        if (!connues.contains(col)) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour GEO HOLDER NX ") + col);
            continue;
        }
        if (index == 0)
            continue; // no holder named yet: nothing to draw on
        VBArray<ProfilPoint>& profil = lib.Holders[index].Profil;
        gradins.lire(profil, col, v, facteur);
        lib.Holders[index].NbProfil = profil.count();
    }
    if (index == 0)
        return 0;
    Holder& h = lib.Holders[index];
    fermer(h.Profil);
    h.NbProfil = h.Profil.count();
    if (h.NbProfil == 0)
        return index;
    h.Length = h.Profil.last().Y;
    couplages(h);
    return index;
}

} // namespace

int Lire_Geometrie_Holder_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur)
{
    return geometrie(colonnes, valeurs, facteur, 0);
}

void interne::Relire_Holder_NX(int composant, const QString& unite, const RangeesHolder& rangees, int ligne,
                               bool sections, double facteur)
{
    ToolListe& lib = model::library();
    if (!lib.Holders.valid(composant))
        return;
    {
        Holder& h = lib.Holders[composant];
        h.Profil.clear();
        h.NbProfil = 0;
        h.Length = 0;
        h.TotalLen = 0;
        h.CpDn = Coupling();
        h.CpUp = Coupling();
        h.Unit = unite;
        if (ligne >= 0 && ligne < int(rangees.liste.size())) {
            const Rangee& r = rangees.liste[size_t(ligne)];
            for (int i = 1; i < r.colonnes.size(); ++i) {
                const QString& col = r.colonnes[i];
                const QString v = valeur(r.valeurs, i);
                if (col == QLatin1String("MAXOFF"))
                    h.TotalLen = vb::CSng(nombre(v) * facteur);
                else if (col == QLatin1String("MINDIA"))
                    h.CpDn.MinDiam = vb::CSng(nombre(v) * facteur);
                else if (col == QLatin1String("MAXDIA"))
                    h.CpDn.MaxDiam = vb::CSng(nombre(v) * facteur);
            }
        }
    }
    if (sections)
        for (const Rangee& r : rangees.sections)
            geometrie(r.colonnes, r.valeurs, facteur, composant);
}

namespace {

// The cutter a segment row names, 0 (with its message) when none.
int outilNomme(const QString& v)
{
    const int i = AA_Module_Conversion::Index_Outil_Par_Ident(v);
    if (i == 0)
        ModuleGeneral::Message_Statut(QStringLiteral("Outil non trouvé pour relecture OUTIL NX ") + v);
    return i;
}

// The columns the two kinds of segment rows read alike: the cutter named
// (LIBRF) and the segment type the row must be (STYPE, faute told when it is
// not). Arret: the row is not read further.
enum class Entete { Autre, Lue, Arret };

Entete Entete_Segment(const QString& col, const QString& v, int stype, const QString& faute, int& index)
{
    if (col == QLatin1String("LIBRF")) {
        index = outilNomme(v);
        return index == 0 ? Entete::Arret : Entete::Lue;
    }
    if (col == QLatin1String("STYPE")) {
        if (entier(v) != stype) {
            ModuleGeneral::Message_Statut(faute);
            return Entete::Arret;
        }
        return Entete::Lue;
    }
    return Entete::Autre;
}

} // namespace

void Lire_Segments_FreeForm_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur)
{
    ToolListe& lib = model::library();
    int index = 0;
    double l = 0;
    for (int i = 1; i < colonnes.size(); ++i) {
        const QString& col = colonnes[i];
        NombresEnCours::Champ(col);
        const QString v = valeur(valeurs, i);
        switch (Entete_Segment(col, v, 0, QStringLiteral(" Erreur sur définition Stype pour Stepdrill NX"), index)) {
        case Entete::Arret: return;
        case Entete::Lue: continue;
        case Entete::Autre: break;
        }
        if (col == QLatin1String("SEQ") || col == QLatin1String("SWEEP") || col.isEmpty())
            continue;
        if (col == QLatin1String("RAD")) {
            const int r = vb::CInt(nombre(v) * facteur);
            if (r > 0)
                ModuleGeneral::Message_Statut(QStringLiteral(" TYPE NX MILL_FORM avec rayon non traité ") +
                                              QString::number(r));
            continue;
        }
        if (col == QLatin1String("LEN") || col == QLatin1String("LENGTH")) {
            l = nombre(v) * facteur;
            continue;
        }
        if (col != QLatin1String("TYPE") && col != QLatin1String("T") && col != QLatin1String("ANGLE")) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour FreeForm NX ") + col);
            continue;
        }
        if (index == 0)
            continue;
        Cutter& c = lib.Cutters[index];
        if (col == QLatin1String("ANGLE")) {
            const double an = nombre(v);
            const ProfilPoint dernier = c.ProfilFF.isEmpty() ? point(0, 0) : c.ProfilFF.last();
            c.ProfilFF.append(point(float(dernier.X + l * std::cos(an)), float(dernier.Y + l * std::sin(an))));
        } else if (entier(v) == 1 && c.ProfilFF.isEmpty()) {
            c.ProfilFF.append(point(0, 0));
        }
        c.NbProfilFF = c.ProfilFF.count();
    }
    if (index == 0)
        return;
    Cutter& c = lib.Cutters[index];
    if (!c.ProfilFF.isEmpty())
        c.Length = c.ProfilFF.last().Y;
}

void Lire_Segments_StepDrill_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur)
{
    ToolListe& lib = model::library();
    int index = 0;
    // The angle written is the point's whole angle; the flank takes half.
    Gradins gradins{"HEI", "ANGLE", "RAD", [](double angle) { return angle / 2; }};
    for (int i = 1; i < colonnes.size(); ++i) {
        const QString& col = colonnes[i];
        NombresEnCours::Champ(col);
        const QString v = valeur(valeurs, i);
        switch (Entete_Segment(col, v, 1, QStringLiteral("Erreur sur définition Stype pour Stepdrill NX"), index)) {
        case Entete::Arret: return;
        case Entete::Lue: continue;
        case Entete::Autre: break;
        }
        if (col == QLatin1String("TYPE") || col == QLatin1String("T") || col.isEmpty())
            continue;
        static const QStringList connues = {"RTYPE", "SEQ", "DIAM", "HEI", "ANGLE", "RAD"};
        if (!connues.contains(col)) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour FreeForm NX ") + col);
            continue;
        }
        if (index == 0)
            continue;
        Cutter& c = lib.Cutters[index];
        VBArray<ProfilPoint>& profil = c.ProfilFF;
        gradins.lire(profil, col, v, facteur);
        c.NbProfilFF = profil.count();
    }
    if (index == 0)
        return;
    Cutter& c = lib.Cutters[index];
    fermer(c.ProfilFF);
    c.NbProfilFF = c.ProfilFF.count();
}

} // namespace LECTURE_NX

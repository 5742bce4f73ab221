#include "cutting/gestion_conditions_usinage.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "core/parallele.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "model/library.h"
#include "model/toolliste.h"

namespace Gestion_Conditions_usinage {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Stores a double into a single field; false (field untouched) when it does
// not fit.
bool setSingle(float& field, double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return false;
    field = float(value);
    return true;
}

bool setRounded(int& field, double value)
{
    int r = 0;
    if (!Arrondi_Entier(value, r))
        return false;
    field = r;
    return true;
}

// floor(x * 10^n + 0.5) / 10^n on the single-precision value: halves go up.
double arrondiDecimales(float value, int n)
{
    const double p = std::pow(10.0, n);
    return std::floor(double(value) * p + 0.5) / p;
}

struct Rapport {
    int& feed;
    float& ratio;
};

} // namespace

bool Arrondi_Entier(double x, int& resultat)
{
    if (!std::isfinite(x))
        return false;
    const double f = std::floor(x);
    const double d = x - f;
    double r = f;
    if (d > 0.5)
        r = f + 1;
    else if (d == 0.5)
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    if (r < double(INT_MIN) || r > double(INT_MAX))
        return false;
    resultat = int(r);
    return true;
}

namespace {
// The feed per tooth of a feed rate, brought to three decimals as the final
// step of a completion stores it; nothing when it is out of range.
std::optional<float> fzArrondi(int f1, int z, int s)
{
    float v = 0;
    if (s == 0 || !setSingle(v, double(f1) / (double(z) * s)))
        return std::nullopt;
    float r = 0;
    if (!setSingle(r, arrondiDecimales(v, 3)))
        return std::nullopt;
    return r;
}
} // namespace

bool Arrondi_Centaine(double n, int& resultat)
{
    int c = 0;
    if (!Arrondi_Entier(n / 100.0, c))
        return false;
    const double r = 100.0 * double(c);
    if (r < double(INT_MIN) || r > double(INT_MAX))
        return false;
    resultat = int(r);
    return true;
}

namespace {

// The values a set held when its completion began: with `actif`, a field that
// was not 0 then is never written (what a library file stored stays as it
// was stored); without, every field is open to the completion.
class Tenues {
public:
    Tenues(const CutParam& p, bool actif)
    {
        if (!actif)
            return;
        for (const CutParamFile::Field& f : CutParamFile::declaredOrder()) {
            if (f.single && p.*f.single != 0)
                adresses_.push_back(&(p.*f.single));
            else if (f.integer && p.*f.integer != 0)
                adresses_.push_back(&(p.*f.integer));
        }
    }
    bool libre(const void* champ) const
    {
        return std::find(adresses_.begin(), adresses_.end(), champ) == adresses_.end();
    }

private:
    std::vector<const void*> adresses_;
};

void calculer(const Cutter& outil, CutParam& p, int Avances_Depuis_Rapports, int Finaliser, bool garder)
{
    const Settings& reglages = settings();
    const bool correction = reglages.CorrectionVcFz;

    const int Z = Dents_Calcul(outil);
    const double D = outil.Diameter;
    if (D == 0 || Z == 0)
        return;

    if (p.WorkMat.isEmpty())
        p.WorkMat = reglages.Matiere_Coupe_Defaut;
    if (p.ToolMat.isEmpty())
        p.ToolMat = reglages.Matiere_Outil_Defaut;

    // A conversion of the value given, not a value worked out: it comes
    // before what the set holds is taken as held.
    if (outil.FzPerTooth != 0)
        setSingle(p.Fz, double(p.Fz) * outil.EdgeNr);

    const Tenues tenues(p, garder);
    auto reel = [&tenues](float& champ, double valeur) {
        return tenues.libre(&champ) && setSingle(champ, valeur);
    };
    auto entier = [&tenues](int& champ, double valeur) {
        return tenues.libre(&champ) && setRounded(champ, valeur);
    };

    // Speeds.
    if (p.Vc == 0 && p.S == 0)
        return;
    if (p.Vc == 0)
        reel(p.Vc, p.S * D * kPi / 1000.0);

    auto speedFromVc = [&]() {
        if (p.S == 0)
            entier(p.S, 1000.0 * p.Vc / (D * kPi));
    };

    // Feeds. A set holding Vc and F1 only needs its spindle speed before the
    // feed per tooth can be worked out.
    if (p.Fz == 0 && p.F1 == 0)
        return;
    if (p.Fz == 0) {
        speedFromVc();
        if (p.S == 0)
            return;
        reel(p.Fz, double(p.F1) / (double(Z) * p.S));
    }

    speedFromVc();
    // Nothing below means anything without a spindle speed (a Vc so small or
    // so large that no speed in range gives it).
    if (p.S == 0)
        return;

    // The roundings to hundreds only touch a value worked out here, and only
    // where the value it then moves (Vc, fz, a ratio) is not held either: a
    // held value never disagrees with what is worked out beside it.
    if (correction && p.S > 100 && tenues.libre(&p.S) && tenues.libre(&p.Vc)) {
        int h = 0;
        if (Arrondi_Centaine(p.S, h) && h != p.S) {
            p.S = h;
            reel(p.Vc, p.S * D * kPi / 1000.0);
        }
    }

    // Fz wins over a given F1 that disagrees with it. A given F1 whose feed per
    // tooth, rounded as the final step rounds it, is Fz already agrees: it is
    // kept, so that completing a completed set changes nothing (recomputing it
    // from the rounded Fz would move it at every read and save).
    if (!(p.F1 != 0 && fzArrondi(p.F1, Z, p.S) == p.Fz))
        entier(p.F1, double(p.Fz) * p.S * Z);
    if (correction && p.F1 > 100 && tenues.libre(&p.F1) && tenues.libre(&p.Fz)) {
        int h = 0;
        if (Arrondi_Centaine(p.F1, h) && h != p.F1) {
            p.F1 = h;
            reel(p.Fz, double(p.F1) / (double(Z) * p.S));
        }
    }

    Rapport secondaires[] = {{p.F2, p.Pc_F2}, {p.F3, p.Pc_F3}, {p.F4, p.Pc_F4}, {p.F5, p.Pc_F5}, {p.F6, p.Pc_F6}};
    Rapport forage[] = {{p.F7, p.Pc_F7}, {p.F8, p.Pc_F8}, {p.F9, p.Pc_F9}};

    // A ratio of 0 or exactly 1 is unset: it follows the feed, 1 without one.
    // A feed and ratio both 0 say "no such feed" and stay 0 only where the set
    // holds that feed (its file carried it, or the user typed it): a feed the
    // file has no place for is completed like any missing one.
    for (int k = 2; k <= 6; ++k) {
        Rapport& r = secondaires[k - 2];
        if (p.avanceTenue(k) && r.ratio == 0 && r.feed == 0)
            continue;
        if ((r.ratio == 0 || r.ratio == 1) && tenues.libre(&r.ratio)) {
            if (p.F1 != 0) {
                setSingle(r.ratio, double(r.feed) / p.F1);
                if (r.ratio == 0)
                    r.ratio = 1;
            } else {
                r.ratio = 1;
            }
        }
    }

    for (auto& r : forage)
        if (r.ratio != 0)
            entier(r.feed, double(p.F1) * r.ratio);
    for (int k = 2; k <= 9; ++k)
        if (p.Pc_Sn(k) != 0)
            entier(p.Sn(k), double(p.S) * p.Pc_Sn(k));

    if (Avances_Depuis_Rapports != 0) {
        for (int k = 2; k <= 9; ++k)
            entier(p.Fn(k), double(p.F1) * p.Pc_Fn(k));
    } else if (p.F1 > 0) {
        for (auto& r : secondaires)
            reel(r.ratio, double(r.feed) / p.F1);
    }

    for (int k = 4; k <= 6; ++k)
        entier(p.Fn(k), double(p.F1) * p.Pc_Fn(k));

    // Depths are held as multiples of the diameter.
    for (int k = 1; k <= 5; ++k)
        reel(p.Depthn(k), D * p.Pc_Dn(k));

    if (correction) {
        for (auto& r : secondaires) {
            if (r.feed > 100 && tenues.libre(&r.feed) && tenues.libre(&r.ratio)) {
                int h = 0;
                if (Arrondi_Centaine(r.feed, h) && h != r.feed) {
                    r.feed = h;
                    if (p.F1 != 0)
                        reel(r.ratio, double(r.feed) / p.F1);
                }
            }
        }
    }

    if (Finaliser == 0)
        return;

    // S and F1 are the masters from here: Vc and Fz agree with them.
    float v = 0;
    if (p.S != 0 && setSingle(v, p.S * D * kPi / 1000.0))
        reel(p.Vc, arrondiDecimales(v, 1));
    if (p.F1 != 0 && p.S != 0 && tenues.libre(&p.Fz)) {
        const std::optional<float> fz = fzArrondi(p.F1, Z, p.S);
        if (fz)
            p.Fz = *fz;
    }

    struct Profondeur {
        float& valeur;
        float& rapport;
    } profondeurs[] = {{p.AP, p.AP_P}, {p.AE, p.AE_P}, {p.AE_Max, p.AE_Max_P}};
    // A depth and its ratio to the diameter are one value in two forms: a
    // set that holds either holds the value, in the form it was given.
    for (auto& x : profondeurs) {
        if (garder && !(tenues.libre(&x.valeur) && tenues.libre(&x.rapport)))
            continue;
        if (x.valeur > 0 && x.rapport == 0)
            reel(x.rapport, x.valeur / D);
        if (x.valeur == 0 && x.rapport > 0)
            reel(x.valeur, x.rapport * D);
    }
}

} // namespace

int Dents_Calcul(const Cutter& outil)
{
    // For every technology but milling the feed is per revolution.
    return outil.TypeTool != 0 ? 1 : outil.EdgeNr;
}

void Calcul_Conditions_Coupe(const Cutter& outil, CutParam& p, int Avances_Depuis_Rapports, int Finaliser)
{
    calculer(outil, p, Avances_Depuis_Rapports, Finaliser, false);
}

void Completer_Jeu_Enregistre(const Cutter& outil, CutParam& p)
{
    calculer(outil, p, -1, -1, true);
}

namespace {
void completerTout(const Cutter& outil, CutParam& p)
{
    calculer(outil, p, -1, -1, false);
}
} // namespace

void Completer_Conditions_Librairie(ToolListe& lib, bool garderValeurs)
{
    // Each set is completed from its own values and its cutter's dimensions
    // alone: a big library's sets are shared out over threads (an
    // assembly's set reads its cutter's dimensions while the cutter's own
    // sets are completed, never the same values).
    const int nbAssm = std::min(lib.NB_Assm, lib.Tools.count());
    const int nbOutils = std::min(lib.NB_Tool, lib.Cutters.count());
    void (*const completer)(const Cutter&, CutParam&) = garderValeurs ? &Completer_Jeu_Enregistre : &completerTout;
    parallele::parTranches(nbAssm + nbOutils, parallele::threadsUtiles(), 1024, [&lib, nbAssm, completer](int debut, int fin) {
        for (int e = debut; e < fin; ++e) {
            if (e < nbAssm) {
                Tool& t = lib.Tools[e + 1];
                const Cutter& outil = lib.Cutters.get(t.CutterIndex);
                const int n = std::min(t.NbCutPara, t.Param.count());
                for (int k = 1; k <= n; ++k)
                    completer(outil, t.Param[k]);
            } else {
                Cutter& c = lib.Cutters[e - nbAssm + 1];
                const int n = std::min(c.NbCutPara, c.Param.count());
                // The calculator reads only the cutter's dimensions, never its
                // sets, so the cutter can be passed as it is (a copy would
                // take its meshes too).
                for (int k = 1; k <= n; ++k)
                    completer(c, c.Param[k]);
            }
        }
    });
    for (auto& c : lib.Cutters)
        c.FzPerTooth = 0;
}

Hooks& hooks()
{
    static Hooks h;
    return h;
}

namespace {

// Whether a list of sets holds the wanted one: the first set with the
// material (and the operation and tool material when given) decides.
bool conditionsCorrespondent(const VBArray<CutParam>& sets, int nb, int valideSeul, const QString& matiere,
                             const QString& operation, const QString& matiereOutil)
{
    if (matiere.isEmpty())
        return false;
    const int n = std::min(nb, sets.count());
    for (int k = 1; k <= n; ++k) {
        const CutParam& p = sets[k];
        if (!operation.isEmpty() && p.TypeOfApplication != operation)
            continue;
        if (p.WorkMat != matiere)
            continue;
        if (!matiereOutil.isEmpty() && p.ToolMat != matiereOutil)
            continue;
        return valideSeul == 0 || p.Valide != 0;
    }
    return false;
}

bool dimensionsCorrespondent(const Cutter& c, float diametre, int dents)
{
    if (diametre != 0 && c.Diameter != diametre)
        return false;
    if (dents != 0 && c.EdgeNr != dents)
        return false;
    return true;
}

} // namespace

int RechercheOutilConditions(int dansOutils, int dansAssemblages, int valideSeul, float diametre, int dents,
                             const QString& matiere, const QString& operation, const QString& matiereOutil,
                             QString* legende)
{
    try {
        if (hooks().filtreActif)
            hooks().filtreActif();
        ToolListe& lib = Librairie();

        int nbOutils = 0;
        for (Cutter& c : lib.Cutters) {
            c.Hidden = 1;
            if (dansOutils != 0 && c.NbCutPara > 0
                && conditionsCorrespondent(c.Param, c.NbCutPara, valideSeul, matiere, operation, matiereOutil)
                && dimensionsCorrespondent(c, diametre, dents)) {
                c.Hidden = 0;
                ++nbOutils;
            }
        }

        for (Holder& h : lib.Holders)
            h.Hidden = 1;

        int nbAssemblages = 0;
        for (Tool& t : lib.Tools) {
            t.Hidden = 1;
            if (lib.Cutters.valid(t.CutterIndex) && lib.Cutters[t.CutterIndex].Hidden == 0) {
                t.Hidden = 0;
                ++nbAssemblages;
            } else if (dansAssemblages != 0 && t.NbCutPara > 0
                       && conditionsCorrespondent(t.Param, t.NbCutPara, valideSeul, matiere, operation, matiereOutil)
                       && dimensionsCorrespondent(lib.Cutters.get(t.CutterIndex), diametre, dents)) {
                t.Hidden = 0;
                ++nbAssemblages;
            }
        }

        if (legende)
            *legende = QString::number(nbOutils) + QLatin1Char(' ') + Ressource::MyLoadResString(2012)
                       + QLatin1Char(' ') + QString::number(nbAssemblages) + QLatin1Char(' ')
                       + Ressource::MyLoadResString(2013);
        if (hooks().remplirArbrePlat)
            hooks().remplirArbrePlat();
        return 1;
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine RechercheOutilConditions in Module Gestion_Conditions_Usinage  ")
                   + QString::number(e.number()) + QStringLiteral("-") + e.description());
        return 0;
    }
}

int Numero_Operation(const QString& nom)
{
    const auto& ops = DataBaseMat().Operations;
    for (int i = 1; i <= ops.Nb; ++i)
        if (ops.at(i).Nom == nom)
            return ops.at(i).TypeOperation;
    return 0;
}

int Mode_Operation(const QString& nom)
{
    const auto& ops = DataBaseMat().Operations;
    for (int i = 1; i <= ops.Nb; ++i)
        if (ops.at(i).Nom == nom)
            return ops.at(i).Ebauche == 1 ? 0 : 1;
    return -1;
}

int Recherche_Condition_Identique(const CutParam& param, const VBArray<CutParam>& sets)
{
    for (int i = 1; i <= sets.count(); ++i)
        if (sets[i].sameKey(param))
            return i;
    return 0;
}

int Presence_Conditions_Usinage(const QString& cle)
{
    const qsizetype premier = cle.indexOf(QLatin1Char('_'));
    const QString genre = premier < 0 ? cle : cle.left(premier);
    const qsizetype dernier = cle.lastIndexOf(QLatin1Char('_'));
    const double v = dernier < 0 ? 0 : vb::Val(cle.mid(dernier + 1));
    if (!(v >= 1 && v <= double(INT_MAX)))
        return 0;
    const int n = int(v);

    const ToolListe& lib = Librairie();
    auto aDesConditions = [](int nb, int count) { return std::min(nb, count) > 0; };
    if (genre == QLatin1String("Outil")) {
        const int i = lib.cutterAtPosition(n);
        if (!lib.Cutters.valid(i))
            return 0;
        const Cutter& c = lib.Cutters[i];
        return aDesConditions(c.NbCutPara, c.Param.count()) ? 1 : 0;
    }
    if (genre == QLatin1String("Assm")) {
        if (!lib.Tools.valid(n))
            return 0;
        const Tool& t = lib.Tools[n];
        if (aDesConditions(t.NbCutPara, t.Param.count()))
            return 1;
        const Cutter& c = lib.Cutters.get(t.CutterIndex);
        return aDesConditions(c.NbCutPara, c.Param.count()) ? -1 : 0;
    }
    return 0;
}

} // namespace Gestion_Conditions_usinage

#include "model/assemblagedetection.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <algorithm>
#include <functional>
#include <new>

namespace AssemblageDetection {

namespace {

const QString kForm = QStringLiteral("FORM");
const QString kClamp = QStringLiteral("CLAMP");
const QString kCombi = QStringLiteral("COMBI");
const QString kEnum = QStringLiteral("ENUM");

// Classes of components taking part in the search.
constexpr int kBasicHolder = 1;
constexpr int kExtension = 2;
constexpr int kCollet = 3;

bool dansPlage(float d, const Coupling& bas)
{
    return bas.MinDiam <= d && d <= bas.MaxDiam;
}

// The first step of a chain: does the cutter fit the first component's lower
// connection? Two columns of rules: the collet column (levels 1 and 3 and the
// collet step of level 2) and the extension column (the extension step of
// level 2 and level 4).
bool premiereEtape(const Cutter& c, const Holder& h, int niveau, bool colonneExtension)
{
    const Coupling& t = c.CpUp;
    const Coupling& d = h.CpDn;
    if (t.Type == kForm)
        return d.Type == kForm && d.Name == t.Name && (niveau < 3 || h.NumTyp == kCollet);
    if (t.Type == kClamp)
        return false;
    if (t.Type == kCombi)
        return dansPlage(t.Diam, d) || t.Diam == d.Diam;
    if (t.Type == kEnum && !(colonneExtension && niveau == 4))
        return false;
    // Held by its shank (and an ENUM cutter at level 4).
    if (d.Type == kClamp && dansPlage(c.ShankDiam, d))
        return true;
    return !colonneExtension && d.Type == kEnum && Diametre_Dans_Liste(c.ShankDiam, d.ListDiam) != 0;
}

// The next step: does the component `haut` fit on `bas`?
bool etapeSuivante(const Holder& bas, const Holder& haut)
{
    const Coupling& u = bas.CpUp;
    const Coupling& d = haut.CpDn;
    if (u.Type == kForm)
        return d.Type == kForm && d.Name == u.Name;
    if (u.Type == kCombi)
        return dansPlage(u.Diam, d) || u.Diam == d.Diam;
    return false;
}

bool filtreBroche(const Holder& h)
{
    const QString& plug = conditions().PlugSup;
    return plug.isEmpty() || h.CpUp.Name == plug;
}

bool depasseLimite(int texte)
{
    if (AssemblagesDetectes().NbAssemblage <= settings().Limite_Affichage)
        return false;
    ui::msgBox(Ressource::MyLoadResString(texte), ui::Buttons::Ok);
    return true;
}

} // namespace

ListeAssemblagesDetectes& AssemblagesDetectes()
{
    static ListeAssemblagesDetectes l;
    return l;
}

Conditions& conditions()
{
    static Conditions c;
    return c;
}

void Conditions_Par_Defaut()
{
    conditions() = Conditions{};
}

void reset()
{
    AssemblagesDetectes() = ListeAssemblagesDetectes{};
    Conditions_Par_Defaut();
}

int Diametre_Dans_Liste(float diametre, const VBArray<float>& liste)
{
    return std::find(liste.begin(), liste.end(), diametre) != liste.end() ? -1 : 0;
}

int Longueur_Totale(const Cutter& cutter, const std::vector<int>& chaine)
{
    const ToolListe& lib = model::library();
    double total = vb::Round(double(cutter.Length));
    for (int i : chaine)
        total = vb::Round(total + double(lib.Holders.get(i).Length));
    return int(total);
}

void Ajouter_Assemblage_Detecte(const Cutter& cutter, const std::vector<int>& chaine)
{
    const ToolListe& lib = model::library();
    const int total = Longueur_Totale(cutter, chaine);
    const int mini = conditions().LgMiniAssemblage;
    if (mini != 0 && total < mini)
        return;
    Tool t;
    t.CutterIndex = lib.Sel_Tool;
    t.Ident = cutter.Ident + QStringLiteral(" L-") + QString::number(total) + QStringLiteral(" (") +
              lib.Holders.get(chaine.empty() ? 0 : chaine.back()).Ident + QLatin1Char(')');
    t.Remark = cutter.Remark;
    t.UseableLen = cutter.UseableLen;
    t.Length = float(total);
    t.LengthToolHolder = float(total) - cutter.Length;
    t.LengthOutPut = cutter.Length;
    t.CutMat = cutter.CutMat;
    t.NbCutPara = cutter.NbCutPara;
    t.Param = cutter.Param;
    for (int i : chaine)
        t.HolderList.append(i);
    t.NbHolder = t.HolderList.count();
    ListeAssemblagesDetectes& liste = AssemblagesDetectes();
    liste.Assemblage.append(t);
    liste.Existe.append(0);
    liste.NbAssemblage = liste.Assemblage.count();
}

void Detecte_Assemblages(const Cutter& cutter)
{
    try {
        const ToolListe& lib = model::library();
        AssemblagesDetectes() = ListeAssemblagesDetectes{};
        const int niveauMax = NiveauAssemblage();

        // The library's own components, in the order of Comp_Ind, by class.
        std::vector<int> basiques, extensions, pinces, pincesEtExtensions;
        for (int i : lib.Comp_Ind) {
            if (!lib.Holders.valid(i))
                continue;
            switch (lib.Holders[i].NumTyp) {
            case kBasicHolder: basiques.push_back(i); break;
            case kExtension: extensions.push_back(i); pincesEtExtensions.push_back(i); break;
            case kCollet: pinces.push_back(i); pincesEtExtensions.push_back(i); break;
            default: break;
            }
        }
        const auto H = [&lib](int i) -> const Holder& { return lib.Holders[i]; };

        // Every basic holder that fits on the component and passes the spindle filter.
        const auto terminer = [&](std::vector<int>& chaine) {
            const Holder& dessous = H(chaine.back());
            for (int b : basiques) {
                if (etapeSuivante(dessous, H(b)) && filtreBroche(H(b))) {
                    chaine.push_back(b);
                    Ajouter_Assemblage_Detecte(cutter, chaine);
                    chaine.pop_back();
                }
            }
        };
        // Chains of `extensionsRestantes` extensions above the chain, then a basic holder.
        const std::function<void(std::vector<int>&, int)> monter = [&](std::vector<int>& chaine, int restantes) {
            if (restantes == 0) {
                terminer(chaine);
                return;
            }
            const Holder& dessous = H(chaine.back());
            for (int e : extensions) {
                if (etapeSuivante(dessous, H(e))) {
                    chaine.push_back(e);
                    monter(chaine, restantes - 1);
                    chaine.pop_back();
                }
            }
        };
        std::vector<int> chaine;
        chaine.reserve(4);

        // Level 1: a basic holder alone.
        for (int b : basiques) {
            if (premiereEtape(cutter, H(b), 1, false) && filtreBroche(H(b))) {
                chaine.assign(1, b);
                Ajouter_Assemblage_Detecte(cutter, chaine);
            }
        }
        if (depasseLimite(7011) || niveauMax <= 1)
            return;

        // Level 2: collet then basic holder, extension then basic holder.
        for (int p : pinces) {
            if (premiereEtape(cutter, H(p), 2, false)) {
                chaine.assign(1, p);
                terminer(chaine);
            }
        }
        for (int e : extensions) {
            if (premiereEtape(cutter, H(e), 2, true)) {
                chaine.assign(1, e);
                terminer(chaine);
            }
        }
        if (depasseLimite(7012) || niveauMax <= 2)
            return;

        // Level 3: collet or extension, one extension, basic holder.
        for (int p : pincesEtExtensions) {
            if (premiereEtape(cutter, H(p), 3, false)) {
                chaine.assign(1, p);
                monter(chaine, 1);
            }
        }
        if (depasseLimite(7013) || niveauMax <= 3)
            return;

        // Level 4: collet or extension, two extensions, basic holder.
        for (int p : pincesEtExtensions) {
            if (premiereEtape(cutter, H(p), 4, true)) {
                chaine.assign(1, p);
                monter(chaine, 2);
            }
        }
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Detecte_Assemblages in Module AssemblageDetection  ") +
                   QString::number(e.number()) + QLatin1Char('-') + e.description());
    } catch (const std::bad_alloc&) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Detecte_Assemblages in Module AssemblageDetection  7-") +
                   vb::ErrorDescription(7));
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Detecte_Assemblages in Module AssemblageDetection  5-") +
                   QString::fromLocal8Bit(e.what()));
    }
}

void Marque_Assemblages_Existants()
{
    const ToolListe& lib = model::library();
    ListeAssemblagesDetectes& liste = AssemblagesDetectes();
    for (int i = 1; i <= liste.Assemblage.count(); ++i) {
        const Tool& cand = liste.Assemblage[i];
        const QString& outil = lib.Cutters.get(cand.CutterIndex).Ident;
        bool existe = false;
        for (const Tool& t : lib.Tools) {
            if (lib.Cutters.get(t.CutterIndex).Ident != outil || t.HolderList.count() != cand.HolderList.count())
                continue;
            bool pareil = true;
            for (int k = 1; pareil && k <= cand.HolderList.count(); ++k)
                pareil = lib.Holders.get(t.HolderList[k]).Ident == lib.Holders.get(cand.HolderList[k]).Ident;
            if (pareil) {
                existe = true;
                break;
            }
        }
        liste.Existe[i] = existe ? 1 : 0;
    }
}

void Rechercher()
{
    const ToolListe& lib = model::library();
    // A copy: the cutter record must not move while the search reads it.
    const Cutter outil = lib.Cutters.get(lib.Sel_Tool);
    Detecte_Assemblages(outil);
    Marque_Assemblages_Existants();
}

void Rechercher_Depuis_Menu()
{
    Conditions_Par_Defaut();
    Rechercher();
}

int Ajouter_Assemblage_Librairie(int i)
{
    try {
        ListeAssemblagesDetectes& liste = AssemblagesDetectes();
        if (!liste.Assemblage.valid(i) || liste.Existe.get(i) != 0)
            return 0;
        ToolListe& lib = model::library();
        Tool t = liste.Assemblage[i];
        // The window keeps the list while the library may change (another
        // file loaded, elements deleted): the candidate must still name the
        // same cutter and components.
        if (!lib.Cutters.inRange(t.CutterIndex) || t.HolderList.isEmpty() ||
            !t.Ident.startsWith(lib.Cutters[t.CutterIndex].Ident + QStringLiteral(" L-")))
            return 0;
        for (int h : t.HolderList)
            if (!lib.Holders.valid(h))
                return 0;
        if (!t.Ident.endsWith(QLatin1Char('(') + lib.Holders[t.HolderList.last()].Ident + QLatin1Char(')')))
            return 0;
        t.NumType = lib.Cutters.get(t.CutterIndex).NumType;
        liste.Existe[i] = 1;
        const int index = lib.addTool(t);
        ui::current().requestTreeRebuild();
        Assemblage::Signale_Modification();
        return index;
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<Resultat> Liste_Resultats()
{
    const ToolListe& lib = model::library();
    const ListeAssemblagesDetectes& liste = AssemblagesDetectes();
    std::vector<Resultat> r;
    r.reserve(size_t(liste.Assemblage.count()));
    for (int i = 1; i <= liste.Assemblage.count(); ++i) {
        const Tool& t = liste.Assemblage[i];
        Resultat ligne;
        ligne.Index = i;
        ligne.Ident = t.Ident;
        ligne.Niveau = t.HolderList.count();
        ligne.Length = t.Length;
        for (int h : t.HolderList)
            ligne.Composants << lib.Holders.get(h).Ident;
        ligne.Existe = liste.Existe.get(i) != 0;
        r.push_back(std::move(ligne));
    }
    return r;
}

} // namespace AssemblageDetection

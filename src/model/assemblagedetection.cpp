#include "model/assemblagedetection.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <new>
#include <unordered_set>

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

// About 256 MiB of candidates (with their mark).
constexpr size_t BudgetParDefaut = (size_t(256) << 20) / (sizeof(Candidat) + sizeof(int));
size_t budget = BudgetParDefaut;

// The search's own copy of the cutter: the records are built from it, as
// they were when the candidates were found.
Cutter& outilRecherche()
{
    static Cutter c;
    return c;
}

size_t signature(const QString& outil, const QString& dernier) { return qHashMulti(0, outil, dernier); }

// Ends the search early (budget or Esc); what was found stays.
struct ArretRecherche {};

// Progress on the status line and the Esc key, every so many steps of the
// search (a step: a candidate found or a fit tried).
class Sonde {
public:
    Sonde() = default;
    Sonde(const Sonde&) = delete;
    Sonde& operator=(const Sonde&) = delete;
    // A search long enough to show its progress also says when it is done.
    ~Sonde()
    {
        if (montre_ && AssemblagesDetectes().Arret == 0)
            ui::current().setStatus(2, Ressource::MyLoadResString(7017) + QLatin1Char(' ') +
                                           QString::number(AssemblagesDetectes().NbAssemblage));
    }
    void pas()
    {
        if ((++pas_ & 0xFFFF) == 0)
            sonder();
    }
    void sonder()
    {
        montre_ = true;
        ui::current().setStatus(2, Ressource::MyLoadResString(7014) + QLatin1Char(' ') +
                                       QString::number(AssemblagesDetectes().NbAssemblage));
        ui::current().letEventsRun();
        if (ui::abortRequested()) {
            AssemblagesDetectes().Arret = 7016;
            throw ArretRecherche{};
        }
    }

private:
    unsigned long long pas_ = 0;
    bool montre_ = false;
};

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
    outilRecherche() = Cutter{};
    Conditions_Par_Defaut();
}

size_t Budget_Candidats() { return budget; }
void Definir_Budget_Candidats(size_t n) { budget = n == 0 ? BudgetParDefaut : n; }

Tool CandidatsDetectes::get(int i) const
{
    if (!valid(i))
        return Tool{};
    const Candidat& c = candidat(i);
    const ToolListe& lib = model::library();
    const Cutter& cutter = outilRecherche();
    Tool t;
    t.CutterIndex = c.CutterIndex;
    t.Ident = cutter.Ident + QStringLiteral(" L-") + QString::number(c.Longueur) + QStringLiteral(" (") +
              lib.Holders.get(c.Niveau == 0 ? 0 : c.Chaine[size_t(c.Niveau - 1)]).Ident + QLatin1Char(')');
    t.Remark = cutter.Remark;
    t.UseableLen = cutter.UseableLen;
    t.Length = float(c.Longueur);
    t.LengthToolHolder = float(c.Longueur) - cutter.Length;
    t.LengthOutPut = cutter.Length;
    t.CutMat = cutter.CutMat;
    t.NbCutPara = cutter.NbCutPara;
    t.Param = cutter.Param;
    for (int k = 0; k < c.Niveau; ++k)
        t.HolderList.append(c.Chaine[size_t(k)]);
    t.NbHolder = t.HolderList.count();
    return t;
}

Tool CandidatsDetectes::operator[](int i) const
{
    if (!inRange(i))
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return get(i);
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

namespace {

// Appends the chain unless it is too short; false when the budget is
// reached (the chain is then not kept).
bool ajouter(const Cutter& cutter, const std::vector<int>& chaine)
{
    const ToolListe& lib = model::library();
    const int total = Longueur_Totale(cutter, chaine);
    const int mini = conditions().LgMiniAssemblage;
    if (mini != 0 && total < mini)
        return true;
    ListeAssemblagesDetectes& liste = AssemblagesDetectes();
    if (size_t(liste.NbAssemblage) >= budget || chaine.size() > 4) {
        liste.Arret = 7015;
        return false;
    }
    Candidat c;
    c.CutterIndex = lib.Sel_Tool;
    c.Longueur = total;
    c.Niveau = int(chaine.size());
    std::copy(chaine.begin(), chaine.end(), c.Chaine.begin());
    c.Signature = signature(cutter.Ident, lib.Holders.get(chaine.empty() ? 0 : chaine.back()).Ident);
    liste.Assemblage.append(c);
    liste.Existe.append(0);
    liste.NbAssemblage = liste.Assemblage.count();
    return true;
}

} // namespace

void Ajouter_Assemblage_Detecte(const Cutter& cutter, const std::vector<int>& chaine)
{
    if (AssemblagesDetectes().NbAssemblage == 0)
        outilRecherche() = cutter;
    ajouter(cutter, chaine);
}

void Detecte_Assemblages(const Cutter& cutter)
{
    try {
        const ToolListe& lib = model::library();
        AssemblagesDetectes() = ListeAssemblagesDetectes{};
        outilRecherche() = cutter;
        ui::clearAbort();
        Sonde sonde;
        const auto garder = [&](const std::vector<int>& chaine) {
            sonde.pas();
            if (!ajouter(cutter, chaine))
                throw ArretRecherche{};
        };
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
                sonde.pas();
                if (etapeSuivante(dessous, H(b)) && filtreBroche(H(b))) {
                    chaine.push_back(b);
                    garder(chaine);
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
                sonde.pas();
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
                garder(chaine);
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
    } catch (const ArretRecherche&) {
        const ListeAssemblagesDetectes& liste = AssemblagesDetectes();
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(liste.Arret) + QLatin1Char(' ') +
                                      QString::number(liste.NbAssemblage));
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
    if (liste.Assemblage.isEmpty())
        return;
    // Assemblies match by names: the cutter's, then the components' in order.
    // Each name becomes a number (the same for equal names) so that the
    // library's assemblies are looked up once instead of for each candidate.
    QHash<QString, int> numeros;
    const auto numero = [&numeros](const QString& nom) {
        const auto it = numeros.constFind(nom);
        if (it != numeros.cend())
            return *it;
        const int n = int(numeros.size()) + 1;
        numeros.insert(nom, n);
        return n;
    };
    const auto numeroExistant = [&numeros](const QString& nom) { return numeros.value(nom, 0); };
    const auto cle = [](int outil, const int* noms, int n) {
        std::array<int, 6> k{};
        k[0] = outil;
        k[1] = n;
        std::copy(noms, noms + std::min(n, 4), k.begin() + 2);
        return k;
    };
    struct Hachage {
        size_t operator()(const std::array<int, 6>& k) const
        {
            return qHashRange(k.begin(), k.end());
        }
    };
    std::unordered_set<std::array<int, 6>, Hachage> existants;
    for (const Tool& t : lib.Tools) {
        const int n = t.HolderList.count();
        if (n > 4)
            continue;  // a candidate has at most four components
        int noms[4] = {};
        const int outil = numero(lib.Cutters.get(t.CutterIndex).Ident);
        for (int k = 1; k <= n; ++k)
            noms[k - 1] = numero(lib.Holders.get(t.HolderList[k]).Ident);
        existants.insert(cle(outil, noms, n));
    }
    for (int i = 1; i <= liste.Assemblage.count(); ++i) {
        const Candidat& c = liste.Assemblage.candidat(i);
        const int outil = numeroExistant(lib.Cutters.get(c.CutterIndex).Ident);
        bool existe = outil != 0;
        int noms[4] = {};
        for (int k = 0; existe && k < c.Niveau; ++k) {
            noms[k] = numeroExistant(lib.Holders.get(c.Chaine[size_t(k)]).Ident);
            existe = noms[k] != 0;
        }
        liste.Existe[i] = existe && existants.count(cle(outil, noms, c.Niveau)) ? 1 : 0;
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
        const Candidat& c = liste.Assemblage.candidat(i);
        // The window keeps the list while the library may change (another
        // file loaded, elements deleted): the candidate must still name the
        // same cutter and components.
        if (!lib.Cutters.inRange(c.CutterIndex) || c.Niveau == 0)
            return 0;
        for (int k = 0; k < c.Niveau; ++k)
            if (!lib.Holders.valid(c.Chaine[size_t(k)]))
                return 0;
        if (signature(lib.Cutters[c.CutterIndex].Ident, lib.Holders[c.Chaine[size_t(c.Niveau - 1)]].Ident) !=
                c.Signature ||
            outilRecherche().Ident != lib.Cutters[c.CutterIndex].Ident)
            return 0;
        Tool t = liste.Assemblage[i];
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

std::vector<Resultat> Liste_Resultats() { return Liste_Resultats(1, AssemblagesDetectes().NbAssemblage); }

std::vector<Resultat> Liste_Resultats(int premier, int nombre)
{
    const ToolListe& lib = model::library();
    const ListeAssemblagesDetectes& liste = AssemblagesDetectes();
    const int debut = std::max(1, premier);
    const int fin = int(std::min<long long>(liste.Assemblage.count(), (long long)premier + nombre - 1));
    std::vector<Resultat> r;
    if (fin < debut)
        return r;
    r.reserve(size_t(fin - debut + 1));
    for (int i = debut; i <= fin; ++i) {
        const Tool t = liste.Assemblage[i];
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

#include "model/magasin_commandes.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage.h"
#include "model/elementcopie.h"
#include "model/library.h"

namespace Fonction_Gestion_Bibliotheque {

void Creer_Magasin()
{
    ToolListe& lib = model::library();
    lib.Sel_Tset = 0;
    if (lib.NB_Tset > 0 && !lib.Tsets.isEmpty())
        return;
    lib.Tset_AddressMode = 0;
    lib.Tsets.clear();
    Tset p;
    p.Number = 1;
    lib.addTset(p);
    lib.NB_Tset = 1;
    Assemblage::Signale_Modification();
    MagasinCommandes::Reconstruire_Arbre();
}

void Efface_Reference_Jumeau(int n)
{
    ToolListe& lib = model::library();
    if (lib.NB_Tset <= 0)
        return;
    for (int i = 1; i <= lib.Tsets.count(); ++i) {
        Tset& p = lib.Tsets[i];
        if (p.TwinNumber != n)
            continue;
        p.TwinNumber = 0;
        ui::msgBox(Ressource::MyLoadResString(3790) + QString::number(n) + QStringLiteral(" -> ") + p.Name);
    }
}

} // namespace Fonction_Gestion_Bibliotheque

namespace MagasinCommandes {

namespace {

int g_pocheCopiee = 0;

ToolListe& lib() { return model::library(); }

// A pocket of the magazine (1 .. NB_Tset, within the array).
bool estPoche(int t)
{
    return t >= 1 && t <= lib().NB_Tset && t <= lib().Tsets.count();
}

void actualiser(int n)
{
    if (hooks().actualiserPoche)
        hooks().actualiserPoche(n);
    else
        ui::current().requestTreeRebuild();
}

void annulerPressePapier()
{
    if (hooks().annulerCopierColler)
        hooks().annulerCopierColler();
    else
        ElementCopie() = NoeudCopie{};
}

bool identPris(const QString& ident, int sauf)
{
    for (int i = 1; i <= lib().Tsets.count(); ++i)
        if (i != sauf && lib().Tsets[i].Ident == ident)
            return true;
    return false;
}

// The cutting values a pocket takes from a cutter.
void valeursOutil(Tset& p, const Cutter& c)
{
    p.NumTyp = c.NumType;
    p.R = c.Diameter / 2;
    p.R_TIP = c.PointDiam / 2;
    p.R2 = c.CornerRad;
    p.CUT = float(c.EdgeNr);
    p.CH_ANGLE = c.ChamferAng;
    p.T_ANGLE = c.PointAng;
    p.LCUTS = c.CutEdgeLen;
}

// The tree clipboard's node pasted into pocket t; Refuse for a node that is
// no cutter or assembly (or no longer one).
Collage collerElement(int t, const QString& cle)
{
    const QString genre = cle.section(QLatin1Char('_'), 0, 0);
    bool ok = false;
    const int n = cle.section(QLatin1Char('_'), -1).toInt(&ok);
    Tset p;
    p.Number = t;
    if (genre == QLatin1String("Outil") && ok && lib().cutterAtPosition(n) != 0) {
        const int c = lib().cutterAtPosition(n);
        const Cutter& o = lib().Cutters[c];
        p.Adresse = c;
        p.Correspondance = 1;
        p.Name = o.Ident;
        p.Ident = Ident_Poche(o.IDN, o.Ident, t);
        p.Folder = o.OrigineFolder;
        p.FullPath = o.OrigineFolder + QLatin1Char('/') + o.Ident;
        if (o.SettingLen != 0) {
            p.L = float(o.SettingLen);
            p.SettingLen = float(o.SettingLen);
        } else {
            p.L = o.Length;
        }
        valeursOutil(p, o);
    } else if (genre == QLatin1String("Assm") && ok && lib().Tools.valid(n)) {
        const Tool& a = lib().Tools[n];
        p.Adresse = n;
        p.Correspondance = 2;
        p.Name = a.Ident;
        p.Ident = Ident_Poche(a.IDN, a.Ident, t);
        p.Folder = a.OrigineFolder;
        p.FullPath = a.OrigineFolder + QLatin1Char('/') + a.Ident;
        if (a.SettingLen == 0) {
            p.L = a.Length;
        } else {
            p.L = float(a.SettingLen);
            p.SettingLen = float(a.SettingLen);
        }
        valeursOutil(p, lib().Cutters.get(a.CutterIndex));
    } else {
        return Collage::Refuse;
    }
    lib().Tsets[t] = p;
    return Collage::Element;
}

void ecrireNumero(int& numero, QString& idn, const Tset& p)
{
    numero = p.Number;
    idn = p.Ident;
}

// Pocket p's number and ident written into its element; false when the
// element is not there.
bool assigner(const Tset& p, bool outil)
{
    if (outil) {
        if (!lib().Cutters.valid(p.Adresse))
            return false;
        Cutter& c = lib().Cutters[p.Adresse];
        ecrireNumero(c.Number, c.IDN, p);
        return true;
    }
    if (!lib().Tools.valid(p.Adresse))
        return false;
    Tool& a = lib().Tools[p.Adresse];
    ecrireNumero(a.Number, a.IDN, p);
    return true;
}

} // namespace

Hooks& hooks()
{
    static Hooks h;
    return h;
}

int& PocheCopiee() { return g_pocheCopiee; }

void reset()
{
    g_pocheCopiee = 0;
    hooks() = Hooks{};
}

void Reconstruire_Arbre()
{
    const auto& remplir = AA_Module_Conversion::magasinHooks().remplirArbreLibrairie;
    if (remplir)
        remplir();
    else
        ui::current().requestTreeRebuild();
}

void Ajouter_Selection_Magasin(const std::function<void(int)>& apres)
{
    ToolListe& l = lib();
    l.Sel_Tset = 0;
    Fonction_Gestion_Bibliotheque::Creer_Magasin();
    if (l.Sel_Assm != 0) {
        const int a = l.Sel_Assm;
        const int n = l.Tools.valid(a) ? AA_Module_Conversion::Ajouter_Assemblage_Magasin(l.Tools[a], a) : 0;
        l.Sel_Tset = n;
        l.Sel_Assm = 0;
        if (n != 0 && apres)
            apres(n);
    }
    if (l.Sel_Tool != 0) {
        const int c = l.Sel_Tool;
        const int n = l.Cutters.valid(c) ? AA_Module_Conversion::Ajouter_Outil_Magasin(l.Cutters[c], c) : 0;
        l.Sel_Tset = n;
        l.Sel_Tool = 0;
        if (n != 0 && apres)
            apres(n);
    }
}

QString Ident_Poche(const QString& idn, const QString& nom, int sauf)
{
    QString ident = idn;
    if (ident.isEmpty())
        ident = AA_Module_Conversion::Nettoie_Nom(nom).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (identPris(ident, sauf))
        ident += QStringLiteral("_1");
    return ident;
}

void Copier_Poche(int t) { g_pocheCopiee = t; }

void Couper_Poche(int t) { g_pocheCopiee = -t; }

Collage Coller_Poche(int t)
{
    if (!estPoche(t))
        return Collage::Rien;
    if (lib().Tsets[t].Property == QLatin1String("F"))
        return Collage::Rien;

    // Only a copied library node goes into a pocket: a node cut in the tree
    // is waiting to be moved there, not to be put in the magazine.
    const QString cle = ElementCopie().Cle;
    if (!cle.isEmpty() && ElementCopie().Operation == 1) {
        const Collage c = collerElement(t, cle);
        annulerPressePapier();
        g_pocheCopiee = 0;
        if (c == Collage::Refuse)
            return c;
        Assemblage::Signale_Modification();
        actualiser(t);
        return c;
    }

    const int s = g_pocheCopiee < 0 ? -g_pocheCopiee : g_pocheCopiee;
    const bool coupe = g_pocheCopiee < 0;
    if (s == 0) {
        annulerPressePapier();
        return Collage::Rien;
    }
    g_pocheCopiee = 0;
    // A pocket pasted onto itself, or a pocket that is gone since the copy:
    // nothing to do (a cut onto itself would empty it).
    if (s == t || !estPoche(s))
        return Collage::Rien;

    ToolListe& l = lib();
    if (!coupe) {
        Tset p = l.Tsets[s];
        p.Number = t;
        p.TwinNumber = 0;
        if (!p.Ident.isEmpty() && identPris(p.Ident, t))
            p.Ident += QStringLiteral("_1");
        l.Tsets[t] = p;
        l.Tsets[s].TwinNumber = t;
    } else {
        Tset p = l.Tsets[s];
        p.Number = t;
        l.Tsets[t] = p;
        Tset vide;
        vide.Number = s;
        l.Tsets[s] = vide;
        actualiser(s);
    }
    Assemblage::Signale_Modification();
    actualiser(t);
    return coupe ? Collage::Coupe : Collage::Copie;
}

bool Vider_Poche(int t)
{
    g_pocheCopiee = 0;
    if (!estPoche(t))
        return false;
    Tset vide;
    vide.Number = t;
    lib().Tsets[t] = vide;
    Assemblage::Signale_Modification();
    actualiser(t);
    Fonction_Gestion_Bibliotheque::Efface_Reference_Jumeau(t);
    return true;
}

std::optional<QString> Propriete_Suivante(int i, const QString& p, bool occupee)
{
    struct Regle {
        const char* avant;
        const char* apres;
    };
    // Per command: what the pocket must be, then Property before -> after;
    // the last rule (avant null) is "any other".
    static const Regle reserve[] = {{"F", ""}, {nullptr, "F"}};
    static const Regle standard[] = {{"M", "SM"}, {"S", ""}, {"SM", "M"}, {nullptr, "S"}};
    static const Regle manuel[] = {{"S", "SM"}, {"M", ""}, {"SM", "S"}, {nullptr, "M"}};
    const Regle* regles = nullptr;
    switch (i) {
    case 1:
        if (occupee)
            return std::nullopt;
        regles = reserve;
        break;
    case 2:
        if (!occupee)
            return std::nullopt;
        regles = standard;
        break;
    case 3:
        if (!occupee)
            return std::nullopt;
        regles = manuel;
        break;
    default:
        return std::nullopt;
    }
    for (const Regle* r = regles;; ++r)
        if (!r->avant || p == QLatin1String(r->avant))
            return QString::fromUtf8(r->apres);
}

bool Marquer_Poche(int t, int i)
{
    if (!estPoche(t))
        return false;
    Tset& p = lib().Tsets[t];
    const std::optional<QString> nouvelle = Propriete_Suivante(i, p.Property, !p.Name.isEmpty());
    if (!nouvelle)
        return false;
    p.Property = *nouvelle;
    Assemblage::Signale_Modification();
    actualiser(t);
    return true;
}

bool Assigner_Poche(int t)
{
    if (!estPoche(t))
        return false;
    const Tset& p = lib().Tsets[t];
    if (p.Correspondance != 1 && p.Correspondance != 2)
        return false;
    if (!assigner(p, p.Correspondance == 1))
        return false;
    Assemblage::Signale_Modification();
    return true;
}

int Assigner_Tous()
{
    int n = 0;
    for (int i = 1; i <= lib().Tsets.count(); ++i) {
        const Tset& p = lib().Tsets[i];
        if (p.Adresse != 0 && assigner(p, p.Correspondance == 1))
            ++n;
    }
    if (n > 0)
        Assemblage::Signale_Modification();
    return n;
}

void Effacer_Tout()
{
    for (Tset& p : lib().Tsets)
        p = Tset{};
    g_pocheCopiee = 0;
    if (!lib().Tsets.isEmpty())
        Assemblage::Signale_Modification();
}

void Supprimer_Magasin()
{
    ToolListe& l = lib();
    l.NB_Tset = 0;
    l.Tsets.clear();
    l.Sel_Tset = 0;
    g_pocheCopiee = 0;
    for (Tool& a : l.Tools)
        a.Number = 0;
    for (Cutter& c : l.Cutters)
        c.Number = 0;
    Assemblage::Signale_Modification();
    Reconstruire_Arbre();
}

bool Redimensionner_Magasin(int n)
{
    if (n < 0)
        return false;
    ToolListe& l = lib();
    l.NB_Tset = n;
    l.Tsets.resize(n);
    if (l.Sel_Tset > n)
        l.Sel_Tset = 0;
    const int s = g_pocheCopiee < 0 ? -g_pocheCopiee : g_pocheCopiee;
    if (s > n)
        g_pocheCopiee = 0;
    Assemblage::Signale_Modification();
    Reconstruire_Arbre();
    return true;
}

} // namespace MagasinCommandes

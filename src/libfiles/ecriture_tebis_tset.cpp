#include "libfiles/ecriture_tebis_tset.h"

#include "core/textlines.h"
#include "core/vb.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "model/aa_module_conversion.h"
#include "model/library.h"
#include "model/mesures_poche.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QTime>

namespace ECRITURE_TEBIS_TXF {

using ECRITURE_XML::Sortie;

namespace {

const QString prefixe = QStringLiteral("/Lib/Tool/");

QString cheminComplet(QString chemin)
{
    chemin.remove(prefixe);
    return prefixe + chemin;
}

QString debutEntree(const Tset& t) { return QStringLiteral("Tool         : '") + t.Property + QStringLiteral("', "); }

// The pocket's remark on the one line of its entry.
QString remarqueLigne(const Tset& t)
{
    QString r = t.Remark;
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

// The last field of an entry is its comment: the pocket's remark.
QString finEntree(const Tset& t)
{
    return QStringLiteral(", '") + t.Folder + QStringLiteral("', '") + t.Name + QStringLiteral("', '") +
           cheminComplet(t.FullPath) + QStringLiteral("', '") + remarqueLigne(t) + QLatin1Char('\'');
}

QString cleTable(const Tset& t, int mode)
{
    switch (mode) {
    case 1: return t.Name;
    case 2: return t.Ident;
    case 3: return t.FullPath.isEmpty() ? QString() : cheminComplet(t.FullPath);
    default: return QString();
    }
}

// Magazine entries read back in another place than theirs.
constexpr int TextePlaces = 22552;
// Pocket values lost with a pocket linked to no element.
constexpr int TexteValeursPerdues = 22820;

PertesTSet& pertes()
{
    static PertesTSet p;
    return p;
}

// Where reading the magazine back puts each of its n pockets (0: no entry;
// -1: none of its places): an entry goes to the place of its tool number
// within the n places written, one numbered beyond them to the first place
// no entry nor reservation takes, in the order written.
std::vector<int> placesRelues(const ToolListe& lib, int n)
{
    std::vector<int> relue(size_t(n) + 1, 0);
    std::vector<char> prise(size_t(n) + 1, 0);
    std::vector<int> au_dela;
    for (int i = 1; i <= n; ++i) {
        const Tset& t = lib.Tsets[i];
        if (t.Name.isEmpty()) {
            if (!t.Property.isEmpty())
                prise[size_t(i)] = 1;
            continue;
        }
        if (t.Number >= 1 && t.Number <= n) {
            relue[size_t(i)] = t.Number;
            prise[size_t(t.Number)] = 1;
        } else if (t.Number > n) {
            au_dela.push_back(i);
        } else {
            relue[size_t(i)] = -1;
        }
    }
    int libre = 1;
    for (const int i : au_dela) {
        while (libre <= n && prise[size_t(libre)])
            ++libre;
        relue[size_t(i)] = libre <= n ? libre : -1;
        if (libre <= n)
            prise[size_t(libre)] = 1;
    }
    return relue;
}

// A control is loaded from the pocket read back with its element's gauge
// length and radii (the entry holds none of the pocket's own), or with none
// when it names no element: each value that comes back otherwise is named,
// with both values, under the pocket's name.
void noterValeursRelues(const Tset& t)
{
    const ToolListe& lib = Librairie();
    const Tset avant = model::Poche_Mesuree(lib, t);
    Tset relue;
    if (t.Correspondance != 0) {
        Tset nue = t;
        nue.L = 0;
        nue.R = 0;
        nue.R2 = 0;
        nue.SettingLen = 0;
        relue = model::Poche_Mesuree(lib, nue);
    }
    QStringList d;
    const auto valeur = [&d](int mot, double a, double b) {
        if (a != 0 && std::fabs(a - b) > std::max(2e-3, 1e-4 * std::fabs(a)))
            d << Ressource::MyLoadResString(mot) + QLatin1Char(' ') + vb::CStr(a) + QStringLiteral(" -> ") + vb::CStr(b);
    };
    valeur(23203, avant.L, relue.L);
    valeur(23204, 2.0 * avant.R, 2.0 * relue.R);
    valeur(23205, avant.R2, relue.R2);
    if (d.isEmpty())
        return;
    ++pertes().valeursRelues;
    pertes().nomsValeursRelues << t.Name + QStringLiteral(" : ") + d.join(QStringLiteral(", "));
}

// Notes what the entry of pocket i leaves out; `relue`: the place reading
// it back gives it.
void noterPertes(const Tset& t, int i, int mode, int relue)
{
    const QString poche = QStringLiteral("T") + QString::number(i) + QStringLiteral(" ");
    const bool ecrite = mode == 0 ? !t.Name.isEmpty() : !cleTable(t, mode).isEmpty();
    // An entry carries the pocket's remark (on one line), never its
    // document; a pocket without entry carries neither.
    const bool remarque = !t.Remark.trimmed().isEmpty();
    if (!t.DOC.isEmpty() || (remarque && !ecrite)) {
        ++pertes().remarques;
        ModuleGeneral::Noter_Perte(QStringLiteral("Remarque de poche non écrite (TSet) : ") + poche +
                                   (remarque ? t.Remark : t.DOC));
    }
    if (remarque && ecrite && remarqueLigne(t) != t.Remark) {
        ++pertes().lignesRemarques;
        ModuleGeneral::Noter_Perte(Ressource::MyLoadResString(21860) + QStringLiteral(" (TSet) : ") + poche + t.Ident);
    }
    if (ecrite && (t.L != 0 || t.R != 0 || t.NumTyp != 0 || t.SettingLen != 0)) {
        // The entry names the pocket's element, which keeps its own values;
        // a pocket linked to none (a controller table's) loses them.
        const bool lie = t.Correspondance != 0;
        ++(lie ? pertes().longueurs : pertes().valeursPerdues);
        ModuleGeneral::Noter_Perte(Ressource::MyLoadResString(lie ? 21519 : TexteValeursPerdues) +
                                   QStringLiteral(" (TSet) : ") + poche + t.Ident);
    }
    if (ecrite)
        noterValeursRelues(t);
    if (mode != 0 || t.Name.isEmpty())
        return;
    // A magazine entry names its place by the pocket's tool number: one
    // whose number is another place's comes back there.
    if (relue != i) {
        ++pertes().places;
        ModuleGeneral::Noter_Perte(Ressource::MyLoadResString(TextePlaces) + QStringLiteral(" (TSet) : ") + poche +
                                   t.Ident + QStringLiteral(" -> T") + QString::number(t.Number));
    }
    QString relu = AA_Module_Conversion::Nettoie_Nom(t.Name);
    relu.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (relu != t.Ident) {
        ++pertes().noms;
        ModuleGeneral::Noter_Perte(QStringLiteral("Nom de poche non écrit (TSet) : ") + poche + t.Ident +
                                   QStringLiteral(" -> ") + relu);
    }
}

} // namespace

PertesTSet& Pertes_TSet() { return pertes(); }

void Entete_TSet(Sortie& f)
{
    const ToolListe& lib = Librairie();
    // A library never stamped is written with the time of the export (the
    // library itself keeps its empty time).
    const QString heure = lib.Time.isEmpty() ? QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) : lib.Time;
    f.ligne(QLatin1Char('*') + QString(79, QLatin1Char('-')));
    f.ligne(QStringLiteral("* Tebis TSet Exchange Format"));
    f.ligne(QString());
    f.ligne(QStringLiteral("* Fichier de définition des magasins"));
    f.ligne(QLatin1Char('*') + QString(79, QLatin1Char('-')));
    f.ligne(QStringLiteral("Version : 1.1"));
    f.ligne(QStringLiteral("Date    : ") + lib.Date);
    f.ligne(QStringLiteral("Time    : ") + heure);
    f.ligne(QStringLiteral("*-ToolSet") + QString(71, QLatin1Char('-')));
}

void Bloc_TSet(Sortie& f)
{
    const ToolListe& lib = Librairie();
    pertes() = PertesTSet();
    const int n = std::min(lib.NB_Tset, lib.Tsets.count());
    if (n <= 0)
        return;
    const int mode = lib.Tset_AddressMode;
    const std::vector<int> relues = placesRelues(lib, n);
    for (int i = 1; i <= n; ++i)
        noterPertes(lib.Tsets[i], i, mode, relues[size_t(i)]);
    if (mode == 0) {
        f.ligne(QStringLiteral("Toolmagazine : '") + lib.Tset_Name + QStringLiteral("', ''"));
        f.ligne(QStringLiteral("Magazine     : 1, ") + QString::number(lib.NB_Tset));
        for (int i = 1; i <= n; ++i) {
            const Tset& t = lib.Tsets[i];
            if (!t.Name.isEmpty())
                f.ligne(debutEntree(t) + QString::number(t.Number) + finEntree(t));
            else if (!t.Property.isEmpty())
                f.ligne(debutEntree(t) + QString::number(i) + QStringLiteral(", '', '', '', ''"));
        }
    } else {
        f.ligne(QStringLiteral("Tooltable    : '") + lib.Tset_Name + QStringLiteral("', ''"));
        f.ligne(QStringLiteral("Addressmode  : ") + QString::number(mode));
        for (int i = 1; i <= n; ++i) {
            const Tset& t = lib.Tsets[i];
            const QString cle = cleTable(t, mode);
            if (!cle.isEmpty())
                f.ligne(debutEntree(t) + cle + finEntree(t));
        }
    }
    f.ligne(QStringLiteral("End          : '") + lib.Tset_Name + QLatin1Char('\''));
}

int Ecriture_TSet_TXF(const QString& path)
{
    return ECRITURE_XML::Ecrire_Fichier(path, [](Sortie& f) {
        Entete_TSet(f);
        Bloc_TSet(f);
    });
}

} // namespace ECRITURE_TEBIS_TXF

#include "libfiles/ecriture_tebis_tset.h"

#include "core/textlines.h"
#include "core/vb.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "model/aa_module_conversion.h"
#include "model/library.h"

#include <algorithm>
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
constexpr int TextePlaces = 22361;

PertesTSet& pertes()
{
    static PertesTSet p;
    return p;
}

// Notes what the entry of pocket i leaves out.
void noterPertes(const Tset& t, int i, int mode)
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
        ++pertes().longueurs;
        ModuleGeneral::Noter_Perte(Ressource::MyLoadResString(21519) + QStringLiteral(" (TSet) : ") + poche + t.Ident);
    }
    if (mode != 0 || t.Name.isEmpty())
        return;
    // A magazine entry names its place by the pocket's tool number: one
    // whose number is not its place comes back elsewhere.
    if (t.Number != i) {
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
    for (int i = 1; i <= n; ++i)
        noterPertes(lib.Tsets[i], i, mode);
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

#include "formats/tables/texte_cn.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/toolliste.h"

#include <iterator>

namespace TexteCN {

namespace {
// The pockets a measuring program left out, by reason: the heading of each
// list (with its count) and one line per pocket.
constexpr int TextePocheSansAppel = 22356;
int texteRaison(SansAppel raison)
{
    switch (raison) {
    case SansAppel::Numero: return 22355;
    case SansAppel::Nom: return 22890;
    case SansAppel::Ident: return 22891;
    }
    return 22355;
}
constexpr SansAppel Raisons[] = {SansAppel::Numero, SansAppel::Nom, SansAppel::Ident};

// The lines of one reason's list ("" when empty).
QString texteListe(SansAppel raison)
{
    const QStringList& l = Poches_Sans_Appel(raison);
    if (l.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\n") + Ressource::MyLoadResString(texteRaison(raison)).arg(l.size()) +
           QStringLiteral("\r\n    ") + l.join(QStringLiteral("\r\n    "));
}
} // namespace

QString Nettoie_Texte_CN(const QString& texte, bool* change)
{
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte)
        if (c != QLatin1Char('"') && c.category() != QChar::Other_Control)
            r += c;
    if (change)
        *change = r.size() != texte.size();
    return r;
}

bool Poche_A_Mesurer(const QString& propriete)
{
    const Settings& s = settings();
    if (propriete == QLatin1String("F"))
        return false;
    if (propriete == QLatin1String("S"))
        return s.CnMeasStandard == 0;
    if (propriete == QLatin1String("M"))
        return s.CnMeasManual == 0;
    if (propriete == QLatin1String("SM") || propriete == QLatin1String("MS"))
        return s.CnMeasStandard == 0 && s.CnMeasManual == 0;
    return true;
}

QString Nom_Poche(const ToolListe& lib, const Tset& poche)
{
    if (!poche.Name.isEmpty())
        return poche.Name;
    if (!poche.Ident.isEmpty())
        return poche.Ident;
    if (poche.Correspondance == 1 && lib.Cutters.valid(poche.Adresse))
        return lib.Cutters[poche.Adresse].Ident;
    if (poche.Correspondance == 2 && lib.Tools.valid(poche.Adresse))
        return lib.Tools[poche.Adresse].Ident;
    return {};
}

QStringList& Poches_Sans_Appel(SansAppel raison)
{
    static QStringList listes[std::size(Raisons)];
    return listes[static_cast<int>(raison)];
}

void Noter_Poche_Sans_Appel(SansAppel raison, int index, const QString& nom)
{
    const QString poche = Ressource::MyLoadResString(TextePocheSansAppel).arg(index).arg(nom);
    ModuleGeneral::Message_Statut(Ressource::MyLoadResString(texteRaison(raison)).arg(1) + QLatin1Char(' ') + poche);
    Poches_Sans_Appel(raison) << poche;
}

void Effacer_Poches_Sans_Appel()
{
    for (SansAppel r : Raisons)
        Poches_Sans_Appel(r).clear();
}

QString Texte_Poches_Sans_Appel()
{
    QString texte;
    for (SansAppel r : Raisons)
        texte += texteListe(r);
    return texte;
}

QStringList& Poches_Sans_Numero() { return Poches_Sans_Appel(SansAppel::Numero); }

void Noter_Poche_Sans_Numero(int index, const QString& nom) { Noter_Poche_Sans_Appel(SansAppel::Numero, index, nom); }

QString Texte_Poches_Sans_Numero() { return texteListe(SansAppel::Numero); }

} // namespace TexteCN

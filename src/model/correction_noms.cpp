#include "model/correction_noms.h"

#include "core/convertczech.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <QString>
#include <functional>

namespace CorrectionNoms {

namespace {

using Transformation = std::function<QString(const QString&)>;

void chaqueNom(const Transformation& t)
{
    ToolListe& lib = model::library();
    for (Cutter& c : lib.Cutters) c.Ident = t(c.Ident);
    for (Holder& h : lib.Holders) h.Ident = t(h.Ident);
    for (Tool& a : lib.Tools) a.Ident = t(a.Ident);
}

void chaqueChemin(const Transformation& t)
{
    ToolListe& lib = model::library();
    for (Cutter& c : lib.Cutters) c.OrigineFolder = t(c.OrigineFolder);
    for (Holder& h : lib.Holders) h.OrigineFolder = t(h.OrigineFolder);
    for (Tool& a : lib.Tools) a.OrigineFolder = t(a.OrigineFolder);
    for (QString& f : lib.Import_Folders) f = t(f);
    auto& d = model::Dossiers();
    for (int i = 1; i <= model::NbDossier() && i <= d.count(); ++i) {
        d[i].Chemin = t(d[i].Chemin);
        d[i].Nom = t(d[i].Nom);
        d[i].Parent = t(d[i].Parent);
    }
}

void chaqueRemarque(const Transformation& t)
{
    ToolListe& lib = model::library();
    for (Cutter& c : lib.Cutters) c.Remark = t(c.Remark);
    for (Holder& h : lib.Holders) h.Remark = t(h.Remark);
    for (Tool& a : lib.Tools) a.Remark = t(a.Remark);
}

QString blancs(const QString& s)
{
    QString r = s;
    return r.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString points(const QString& s)
{
    QString r = s;
    return r.replace(QLatin1Char('.'), QLatin1Char('-'));
}

// The eight small accented letters of French and German names, in the order
// they are replaced ("ï" is left as it is).
QString accents(const QString& s)
{
    static const char16_t paires[][2] = {
        {u'\u00E9', u'e'}, {u'\u00E8', u'e'}, {u'\u00E7', u'c'}, {u'\u00E0', u'a'},
        {u'\u00EA', u'e'}, {u'\u00F6', u'o'}, {u'\u00FC', u'u'}, {u'\u00F9', u'u'},
    };
    QString r = s;
    for (const auto& p : paires)
        r.replace(QChar(p[0]), QChar(p[1]));
    return r;
}

} // namespace

int Appliquer_Corrections(const Cases& cases)
{
    int appliquees = 0;
    if (cases[1]) {
        chaqueNom(blancs);
        ++appliquees;
    }
    if (cases[2]) {
        chaqueChemin(blancs);
        ++appliquees;
    }
    if (cases[3]) {
        chaqueNom(accents);
        ++appliquees;
    }
    if (cases[5]) {
        chaqueNom(points);
        ++appliquees;
    }
    if (cases[6]) {
        chaqueNom(ConvertCzech::Supprime_Accents);
        chaqueChemin(ConvertCzech::Supprime_Accents);
        chaqueRemarque(ConvertCzech::Supprime_Accents);
        ++appliquees;
    }
    if (cases[4]) {
        chaqueChemin(accents);
        ++appliquees;
    }
    if (appliquees > 0)
        Assemblage::Signale_Modification();
    return appliquees;
}

} // namespace CorrectionNoms

#include "formats/cam1/lecture_vericut_optipath.h"

#include "core/fonction_texte.h"
#include "core/nombres_lecture.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam1/lecture_vericut_vocabulaire.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "model/library.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <vector>

namespace LECTURE_VERICUT {

namespace {

// The text between the last two double quotes of the tag ("" without two).
QString dernierGuillemets(const QString& balise)
{
    const qsizetype fin = balise.lastIndexOf(QLatin1Char('"'));
    if (fin <= 0)
        return {};
    const qsizetype debut = balise.lastIndexOf(QLatin1Char('"'), fin - 1);
    return debut < 0 ? QString() : balise.mid(debut + 1, fin - debut - 1);
}

// The head word of a tag text.
QStringView motTete(const QString& balise)
{
    const qsizetype blanc = balise.indexOf(QLatin1Char(' '));
    return blanc < 0 ? QStringView(balise) : QStringView(balise).left(blanc);
}

int entierArrondi(double v) { return vb::CLng(v); }

} // namespace

double Lecture_OptiPath::nombre(QStringView texte, const QString& champ, double facteur, double limite) const
{
    if (!nombres_)
        return vb::Val(texte) * facteur;
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) {
        const double x = lu.valeur * facteur;
        if (limite == 0 ? std::isfinite(float(x)) : std::nearbyint(x) >= -limite - 1 && std::nearbyint(x) <= limite)
            return x;
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        nombres_->refuser(lu, ligne_ ? *ligne_ : 0, champ, texte.toString());
    return 0;
}

bool Lecture_OptiPath::Ligne(const QString& balise, const QString& valeur)
{
    if (!record_) {
        if (balise == QLatin1String("/OptiPath"))
            return true;
        // A Record with or without its unit: a record without one is in
        // millimetres.
        if (motTete(balise) == QLatin1String("Record")) {
            jeux_.emplace_back();
            record_ = true;
            tableAvances_ = false;
            facteur_ = 1;
            if (balise.contains(QLatin1String("Units=")))
                facteur_ = Unite_Vericut(dernierGuillemets(balise)) == QLatin1String("IN") ? 25.4 : 1.0;
        }
        return false;
    }

    CutParam& p = jeux_.back();
    if (balise == QLatin1String("/Record")) {
        record_ = false;
        facteur_ = 1;
        tableAvances_ = false;
    } else if (balise == QLatin1String("Description")) {
        p.Description = Texte_XML(valeur);
    } else if (balise == QLatin1String("Machine")) {
        p.ToolMat = Texte_XML(valeur);
        p.TypeOfApplication = p.ToolMat;
    } else if (balise == QLatin1String("StockMaterial")) {
        p.WorkMat = Texte_XML(valeur);
        p.CutMaterial = p.WorkMat;
    } else if (balise.startsWith(QLatin1String("DepthTable Option="))) {
        tableAvances_ = balise.mid(18).trimmed() == QLatin1String("\"FeedPerMinute\"");
    } else if (balise == QLatin1String("Feedrate")) {
        if (!tableAvances_)
            return false;
        tableAvances_ = false;
        // Four feeds of the depth table, blanks between; a missing one is 0.
        const QStringList valeurs = valeur.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int k = 1; k <= 4; ++k)
            p.Fn(k) = entierArrondi(k <= valeurs.size() ? nombre(valeurs[k - 1], balise, facteur_, 2147483647) : 0.0);
        // The table gives F2 .. F4 even when one is 0 ("no such feed"),
        // which the completion then leaves at 0.
        for (int k = 2; k <= 4; ++k) {
            p.tenirAvance(k);
            if (p.Fn(k) != 0 && p.F1 != 0)
                p.Pc_Fn(k) = float(double(p.Fn(k)) / p.F1);
        }
    } else if (balise == QLatin1String("FeedPerTooth")) {
        p.Fz = float(nombre(valeur, balise, facteur_, 0));
    } else if (balise == QLatin1String("SurfaceSpeed")) {
        p.S = entierArrondi(nombre(valeur, balise, 1, 2147483647));
    } else if (balise == QLatin1String("Lubrif")) {
        p.Lub = vb::CInt(nombre(valeur, balise, 1, 32767));
    } else if (balise == QLatin1String("AxialDepth")) {
        p.AP = float(nombre(valeur, balise, facteur_, 0));
    } else if (balise == QLatin1String("RadialWidth")) {
        p.AE = float(nombre(valeur, balise, facteur_, 0));
    }
    // CuttingCondition, a Feedrate without a table and the rest: nothing.
    return false;
}

void Attacher_Conditions(const std::vector<CutParam>& jeux, const std::vector<Outil_Vericut>& outils)
{
    ToolListe& lib = Librairie();
    // The sets of each reference, in file order, found at once rather than
    // by a scan of every set for every tool.
    QHash<QString, std::vector<int>> parReference;
    parReference.reserve(qsizetype(jeux.size()));
    for (int k = 0; k < int(jeux.size()); ++k)
        parReference[jeux[size_t(k)].Description].push_back(k);
    // Each set is completed before it is appended, so the cutter read by
    // the calculator is never the record being grown.
    auto donner = [&jeux, &parReference](const QString& reference, const Cutter& outil, VBArray<CutParam>& param,
                                         int& nb) {
        const auto trouves = parReference.constFind(reference);
        if (trouves == parReference.constEnd())
            return;
        for (const int k : *trouves) {
            CutParam p = jeux[size_t(k)];
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, p, -1, -1);
            nb = param.append(p);
        }
    };
    for (const Outil_Vericut& o : outils) {
        if (o.Reference.isEmpty())
            continue;
        if (lib.Tools.valid(o.Assemblage)) {
            Tool& t = lib.Tools[o.Assemblage];
            donner(o.Reference, lib.Cutters.get(t.CutterIndex), t.Param, t.NbCutPara);
        } else if (lib.Cutters.valid(o.Outil)) {
            Cutter& c = lib.Cutters[o.Outil];
            donner(o.Reference, c, c.Param, c.NbCutPara);
        }
    }
}

} // namespace LECTURE_VERICUT

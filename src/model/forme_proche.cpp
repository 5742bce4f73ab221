#include "model/forme_proche.h"

#include "core/ressource.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/pertes_export.h"

#include <algorithm>
#include <initializer_list>

namespace model {

namespace {

enum class Famille { Foret, BouleConique, Cone, Boule, Fraise, Aucune };

bool parmi(const QString& t, std::initializer_list<const char*> types)
{
    for (const char* k : types)
        if (t == QLatin1String(k))
            return true;
    return false;
}

Famille famille(const Cutter& c)
{
    const QString& t = c.Type;
    if (outilTournage(c) || parmi(t, {"TOUCHPROBE", "LASERBEAM", "LASERBEAM3D"}))
        return Famille::Aucune;
    if (t.isEmpty()) {
        // Neither a type nor a diameter: nothing to give a shape to.
        if (!(c.Diameter > 0))
            return Famille::Aucune;
        // Nothing typed it: its dimensions say what it is.
        if (c.TypeTool == 1 || c.TypeTool == -1 || (c.PointAng > 0 && c.PointAng < 180 && c.CornerRad == 0))
            return Famille::Foret;
        if (c.CornerRad > 0 && 2 * c.CornerRad >= c.Diameter)
            return Famille::Boule;
        return Famille::Fraise;
    }
    // A keyword the program does not know (another program's tool kind):
    // nothing says what shape it has.
    if (t.compare(QLatin1String("SPECIALCUTTER"), Qt::CaseInsensitive) != 0 &&
        AA_Module_Conversion::Code_Type_Outil(t) == AA_Module_Conversion::Code_Type_Outil(QStringLiteral("SPECIALCUTTER")))
        return Famille::Aucune;
    if (parmi(t, {"SPOTCUTTER", "TWISTCUTTER", "INSERTDRILL", "GUNDRILL", "CENTERCUTTER", "STEPCUTTER",
                  "REAMERCUTTER", "TAPCUTTER", "REVDRILLCUTTER"}))
        return Famille::Foret;
    if (t == QLatin1String("CONICBULLNOSECUTTER"))
        return Famille::BouleConique;
    if (parmi(t, {"CONECUTTER", "BURRCUTTER"}))
        return Famille::Cone;
    if (t == QLatin1String("SPHERECUTTER"))
        return Famille::Boule;
    return Famille::Fraise;
}

QStringList formes(Famille f)
{
    switch (f) {
    case Famille::Foret: return {"TWISTCUTTER", "SPOTCUTTER", "ENDCUTTER"};
    case Famille::BouleConique:
        return {"CONICBULLNOSECUTTER", "7PARAMETERCUTTER", "CONECUTTER", "SPHERECUTTER", "ENDCUTTER"};
    case Famille::Cone: return {"CONECUTTER", "ENDCUTTER"};
    case Famille::Boule: return {"SPHERECUTTER", "ENDCUTTER"};
    case Famille::Fraise: return {"ENDCUTTER", "FLATMILL"};
    case Famille::Aucune: break;
    }
    return {};
}

// The cutter's copy given the shape `type`, its dimensions carried over.
Cutter retyper(const Cutter& c, const QString& type, Famille f)
{
    Cutter r = c;
    r.Type = type;
    r.NumType = AA_Module_Conversion::Code_Type_Outil(type);
    const float rayon = c.Diameter / 2;
    if (type == QLatin1String("TWISTCUTTER") || type == QLatin1String("SPOTCUTTER")) {
        r.PointAng = c.PointAng > 0 && c.PointAng < 180 ? c.PointAng : 118.0f;
        r.CornerRad = 0;
        r.TypeTool = 1;
    } else if (type == QLatin1String("SPHERECUTTER")) {
        r.CornerRad = rayon;
        r.TypeTool = 0;
    } else if (type == QLatin1String("7PARAMETERCUTTER")) {
        // The tip's circle on the axis; the side's angle from the axis is
        // half the cone's included angle.
        r.CornerRad = std::clamp(c.CornerRad, 0.0f, rayon);
        r.APT_E = 0;
        r.APT_F = r.CornerRad;
        r.APT_B = c.PointAng;
        r.PointAng = 0;
        r.TypeTool = 0;
    } else if (type == QLatin1String("ENDCUTTER") || type == QLatin1String("FLATMILL")) {
        // A drill or a ball as a mill: a ball keeps its radius, a drill none.
        r.CornerRad = f == Famille::Boule ? rayon : f == Famille::Foret ? 0.0f : std::clamp(c.CornerRad, 0.0f, rayon);
        r.TypeTool = 0;
    } else if (type == QLatin1String("CONECUTTER")) {
        r.TypeTool = 0;
    }
    return r;
}

} // namespace

FormeEcrite Forme_Proche(const Cutter& c, const std::function<bool(const QString&)>& connu)
{
    if (!c.Type.isEmpty() && connu(c.Type))
        return {c, Ecriture::Propre};
    const Famille f = famille(c);
    for (const QString& type : formes(f))
        if (connu(type))
            return {retyper(c, type, f), Ecriture::Proche};
    return {c, Ecriture::Omis};
}

void FormesEcrites::noter(const Cutter& c, const FormeEcrite& f)
{
    QString ligne;
    QStringList* liste = nullptr;
    if (f.ecriture == Ecriture::Proche) {
        const QString avant = c.Type.isEmpty() ? QStringLiteral("?") : c.Type;
        ligne = c.Ident + QStringLiteral(" (") + avant + QStringLiteral(" -> ") + f.outil.Type + QLatin1Char(')');
        liste = &proches;
    } else if (f.ecriture == Ecriture::Omis) {
        ligne = c.Ident + (c.Type.isEmpty() ? QString() : QStringLiteral(" (") + c.Type + QLatin1Char(')'));
        liste = &omis;
    }
    // Each element written is one line, even when others bear its name:
    // three lasers of one name are three tools the file lost.
    if (liste)
        *liste << ligne;
}

void FormesEcrites::noterSansLongueur(const QString& nom)
{
    sansLongueur << nom;
}

QString FormesEcrites::texte() const
{
    return Texte_Liste(proches, 22651) + Texte_Liste(omis, 22652) + Texte_Liste(sansLongueur, 22653);
}

QString Texte_Liste(const QStringList& elements, int numero)
{
    if (elements.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\n") + QString::number(elements.size()) + QLatin1Char(' ') +
           Ressource::MyLoadResString(numero) + QStringLiteral("\r\n    ") + elements.join(QStringLiteral("\r\n    "));
}

} // namespace model

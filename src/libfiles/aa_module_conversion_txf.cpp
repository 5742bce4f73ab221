#include "libfiles/aa_module_conversion_txf.h"

#include "core/vb.h"

namespace AA_Module_Conversion {

QString Remplir_Mot_Cle(const QString& motCle, int largeur)
{
    if (motCle.size() >= largeur)
        return motCle;
    return motCle + QString(largeur - motCle.size(), QLatin1Char(' '));
}

QString TXF_Texte_Commentaire(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n "));
    // A break of another kind would split the line: written the same way.
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n "));
    t.replace(QLatin1Char('\r'), QStringLiteral("\\n "));
    return t;
}

QString TXF_Commentaire_Lu(const QString& texte)
{
    if (!texte.contains(QLatin1Char('\\')))
        return texte;
    QString t = texte;
    t.replace(QStringLiteral("\\n "), QStringLiteral("\r\n"));
    return t;
}

QString Ligne_TXF_Deux_Textes(const QString& motCle, const QString& texte1, const QString& texte2, int largeur)
{
    return Remplir_Mot_Cle(motCle, largeur + 2) + QStringLiteral(": '") + texte1 + QStringLiteral("', '") +
           TXF_Texte_Commentaire(texte2) + QLatin1Char('\'');
}

QString Ligne_TXF_Texte(const QString& motCle, const QString& valeur, int quote, int largeur)
{
    const QString v = quote != 0 ? QLatin1Char('\'') + valeur + QLatin1Char('\'') : valeur;
    return QLatin1Char(' ') + Remplir_Mot_Cle(motCle, largeur + 1) + QStringLiteral(": ") + v;
}

QString Ligne_TXF_Valeur(const QString& motCle, const QString& valeur, const QString& format, int largeur)
{
    if (format.isEmpty())
        return Ligne_TXF_Texte(motCle, valeur, 0, largeur);
    return Ligne_TXF_Texte(motCle, vb::Format(vb::Val(valeur), format), 0, largeur);
}

QString Ligne_TXF_Valeur(const QString& motCle, float valeur, const QString& format, int largeur)
{
    if (format.isEmpty())
        return Ligne_TXF_Texte(motCle, TXF_P(valeur), 0, largeur);
    return Ligne_TXF_Texte(motCle, vb::Format(valeur, format), 0, largeur);
}

QString Ligne_TXF_Point(const QString& motCle, ProfilPoint& point, int largeur)
{
    if (point.Kind.isEmpty())
        point.Kind = QStringLiteral("C");
    return Ligne_TXF_Texte(motCle, point.Kind + QLatin1Char(',') + TXF_F3(point.X) + QLatin1Char(',') + TXF_F3(point.Y),
                           0, largeur);
}

QString Ligne_TXF_Fin(const QString& nom, int largeur)
{
    return Ligne_TXF_Texte(QStringLiteral("End"), nom, 1, largeur);
}

QString Ligne_TXF_Egal(const QString& motCle, const ValeurEgal& valeur, int largeur)
{
    QString v;
    if (valeur.Mode == QLatin1String("1"))
        v = QStringLiteral("1, ") + valeur.Texte;
    else if (valeur.Mode == QLatin1String("2"))
        v = QStringLiteral("2, ") + TXF_P(valeur.Valeur1) + QStringLiteral(", ") + TXF_P(valeur.Valeur2);
    return QLatin1Char(' ') + Remplir_Mot_Cle(motCle, largeur + 1) + QStringLiteral("= ") + v;
}

QString TXF_F3(float v) { return vb::Format(v, QStringLiteral("####0.000")); }
QString TXF_F6(float v) { return vb::Format(v, QStringLiteral("####0.000000")); }
QString TXF_F2(float v) { return vb::Format(v, QStringLiteral("####0.00")); }
QString TXF_F1(float v) { return vb::Format(v, QStringLiteral("####0.0")); }
QString TXF_P(float v) { return vb::CStr(v); }

} // namespace AA_Module_Conversion

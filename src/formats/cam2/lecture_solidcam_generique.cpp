#include "formats/cam2/lecture_solidcam_generique.h"

#include "core/fonction_cercle.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_openmind_outils.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace LECTURE_SOLIDCAM_GENERIQUE {

namespace {

bool Blanc(char c) { return c == ' ' || c == '\t'; }

bool Tout_Blanc(const QByteArray& t)
{
    for (char c : t)
        if (!Blanc(c))
            return false;
    return true;
}

// A text carried over a line break, put in front of the next line: the line
// is added to it, in place. A line break between two words of a tag or of a
// text stands for a blank (as it does in an attribute value); next to a
// blank or to the marks of a tag ("<", "=", "/", ">") the two parts are
// joined as they are.
void Joindre(QByteArray& report, const QByteArray& ligne)
{
    const auto marque = [](char c) { return Blanc(c) || c == '<' || c == '=' || c == '/' || c == '>'; };
    if (!report.isEmpty() && !ligne.isEmpty() && !marque(report.back()) && !marque(ligne.front()))
        report += ' ';
    report += ligne;
}

} // namespace

QByteArray Formatage_Balises_XML(const QByteArray& texte)
{
    QByteArray sortie;
    sortie.reserve(texte.size() + texte.size() / 8);
    const auto ecrire = [&sortie](QByteArrayView ligne) {
        sortie += ligne;
        sortie += "\r\n";
    };
    textlines::LineReader lignes(texte);
    QByteArray ligne, report;
    while (lignes.next(ligne)) {
        if (!report.isEmpty()) {
            // A line without ">" only lengthens the unfinished text (which
            // holds none): it grows in place, each line copied once, however
            // many lines the tag or text runs over.
            Joindre(report, ligne);
            if (!ligne.contains('>'))
                continue;
            ligne.swap(report);
            report.clear();
        }
        // What follows the last ">" is unfinished: it goes on the next line.
        if (!ligne.endsWith('>')) {
            const qsizetype dernier = ligne.lastIndexOf('>');
            report = ligne.mid(dernier + 1);
            ligne.truncate(dernier + 1);
            if (Tout_Blanc(report))
                report.clear();
        }
        if (ligne.isEmpty())
            continue;
        if (ligne.count('>') == 1) {
            ecrire(ligne);
            continue;
        }
        // Each piece ends at a ">"; a ">" right after another stays with it.
        qsizetype debut = 0;
        while (debut < ligne.size()) {
            qsizetype fin = ligne.indexOf('>', debut);
            while (fin + 1 < ligne.size() && ligne[fin + 1] == '>')
                ++fin;
            ecrire(QByteArrayView(ligne).sliced(debut, fin - debut + 1));
            debut = fin + 1;
        }
    }
    if (!report.isEmpty())
        ecrire(report);
    return sortie;
}

int Formatage_Balises_XML(const QString& chemin, QByteArray& texte)
{
    texte.clear();
    if (chemin.isEmpty())
        return 2;
    QByteArray octets;
    if (!textlines::readFile(chemin, octets))
        return 0;
    texte = Formatage_Balises_XML(octets);
    return 1;
}

void Completer_Parametres_Coupe(CutParam& j, float diametre, int& dents)
{
    const double D = diametre;
    if (dents == 0)
        dents = 1;
    const int Z = dents;
    if (j.ToolMat.isEmpty())
        j.ToolMat = settings().Matiere_Outil_Defaut;
    if (j.WorkMat.isEmpty())
        j.WorkMat = settings().Matiere_Coupe_Defaut;
    vb::ResumeNext([&] {
        if (j.S == 0 && D > 0)
            j.S = vb::CLng(1000.0 * j.Vc / (Fonction::Pi * D));
    });
    vb::ResumeNext([&] {
        if (j.F1 == 0)
            j.F1 = vb::CLng(double(j.Fz) * Z * j.S);
    });
    vb::ResumeNext([&] {
        if (j.Fz == 0 && j.S > 0 && Z > 0)
            j.Fz = vb::CSng(double(j.F1) / (double(j.S) * Z));
    });
    vb::ResumeNext([&] {
        if (j.Vc == 0)
            j.Vc = vb::CSng(j.S * Fonction::Pi * D / 1000.0);
    });
    // The F2 ratio is taken before F2 is completed: a set without F2 keeps 0.
    vb::ResumeNext([&] {
        if (j.Pc_F2 == 0 && j.F1 > 0)
            j.Pc_F2 = vb::CSng(double(j.F2) / j.F1);
    });
    if (j.F1 > 0) {
        for (int k = 2; k <= 6; ++k)
            if (j.Fn(k) == 0)
                j.Fn(k) = j.F1;
        for (int k = 3; k <= 6; ++k)
            if (j.Pc_Fn(k) == 0)
                j.Pc_Fn(k) = vb::CSng(double(j.Fn(k)) / j.F1);
    }
    vb::ResumeNext([&] {
        if (j.Rapide == 0 && j.Pc_Rapide > 0)
            j.Rapide = vb::CLng(double(j.F1) * j.Pc_Rapide);
    });
}

void Lubrification_Parametre(CutParam& jeu, int code)
{
    switch (code) {
    case 0:
    case -1: jeu.Lub = 0; break;
    case 1: jeu.Lub = 5; break;
    case 2: jeu.Lub = 4; break;
    case 3: jeu.Lub = 2; break;
    case 4: jeu.Lub = 6; break;
    default: break;
    }
}

QString Decode_Entites(const QString& texte) { return LECTURE_OPENMIND::Decode_Entites(texte); }

int Code_Lubrification(const QString& texte)
{
    int code = 0;
    if (LECTURE_OPENMIND::Code_Lubrification_Connu(texte, code))
        return code;
    ModuleGeneral::Message_Statut(QStringLiteral("Type Lubrif inconnu fichier SolidCAM xml  : ") + texte);
    return 0;
}

QString Forme_Plaquette(const QString& mot)
{
    QString lettre;
    if (LECTURE_OPENMIND::Forme_Plaquette_Connue(mot, lettre))
        return lettre;
    ModuleGeneral::Message_Statut(QStringLiteral("Type plaquette inconnu fichier SolidCAM xml  : ") + mot);
    return QStringLiteral("R");
}

int Code_Type_Outil_SolidCAM(const QString& type, int& sousType)
{
    struct Type {
        int code;
        int sousType;
    };
    static const QHash<QString, Type> types = [] {
        QHash<QString, Type> t;
        for (const LECTURE_OPENMIND::Type_OMTDX& r : LECTURE_OPENMIND::Types_OMTDX())
            t.insert(QString::fromLatin1(r.nom), {r.code, r.sousType});
        t.insert(QStringLiteral("BALLNOSE"), {1, -1});
        t.insert(QStringLiteral("ROUGHMILL"), {2, -1});
        t.insert(QStringLiteral("SPOTMILL"), {5, -1});
        t.insert(QStringLiteral("TAPERMILL"), {8, -1});
        t.insert(QStringLiteral("TAPMILL"), {9, -1});
        t.insert(QStringLiteral("BALLBARRELMILL"), {30, 0});
        t.insert(QStringLiteral("BARRELTAPERMILL"), {30, 2});
        return t;
    }();
    const auto it = types.constFind(type.toUpper());
    if (it == types.cend()) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type Outil inconnu fichier SolidCAM xml  : ") + type);
        return 1;
    }
    if (it->sousType >= 0)
        sousType = it->sousType;
    return it->code;
}

bool Verifie_Type_Composant(const QString& texte)
{
    static const QStringList classes = {QStringLiteral("BASICHOLDER"), QStringLiteral("INTERHOLDER"),
                                        QStringLiteral("TOOLHOLDER"),  QStringLiteral("3DCOMP"),
                                        QStringLiteral("LATHEHOLDER"), QStringLiteral("SPINDLE")};
    if (classes.contains(texte.toUpper()))
        return true;
    ModuleGeneral::Message_Statut(QStringLiteral("Type Holder inconnu fichier SolidCAM xml  : ") + texte);
    return false;
}

VBArray<Coupling>& ListeCouplingsSolidCAM()
{
    static VBArray<Coupling> liste;
    return liste;
}

float Offset_Jauge_Coupling(const QString& nom)
{
    const VBArray<Coupling>& l = ListeCouplingsSolidCAM();
    for (int i = 1; i <= l.count(); ++i)
        if (l[i].Name == nom)
            return l[i].GagePointOffset;
    return 0;
}

namespace {

// A number of an svg path: the comma separates numbers there, it is never a
// decimal mark.
Fonction::Nombre_Lu Nombre_SVG(QStringView texte)
{
    if (texte.contains(QLatin1Char(','))) {
        Fonction::Nombre_Lu lu;
        lu.etat = Fonction::Nombre_Lu::Pas_Nombre;
        return lu;
    }
    return Fonction::Lire_Nombre_Simple(texte);
}

} // namespace

bool Decode_Arc_SVG(const QString& arc, ProfilPoint& debut, ProfilPoint& fin, ProfilPoint& centre, float& rayon,
                    Fonction::Nombre_Lu& lu, QString& texte)
{
    // Blanks as an svg path allows them: several between words, or around a
    // comma ("40, 20"), separate as one blank or as the comma alone.
    QString chemin = arc.simplified();
    chemin.replace(QStringLiteral(" ,"), QStringLiteral(","));
    chemin.replace(QStringLiteral(", "), QStringLiteral(","));
    const QStringList mots = chemin.split(QLatin1Char(' '));
    if (mots.size() < 4)
        vb::Raise(vb::SubscriptOutOfRange);
    if (!mots[1].startsWith(QLatin1Char('A')))
        vb::Raise(3);
    const QString virgule = QStringLiteral(",");
    // Each number read whole; an empty one is 0, as it always read.
    bool refuse = false;
    const auto nombre = [&](const QString& t) {
        if (refuse)
            return 0.0;
        const Fonction::Nombre_Lu n = Nombre_SVG(t);
        if (n.ok())
            return n.valeur;
        if (n.etat == Fonction::Nombre_Lu::Vide)
            return 0.0;
        refuse = true;
        lu = n;
        texte = t;
        return 0.0;
    };
    const double r = nombre(Fonction::Texte_Apres_Premier(mots[1], virgule));
    const QStringList drapeaux = mots[2].split(QLatin1Char(','));
    int cote = 0;
    if (drapeaux.size() >= 3 && !refuse) {
        // The sweep flag is a whole number.
        Fonction::Nombre_Lu n = Fonction::Lire_Nombre_Entier(drapeaux[2]);
        if (n.ok() && std::abs(n.valeur) > 32767)
            n.etat = Fonction::Nombre_Lu::Hors_Limites;
        if (n.ok()) {
            cote = vb::CInt(n.valeur);
        } else if (n.etat != Fonction::Nombre_Lu::Vide) {
            refuse = true;
            lu = n;
            texte = drapeaux[2];
        }
    }
    const auto point = [&](const QString& mot) {
        const double x = nombre(Fonction::Texte_Avant_Premier(mot, virgule));
        const double y = nombre(Fonction::Texte_Apres_Premier(mot, virgule));
        return Point3D{x, y, 0};
    };
    const Point3D s = point(mots[0].mid(1));
    const Point3D e = point(mots[3]);
    if (refuse)
        return false;
    Point3D milieu, c;
    Fonction_Cercle::Centre_Arc_Rayon(s, e, r, Point3D{0, 0, 1}, short(cote), milieu, c);
    // A centre that no Single holds leaves the arc out as a whole.
    if (!std::isfinite(float(c.X)) || !std::isfinite(float(c.Y))) {
        lu = Fonction::Nombre_Lu();
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
        texte = arc;
        return false;
    }
    rayon = float(r);
    // The drawing's x runs along the tool's axis, its y is the radius.
    const auto profil = [](const Point3D& p, const char* kind) {
        ProfilPoint q;
        q.X = float(p.Y);
        q.Y = float(p.X);
        q.Kind = QString::fromLatin1(kind);
        return q;
    };
    debut = profil(s, "C");
    fin = profil(e, "C");
    centre = profil(c, "M");
    return true;
}

void Decode_Arc_SVG(const QString& arc, ProfilPoint& debut, ProfilPoint& fin, ProfilPoint& centre, float& rayon)
{
    Fonction::Nombre_Lu lu;
    QString texte;
    if (!Decode_Arc_SVG(arc, debut, fin, centre, rayon, lu, texte))
        vb::Raise(lu.etat == Fonction::Nombre_Lu::Hors_Limites ? vb::Overflow : vb::TypeMismatch);
}

} // namespace LECTURE_SOLIDCAM_GENERIQUE

#include "formats/cam2/lecture_powermill.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <cmath>
#include <vector>

namespace LECTURE_PowerMill {

namespace {

QString nomFichier(const QString& chemin)
{
    QString n = chemin;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

QString dossierFichier(const QString& chemin)
{
    QString n = chemin;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype barre = n.lastIndexOf(QLatin1Char('/'));
    return barre < 0 ? QString() : n.left(barre);
}

// The component's name: the file name without its last extension (the whole
// name when it has none), "Ï" read for "Ø", no apostrophe.
QString identDepuisFichier(const QString& fichier)
{
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    QString n = point < 0 ? fichier : fichier.left(point);
    n.replace(QChar(0x00CF), QChar(0x00D8));
    n = AA_Module_Conversion::Nettoie_Nom(n);
    n.replace(QLatin1Char('\''), QLatin1Char('-'));
    return AA_Module_Conversion::Nettoie_Nom(n);
}

// The folder of a private component: the file's folder below DossierImport,
// empty when the file lies elsewhere.
QString dossierSousImport(const QString& chemin)
{
    QString racine = model::DossierImport();
    racine.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (racine.endsWith(QLatin1Char('/')))
        racine.chop(1);
    const QString dossier = dossierFichier(chemin);
    if (racine.isEmpty() || !dossier.startsWith(racine + QLatin1Char('/')))
        return {};
    return dossier.mid(racine.size() + 1);
}

ProfilPoint point(double x, double y)
{
    ProfilPoint p;
    p.X = float(x);
    p.Y = float(y);
    p.Kind = QStringLiteral("C");
    return p;
}

} // namespace

int Lecture_PMLTH(const QString& chemin, bool pouce, int mode, float diametre)
{
    // Read in memory: the shared line reader takes CR LF, LF and lone CR
    // alike, so the file is never rewritten to mend its line ends.
    QByteArray octets;
    if (chemin.isEmpty() || !textlines::readFile(chemin, octets))
        return 1;
    textlines::LineReader lignes(octets);
    QByteArray brute;
    QString ligne;
    if (!lignes.next(brute)) {
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21301));
        return 4;
    }
    ligne = Cp1252::decode(brute);
    AA_Module_Conversion::Nettoie_Ligne(ligne);
    const qsizetype blanc = ligne.indexOf(QLatin1Char(' '));
    if ((blanc < 0 ? ligne : ligne.left(blanc)) != QLatin1String("PMLTH")) {
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21612).arg(QStringLiteral("PMLTH ...")));
        return 4;
    }

    const QString fichier = nomFichier(chemin);
    Holder h;
    h.OriginalFile = chemin;
    h.Ident = identDepuisFichier(fichier);
    const qsizetype point1 = fichier.indexOf(QLatin1Char('.'));
    h.Remark = point1 < 0 ? fichier : fichier.left(point1);
    h.OrigineFolder = mode != 0 ? ModuleFolder::Folder_Depuis_Repertoire(dossierFichier(chemin))
                                : dossierSousImport(chemin);
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    h.AssemblyOnly = mode == 0 ? 1 : 0;
    h.Unit = pouce ? QStringLiteral("IN") : QStringLiteral("MM");
    const double f = pouce ? 25.4 : 1.0;

    // Each segment goes under those read before: the first segment of the
    // file is the top of the holder, the last one stands at height 0. A step
    // point is added where a segment's top diameter differs from the bottom
    // of the segment above. The segments are kept in file order and the
    // profile is built once from the bottom up, each point's height being
    // the length of the segments below it plus its own height in its segment.
    struct Segment {
        double longueur, haut, bas;
        int ligne;
    };
    std::vector<Segment> segments;
    // A line that cannot be read, or whose values do not fit the profile's
    // single-precision fields, refuses the whole file: a holder with a
    // segment left out would be a wrong holder.
    auto refuser = [&](int ligne, const QString& description) {
        ModuleGeneral::LignesIgnorees ignorees;
        ignorees.noter(ligne, QStringLiteral("Erreur lecture fichier PMLTH ") + chemin + QStringLiteral(" ligne ") +
                                  QString::number(ligne) + QStringLiteral(" : ") + description);
        ignorees.conclure(chemin, false); // the caller tells the user with its own message
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(ligne), description));
        return 4;
    };
    // A file cut short stops in the middle of a line, without its line end:
    // in its two comment lines (a holder file goes on with its segments), or
    // in a segment short of its three numbers. The holder is the file's one
    // entry: it is left out whole, and the cut told at that line.
    const bool finSansSaut = !octets.endsWith('\n') && !octets.endsWith('\r');
    const auto coupe = [&] {
        CompteRendu::Couper(chemin, lignes.lineNumber());
        return 0;
    };
    if (finSansSaut && lignes.atEnd())
        return coupe();
    try {
        double hauteur = 0.0; // the length of the holder so far
        while (lignes.next(brute)) {
            if (lignes.lineNumber() <= 3) {
                if (finSansSaut && lignes.atEnd())
                    return coupe();
                continue; // two comment lines
            }
            ligne = Cp1252::decode(brute);
            AA_Module_Conversion::Nettoie_Ligne(ligne);
            if (ligne.isEmpty())
                continue;
            // The numbers are separated by blanks: one or more, or a tab.
            const QStringList mots = ligne.simplified().split(QLatin1Char(' '));
            if (mots.size() < 3 && finSansSaut && lignes.atEnd())
                return coupe();
            if (mots.size() < 3)
                throw vb::RuntimeError(vb::SubscriptOutOfRange,
                                       QStringLiteral("segment sans longueur, diamètre haut et diamètre bas"));
            // Each number read whole (a point, or a comma, as decimal mark;
            // an exponent allowed): "12mm" or "NaN" is no length, and a value
            // that no Single holds (in millimetres) is no length either.
            double v[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(mots[k]);
                const bool tient = lu.ok() && std::isfinite(float(lu.valeur * f));
                if (!tient)
                    return refuser(lignes.lineNumber(),
                                   Ressource::MyLoadResString(lu.ok() || lu.etat == Fonction::Nombre_Lu::Hors_Limites
                                                                  ? 21682
                                                                  : 21681)
                                       .arg(Fonction::Extrait_Cite(mots[k])));
                v[k] = lu.valeur * f;
            }
            const Segment s{vb::CSng(v[0]), vb::CSng(v[1]) / 2.0, vb::CSng(v[2]) / 2.0, lignes.lineNumber()};
            // Every point's height is a sum of lengths: the whole length must fit too.
            hauteur += s.longueur;
            vb::CSng(hauteur);
            segments.push_back(s);
        }
    } catch (const vb::RuntimeError& e) {
        return refuser(lignes.lineNumber(), e.description());
    }
    // Stopped before its two comment lines ended.
    if (lignes.lineNumber() < 3)
        return coupe();

    std::vector<ProfilPoint> profil;
    profil.reserve(2 * segments.size() + 2);
    double dessous = 0.0; // the length of the segments below the current one
    for (size_t i = segments.size(); i-- > 0;) {
        const Segment& s = segments[i];
        profil.push_back(point(s.bas, dessous));
        // The bottom of the segment above, as the profile holds it.
        const float dessus = i == 0 ? 0.0f : float(segments[i - 1].bas);
        if (float(s.haut) != dessus)
            profil.push_back(point(s.haut, dessous + s.longueur));
        dessous += s.longueur;
    }

    // Closed on the axis at both ends.
    const float longueur = profil.empty() ? 0.0f : profil.back().Y;
    profil.insert(profil.begin(), point(0, 0));
    profil.push_back(point(0, longueur));
    h.Profil.clear();
    for (const ProfilPoint& p : profil)
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    h.Length = longueur;
    // The segments are the whole holder: its overall length is theirs.
    h.TotalLen = longueur;
    try {
        h.CpDn = AA_Module_Conversion::Connexion_Pince(h.Profil[2].X, diametre, QStringLiteral("GENERIC"));
    } catch (const vb::RuntimeError& e) {
        // The clamp takes the bottom of the last segment of the file.
        return refuser(segments.empty() ? lignes.lineNumber() : segments.back().ligne,
                       QStringLiteral("diamètre de pince ") + e.description());
    }
    h.CpUp = AA_Module_Conversion::Connexion_Broche(h.Profil[h.NbProfil - 1].X, h.Remark);
    if (mode != 0)
        Librairie().addListedHolder(h);
    else
        Librairie().addHolder(h);
    return 0;
}

} // namespace LECTURE_PowerMill

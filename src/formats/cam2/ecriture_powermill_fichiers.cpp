#include "formats/cam2/ecriture_powermill_fichiers.h"

#include "core/cp1252.h"
#include "core/dossier_export.h"
#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/library.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace ECRITURE_PowerMill {

namespace {

const QString C = QStringLiteral("C");

bool cheminInvalide(const QString& chemin, const char* routine)
{
    if (!chemin.contains(QLatin1Char('<')) && !chemin.contains(QLatin1Char('>')))
        return false;
    ModuleGeneral::Message_Statut(QLatin1String(routine) + QStringLiteral("  Invalid File name : ") + chemin);
    return true;
}

int enregistrer(const textlines::LineWriter& w, const QString& chemin, const char* routine)
{
    QString erreur;
    if (w.save(chemin, &erreur))
        return Ecrit;
    ModuleGeneral::Message_Statut(QLatin1String(routine) + QStringLiteral("  ") + chemin + QStringLiteral(" : ") +
                                  erreur);
    return Echec;
}

bool estDroit(const ProfilPoint& p) { return p.Kind == QLatin1String("C") || p.Kind == QLatin1String("NC"); }
bool estCentre(const ProfilPoint& p) { return p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM"); }
// Points the picture leaves out: on or left of the axis, or the cone part.
bool horsDessin(const ProfilPoint& p) { return p.X <= 0 || p.Mark == C; }

// The folder of a component below `racine`: each level of its library
// folder made a safe name, empty, "." and ".." levels dropped.
QString dossierComposant(const QString& racine, const QString& origine)
{
    QString dossier = racine;
    QString niveaux = origine;
    niveaux.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& n : niveaux.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // "." and ".." are no folder of the library: dropped before the
        // level is made a file name (which would keep them as "_" and "__").
        if (n.trimmed() == QLatin1String(".") || n.trimmed() == QLatin1String(".."))
            continue;
        const QString niveau = Nom_Fichier_PowerMill(n).trimmed();
        if (niveau.isEmpty())
            continue;
        dossier += QLatin1Char('/') + niveau;
    }
    return dossier;
}

// The texts of Raison_Rien_A_Ecrire.
constexpr int TexteSansDossier = 22656;
constexpr int TexteTousAssembles = 22657;
constexpr int TexteTousMasques = 22658;

// Codes of a one-file write as an export's result.
int resultatExport(int r) { return r == Ecrit ? 0 : r == Refuse ? 1 : 4; }

using EcrireComposant = std::function<int(const QString& chemin, const Holder& composant)>;

// The selection shared by both exports (see Export_PMLTH).
int exporter(QString& chemin, int mode, const char* routine, const QString& extension, const EcrireComposant& ecrire)
{
    ToolListe& lib = Librairie();
    if (mode == 0) {
        if (lib.Sel_Comp == 0)
            return 1;
        return resultatExport(ecrire(chemin, lib.Holders.get(lib.Sel_Comp)));
    }
    const QString racine = settings().Chemin_Holder_PowerMill;
    if (racine.trimmed().isEmpty()) {
        ModuleGeneral::Message_Statut(QLatin1String(routine) +
                                      QStringLiteral("  Chemin_Holder_PowerMill : no folder set"));
        return 1;
    }
    // Every file waits for the disk once, at the end of the batch: none is
    // reported written before it is known to be there.
    textlines::SyncBatch lot;
    QString dernier;
    int resultat = 1;
    // Two names one file name would take ("a." and "a_") get a file each;
    // a name that is its own file name keeps it.
    Fonction::Noms_Fichiers noms(extension.toUtf8().size());
    for (int i = 1; i <= lib.NB_Comp_Ind && i <= lib.Comp_Ind.count(); ++i) {
        const Holder& h = lib.Holders.get(lib.Comp_Ind[i]);
        noms.reserver_(dossierComposant(racine, h.OrigineFolder), h.Ident, Nom_Fichier_PowerMill(h.Ident));
    }
    for (int i = 1; i <= lib.NB_Comp_Ind && i <= lib.Comp_Ind.count(); ++i) {
        const Holder& h = lib.Holders.get(lib.Comp_Ind[i]);
        if (mode != 1 && h.Hidden != 0)
            continue;
        const QString dossier = dossierComposant(racine, h.OrigineFolder);
        // A folder that cannot be made or written in ends the export: the
        // command tells it once, with the system's reason.
        if (const QString refus = DossierExport::Refus(dossier); !refus.isEmpty()) {
            DossierExport::Noter(refus);
            if (lot.finish() && !dernier.isEmpty())
                chemin = dernier;
            return 4;
        }
        const QString fichier =
            dossier + QLatin1Char('/') + noms.nom_(dossier, h.Ident, Nom_Fichier_PowerMill(h.Ident)) + extension;
        const int r = ecrire(fichier, h);
        if (r == Echec) {
            // The files written before it stay, as they did.
            if (lot.finish() && !dernier.isEmpty())
                chemin = dernier;
            return 4;
        }
        if (r == Ecrit) {
            dernier = fichier;
            resultat = 0;
        }
    }
    QString erreur;
    if (!lot.finish(&erreur)) {
        ModuleGeneral::Message_Statut(QLatin1String(routine) + QStringLiteral("  ") + racine + QStringLiteral(" : ") +
                                      erreur);
        return 4;
    }
    if (resultat == 0)
        chemin = dernier;
    return resultat;
}

} // namespace

QString Nom_Fichier_PowerMill(const QString& texte)
{
    // The characters no Windows file name holds go as in every other
    // writer; the apostrophe, which would end a name quoted in a PowerMILL
    // command, becomes a back quote.
    QString r = Fonction::Nom_Fichier_Portable(texte);
    r.replace(QLatin1Char('\''), QLatin1Char('`'));
    return r;
}

namespace {

// The outline with each arc (a centre point between its two ends) replaced
// by points on it, no further apart than a few degrees: a segment file has
// straight sections only, and an arc written as its chord loses the
// diameters between its ends.
VBArray<ProfilPoint> sansArcs(const VBArray<ProfilPoint>& p, int n)
{
    constexpr double Pas = 5.0 * std::numbers::pi / 180.0;
    VBArray<ProfilPoint> r;
    for (int k = 1; k <= n; ++k) {
        const ProfilPoint& q = p[k];
        if (!estCentre(q)) {
            r.append(q);
            continue;
        }
        if (k == 1 || k == n)
            continue;
        const ProfilPoint& debut = p[k - 1];
        const ProfilPoint& fin = p[k + 1];
        const double r0 = std::hypot(double(debut.X) - q.X, double(debut.Y) - q.Y);
        const double r1 = std::hypot(double(fin.X) - q.X, double(fin.Y) - q.Y);
        if (r0 < 1e-6 || r1 < 1e-6)
            continue;
        const double a0 = std::atan2(double(debut.Y) - q.Y, double(debut.X) - q.X);
        const double a1 = std::atan2(double(fin.Y) - q.Y, double(fin.X) - q.X);
        double balayage = q.ArcDir == QLatin1String("CW") ? a0 - a1 : a1 - a0;
        while (balayage <= 0)
            balayage += 2 * std::numbers::pi;
        while (balayage > 2 * std::numbers::pi)
            balayage -= 2 * std::numbers::pi;
        if (q.ArcDir == QLatin1String("CW"))
            balayage = -balayage;
        const int m = qMax(1, int(std::ceil(std::fabs(balayage) / Pas - 1e-9)));
        for (int i = 1; i < m; ++i) {
            const double t = double(i) / m;
            const double a = a0 + balayage * t;
            const double rayon = r0 + (r1 - r0) * t;
            ProfilPoint x = fin;
            x.X = float(q.X + rayon * std::cos(a));
            x.Y = float(q.Y + rayon * std::sin(a));
            r.append(x);
        }
    }
    return r;
}

struct Section {
    double longueur, haut, bas; // millimetres
};

// The sections of a component's file, from the top down, in millimetres.
QList<Section> sections(const Holder& composant)
{
    QList<Section> r;
    const int n = qMin(composant.NbProfil, composant.Profil.count());
    if (n <= 0) {
        r.append({double(composant.Length), composant.CpUp.Diam, composant.CpDn.Diam});
        return r;
    }
    const VBArray<ProfilPoint> p = sansArcs(composant.Profil, n);
    // From the top down: each kept point closes the segment that starts
    // at the kept point above it; a step (same height) writes nothing.
    // A component's outline points are its outline whether marked
    // cutting or not (only arc centres and hidden points are left out).
    int a = p.count();
    for (int k = p.count() - 1; k >= 1; --k) {
        if ((p[k].Kind != C && p[k].Kind != QLatin1String("NC")) || p[k].Mark == C)
            continue;
        if (p[a].X > 0 && p[a].Y > p[k].Y) {
            const double bas = 2.0 * double(p[k].X);
            const double haut = qMax(2.0 * double(p[a].X), bas);
            r.append({std::fabs(double(p[a].Y) - double(p[k].Y)), haut, bas});
        }
        a = k;
    }
    return r;
}

} // namespace

VBArray<ProfilPoint> Profil_Sans_Arcs(const VBArray<ProfilPoint>& points, int n)
{
    return sansArcs(points, qMin(n, points.count()));
}

bool Forme_Gardee_PMLTH(const Holder& composant)
{
    const int n = qMin(composant.NbProfil, composant.Profil.count());
    if (n <= 0)
        return true;
    // The file read back: its length is the sections' sum, its largest and
    // smallest diameters those of the sections.
    double longueur = 0, plusGrand = 0;
    for (const Section& s : sections(composant)) {
        longueur += s.longueur;
        plusGrand = qMax(plusGrand, qMax(s.haut, s.bas));
    }
    double bas = 1e30, haut = -1e30, rayon = 0;
    for (int k = 1; k <= n; ++k) {
        const ProfilPoint& q = composant.Profil[k];
        if (estCentre(q))
            continue;
        bas = qMin(bas, double(q.Y));
        haut = qMax(haut, double(q.Y));
        rayon = qMax(rayon, double(q.X));
    }
    for (const ProfilPoint& q : sansArcs(composant.Profil, n))
        rayon = qMax(rayon, double(q.X));
    constexpr double Tolerance = 0.01;
    return std::fabs(longueur - double(composant.Length)) <= Tolerance &&
           std::fabs(longueur - (haut - bas)) <= Tolerance && std::fabs(plusGrand - 2.0 * rayon) <= Tolerance;
}

int Write_PMLTH_PowerMill(const QString& chemin, const Holder& composant)
{
    if (cheminInvalide(chemin, "Write_PMLTH_PowerMill"))
        return Refuse;
    const bool pouce = settings().InchPowerMill || composant.Unit == QLatin1String("IN");
    const double f = pouce ? 25.4 : 1.0;
    const QString motif = pouce ? QStringLiteral("####0.000") : QStringLiteral("####0.00");
    textlines::LineWriter w;
    w.line("PMLTH 1");
    w.line("# POWERMILL TOOL HOLDER DEFINITION BY TALLEMO");
    w.line("# FORMAT: (length) (upper_dia) (lower_dia)");
    // Each section's length is the step between its two heights as printed,
    // so that the sections of an arc add up to the outline's length.
    const double echelle = pouce ? 1000.0 : 100.0;
    auto arrondi = [echelle](double v) { return std::round(v * echelle) / echelle; };
    double hauteur = 0;
    for (const Section& s : sections(composant)) {
        const double longueur = arrondi((hauteur + s.longueur) / f) - arrondi(hauteur / f);
        hauteur += s.longueur;
        w.line((vb::Format(longueur, motif) + QLatin1Char(' ') + vb::Format(s.haut / f, motif) + QLatin1Char(' ') +
                vb::Format(s.bas / f, motif))
                   .toLatin1());
    }
    return enregistrer(w, chemin, "Write_PMLTH_PowerMill");
}

int Write_DUCT_PowerMILL(const QString& chemin, const VBArray<ProfilPoint>& points, const QString& unite)
{
    if (cheminInvalide(chemin, "Write_DUCT_PowerMILL"))
        return Refuse;
    const bool pouce = unite.toUpper() == QLatin1String("IN");
    const double u = pouce ? 25.4 : 1.0;
    QString nom = QFileInfo(chemin).fileName();
    if (nom.size() > 50)
        nom = nom.left(50) + QStringLiteral(".pic");

    textlines::LineWriter w;
    w.line("   DuctPicture PICTURE FILE  " + Cp1252::encode(nom) + "  " +
           ECRITURE_XML::Horodatage_Courant().Date.toLatin1());
    w.line(pouce ? " PART:                     PowerMILL MADE IN     Inches"
                 : " PART:                     PowerMILL MADE IN         mm");
    w.line(" * ");
    const int n = points.count();
    if (n < 2) {
        ModuleGeneral::Message_Statut(QStringLiteral("Write_DUCT_PowerMILL  : No Profil"));
        return enregistrer(w, chemin, "Write_DUCT_PowerMILL");
    }

    auto F = [u](double v) { return vb::Format(v / u, QStringLiteral("####0.0000")).toLatin1(); };
    auto lignePoint = [&F](double x, double y, bool milieu) {
        return "  " + F(x) + "  " + F(y) +
               (milieu ? QByteArray("  0.0000     1.0000     0.0000") : QByteArray("  0.0000     0.0000     0.0000"));
    };

    // Counting pass: instructions after the first, point lines, extent.
    int I = 0;
    int P = 1;
    double maxX = 0;
    double maxY = 0;
    for (int k = 2; k <= n; ++k) {
        const ProfilPoint& q = points[k];
        if (horsDessin(q))
            continue;
        if (estDroit(q)) {
            ++I;
            ++P;
            maxX = qMax(maxX, double(q.X) / u);
            maxY = qMax(maxY, double(q.Y) / u);
        } else if (estCentre(q)) {
            ++I;
            P += 2;
            ++k; // its end point
        }
    }
    w.line("      5     3    -1" + QByteArray::number(I).rightJustified(6, ' ') +
           QByteArray::number(P).rightJustified(6, ' ') + "     0     2     0     0     0");
    w.line("     0.0000   " + vb::Format(maxX, QStringLiteral("0.0000")).toLatin1() + "    0.0000   " +
           vb::Format(maxY, QStringLiteral("0.0000")).toLatin1() + "    0.0000    0.0000    0.0000");
    w.line("        2048      2");
    for (int k = 3; k <= n; ++k) {
        const ProfilPoint& q = points[k];
        if (horsDessin(q))
            continue;
        if (estDroit(q)) {
            w.line("        2072      1");
        } else if (estCentre(q)) {
            w.line("        2584      2");
            ++k;
        }
    }

    w.line(lignePoint(points[1].X, points[1].Y, false));
    w.line(lignePoint(points[2].X, points[2].Y, false));
    for (int k = 3; k <= n; ++k) {
        const ProfilPoint& c = points[k];
        if (horsDessin(c))
            continue;
        if (estDroit(c)) {
            w.line(lignePoint(c.X, c.Y, false));
        } else if (estCentre(c)) {
            // The arc's middle point: on the bisector of its chord, or, for
            // a half circle, straight out on the side its direction gives.
            const ProfilPoint& s = points[k - 1];
            const ProfilPoint& e = points[k + 1];
            const double r = std::hypot(double(e.X) - c.X, double(e.Y) - c.Y);
            const double mx = (double(s.X) + e.X) / 2.0 - c.X;
            const double my = (double(s.Y) + e.Y) / 2.0 - c.Y;
            const double d = std::hypot(mx, my);
            double dx = 0;
            double dy = 0;
            if (d < 0.00001) {
                dx = c.ArcDir == QLatin1String("CW") ? -1.0 : 1.0;
            } else {
                dx = mx / d;
                dy = my / d;
            }
            w.line(lignePoint(c.X + r * dx, c.Y + r * dy, true));
            w.line(lignePoint(e.X, e.Y, false));
            ++k;
        }
    }
    return enregistrer(w, chemin, "Write_DUCT_PowerMILL");
}

namespace {
// One case the file could not carry: counted, and noted in the log.
void perte(int& compteur, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(compteur, QStringLiteral("PMLTH"), texte, ident);
}
} // namespace

PertesPMLTH& Pertes_PMLTH()
{
    static PertesPMLTH p;
    return p;
}

int Export_PMLTH(QString& chemin, int mode)
{
    PertesPMLTH& pertes = Pertes_PMLTH();
    pertes = PertesPMLTH();
    return exporter(chemin, mode, "Export_PMLTH", QStringLiteral(".PMLTH"), [&pertes](const QString& c, const Holder& h) {
        const int r = Write_PMLTH_PowerMill(c, h);
        if (r == Ecrit) {
            if (h.NumTyp != 1)
                perte(pertes.classes, 21158, h.Ident);
            if (!h.Remark.trimmed().isEmpty())
                perte(pertes.remarques, 21101, h.Ident);
            if (!h.OrigineFolder.isEmpty())
                perte(pertes.dossiers, 21102, h.Ident);
            if (!h.IDN.trimmed().isEmpty())
                perte(pertes.idn, 21105, h.Ident);
            if (h.NbProfil > 0)
                perte(pertes.contours, 21500, h.Ident);
            if (!Forme_Gardee_PMLTH(h)) {
                perte(pertes.formes, 21581, h.Ident);
                pertes.nomsFormes << h.Ident;
            }
            if (!h.CpDn.Name.isEmpty() || !h.CpUp.Name.isEmpty() || h.CpDn.Diam != 0 || h.CpUp.Diam != 0)
                perte(pertes.couplages, 21501, h.Ident);
            model::compterDetails(pertes.autres, h, model::Emporte());
        }
        return r;
    });
}

int Export_PIC(QString& chemin, int mode)
{
    try {
        return exporter(chemin, mode, "Export_PIC", QStringLiteral(".pic"), [](const QString& c, const Holder& h) {
            VBArray<ProfilPoint> points;
            for (int i = 1; i <= h.NbProfil && i <= h.Profil.count(); ++i)
                points.append(h.Profil[i]);
            return Write_DUCT_PowerMILL(c, points, h.Unit);
        });
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Export_PIC  ") + e.description());
        return e.number() != 0 ? e.number() : 4;
    }
}

int Raison_Rien_A_Ecrire(int mode)
{
    const ToolListe& lib = Librairie();
    if (settings().Chemin_Holder_PowerMill.trimmed().isEmpty())
        return TexteSansDossier;
    const int n = std::min(lib.NB_Comp_Ind, lib.Comp_Ind.count());
    if (n <= 0)
        return lib.NB_Comp > 0 ? TexteTousAssembles : 0;
    for (int i = 1; i <= n; ++i)
        if (mode == 1 || lib.Holders.get(lib.Comp_Ind[i]).Hidden == 0)
            return 0;
    return TexteTousMasques;
}

} // namespace ECRITURE_PowerMill

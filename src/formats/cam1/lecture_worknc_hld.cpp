#include "formats/cam1/lecture_worknc_hld.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_wkz.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/contour_sans_arcs.h"
#include "model/contour_composant.h"
#include "model/longueur_sortie.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace LECTURE_WORKNC {

namespace {

// The outline's radii give the couplings' diameters, a collet's named by a
// whole number: a radius beyond this holds no coupling.
constexpr double RayonMax = 4.5e18;
// A holder outline's heights are measured from one of them: each stays
// within half the largest Single, so that the difference is a Single too.
constexpr double HauteurMax = double(std::numeric_limits<float>::max()) / 2;

// X = the number before the first blank, Y = the number after the last one;
// `false` (the point left out, named in the read's report) when either is
// not wholly a number or no Single holds it, X is beyond RayonMax or Y
// beyond HauteurMax.
bool pointLigne(QString t, ProfilPoint& p)
{
    AA_Module_Conversion::Nettoie_Ligne(t);
    const qsizetype premier = t.indexOf(QLatin1Char(' '));
    const qsizetype dernier = t.lastIndexOf(QLatin1Char(' '));
    const int avant = Nombres_Refuses_WorkNC();
    const QString x = premier < 0 ? t : t.left(premier);
    const QString y = dernier < 0 ? QString() : t.mid(dernier + 1);
    p.X = Nombre_WorkNC(x, QStringLiteral("x"));
    p.Y = Nombre_WorkNC(y, QStringLiteral("y"));
    p.Kind = QStringLiteral("C");
    if (Nombres_Refuses_WorkNC() != avant)
        return false;
    if (std::fabs(double(p.X)) > RayonMax) {
        Refuser_WorkNC(x, QStringLiteral("x"));
        return false;
    }
    if (std::fabs(double(p.Y)) > HauteurMax) {
        Refuser_WorkNC(y, QStringLiteral("y"));
        return false;
    }
    return true;
}

QString nomFichier(const QString& chemin)
{
    QString n = chemin;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

QString avantPoint(const QString& texte)
{
    const qsizetype i = texte.indexOf(QLatin1Char('.'));
    return i < 0 ? texte : texte.left(i);
}

// A name made from a file name: "Ï" read for "Ø", no apostrophe.
QString nomDepuisFichier(const QString& base)
{
    QString n = base;
    n.replace(QChar(0x00CF), QChar(0x00D8));
    n = AA_Module_Conversion::Nettoie_Nom(n);
    n.replace(QLatin1Char('\''), QLatin1Char('-'));
    return n;
}

// The name a cleaned "#3" line gives: the rest of the line, trimmed and
// cleaned as every name read; empty for a line without one.
QString nomLigne(const QString& ligne)
{
    const qsizetype blanc = ligne.indexOf(QLatin1Char(' '));
    return blanc < 0 ? QString() : AA_Module_Conversion::Nettoie_Nom(ligne.mid(blanc + 1).trimmed());
}

void erreurLecture(const char* format, const QString& chemin, int ligne, const QString& cause)
{
    ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier ") + QLatin1String(format) +
                                  QLatin1Char(' ') + chemin + QStringLiteral(" ligne ") + QString::number(ligne) +
                                  QStringLiteral(" : ") + cause);
    CompteRendu::Noter_Cause(Ressource::MyLoadResString(21613).arg(QString::number(ligne), cause));
}

// A point count: a fraction is the whole number it always became, and named;
// a text that is no number stops the read as it always did.
int nombrePoints(ModuleGeneral::NombresFichier& nombres, const QString& texte, int ligne)
{
    const int n = vb::CInt(texte);
    if (const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
        lu.ok() && lu.valeur != std::nearbyint(lu.valeur)) [[unlikely]]
        nombres.arrondir(texte, n, ligne, QStringLiteral("points"));
    return n;
}

} // namespace

QString Nom_Relu_HLD(const QString& nom)
{
    QString ligne = Cp1252::decode("#3 " + Cp1252::encode(nom));
    AA_Module_Conversion::Nettoie_Ligne(ligne);
    return nomLigne(ligne);
}

int Lecture_HLD(const QString& chemin, int mode, float diametre)
{
    Lecture_Import_WNC(Chemin_Import_WNC());
    QByteArray octets;
    if (chemin.isEmpty() || !textlines::readFile(chemin, octets))
        return 1;
    ToolListe& lib = Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    textlines::LineReader lignes(octets);
    QByteArray brute;
    int composant = 0; // the component this file opened
    ModuleGeneral::NombresLecture nombres(chemin);
    const NombresWorkNC rapportNombres(nombres, lignes);
    try {
        while (lignes.next(brute)) {
            QString ligne = Cp1252::decode(brute);
            AA_Module_Conversion::Nettoie_Ligne(ligne);
            QString code = ligne.left(ligne.indexOf(QLatin1Char(' ')) < 0 ? ligne.size()
                                                                           : ligne.indexOf(QLatin1Char(' ')));
            code.remove(QStringLiteral("ï»¿"));
            if (code == QLatin1String("#10") || code == QLatin1String("#5"))
                continue;
            if (code == QLatin1String("#3")) {
                Holder h;
                h.OriginalFile = chemin;
                h.Ident = nomLigne(ligne);
                const QString fichier = nomFichier(chemin);
                if (h.Ident.isEmpty()) {
                    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
                    h.Ident = AA_Module_Conversion::Nettoie_Nom(nomDepuisFichier(point < 0 ? fichier : fichier.left(point)));
                }
                h.Remark = avantPoint(fichier);
                const QString dossier = QFileInfo(chemin).path();
                if (mode == -1) {
                    h.OrigineFolder = ModuleFolder::Folder_Depuis_Repertoire(dossier);
                } else {
                    QString racine = settings().Chemin_HolderWnc;
                    if (!racine.isEmpty() && !racine.endsWith(QLatin1Char('/')))
                        racine += QLatin1Char('/');
                    const QString apres = !racine.isEmpty() && chemin.startsWith(racine) ? chemin.mid(racine.size())
                                                                                          : QString();
                    h.OrigineFolder = apres.left(qMax<qsizetype>(0, apres.lastIndexOf(QLatin1Char('/'))));
                }
                h.Type = QStringLiteral("BASICHOLDER");
                h.NumTyp = 1;
                h.AssemblyOnly = mode == 0 ? 1 : 0;
                composant = mode != 0 ? lib.addListedHolder(h) : lib.addHolder(h);
                continue;
            }
            if (code == QLatin1String("#1")) {
                if (composant == 0) {
                    // Points that belong to no holder of this file: never
                    // written into a component of the library.
                    ModuleGeneral::Message_Statut(QStringLiteral("Bloc #1 sans #3 ignoré dans Format HLD ligne ") +
                                                  QString::number(lignes.lineNumber()));
                    continue;
                }
                const int n = nombrePoints(nombres, ligne.mid(ligne.indexOf(QLatin1Char(' ')) + 1).trimmed(),
                                           lignes.lineNumber());
                if (n < 0)
                    vb::Raise(vb::SubscriptOutOfRange);
                Holder& h = lib.Holders[composant];
                h.Profil.clear();
                h.NbProfil = 0;
                for (int i = 1; i <= n; ++i) {
                    if (!lignes.next(brute))
                        throw vb::RuntimeError(62, QStringLiteral("Input past end of file"));
                    // A point left out is not in the outline: the others
                    // keep their place, none is put at 0.
                    ProfilPoint p;
                    if (pointLigne(Cp1252::decode(brute), p))
                        h.Profil.append(p);
                    h.NbProfil = h.Profil.count();
                }
                // The length and the couplings from the points kept (the
                // table's own when it is whole).
                const int m = h.Profil.count();
                const auto point = [&h, m, n](int i) { return m == n ? h.Profil[i] : h.Profil.get(i); };
                h.Length = point(m).Y;
                h.Unit = QStringLiteral("MM");
                h.CpDn = AA_Module_Conversion::Connexion_Pince(point(2).X, diametre, QStringLiteral("GENERIC"));
                h.CpUp = AA_Module_Conversion::Connexion_Broche(point(m - 1).X, h.Remark);
                break;
            }
            ModuleGeneral::Message_Statut(QStringLiteral("code dans Format HLD non reconnu") + code);
        }
    } catch (const vb::RuntimeError& e) {
        erreurLecture("HLD", chemin, lignes.lineNumber(), e.description());
        nombres.conclure(false);
        return 4;
    }
    Conclure_Nombres(nombres);
    // No "#3" holder line: nothing of the format.
    CompteRendu::Conclure(debut, chemin);
    return 0;
}

int Lecture_RGH(const QString& chemin, const QString& unite)
{
    QByteArray octets;
    if (chemin.isEmpty() || !textlines::readFile(chemin, octets))
        return 1;
    textlines::LineReader lignes(octets);
    QByteArray brute;
    Holder h;
    const QString fichier = nomFichier(chemin);
    h.OriginalFile = chemin;
    h.Ident = nomDepuisFichier(avantPoint(fichier));
    h.Remark = avantPoint(fichier);
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    h.AssemblyOnly = 0;
    ModuleGeneral::NombresLecture nombres(chemin);
    const NombresWorkNC rapportNombres(nombres, lignes);
    try {
        if (!lignes.next(brute))
            return 4;
        const int n = nombrePoints(nombres, Cp1252::decode(brute).trimmed(), lignes.lineNumber());
        if (n < 4)
            return 4;
        h.Profil.resize(n);
        h.Profil[1].Kind = QStringLiteral("C");
        // A point left out is not in the outline: the others keep their
        // order, none is put at 0.
        std::vector<bool> pris(size_t(n) + 1, true);
        for (int i = n; i >= 1; --i) {
            if (!lignes.next(brute)) {
                if (i == 1)
                    break; // the first point may be left out: it stays (0, 0)
                return 4;
            }
            pris[size_t(i)] = pointLigne(Cp1252::decode(brute), h.Profil[i]);
        }
        for (int i = n; i >= 1; --i)
            if (!pris[size_t(i)])
                h.Profil.removeAt(i);
        const int m = h.Profil.count();
        h.NbProfil = m;
        // The table's own points when it is whole (a short table is a
        // run-time error, as it always was); else those kept.
        const auto point = [&h, m, n](int i) { return m == n ? h.Profil[i] : h.Profil.get(i); };
        h.Length = point(2).Y;
        for (int i = 2; i <= m; ++i)
            h.Profil[i].Y = h.Length - h.Profil[i].Y;
        h.Unit = unite;
        h.CpDn = AA_Module_Conversion::Connexion_Pince(point(3).X, 0, QStringLiteral("GENERIC"));
        h.CpUp = AA_Module_Conversion::Connexion_Broche(point(m - 1).X, chemin);
    } catch (const vb::RuntimeError& e) {
        erreurLecture("RGH", chemin, lignes.lineNumber(), e.description());
        nombres.conclure(false);
        return 4;
    }
    Conclure_Nombres(nombres);
    Librairie().addListedHolder(h);
    return 0;
}

} // namespace LECTURE_WORKNC

namespace ECRITURE_WORKNC {

namespace {

const QByteArray Entete = "#10 version=\"19\"";

QByteArray nombre(double v) { return vb::Format(v, QStringLiteral("####0.000")).toLatin1(); }

QByteArray lignePoint(double x, double y) { return "     " + nombre(x) + "  " + nombre(y); }

bool ecrire(const QString& chemin, const QString& nom, const QList<QByteArray>& points)
{
    textlines::LineWriter w;
    w.line(Entete);
    w.line("#3 " + Cp1252::encode(nom));
    w.line("#1 " + QByteArray::number(points.size()));
    for (const QByteArray& p : points)
        w.line(p);
    return w.save(chemin);
}

} // namespace

bool Ecriture_HLD(const QString& chemin, const QString& nom, const VBArray<ProfilPoint>& points)
{
    QList<QByteArray> l;
    for (int i = 1; i <= points.count(); ++i) {
        const ProfilPoint& p = points[i];
        const double x = p.X < 0 ? 0 : p.X;
        const double y = p.Y < 0 ? 0 : p.Y;
        // The outline starts at the holder's foot: one drawn from higher up
        // (a body whose first section starts above the flutes) gets a foot
        // at its first radius, and keeps its first point where it is (the
        // first point moved down would make its first edge a taper).
        if (i == 1 && y > 0)
            l << lignePoint(x, 0);
        l << lignePoint(x, y);
    }
    return ecrire(chemin, nom, l);
}

namespace {
// A corner of the outline, cutting ("C") or not ("NC"); any other kind is
// an arc's centre, which the format has no place for. An outline drawn
// all non-cutting (a component's, as some imports make it) is written whole.
bool coin(const ProfilPoint& p)
{
    return p.Kind == QLatin1String("C") || p.Kind == QLatin1String("NC");
}
} // namespace

bool Ecriture_HLD_Outil(const QString& chemin, const Cutter& outil, float hauteur)
{
    if (outil.Profil.count() == 0) {
        textlines::LineWriter w;
        w.line(Entete);
        w.line("#3 " + Cp1252::encode(outil.Ident));
        return w.save(chemin);
    }
    QList<QByteArray> l;
    if (hauteur >= 0) {
        VBArray<ProfilPoint> points;
        for (const ProfilPoint& p : model::Contour_Sans_Arcs(outil.Profil)) {
            if (!coin(p) || p.Y < 0)
                continue;
            ProfilPoint q = p;
            if (q.Y >= hauteur) {
                q.Y = hauteur;
                points.append(q);
                break;
            }
            points.append(q);
        }
        if (points.count() > 0 && points[points.count()].Y < hauteur) {
            // Closed on the axis below the height: the shank goes on at its
            // last radius.
            while (points.count() > 1 && std::fabs(points[points.count()].X) <= 1e-4f)
                points.removeAt(points.count());
            ProfilPoint haut = points[points.count()];
            haut.Y = hauteur;
            points.append(haut);
        }
        for (const ProfilPoint& p : points)
            l << lignePoint(p.X, p.Y);
        return ecrire(chemin, outil.Ident, l);
    }
    for (const ProfilPoint& p : model::Contour_Sans_Arcs(outil.Profil))
        if (coin(p) && p.Mark != QLatin1String("C"))
            l << lignePoint(p.X, p.Y < 0 ? 0 : p.Y);
    return ecrire(chemin, outil.Ident, l);
}

bool Ecriture_HLD_Composant(const QString& chemin, const Holder& composant)
{
    const double L = composant.Length;
    QList<QByteArray> l;
    if (composant.Profil.count() == 0) {
        l << "  0.000    0.000";
        l << "  " + nombre(composant.CpDn.Diam / 2.0) + "  0.000";
        l << "  " + nombre(composant.CpUp.Diam / 2.0) + "    " + nombre(L);
        return ecrire(chemin, composant.Ident, l);
    }
    const VBArray<ProfilPoint> p = model::Contour_Sans_Arcs(composant.Profil);
    l << "      0.000  0.000";
    int avant = 0; // the point just before the first one above L
    if (p[1].Y <= L) {
        for (int i = 2; i <= p.count(); ++i) {
            if (p[i].Y > L) {
                avant = i - 1;
                break;
            }
            if (coin(p[i]))
                l << lignePoint(p[i].X, p[i].Y < 0 ? 0 : p[i].Y);
        }
    }
    // Closed at the gauge length unless the point below is marked (the
    // coupling's cone); the count written is always the lines written.
    if (avant > 0 && p[avant].Mark.isEmpty())
        l << lignePoint(p[avant].X, L);
    return ecrire(chemin, composant.Ident, l);
}

namespace {

// The height of the last point of an outline as the holder file gives it
// (the reader takes it as the holder's length).
float hauteurEcrite(const VBArray<ProfilPoint>& l)
{
    if (l.count() <= 1)
        return 0;
    const float y = l[l.count()].Y;
    return y > 0 ? y : 0.0f;
}

} // namespace

Pile_WNC Pile_Ecrite(const ToolListe& lib, const Tool& assemblage)
{
    Pile_WNC r;
    VBArray<ProfilPoint> composants;
    model::Contour_Pile(lib, assemblage, composants, 0);
    // The reader takes the stack's height from its outline's last point: an
    // outline drawn short of its components' gauge lengths (a holder drawn
    // up to its flange, its gauge at the spindle face) is closed on the axis
    // up to their gauge, or the holder's foot would be read at the cutter's
    // length and the cutter would come back standing out further.
    const float jauges = model::Longueur_Pile(lib, assemblage);
    const bool fermer = composants.count() > 0 && jauges > hauteurEcrite(composants) + 1e-4f;
    r.sortie = model::Longueur_Sortie(lib, assemblage, fermer ? jauges : hauteurEcrite(composants));
    // The out length stored, when the length less the stack gives it but for
    // the rounding of single-precision lengths (a length read back as the
    // out length plus the stack): 42, not 42.00001.
    const float stockee = assemblage.LengthOutPut;
    if (stockee > 0 && std::fabs(double(r.sortie) - stockee) <=
                           8 * double(std::numeric_limits<float>::epsilon()) * std::max(1.0f, std::fabs(assemblage.Length)))
        r.sortie = stockee;
    // The cutter's body stands below the stack up to where the cutter goes
    // into it: the stack written then starts that much higher, and the tool
    // file gives the rest of the out length. Not with holder libraries: the
    // holder library of the stack has its components only, and both files
    // must give one length.
    const Cutter& c = lib.Cutters.get(assemblage.CutterIndex);
    if (assemblage.CutterIndex > 0 && c.Profil.count() > 0 && !settings().ExportHLX &&
        !Corps_Queue_Seule(c, settings().Version_WNC)) {
        const double limite = std::max(0.0, double(r.sortie) - c.CutEdgeLen);
        const VBArray<ProfilPoint> corps = model::Contour_Sans_Arcs(c.Profil);
        for (int i = 1; i <= corps.count(); ++i) {
            const ProfilPoint& p = corps[i];
            if (!coin(p) || p.Y < 0)
                continue;
            // A body drawn from the axis (as the import reads one from a
            // cutter file) starts at its foot's radius, as drawn in the
            // library: the outline's first point is the body's edge.
            if (r.contour.count() == 0 && std::fabs(p.X) <= 1e-4f && p.Y <= 1e-4f && i < corps.count() &&
                corps[i + 1].Y <= 1e-4f)
                continue;
            ProfilPoint q = p;
            if (q.Y >= limite) {
                q.Y = float(limite);
                r.contour.append(q);
                break;
            }
            r.contour.append(q);
        }
        r.corps = float(limite);
    }
    model::Contour_Pile(lib, assemblage, r.contour, r.corps);
    if (fermer) {
        ProfilPoint axe;
        axe.Kind = QStringLiteral("C");
        if (r.contour.count() > 0 && std::fabs(r.contour[r.contour.count()].X) > 1e-4f) {
            axe.Y = r.contour[r.contour.count()].Y;
            r.contour.append(axe);
        }
        axe.Y = float(double(r.corps) + jauges);
        r.contour.append(axe);
    }
    r.longueurOutil = float(double(r.sortie) - r.corps);
    return r;
}

VBArray<ProfilPoint> Contour_Pile(const ToolListe& lib, const Tool& assemblage)
{
    return Pile_Ecrite(lib, assemblage).contour;
}

} // namespace ECRITURE_WORKNC

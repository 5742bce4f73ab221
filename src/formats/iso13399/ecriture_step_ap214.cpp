#include "formats/iso13399/ecriture_step_ap214.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "core/version.h"
#include "formats/iso13399/ecriture_step_ap214_modeles.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/cutter.h"
#include "model/holder.h"

namespace ECRITURE_STEP_AP214 {

namespace {

// ---- Filling the fixed lines -------------------------------------------------------------

using Valeurs = QHash<QString, QString>;

// One line with its slots filled. "{n+k}" gives the identifier n + k; any
// other "{name}" without a blank the value of that name (a name the
// operation does not give is a fault of this file's data); a brace with a
// blank inside (the schema name of the header) is written as it stands.
// A line cut at its slots, once: its fixed pieces, the identifiers n + k
// and the names of its values, in order.
struct Morceau {
    enum Genre { Texte, Identifiant, Valeur } genre;
    QString texte; // the fixed text, or the value's name
    int k = 0;
};

const std::vector<Morceau>& decouper(const char* modele)
{
    // The lines are the fixed data of this file: cut once per thread, each
    // found again by its address.
    thread_local std::unordered_map<const char*, std::vector<Morceau>> faits;
    if (const auto it = faits.find(modele); it != faits.end())
        return it->second;
    const QString texte = QString::fromLatin1(modele);
    std::vector<Morceau> m;
    const auto fixe = [&m](QStringView t) {
        if (t.isEmpty())
            return;
        if (!m.empty() && m.back().genre == Morceau::Texte)
            m.back().texte += t;
        else
            m.push_back({Morceau::Texte, t.toString()});
    };
    qsizetype i = 0;
    while (i < texte.size()) {
        const qsizetype debut = texte.indexOf(QLatin1Char('{'), i);
        const qsizetype fin = debut < 0 ? -1 : texte.indexOf(QLatin1Char('}'), debut);
        if (debut < 0 || fin < 0) {
            fixe(QStringView(texte).mid(i));
            break;
        }
        const QString nom = texte.mid(debut + 1, fin - debut - 1);
        fixe(QStringView(texte).mid(i, debut - i));
        if (nom.contains(QLatin1Char(' ')))
            fixe(QStringView(texte).mid(debut, fin - debut + 1));
        else if (nom.startsWith(QLatin1String("n+")))
            m.push_back({Morceau::Identifiant, QString(), nom.mid(2).toInt()});
        else
            m.push_back({Morceau::Valeur, nom});
        i = fin + 1;
    }
    return faits.emplace(modele, std::move(m)).first->second;
}

QString remplir(const char* modele, int n, const Valeurs& v)
{
    QString out;
    out.reserve(qsizetype(std::strlen(modele)) + 32);
    for (const Morceau& m : decouper(modele)) {
        switch (m.genre) {
        case Morceau::Texte: out += m.texte; break;
        case Morceau::Identifiant: out += QString::number(n + m.k); break;
        case Morceau::Valeur: {
            const auto it = v.constFind(m.texte);
            if (it == v.constEnd())
                throw std::logic_error("STEP model line without a value for {" + m.texte.toStdString() + "}");
            out += it.value();
            break;
        }
        }
    }
    return out;
}

// The identifier a face line defines ("#{n+k}=..." gives k), 0 for none.
int identifiant(const char* modele)
{
    const QLatin1String l(modele);
    if (!l.startsWith(QLatin1String("#{n+")))
        return 0;
    // Read in place: every line of a face is compared with every line of
    // its variants, for each face written.
    int k = 0;
    const char* c = modele + 4;
    for (; *c >= '0' && *c <= '9' && k < 100000000; ++c)
        k = k * 10 + (*c - '0');
    if (*c == '}' && c > modele + 4)
        return k;
    return QString(l.mid(4)).section(QLatin1Char('}'), 0, 0).toInt();
}

void ligne(Sortie& f, const QString& texte) { f.line(Cp1252::encode(texte)); }

// The lines of a list, those of the variants in place of the lines of the
// same identifiers (a later variant over an earlier one).
// Which line stands in each place depends on the models alone: it is worked
// out once for each base and variants written together.
const std::vector<const char*>& lignesChoisies(Modeles::Lignes base, std::initializer_list<Modeles::Lignes> variantes)
{
    std::vector<std::uintptr_t> cle{std::uintptr_t(base.data()), base.size()};
    for (Modeles::Lignes variante : variantes) {
        cle.push_back(std::uintptr_t(variante.data()));
        cle.push_back(variante.size());
    }
    thread_local std::map<std::vector<std::uintptr_t>, std::vector<const char*>> faites;
    if (const auto it = faites.find(cle); it != faites.end())
        return it->second;
    std::vector<const char*> choisies;
    choisies.reserve(base.size());
    for (const char* l : base) {
        const char* choisie = l;
        const int k = identifiant(l);
        for (Modeles::Lignes variante : variantes) {
            for (const char* autre : variante) {
                if (k != 0 && identifiant(autre) == k)
                    choisie = autre;
            }
        }
        choisies.push_back(choisie);
    }
    return faites.emplace(std::move(cle), std::move(choisies)).first->second;
}

void ecrire(Sortie& f, Modeles::Lignes base, int n, const Valeurs& v,
            std::initializer_list<Modeles::Lignes> variantes = {})
{
    for (const char* choisie : lignesChoisies(base, variantes))
        ligne(f, remplir(choisie, n, v));
}

// ---- Numbers ---------------------------------------------------------------------------------------

} // namespace

// A negative value that rounds to zero is written without its sign: the
// mirror image of a point on the axis is the same point.
QString Nombre(double x, const char* motif)
{
    QString t = vb::Format(x, QLatin1String(motif));
    if (t.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (QChar c : QStringView(t).mid(1))
            zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
        if (zero)
            t.remove(0, 1);
    }
    return t;
}

namespace {

QString f4(double x) { return Nombre(x, "0.0000"); }
QString f6(double x) { return Nombre(x, "0.000000"); }
QString f14(double x) { return Nombre(x, "0.00000000000000"); }

Valeurs couleur(const Couleur& c)
{
    return {{QStringLiteral("red:3"), vb::Format(c.R, QStringLiteral("0.000"))},
            {QStringLiteral("green:3"), vb::Format(c.G, QStringLiteral("0.000"))},
            {QStringLiteral("blue:3"), vb::Format(c.B, QStringLiteral("0.000"))}};
}

// The values of a segment's two ends (and their mirror images).
Valeurs extremites(const Point3D& p1, const Point3D& p2, const Couleur& c)
{
    Valeurs v = couleur(c);
    v.insert(QStringLiteral("x1"), f4(p1.X));
    v.insert(QStringLiteral("z1"), f4(p1.Z));
    v.insert(QStringLiteral("x2"), f4(p2.X));
    v.insert(QStringLiteral("z2"), f4(p2.Z));
    v.insert(QStringLiteral("-x1"), f4(-p1.X));
    v.insert(QStringLiteral("-x2"), f4(-p2.X));
    v.insert(QStringLiteral("|x1|"), f4(std::fabs(p1.X)));
    v.insert(QStringLiteral("|x2|"), f4(std::fabs(p2.X)));
    v.insert(QStringLiteral("L"), f4(Fonction::Norme_Vecteur(Fonction::Difference_Vecteurs(p2, p1))));
    return v;
}

// The seam directions and the semi-angles of a cone.
Valeurs cone(const Point3D& p1, const Point3D& p2, const Couleur& c, double& angle)
{
    Valeurs v = extremites(p1, p2, c);
    const Point3D u = Fonction::Normalise_Vecteur(Fonction::Difference_Vecteurs(p2, p1));
    angle = Fonction::Angle_Vecteur_2D(p2.X - p1.X, p2.Z - p1.Z);
    v.insert(QStringLiteral("ux:6"), f6(u.X));
    v.insert(QStringLiteral("-ux:6"), f6(-u.X));
    v.insert(QStringLiteral("uz:6"), f6(u.Z));
    v.insert(QStringLiteral("-uz:6"), f6(-u.Z));
    v.insert(QStringLiteral("|x1|:14"), f14(std::fabs(p1.X)));
    v.insert(QStringLiteral("|x2|:14"), f14(std::fabs(p2.X)));
    v.insert(QStringLiteral("(90-A)*pi/180:14"), f14((90.0 - angle) * Fonction::DegToRad));
    v.insert(QStringLiteral("(A-90)*pi/180:14"), f14((angle - 90.0) * Fonction::DegToRad));
    return v;
}

// ---- Clock -------------------------------------------------------------------------------------------

std::function<QDateTime()>& horloge()
{
    static std::function<QDateTime()> h;
    return h;
}

// ---- Walk --------------------------------------------------------------------------------------------

bool estArc(const QString& kind) { return kind == QLatin1String("M") || kind == QLatin1String("NM"); }
bool estPoint(const QString& kind) { return kind == QLatin1String("C") || kind == QLatin1String("NC"); }

Point3D point(const ProfilPoint& p, double leve = 0) { return {double(p.X), 0.0, double(p.Y) + leve}; }

Couleur couleurOLE(int propre, int defaut) { return Fonction::Couleur_OLE_Vers_RGB(propre != 0 ? propre : defaut); }

// One walk over a contour from point `debut`: straight segments into the
// point, arcs about an "M" point. `couleurDe` gives the colour of a segment
// ending at point i (or of an arc about point i).
int parcourir(Sortie& f, const VBArray<ProfilPoint>& profil, int debut, int fin, double leve, bool pointe,
              const std::function<Couleur(int)>& couleurDe, int n, QList<int>& faces)
{
    for (int i = debut; i <= fin; ++i) {
        const ProfilPoint& p = profil[i];
        if (estPoint(p.Kind)) {
            n = Ecrire_Segment(f, point(profil[i - 1], leve), point(p, leve), n, couleurDe(i), pointe, faces);
        } else if (estArc(p.Kind)) {
            n = Ecrire_Arc(f, point(profil[i - 1], leve), point(p, leve), point(profil[i + 1], leve), n,
                           couleurDe(i), faces);
            ++i;
        }
    }
    return n;
}

void contourPresent(int nombre, const char* quoi)
{
    if (nombre < 2)
        throw vb::RuntimeError(vb::SubscriptOutOfRange,
                               QStringLiteral("Subscript out of range (") + QLatin1String(quoi) + QLatin1Char(')'));
}

// Builds the file in memory and saves it; a fault of the walk or of the save
// is logged as the export's error report and nothing is written.
bool ecrireFichier(const QString& chemin, const char* procedure, const std::function<void(Sortie&)>& corps)
{
    Sortie f;
    QString erreur;
    try {
        corps(f);
        if (f.save(chemin, &erreur))
            return true;
    } catch (const vb::RuntimeError& e) {
        erreur = e.description();
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Error in Subroutine : ") + QLatin1String(procedure) +
                                  QStringLiteral(" -> ") + erreur);
    return false;
}

QString nomFichier(const QString& chemin) { return QFileInfo(chemin).fileName(); }
QString dossier(const QString& chemin) { return QFileInfo(chemin).path(); }

} // namespace

// ---- Names ------------------------------------------------------------------------------------------

QString Nom_Fichier_3D(const QString& ident)
{
    // Room for "_3D.stp" and a number ("_2") when the name is taken.
    QString nom = Fonction::Nom_Fichier_Portable(ident.trimmed(), 7 + 4);
    if (nom.isEmpty())
        nom = QStringLiteral("Sans_nom");
    return nom + QStringLiteral("_3D.stp");
}

QString Texte_STEP(const QString& texte)
{
    QString t = texte;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

// ---- Clock -------------------------------------------------------------------------------------------

QDateTime Horodatage_Courant() { return horloge() ? horloge()() : QDateTime::currentDateTime(); }

HorodatageFixe::HorodatageFixe(QDateTime h) : previous_(horloge())
{
    horloge() = [h] { return h; };
}
HorodatageFixe::~HorodatageFixe() { horloge() = previous_; }

// ---- Sections ---------------------------------------------------------------------------------------

void Ecrire_Entete_Schema(Sortie& f, const QString& description, const QString& fichier, const QString& schema)
{
    const QDateTime t = Horodatage_Courant();
    ecrire(f, Modeles::Entete, 0,
           {{QStringLiteral("description"), Texte_STEP(description)},
            {QStringLiteral("fichier"), Texte_STEP(fichier)},
            {QStringLiteral("date"), t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))},
            {QStringLiteral("version"), Texte_STEP(VersionProgramme())},
            {QStringLiteral("schema"), schema}});
}

void Ecrire_Entete_AP214(Sortie& f, const QString& description, const QString& fichier)
{
    Ecrire_Entete_Schema(f, description, fichier, QStringLiteral("AUTOMOTIVE_DESIGN { 1 0 10303 214 2 1 1}"));
}

int Ecrire_Contexte_3D(Sortie& f, const QString& nom)
{
    ecrire(f, Modeles::Contexte, 0, {{QStringLiteral("nom"), Texte_STEP(nom)}});
    return 100;
}

int Ecrire_Solide(Sortie& f, int n, const QList<int>& faces, const QString& nom)
{
    QStringList liste;
    for (int id : faces)
        liste.append(QLatin1Char('#') + QString::number(id));
    ecrire(f, Modeles::Solide, n,
           {{QStringLiteral("nom"), Texte_STEP(nom)}, {QStringLiteral("faces"), liste.join(QStringLiteral(", "))}});
    return n + 9;
}

void Ecrire_Fin(Sortie& f)
{
    f.line({});
    f.line(QByteArrayLiteral("ENDSEC;"));
    f.line(QByteArrayLiteral("END-ISO-10303-21;"));
}

// ---- Faces ------------------------------------------------------------------------------------------

int Face_Plan_Couronne(Sortie& f, const Point3D& p, double rmin, double rmax, int n, int sens, const Couleur& c)
{
    Valeurs v = couleur(c);
    v.insert(QStringLiteral("rmin"), f4(rmin));
    v.insert(QStringLiteral("rmax"), f4(rmax));
    v.insert(QStringLiteral("z"), f4(p.Z));
    ecrire(f, Modeles::Couronne, n, v, {sens == 1 ? Modeles::Lignes{} : Modeles::CouronneInterieur});
    f.line({});
    return n + 28;
}

int Face_Plan_Disque(Sortie& f, const Point3D& p, double r, int n, int sens, const Couleur& c)
{
    if (r == 0)
        return n;
    Valeurs v = couleur(c);
    v.insert(QStringLiteral("r"), f4(r));
    v.insert(QStringLiteral("-r"), f4(-r));
    v.insert(QStringLiteral("z"), f4(p.Z));
    ecrire(f, Modeles::Disque, n, v, {sens == 1 ? Modeles::Lignes{} : Modeles::DisqueHaut});
    f.line({});
    return n + 29;
}

int Face_Cylindre(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c)
{
    if (p1.X == 0)
        return n;
    ecrire(f, Modeles::Cylindre, n, extremites(p1, p2, c));
    f.line({});
    return n + 66;
}

int Face_Cone(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c)
{
    double angle = 0;
    const Valeurs v = cone(p1, p2, c, angle);
    ecrire(f, Modeles::Cylindre, n, v, {Modeles::Cone, angle <= 90 ? Modeles::Lignes{} : Modeles::ConeDescendant});
    f.line({});
    return n + 66;
}

int Face_Cone_Pointe(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c)
{
    double angle = 0;
    ecrire(f, Modeles::ConePointe, n, cone(p1, p2, c, angle));
    f.line({});
    return n + 55;
}

bool Tore_Inverse(const Point3D& pc, const Point3D& p1, const Point3D& p2)
{
    const double d = Fonction::Angle_Vecteur_2D(p1.X - pc.X, p1.Z - pc.Z) -
                     Fonction::Angle_Vecteur_2D(p2.X - pc.X, p2.Z - pc.Z);
    return d >= 0 && d <= 90;
}

int Face_Tore(Sortie& f, const Point3D& pc, double r, const Point3D& p1, const Point3D& p2, int n, const Couleur& c)
{
    Valeurs v = extremites(p1, p2, c);
    v.insert(QStringLiteral("xc"), f4(pc.X));
    v.insert(QStringLiteral("-xc"), f4(-pc.X));
    v.insert(QStringLiteral("zc"), f4(pc.Z));
    v.insert(QStringLiteral("r"), f4(r));
    ecrire(f, Modeles::Tore, n, v, {Tore_Inverse(pc, p1, p2) ? Modeles::ToreInverse : Modeles::Lignes{}});
    f.line({});
    return n + 78;
}

// ---- Walk --------------------------------------------------------------------------------------------

Segment Classe_Segment(const Point3D& p1, const Point3D& p2, bool pointe)
{
    if (p1.X == p2.X && p1.Z == p2.Z)
        return Segment::Rien;
    if (p1.Z != p2.Z)
        return p1.X == p2.X ? Segment::Cylindre : (pointe && p1.X == 0 ? Segment::ConePointe : Segment::Cone);
    return p1.X != 0 && p2.X != 0 ? Segment::Couronne : Segment::Disque;
}

int Ecrire_Segment(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c, bool pointe,
                   QList<int>& faces)
{
    int fin = n;
    bool deux = true;
    switch (Classe_Segment(p1, p2, pointe)) {
    case Segment::Rien:
        ModuleGeneral::Message_Statut(QStringLiteral("Modèle STEP 3D : segment de longueur nulle ignoré en (") +
                                      f4(p1.X) + QStringLiteral(", ") + f4(p1.Z) + QLatin1Char(')'));
        return n;
    case Segment::Cone: fin = Face_Cone(f, p1, p2, n, c); break;
    case Segment::ConePointe: fin = Face_Cone_Pointe(f, p1, p2, n, c); break;
    case Segment::Cylindre: fin = Face_Cylindre(f, p1, p2, n, c); break;
    case Segment::Couronne: {
        const double a1 = std::fabs(p1.X), a2 = std::fabs(p2.X);
        fin = Face_Plan_Couronne(f, p1, std::min(a1, a2), std::max(a1, a2), n, a1 <= a2 ? 1 : 0, c);
        deux = false;
        break;
    }
    case Segment::Disque:
        fin = Face_Plan_Disque(f, p1, Fonction::Norme_Vecteur(Fonction::Difference_Vecteurs(p2, p1)), n,
                               p1.X < p2.X ? 1 : 0, c);
        deux = false;
        break;
    }
    if (fin != n) {
        if (deux)
            faces.append(fin - 1);
        faces.append(fin);
    }
    return fin;
}

int Ecrire_Arc(Sortie& f, const Point3D& p1, const Point3D& pc, const Point3D& p2, int n, const Couleur& c,
               QList<int>& faces)
{
    if (p1 == pc || p2 == pc) {
        ModuleGeneral::Message_Statut(QStringLiteral("Modèle STEP 3D : arc d'extrémité sur son centre ignoré en (") +
                                      f4(pc.X) + QStringLiteral(", ") + f4(pc.Z) + QLatin1Char(')'));
        return n;
    }
    const int fin = Face_Tore(f, pc, Fonction::Norme_Vecteur(Fonction::Difference_Vecteurs(p2, pc)), p1, p2, n, c);
    faces.append(fin - 1);
    faces.append(fin);
    return fin;
}

void Ecrire_Modele_Outil(Sortie& f, const Cutter& cutter, const QString& nomEchange)
{
    const Settings& s = settings();
    const Couleur coupe = couleurOLE(cutter.Color, s.Couleur_Outil);
    const Couleur queue = couleurOLE(cutter.ColorShank, s.Couleur_Queue);
    Ecrire_Entete_AP214(f, cutter.Ident, nomEchange);
    int n = Ecrire_Contexte_3D(f, cutter.Ident);
    contourPresent(cutter.NbProfilFF, "ProfilFF");
    contourPresent(cutter.NbProfil, "Profil");
    QList<int> faces;

    // Cutting contour; the last segment closes it on the axis and is not a face.
    const VBArray<ProfilPoint>& ff = cutter.ProfilFF;
    const int dernier = cutter.NbProfilFF;
    n = parcourir(
        f, ff, 2, dernier - 1, 0, true,
        [&](int i) {
            const QString& suite = estArc(ff[i].Kind) ? ff[i + 1].Kind : ff[i].Kind;
            return suite == QLatin1String("NC") ? queue : coupe;
        },
        n, faces);

    // The ring between the cutting part and the body.
    const double h = ff[dernier - 1].Y;
    const double xf = ff[dernier - 1].X;
    const double xb = cutter.Profil[2].X;
    if (xf != xb) {
        n = Face_Plan_Couronne(f, {0, 0, h}, std::min(xf, xb), std::max(xf, xb), n, xf <= xb ? 1 : 0, queue);
        faces.append(n);
    }

    // Body, lifted onto the cutting part.
    n = parcourir(f, cutter.Profil, 3, cutter.NbProfil, h, false, [&](int) { return queue; }, n, faces);
    Ecrire_Solide(f, n, faces, cutter.Ident);
    Ecrire_Fin(f);
}

void Ecrire_Modele_Composant(Sortie& f, const Holder& holder, const QString& nomEchange)
{
    const Couleur c = couleurOLE(holder.Color, settings().Couleur_Porte_Outil);
    Ecrire_Entete_AP214(f, holder.Ident, nomEchange);
    int n = Ecrire_Contexte_3D(f, holder.Ident);
    QList<int> faces;
    n = parcourir(f, holder.Profil, 2, holder.NbProfil, 0, false, [&](int) { return c; }, n, faces);
    Ecrire_Solide(f, n, faces, holder.Ident);
    Ecrire_Fin(f);
}

// ---- Files ------------------------------------------------------------------------------------------

bool Ecrire_Fichier_3D_Outil(const Cutter& cutter, const QString& chemin, const QString& nomEchange)
{
    return ecrireFichier(chemin, "Export_STP_Tool", [&](Sortie& f) {
        // Missing contours are built on a copy: the library stays as it was.
        Cutter copie = cutter;
        if (copie.NbProfilFF == 0)
            AA_Module_Conversion::Creer_Profil_Outil(copie, 0);
        if (copie.NbProfil == 0)
            AA_Module_Conversion::Creer_Profil_Corps(copie);
        Ecrire_Modele_Outil(f, copie, nomEchange);
    });
}

bool Ecrire_Fichier_3D_Composant(const Holder& holder, const QString& chemin, const QString& nomEchange)
{
    return ecrireFichier(chemin, "Export_STP_Comp",
                         [&](Sortie& f) { Ecrire_Modele_Composant(f, holder, nomEchange); });
}

Resultat Export_3D_Outil(const Cutter& cutter, const QString& cheminEchange)
{
    Resultat r;
    r.fichier = dossier(cheminEchange) + QLatin1Char('/') + Nom_Fichier_3D(cutter.Ident);
    r.ok = Ecrire_Fichier_3D_Outil(cutter, r.fichier, nomFichier(cheminEchange));
    return r;
}

Resultat Export_3D_Composant(const Holder& holder, const QString& cheminEchange)
{
    Resultat r;
    if (holder.NbProfil == 0)
        return r;
    r.fichier = dossier(cheminEchange) + QLatin1Char('/') + Nom_Fichier_3D(holder.Ident);
    r.ok = Ecrire_Fichier_3D_Composant(holder, r.fichier, nomFichier(cheminEchange));
    return r;
}

} // namespace ECRITURE_STEP_AP214

// The geometry of the tools and holder parts of a SolidCAM tool library:
// the shape element's attributes and model file, the profile elements, the
// split of a tool's drawn contour at its cutting length and the body contour
// built from the shank parameters.

#include "formats/cam2/lecture_tlv_solidcam.h"

#include "core/commun_xml.h"
#include "core/fonction_cercle.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "geometry/import_stl.h"
#include "model/aa_module_conversion_vocabulary.h"

#include <QList>
#include <QStringList>

#include <cmath>

namespace LECTURE_TLV_SOLIDCAM {

namespace {

void Journal(const QString& message) { ModuleGeneral::Message_Statut(message); }

// The words of a profile element: the text after the first "<" and before
// the last "/" cut at single blanks, each word after the first a name, "="
// and a value whose double quotes are removed.
QList<NomValeur> Mots_Attributs(const QString& ligne, bool minuscules)
{
    const qsizetype debut = ligne.indexOf(QLatin1Char('<'));
    qsizetype fin = ligne.lastIndexOf(QLatin1Char('/'));
    if (fin <= debut)
        fin = ligne.size();
    // Word 0 is the element's name, so the loop starts at 1. Two blanks in a row give an empty
    // word, which has no "=" and is skipped; a value holding a blank would be cut there, which is
    // harmless for the plain numbers this is used on.
    const QStringList mots = ligne.mid(debut + 1, fin - debut - 1).split(QLatin1Char(' '));
    QList<NomValeur> paires;
    for (qsizetype i = 1; i < mots.size(); ++i) {
        const qsizetype egal = mots[i].indexOf(QLatin1Char('='));
        if (egal < 0)
            continue;
        QString nom = mots[i].left(egal);
        if (minuscules)
            nom = nom.toLower();
        QString valeur = mots[i].mid(egal + 1);
        valeur.remove(QLatin1Char('"'));
        paires.append({nom, valeur});
    }
    return paires;
}

// The value of the last word of that name, as a number (0 when absent).
double Valeur(const QList<NomValeur>& paires, const QString& nom)
{
    double v = 0;
    // The loop does not stop at the first match: the last duplicate wins, and each duplicate goes
    // through Nombre_Champ, so an unreadable earlier one is still noted. The comparison is
    // case-sensitive, so callers wanting any case must ask Mots_Attributs for lower-case names.
    for (const NomValeur& p : paires)
        if (p.Nom == nom)
            v = Nombre_Champ(p.Valeur, p.Nom);
    return v;
}

// Coordinates are computed in double by the callers and narrowed to float only here.
ProfilPoint Point(double x, double y, const char* kind)
{
    ProfilPoint p;
    p.X = float(x);
    p.Y = float(y);
    p.Kind = QString::fromLatin1(kind);
    return p;
}

// The model file of a shape: found from the library's folder in any case,
// read when it is an STL file. A missing file (or one that is no regular
// file) is passed over; a STEP file is known and not read; any other
// extension is logged and gives 0.
int Charger_Modele(const QString& chemin, const QString& dossier, Solid& maillage)
{
    QString relatif = chemin;
    relatif.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString reel;
    // A path that is already absolute, or one without a library folder, is looked up by itself;
    // otherwise it is resolved below dossier.
    if (relatif.startsWith(QLatin1Char('/')) || dossier.isEmpty())
        reel = places::findCaseInsensitive(relatif);
    else
        reel = places::findCaseInsensitive(dossier, relatif);
    // This comes before the extension test, so a missing model gives 1 whatever its extension, and
    // an unknown extension is logged only when the file exists.
    if (reel.isEmpty() || !textlines::isRegularFile(reel))
        return 1;
    const QString extension = Fonction::Decompose_Chemin(chemin, 3).toLower();
    if (extension == QLatin1String(".stl")) {
        Import_STL::LireFichierSTL(reel, maillage);
        return 1;
    }
    if (extension == QLatin1String(".stp") || extension == QLatin1String(".step"))
        return 1;
    Journal(QStringLiteral("Format Decode_shape_comp_SolidCam SolidCAM : ") + extension);
    return 0;
}

// Accepts 0, 1 and 2. Since Nombre_Champ gives 0 for an empty or unreadable text, such a text
// passes here too; inside a read, the unreadable one has already been noted by Nombre_Champ.
bool Type_Forme_Connu(const QString& valeur, const QString& champ)
{
    const double v = Nombre_Champ(valeur, champ);
    return v == 0 || v == 1 || v == 2;
}

} // namespace

int Decode_shape_Tool_SolidCam(const QString& ligne, Cutter& outil, const QString& dossier)
{
    // Names known to have no effect here; listing them keeps them out of the unknown-word message
    // at the end of the chain.
    static const QStringList sansEffet = {"ver", "isinputsa", "tdintrs", "extrude", "conicalshoulder", "calctd",
                                          "fromimprtdir", "fromtable"};
    int nombre = 0;
    QList<NomValeur> attributs;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, nombre, attributs, fermee);
    QString modele;
    // The attributes occupy entries 1 to nombre of the list; entry 0 is not an attribute to read.
    for (int i = 1; i <= nombre; ++i) {
        const QString nom = attributs[i].Nom.toLower();
        const QString& v = attributs[i].Valeur;
        if (sansEffet.contains(nom)) {
        } else if (nom == QLatin1String("inchmode")) {
            outil.Unit = v == QLatin1String("1") ? QStringLiteral("IN") : QStringLiteral("MM");
        } else if (nom == QLatin1String("numteeth") || nom == QLatin1String("numflutes")) {
            outil.EdgeNr = vb::CInt(Nombre_Champ(v, attributs[i].Nom));
        } else if (nom == QLatin1String("name")) {
            // Only this name matters: it overrides the tool type the cutter already carries. Any
            // other name leaves the type alone.
            if (v.toLower() == QLatin1String("thread mill")) {
                outil.NumType = 4;
                outil.Type = QStringLiteral("THREADCUTTER");
            }
        } else if (nom == QLatin1String("rough")) {
            outil.Rough = vb::CInt(Nombre_Champ(v, attributs[i].Nom));
        } else if (nom == QLatin1String("shapetype")) {
            if (!Type_Forme_Connu(v, attributs[i].Nom))
                Journal(QStringLiteral("shapetype inconnue Decode_shape_Tool_SolidCam SolidCAM : ") + v);
        } else if (nom == QLatin1String("filename")) {
            // The path is only remembered here, so the mesh is read once, after all attributes are
            // applied, and the last path given is the one used.
            modele = v;
        } else if (nom == QLatin1String("tableinfo")) {
            if (!v.isEmpty())
                outil.ThreadType = v;
        } else if (nom == QLatin1String("standard")) {
            // The number only decides whether a standard is given; what is stored is the text
            // itself. As tableinfo writes the same field, the later of the two attributes on the
            // line wins, while an empty tableinfo or a standard of 0 erases nothing.
            if (Nombre_Champ(v, attributs[i].Nom) > 0)
                outil.ThreadType = v;
        } else {
            Journal(QStringLiteral("Mot clé inconnu Decode_shape_Tool_SolidCam SolidCAM : ") + attributs[i].Nom);
        }
    }
    if (modele.isEmpty())
        return 1;
    // Set before the loading, and as written in the library, so the cutter keeps the model's name
    // even when the file is not found.
    outil.OriginalFile = modele;
    return Charger_Modele(modele, dossier, outil.Solid);
}

int Decode_shape_comp_SolidCam(const QString& ligne, Holder& composant, const QString& dossier)
{
    static const QStringList sansEffet = {"ver", "name", "extrude", "fromimprtdir"};
    int nombre = 0;
    QList<NomValeur> attributs;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, nombre, attributs, fermee);
    QString modele;
    for (int i = 1; i <= nombre; ++i) {
        const QString nom = attributs[i].Nom.toLower();
        const QString& v = attributs[i].Valeur;
        if (sansEffet.contains(nom)) {
        } else if (nom == QLatin1String("inchmode")) {
            composant.Unit = v == QLatin1String("1") ? QStringLiteral("IN") : QStringLiteral("MM");
        } else if (nom == QLatin1String("shapetype")) {
            if (!Type_Forme_Connu(v, attributs[i].Nom))
                Journal(QStringLiteral("shapetype inconnue Decode_Shape_Comp SolidCam SolidCAM : ") + v);
        } else if (nom == QLatin1String("filename")) {
            modele = v;
        } else {
            Journal(QStringLiteral("Mot clé inconnu Decode_shape_comp_SolidCam SolidCAM : ") + attributs[i].Nom);
        }
    }
    if (modele.isEmpty())
        return 1;
    // The component becomes a free 3D one as soon as a path is given, whether or not the file can
    // be found. NumTyp is derived from Type, so Type must be set first.
    composant.Type = QStringLiteral("3DCOMP");
    composant.NumTyp = AA_Module_Conversion::Code_Type_Composant(composant.Type);
    composant.OriginalFile = modele;
    return Charger_Modele(modele, dossier, composant.Solid);
}

ProfilPoint Lire_Point_Ligne(const QString& ligne)
{
    const QList<NomValeur> mots = Mots_Attributs(ligne, false);
    return Point(Valeur(mots, QStringLiteral("x1")), Valeur(mots, QStringLiteral("y1")), "C");
}

void Lire_Segment_Ligne(const QString& ligne, ProfilPoint& debut, ProfilPoint& fin)
{
    const QList<NomValeur> mots = Mots_Attributs(ligne, false);
    debut = Point(Valeur(mots, QStringLiteral("x0")), Valeur(mots, QStringLiteral("y0")), "C");
    fin = Point(Valeur(mots, QStringLiteral("x1")), Valeur(mots, QStringLiteral("y1")), "C");
}

void Lire_Arc_Centre(const QString& ligne, ProfilPoint& debut, ProfilPoint& centre, ProfilPoint& fin, float& rayon)
{
    const QList<NomValeur> mots = Mots_Attributs(ligne, true);
    const double cx = Valeur(mots, QStringLiteral("cx"));
    const double cy = Valeur(mots, QStringLiteral("cy"));
    const double r = Valeur(mots, QStringLiteral("rad"));
    const double sa = Valeur(mots, QStringLiteral("sa"));
    const double balayage = Valeur(mots, QStringLiteral("sweep"));
    rayon = float(r);
    // Angles are counted from the X axis, a positive sweep turning towards Y: cx=5, cy=5, rad=5,
    // sa=0 and sweep=pi/2 give the start (10, 5) and the end (5, 10).
    debut = Point(cx + r * std::cos(sa), cy + r * std::sin(sa), "C");
    centre = Point(cx, cy, "M");
    fin = Point(cx + r * std::cos(sa + balayage), cy + r * std::sin(sa + balayage), "C");
}

bool Lire_Arc_Path(const QString& ligne, ProfilPoint& debut, ProfilPoint& centre, ProfilPoint& fin, float& rayon)
{
    const qsizetype ouvre = ligne.indexOf(QLatin1Char('<'));
    qsizetype ferme = ligne.lastIndexOf(QLatin1String("/>"));
    if (ferme <= ouvre)
        ferme = ligne.size();
    const QStringList mots = ligne.mid(ouvre + 1, ferme - ouvre - 1).split(QLatin1Char(' '));
    // Eleven words are needed because the end point is in words 9 and 10. The test precedes any
    // number reading, so a path that is not an arc leaves the outputs untouched and notes no
    // faulty field.
    if (mots.size() < 11 || mots[3] != QLatin1String("A"))
        return false;
    // The words of an arc path are its numbers, by their place.
    const auto nombre = [&mots](int i) { return Nombre_Champ(mots[i], QStringLiteral("A[%1]").arg(i)); };
    const Point3D p1{nombre(1), nombre(2), 0};
    const Point3D p2{nombre(9), nombre(10), 0};
    // The radius is the second one, in word 5; words 4, 6 and 7 are not read.
    const double r = nombre(5);
    // Only whether the side flag rounds to 0 matters.
    const short cote = vb::Round(nombre(8)) != 0 ? 1 : 0;
    Point3D milieu, c;
    Fonction_Cercle::Centre_Arc_Rayon(p1, p2, r, Point3D{0, 0, 1}, cote, milieu, c);
    rayon = float(r);
    debut = Point(p1.X, p1.Y, "C");
    centre = Point(c.X, c.Y, "M");
    fin = Point(p2.X, p2.Y, "C");
    return true;
}

void Decoupe_Profil_Outil(Cutter& outil, const VBArray<ProfilPoint>& points, bool finProfil)
{
    const int n = points.count();
    if (n == 0)
        return;
    const float L = outil.CutEdgeLen;
    if (finProfil && L == 0) {
        outil.ProfilFF = points;
        outil.NbProfilFF = n;
        return;
    }
    VBArray<ProfilPoint> coupe, corps;
    const auto arcCentre = [](const ProfilPoint& p) { return p.Kind == QLatin1String("M"); };
    // A contour already above the cutting length at its first point has no
    // cutting part to close: it is the body as drawn.
    if (n >= 4 && points[1].Y > L && !arcCentre(points[1])) {
        outil.ProfilFF = coupe;
        outil.NbProfilFF = 0;
        outil.Profil = points;
        outil.NbProfil = n;
        return;
    }
    bool dansCorps = false;
    float base = 0;
    // With L=20, the points (0,0) (5,0) (5,20) (5,50) (0,50) give the cutting contour (0,0) (5,0)
    // (5,20) (0,20), and a body of (0,0) twice, then (5,30) (0,30). A point exactly at L belongs
    // to the cutting part.
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& p = points[i];
        // An arc centre above L does not change sides by itself: it stays with the point before
        // it, so that an arc's start and centre are not separated. With fewer than four points all
        // go to the cutting contour and the body ends up empty.
        if (L >= p.Y || n < 4)
            dansCorps = false;
        else if (!arcCentre(p))
            dansCorps = true;
        if (!dansCorps) {
            coupe.append(p);
            base = p.Y;
            continue;
        }
        if (corps.isEmpty()) {
            // The cutting contour is closed to the axis where it ends; an arc
            // running across the cutting length is kept whole.
            const ProfilPoint& avant = points[i - 1];
            if (!arcCentre(avant)) {
                ProfilPoint axe = avant;
                axe.X = 0;
                coupe.append(axe);
            } else {
                // The arc's end point goes to both contours. base must be moved to it, as it still
                // holds the height of the arc's centre: for an end at (5,25) the cutting contour
                // closes at (0,25) and the body starts from (5,0).
                coupe.append(p);
                base = p.Y;
                ProfilPoint axe = p;
                axe.X = 0;
                coupe.append(axe);
            }
            corps.append(Point(0, 0, "C"));
            corps.append(Point(0, 0, "C"));
        }
        ProfilPoint q = p;
        q.Y = p.Y - base;
        corps.append(q);
    }
    outil.ProfilFF = coupe;
    outil.NbProfilFF = coupe.count();
    outil.Profil = corps;
    outil.NbProfil = corps.count();
}

QString Profil_Corps_Parametres(Cutter& outil, float sa, float d, float sd, float ad, float cl, float csl,
                                float ssl, float sl, float tl, float offset)
{
    // e is the tool height taken as zero for the body, f the height above it where the diameter d
    // ends. cl=20 with csl=25 gives e=20, f=5; cl=20 with csl=15 gives e=15, f=5; a csl of 0
    // leaves e=cl, f=0.
    double e = cl;
    double f = 0;
    if (csl >= cl) {
        f = double(csl) - cl;
    } else if (csl != 0) {
        e = csl;
        f = double(cl) - csl;
    }
    double angle = sa;
    // The angle takes the sign of the diameter change, so a positive sa gives a positive cone
    // height m both ways: with sa=45, sd=10 to ad=20 and sd=20 to ad=10 both give m=5.
    if (sd > ad)
        angle = -angle;
    double m = 0;
    if (angle != 0)
        m = ((double(ad) - sd) / 2) / std::tan(angle * M_PI / 180);
    // Near 90 degrees the tangent is huge and m is mere rounding residue; it becomes 0, a square
    // step. A negative m is dropped as well, so the contour does not go back down.
    if (m < 1e-15)
        m = 0;
    VBArray<ProfilPoint> p;
    const auto ajouter = [&p](double x, double y) { p.append(Point(x, y, "C")); };
    // Full form, with a separate stretch of diameter d. For d=10, sd=8, ad=12, sa=45, cl=20,
    // csl=25, ssl=30, sl=50, tl=80 and offset 0, the points are (0,0) (5,0) (5,5) (4,10) (4,30)
    // (6,32) (6,60) (0,60).
    if (ssl != csl && double(ssl) + csl > 0) {
        ajouter(0, offset);
        ajouter(d / 2.0, offset);
        // When csl equals cl, f is 0 and this point would add no length above the zero height.
        if (csl != cl)
            ajouter(d / 2.0, f);
        ajouter(sd / 2.0, ssl - e);
        ajouter(sd / 2.0, sl - e);
        ajouter(ad / 2.0, sl - e + m);
        ajouter(ad / 2.0, tl - e);
        ajouter(0, tl - e);
    } else if (sl != tl) {
        // No stretch of diameter d here: the body starts at sd and passes to ad through the cone
        // above sl.
        ajouter(0, offset);
        ajouter(sd / 2.0, offset);
        ajouter(sd / 2.0, sl - e);
        ajouter(ad / 2.0, sl - e + m);
        ajouter(ad / 2.0, tl - e);
        ajouter(0, tl - e);
    } else {
        // Without a length left between sl and tl for ad, the body is a single cylinder of
        // diameter sd.
        ajouter(0, offset);
        ajouter(sd / 2.0, offset);
        ajouter(sd / 2.0, tl - e);
        ajouter(0, tl - e);
    }
    // Replaces any body contour already on the cutter, together with its count; the cutting
    // contour is not touched.
    outil.Profil = p;
    outil.NbProfil = p.count();
    return QString();
}

} // namespace LECTURE_TLV_SOLIDCAM

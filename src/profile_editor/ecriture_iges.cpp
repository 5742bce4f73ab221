// IGES writers: the record writers, the section assembly, library profiles
// and editor drawings.

#include "profile_editor/ecriture_iges.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/partage_fonction_avec_tornimo.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"

namespace ECRITURE_IGES {

namespace {

std::function<QDateTime()>& Horloge()
{
    static std::function<QDateTime()> h;
    return h;
}

QByteArray Gauche(const QString& t, int width)
{
    return Cp1252::encode(t.leftJustified(width, QLatin1Char(' '), true));
}

// The decimal digits of an integer, right-aligned in `width` columns (cut to
// the first `width` when longer): Droite(QString::number(v), width) without
// the text made and encoded for each field of each entity.
void ajouterEntier(QByteArray& out, int v, int width)
{
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, v).ptr;
    const int n = int(fin - chiffres);
    if (n < width)
        out.append(width - n, ' ');
    out.append(chiffres, std::min(n, width));
}

void ajouterSequence(QByteArray& out, char section, int n)
{
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
    const int k = int(fin - chiffres);
    out.append(section);
    if (k < 7)
        out.append(7 - k, '0');
    out.append(chiffres, k);
}

QByteArray Sequence(char section, int n)
{
    QByteArray out;
    ajouterSequence(out, section, n);
    return out;
}

QString Label(int type)
{
    switch (type) {
    case 100: return QStringLiteral("CIRCLE  ");
    case 102: return QStringLiteral("COMPOSIT");
    case 110: return QStringLiteral("LINE    ");
    case 116: return QStringLiteral("POINT   ");
    case 120: return QStringLiteral("REVSURF ");
    case 124: return QStringLiteral("AXIS    ");
    case 126: return QStringLiteral("CURV    ");
    case 212: return QStringLiteral("SPACETXT");
    default: return QStringLiteral("        ");
    }
}

// A record cut into lines of at most 64 characters, each ending after the
// last "," that fits when there is one.
QStringList Couper(const QString& record)
{
    QStringList lines;
    QString rest = record;
    while (rest.size() > 64) {
        const QString head = rest.left(64);
        const qsizetype comma = head.lastIndexOf(QLatin1Char(','));
        const qsizetype take = comma >= 0 ? comma + 1 : 64;
        lines << rest.left(take);
        rest = rest.mid(take);
    }
    lines << rest;
    return lines;
}

} // namespace

QDateTime Maintenant()
{
    return Horloge() ? Horloge()() : QDateTime::currentDateTime();
}

HorlogeFixe::HorlogeFixe(const QDateTime& moment) : previous_(Horloge())
{
    Horloge() = [moment] { return moment; };
}

HorlogeFixe::~HorlogeFixe()
{
    Horloge() = previous_;
}

QString Nombre(double v)
{
    return vb::Format(v, QStringLiteral("#0.000000"));
}

int Fichier::Entite(int type, const QString& record, const Entree& e)
{
    const int de = prochainD_;
    const QStringList lines = Couper(record);
    const int first = prochainP_;
    for (const QString& l : lines) {
        QByteArray ligne = Gauche(l, 64);
        ajouterEntier(ligne, de, 8);
        ajouterSequence(ligne, 'P', prochainP_);
        p_ << ligne;
        ++prochainP_;
    }
    const int couleur = (type == 124 || type == 126 || type == 212) ? 2 : e.Couleur;
    auto champs = [](std::initializer_list<int> valeurs) {
        QByteArray l;
        l.reserve(80);
        for (const int v : valeurs)
            ajouterEntier(l, v, 8);
        return l;
    };
    QByteArray d1 = champs({type, first, 0, e.Police, e.Niveau, 0, e.Matrice, 0});
    d1 += QByteArray("0") + (e.Masque ? "1" : "0") + "0" + "0" + "0001";
    ajouterSequence(d1, 'D', prochainD_);
    d_ << d1;
    QByteArray d2 = champs({type, 0, couleur, static_cast<int>(lines.size()), 0, 0, 0});
    d2 += Cp1252::encode(Label(type)) + "00000001";
    ajouterSequence(d2, 'D', prochainD_ + 1);
    d_ << d2;
    prochainD_ += 2;
    return de;
}

QByteArray Fichier::Assembler(const QString& origine) const
{
    const QDateTime now = Maintenant();
    const QString stamp = now.toString(QStringLiteral("yyMMdd.HHmmss"));
    const QString etoiles(72, QLatin1Char('*'));
    QByteArray out;
    const QByteArray fin = "\r\n";
    const QString starts[4] = {
        etoiles,
        QStringLiteral("DATE             : ") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
        QStringLiteral(" FICHIER Origine : ") + origine,
        etoiles,
    };
    for (int i = 0; i < 4; ++i)
        out += Gauche(starts[i], 72) + Sequence('S', i + 1) + fin;
    const QString g1 = QStringLiteral(",,,,,8HIGES 5.1,32,45,7,324,15,,1.,2,2HMM,1,0.35,13H") + stamp + QLatin1Char(',');
    out += Gauche(g1, 72) + Sequence('G', 1) + fin;
    const QString g2 = QStringLiteral("1.D-05,0.,,,4,0,13H") + stamp + QLatin1Char(';');
    out += Gauche(g2, 72) + Sequence('G', 2) + fin;
    qsizetype taille = out.size() + 128;
    for (const QByteArray& l : d_)
        taille += l.size() + 2;
    for (const QByteArray& l : p_)
        taille += l.size() + 2;
    out.reserve(taille);
    for (const QByteArray& l : d_) {
        out += l;
        out += fin;
    }
    for (const QByteArray& l : p_) {
        out += l;
        out += fin;
    }
    const QByteArray t = Sequence('S', 4) + Sequence('G', 2) + Sequence('D', dernierD()) + Sequence('P', dernierP());
    out += t + QByteArray(40, ' ') + "T0000001" + fin;
    return out;
}

QString Arc100(double cx, double cy, double sx, double sy, double ex, double ey)
{
    return QStringLiteral("100,") + Nombre(0) + QLatin1Char(',') + Nombre(cx) + QLatin1Char(',') + Nombre(cy) +
           QLatin1Char(',') + Nombre(sx) + QLatin1Char(',') + Nombre(sy) + QLatin1Char(',') + Nombre(ex) +
           QLatin1Char(',') + Nombre(ey) + QLatin1Char(';');
}

QString Composite102(const QList<int>& constituants)
{
    QString r = QStringLiteral("102,") + QString::number(constituants.size()) + QLatin1Char(',');
    for (int de : constituants)
        r += QString::number(de) + QLatin1Char(',');
    return r + QLatin1Char(';');
}

QString Ligne110(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return QStringLiteral("110,") + Nombre(x1) + QLatin1Char(',') + Nombre(y1) + QLatin1Char(',') + Nombre(z1) +
           QLatin1Char(',') + Nombre(x2) + QLatin1Char(',') + Nombre(y2) + QLatin1Char(',') + Nombre(z2) +
           QLatin1Char(';');
}

QString Point116(double x, double y, double z)
{
    return QStringLiteral("116,") + Nombre(x) + QLatin1Char(',') + Nombre(y) + QLatin1Char(',') + Nombre(z) +
           QStringLiteral(",0;");
}

QString Revolution120(int axe, int generatrice)
{
    return QStringLiteral("120,") + QString::number(axe) + QLatin1Char(',') + QString::number(generatrice) +
           QLatin1Char(',') + Nombre(0) + QLatin1Char(',') + Nombre(2 * 3.14159265358979323846) + QLatin1Char(';');
}

QString Matrice124(const double r[9], const double t[3])
{
    QString s = QStringLiteral("124,");
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            s += Nombre(r[row * 3 + c]) + QLatin1Char(',');
        s += Nombre(t[row]) + (row == 2 ? QLatin1Char(';') : QLatin1Char(','));
    }
    return s;
}

QString Spline126(const DraftSpline& s)
{
    const int k = static_cast<int>(s.Points.size()) - 1;
    const int m = s.Degree;
    QString r = QStringLiteral("126,") + QString::number(k) + QLatin1Char(',') + QString::number(m) + QLatin1Char(',');
    switch (s.Flags) {
    case 1: r += QStringLiteral("0,1,0,0,"); break;
    case 4:
    case 16: r += QStringLiteral("0,0,1,0,"); break;
    case 8: r += QStringLiteral("1,0,1,0,"); break;
    default: r += QStringLiteral("0,0,0,1,"); break;
    }
    // An integral knot is written "3.," as always; another in the number format.
    auto knot = [](double v) {
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(static_cast<long long>(v)) + QStringLiteral(".,");
        return Nombre(v) + QLatin1Char(',');
    };
    if (s.KnotCount != 0) {
        for (double v : s.Knots)
            r += knot(v);
    } else {
        r += knot(0);
        for (int v = 0; v < m; ++v)
            for (int c = 0; c < m; ++c)
                r += knot(v);
        r += knot(m - 1);
    }
    for (int i = 0; i <= k; ++i)
        r += QStringLiteral("1.,");
    for (const DraftPoint& p : s.Points)
        r += Nombre(p.X) + QLatin1Char(',') + Nombre(p.Y) + QLatin1Char(',') + Nombre(p.Z) + QLatin1Char(',');
    r += QStringLiteral("0.,") + QString::number(m - 1) + QStringLiteral(".;");
    return r;
}

QString Note212(const QString& texte, double x, double y, double z, double rotation)
{
    const QString n = QString::number(texte.size());
    return QStringLiteral("212,1,") + n + QLatin1Char(',') + vb::Format(1.0, QStringLiteral("#0.0")) + QLatin1Char(',') +
           vb::Format(8.0, QStringLiteral("#0.0")) + QStringLiteral(",1,") + vb::Format(0.0, QStringLiteral("#0.000")) +
           QLatin1Char(',') + vb::Format(rotation, QStringLiteral("#0.000")) + QStringLiteral(",0,0,") + Nombre(x) +
           QLatin1Char(',') + Nombre(y) + QLatin1Char(',') + Nombre(z) + QLatin1Char(',') + n + QLatin1Char('H') +
           texte + QStringLiteral(",0,0;");
}

} // namespace ECRITURE_IGES

namespace SaveIgesTXF {

using namespace ECRITURE_IGES;

int SaveIgesContour(const VBArray<ProfilPoint>& profil, int nbPoints, const QString& path, int format, bool cone,
                    const QString& note1, const QString& note2, const QString& note3)
{
    const int last = std::min(nbPoints, profil.count());
    if (last < 1) {
        ui::msgBox(Ressource::Lire_Texte(1109));
        return 0;
    }
    Fichier f;
    QList<int> constituants;
    const Entree courbe{1, 1, 7, 0, false};
    const Entree note{1, 1, 2, 0, false};
    double px = profil[1].X, py = profil[1].Y;
    if (!note1.isEmpty())
        f.Entite(212, Note212(note1, px, py, 0, 0), note);
    auto at = [&](int i) { return Point3D{profil[i].X, profil[i].Y, 0}; };
    for (int k = 2; k <= last; ++k) {
        const ProfilPoint& q = profil[k];
        if (q.Kind == QLatin1String("M") || q.Kind == QLatin1String("NM")) {
            if (k + 1 > last)
                break; // an arc centre without its end point
            const Point3D a{px, py, 0}, c = at(k), b = at(k + 1);
            ++k;
            const double fa = Partage_fonction_avec_tornimo::Angle_Direction_Points(c, a);
            const double gb = Partage_fonction_avec_tornimo::Angle_Direction_Points(c, b);
            bool fromA;
            if (fa > gb)
                fromA = fa - gb > 180.01;
            else
                fromA = !(gb - fa > 180);
            if (cone && profil[k].Mark == QLatin1String("C"))
                break;
            const Point3D& s = fromA ? a : b;
            const Point3D& e = fromA ? b : a;
            constituants << f.Entite(100, Arc100(c.X, c.Y, s.X, s.Y, e.X, e.Y), courbe);
            px = b.X;
            py = b.Y;
        } else {
            const double qx = q.X, qy = q.Y;
            if (qx != px || qy != py) {
                if (cone && q.Mark == QLatin1String("C"))
                    break;
                constituants << f.Entite(110, Ligne110(px, py, 0, qx, qy, 0), courbe);
            }
            px = qx;
            py = qy;
        }
    }
    const int composite = f.Entite(102, Composite102(constituants), courbe);
    int matrice = 0;
    if (format == 2) {
        const double r[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
        const double t[3] = {0, 0, 0};
        matrice = f.Entite(124, Matrice124(r, t), note);
        const int axe = f.Entite(110, Ligne110(0, 0, 0, 0, py, 0), courbe);
        Entree surface = courbe;
        surface.Matrice = matrice;
        f.Entite(120, Revolution120(axe, composite), surface);
    }
    if (!note2.isEmpty()) {
        Entree n2 = note;
        n2.Matrice = matrice;
        f.Entite(212, Note212(note2, px, py, 0, 0), n2);
    }
    if (!note3.isEmpty())
        f.Entite(212, Note212(note3, 0, 0, 0, 0), note);
    const QByteArray bytes = f.Assembler(modDrafting::editor().FichierDXF);
    return textlines::saveFileAtomically(path, bytes) ? 1 : 0;
}

} // namespace SaveIgesTXF

namespace SaveIgesGeo {

using namespace ECRITURE_IGES;

int Couleur_IGES(int32_t couleur)
{
    if (couleur <= 8)
        return couleur;
    const int r = couleur & 0xFF, g = (couleur >> 8) & 0xFF, b = (couleur >> 16) & 0xFF;
    auto hi = [](int v) { return v >= 250; };
    auto lo = [](int v) { return v < 6; };
    if (hi(r) && hi(g) && hi(b))
        return 8;
    if (hi(g) && hi(b) && lo(r))
        return 7;
    if (hi(r) && hi(b) && lo(g))
        return 6;
    if (hi(r) && hi(g) && lo(b))
        return 5;
    if (hi(b) && lo(g) && lo(r))
        return 4;
    if (hi(g) && lo(b) && lo(r))
        return 3;
    if (hi(r) && lo(g) && lo(b))
        return 2;
    if (lo(r) && lo(g) && lo(b))
        return 1;
    return 0;
}

bool SaveIgesDrawing(const Drawings_t& drawings, const QString& path, bool modelSpaceOnly)
{
    Fichier f;
    auto de = [](const DraftLayer& p) { return Entree{p.Style, p.Number, Couleur_IGES(p.Color), 0, p.Off}; };
    const size_t count = modelSpaceOnly ? std::min<size_t>(1, drawings.size()) : drawings.size();
    for (size_t g = 0; g < count; ++g) {
        const Drawing& d = drawings[g];
        for (const DraftPoint& p : d.Points)
            f.Entite(116, Point116(p.X, p.Y, 0), de(p.Props));
        for (const DraftLine& l : d.Lines)
            f.Entite(110, Ligne110(l.P1.X, l.P1.Y, 0, l.P2.X, l.P2.Y, 0), de(l.Props));
        for (const DraftArc& a : d.Arcs) {
            const DraftPoint s = modDrafting::ArcPoint(a, a.StartAngle), e = modDrafting::ArcPoint(a, a.EndAngle);
            f.Entite(100, Arc100(a.Center.X, a.Center.Y, s.X, s.Y, e.X, e.Y), de(a.Props));
        }
        for (const DraftSpline& s : d.Splines)
            f.Entite(126, Spline126(s), de(s.Props));
        for (const DraftPolyLine& p : d.PolyLines) {
            QList<int> lines;
            for (size_t i = 1; i < p.Vertices.size(); ++i) {
                const DraftPoint& a = p.Vertices[i - 1];
                const DraftPoint& b = p.Vertices[i];
                lines << f.Entite(110, Ligne110(a.X, a.Y, 0, b.X, b.Y, 0), de(p.Props));
            }
            f.Entite(102, Composite102(lines), de(p.Props));
        }
        for (const DraftText& t : d.Texts)
            f.Entite(212, Note212(t.Text, t.Position.X, t.Position.Y, 0, t.Rotation), de(t.Props));
    }
    if (!textlines::saveFileAtomically(path, f.Assembler(modDrafting::editor().FichierDXF))) {
        ModuleGeneral::Message_Statut(QStringLiteral("IGES non écrit : ") + path);
        return false;
    }
    return true;
}

} // namespace SaveIgesGeo

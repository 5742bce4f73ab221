// STL reading, the STL component import, the mesh shift and the block mesh.

#include "geometry/import_stl.h"

#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "geometry/export_stl.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Import_STL {

namespace {

constexpr qint64 TailleEntete = 84;
constexpr qint64 TailleFacette = 50;
// Window events run, and Esc is looked at, once every this many binary facets.
constexpr int FacettesParPause = 1000;

quint32 LireU32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

float LireFloat(const char* p)
{
    const quint32 u = LireU32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// The count of a binary file from its bytes 80 to 83 and its total length;
// -1 when the length does not fit the count (or the count a signed 32-bit
// number).
qint64 CompteBinaire(qint64 longueur, const char* octets80)
{
    const quint32 n = LireU32(octets80);
    if (n > quint32(std::numeric_limits<qint32>::max()))
        return -1;
    return longueur == TailleEntete + TailleFacette * qint64(n) ? qint64(n) : -1;
}

void MessageFichierAbsent(const QString& path)
{
    ui::msgBox(Ressource::Lire_Texte(2019) + path, ui::Buttons::Ok);
}

void ErreurLecteur(int number, const QString& description)
{
    ui::msgBox(description, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error #") + QString::number(number));
}

// Reads the whole file; false (after the message for a missing file or the
// reader's error box) when it cannot.
bool LireTout(const QString& path, QByteArray& data)
{
    if (!Fonction::Fichier_Existe(path)) {
        MessageFichierAbsent(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        ErreurLecteur(75, QStringLiteral("Path/File access error"));
        return false;
    }
    // One read of the whole file into a buffer of its size (a mesh file is
    // tens of megabytes: no growing buffer, no second copy). Whatever the
    // file grew by meanwhile is read after, as a whole read would.
    const qint64 taille = f.size();
    data.resize(taille);
    const qint64 lus = taille > 0 ? f.read(data.data(), taille) : 0;
    data.truncate(lus < 0 ? 0 : lus);
    if (lus == taille && f.error() == QFileDevice::NoError)
        data += f.readAll();
    if (f.error() != QFileDevice::NoError) {
        ErreurLecteur(62, QStringLiteral("Input past end of file"));
        return false;
    }
    return true;
}

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

// The longest leading number of the text from `i` ("." decimal point,
// optional sign and exponent); 0 when there is none. `i` ends after it.
double NombreEnTete(QByteArrayView t, qsizetype i)
{
    const qsizetype n = t.size();
    const char* s = t.constData();
    qsizetype j = i;
    if (j < n && (s[j] == '+' || s[j] == '-'))
        ++j;
    const qsizetype debutChiffres = j;
    while (j < n && s[j] >= '0' && s[j] <= '9')
        ++j;
    bool chiffres = j > debutChiffres;
    if (j < n && s[j] == '.') {
        ++j;
        const qsizetype d = j;
        while (j < n && s[j] >= '0' && s[j] <= '9')
            ++j;
        chiffres = chiffres || j > d;
    }
    if (!chiffres)
        return 0.0;
    if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-'))
            ++k;
        const qsizetype e = k;
        while (k < n && s[k] >= '0' && s[k] <= '9')
            ++k;
        if (k > e)
            j = k;
    }
    // from_chars takes no leading "+".
    const char* debut = s + i;
    if (*debut == '+')
        ++debut;
    double v = 0.0;
    const auto r = std::from_chars(debut, s + j, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: the sign of the overflow, as large as a double goes.
        const bool negatif = s[i] == '-';
        const char* e = std::find_if(debut, s + j, [](char c) { return c == 'e' || c == 'E'; });
        const bool petit = e != s + j && e + 1 < s + j && e[1] == '-';
        v = petit ? 0.0 : (negatif ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max());
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    return v;
}

qsizetype SauterBlancs(QByteArrayView t, qsizetype i)
{
    while (i < t.size() && EstBlanc(t.at(i)))
        ++i;
    return i;
}

qsizetype ProchainBlanc(QByteArrayView t, qsizetype i)
{
    while (i < t.size() && !EstBlanc(t.at(i)))
        ++i;
    return i;
}

// The point of an ASCII line, read on the line itself: tabs count as blanks
// where numbers are separated, and "normal" and "vertex" hold none.
Point3D PointLigne(QByteArrayView l)
{
    qsizetype debut = -1;
    if (l.indexOf(QByteArrayView("normal")) >= 0)
        debut = l.lastIndexOf('l') + 1;
    else if (l.indexOf(QByteArrayView("vertex")) >= 0)
        debut = l.lastIndexOf('x') + 1;
    if (debut < 0)
        return Point3D{};
    Point3D p;
    qsizetype i = SauterBlancs(l, debut);
    p.X = NombreEnTete(l, i);
    i = SauterBlancs(l, ProchainBlanc(l, i));
    p.Y = NombreEnTete(l, i);
    i = SauterBlancs(l, ProchainBlanc(l, i));
    p.Z = NombreEnTete(l, i);
    return p;
}

bool Contient(QByteArrayView ligne, const char* motif) { return ligne.indexOf(QByteArrayView(motif)) >= 0; }

} // namespace

// ---------------------------------------------------------------------------
// Binary test and readers

int Est_STL_Binaire(const QByteArray& data)
{
    if (data.size() < TailleEntete)
        return 0;
    return CompteBinaire(data.size(), data.constData() + 80) >= 0 ? 1 : 0;
}

int Est_STL_Binaire(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return 0;
    const qint64 longueur = f.size();
    if (longueur < TailleEntete || !f.seek(80))
        return 0;
    char octets[4];
    if (f.read(octets, 4) != 4)
        return 0;
    return CompteBinaire(longueur, octets) >= 0 ? 1 : 0;
}

QString Lire_STL_Binaire(const QByteArray& data, const QString& path, Solid& mesh)
{
    const qint64 n = data.size() >= TailleEntete ? CompteBinaire(data.size(), data.constData() + 80) : -1;
    if (n < 0) {
        ErreurLecteur(0, Ressource::Lire_Texte(2020));
        return QString();
    }
    mesh = Solid{};
    mesh.NbFacet = int(n);
    mesh.NbVertex = int(3 * n);
    // Reserved, then filled facet by facet: the arrays are written once.
    mesh.Normal.reserve(size_t(n));
    mesh.Vertex.reserve(size_t(3 * n));
    const char* p = data.constData() + TailleEntete;
    auto point = [](const char* q) {
        return Point3D{double(LireFloat(q)), double(LireFloat(q + 4)), double(LireFloat(q + 8))};
    };
    for (qint64 i = 0; i < n; ++i, p += TailleFacette) {
        mesh.Normal.push_back(Fonction::Normalise_Vecteur(point(p)));
        mesh.Vertex.push_back(point(p + 12));
        mesh.Vertex.push_back(point(p + 24));
        mesh.Vertex.push_back(point(p + 36));
        if ((i + 1) % FacettesParPause == 0) {
            ui::current().letEventsRun();
            if (ui::abortRequested()) {
                // The counts stay those of the file; the facets not read stay zero.
                ModuleGeneral::Message_Statut(QStringLiteral("Lecture STL interrompue (Echap) après ")
                                              + QString::number(i + 1) + QStringLiteral(" facettes sur ")
                                              + QString::number(n));
                break;
            }
        }
    }
    // A read stopped by Esc leaves the facets it did not reach at zero.
    mesh.Normal.resize(size_t(n));
    mesh.Vertex.resize(size_t(3 * n));
    return path;
}

QString Lire_STL_Binaire(const QString& path, Solid& mesh)
{
    QByteArray data;
    if (!LireTout(path, data))
        return QString();
    return Lire_STL_Binaire(data, path, mesh);
}

Point3D Lire_Point_Ligne(const QByteArray& ligne) { return PointLigne(ligne); }

QString Lire_STL_Ascii(const QByteArray& data, Solid& mesh)
{
    mesh = Solid{};
    QString nom;
    textlines::LineReader lecteur(data);
    QByteArrayView ligne;
    Point3D normale;
    while (lecteur.next(ligne)) {
        if (Contient(ligne, "solid")) {
            QByteArray t = ligne.toByteArray();
            t.replace('\t', ' ');
            t.replace('\r', QByteArray());
            t.replace('\n', QByteArray());
            t = t.trimmed();
            const qsizetype espace = t.indexOf(' ');
            nom = Cp1252::decode(espace < 0 ? t : t.mid(espace + 1).trimmed());
        }
        bool facette = false;
        if (Contient(ligne, "facet normal")) {
            facette = true;
            normale = PointLigne(ligne);
            if (!lecteur.next(ligne))
                break;
        }
        if (Contient(ligne, "outer loop")) {
            Point3D v[3];
            int lus = 0;
            QByteArrayView lv;
            while (lus < 3 && lecteur.next(lv))
                v[lus++] = PointLigne(lv);
            // A facet counts once its three vertices are read: a file cut
            // inside a facet leaves the counts matching the arrays.
            if (lus < 3)
                break;
            Export_STL::Ajouter_Facette(mesh, normale, v[0], v[1], v[2]);
        }
        if (!facette)
            normale = Point3D{};
    }
    return nom;
}

QString Lire_STL_Ascii(const QString& path, Solid& mesh)
{
    QByteArray data;
    if (!LireTout(path, data))
        return QString();
    return Lire_STL_Ascii(data, mesh);
}

QString LireSTL(const QByteArray& data, const QString& path, Solid& mesh)
{
    try {
        if (Est_STL_Binaire(data) == 1)
            return Lire_STL_Binaire(data, path, mesh);
        return Lire_STL_Ascii(data, mesh);
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(" (") + e.description()
                   + QStringLiteral(") Function LireFichierSTL; Module Import_STL"));
    } catch (const std::bad_alloc&) {
        ui::msgBox(QStringLiteral("Error 7 (Out of memory) Function LireFichierSTL; Module Import_STL"));
    }
    return QString();
}

QString LireFichierSTL(const QString& path, Solid& mesh)
{
    QByteArray data;
    try {
        if (!LireTout(path, data))
            return QString();
    } catch (const std::bad_alloc&) {
        ui::msgBox(QStringLiteral("Error 7 (Out of memory) Function LireFichierSTL; Module Import_STL"));
        return QString();
    }
    return LireSTL(data, path, mesh);
}

// ---------------------------------------------------------------------------
// Import as a component

Holder Composant_Fichier_Maillage(const QString& path)
{
    Holder h;
    h.Ident = Fonction::Decompose_Chemin(path, 2);
    h.Type = QStringLiteral("3DCOMP");
    h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
    h.AssemblyOnly = 0;
    h.OriginalFile = path;
    return h;
}

void Import_Composant_STL(const QString& path)
{
    // Each import is a long operation of its own: an Esc pressed during an
    // earlier one must not stop it.
    ui::clearAbort();
    Holder h = Composant_Fichier_Maillage(path);
    Solid maillage;
    h.Remark = LireFichierSTL(path, maillage);
    if (maillage.NbFacet > 0) {
        // The mesh (tens of megabytes) is moved into the library's
        // component, never copied.
        ToolListe& lib = model::library();
        const int i = lib.addListedHolder(h);
        lib.Holders[i].Solid = std::move(maillage);
    }
}

// ---------------------------------------------------------------------------
// Mesh shift and block

double Z_Min_Maillage(const Solid& mesh)
{
    const size_t n = std::min(size_t(mesh.NbVertex < 0 ? 0 : mesh.NbVertex), mesh.Vertex.size());
    if (n == 0)
        return 0.0;
    double z = mesh.Vertex[0].Z;
    for (size_t i = 1; i < n; ++i)
        z = std::min(z, mesh.Vertex[i].Z);
    return z;
}

void Translater_Maillage_Z(Solid& mesh, double dz)
{
    const size_t n = std::min(size_t(mesh.NbVertex < 0 ? 0 : mesh.NbVertex), mesh.Vertex.size());
    for (size_t i = 0; i < n; ++i)
        mesh.Vertex[i].Z += dz;
}

namespace {
void PoserSurZero(Solid& mesh)
{
    if (mesh.NbVertex > 0 && !mesh.Vertex.empty())
        Translater_Maillage_Z(mesh, -Z_Min_Maillage(mesh));
}
} // namespace

void Decaler_Maillage()
{
    ToolListe& lib = model::library();
    if (lib.Holders.valid(lib.Sel_Comp))
        PoserSurZero(lib.Holders[lib.Sel_Comp].Solid);
    if (lib.Cutters.valid(lib.Sel_Tool)) {
        Cutter& c = lib.Cutters[lib.Sel_Tool];
        PoserSurZero(c.Solid);
        PoserSurZero(c.SolidShank);
        PoserSurZero(c.SolidCut);
    }
}

void Maillage_Bloc(double length, double width, double height, Solid& mesh)
{
    mesh = Solid{};
    const double L = length, W = width, H = height;
    auto f = [&](Point3D n, Point3D a, Point3D b, Point3D c) { Export_STL::Ajouter_Facette(mesh, n, a, b, c); };
    // Top first, then bottom and the four sides; every facet counter-clockwise
    // seen from outside.
    f({0, 0, 1}, {0, 0, H}, {L, 0, H}, {L, W, H});
    f({0, 0, 1}, {0, 0, H}, {L, W, H}, {0, W, H});
    f({0, 0, -1}, {0, 0, 0}, {L, W, 0}, {L, 0, 0});
    f({0, 0, -1}, {0, 0, 0}, {0, W, 0}, {L, W, 0});
    f({0, -1, 0}, {0, 0, 0}, {L, 0, 0}, {L, 0, H});
    f({0, -1, 0}, {0, 0, 0}, {L, 0, H}, {0, 0, H});
    f({1, 0, 0}, {L, 0, 0}, {L, W, 0}, {L, W, H});
    f({1, 0, 0}, {L, 0, 0}, {L, W, H}, {L, 0, H});
    f({0, 1, 0}, {L, W, 0}, {0, W, 0}, {0, W, H});
    f({0, 1, 0}, {L, W, 0}, {0, W, H}, {L, W, H});
    f({-1, 0, 0}, {0, W, 0}, {0, 0, 0}, {0, 0, H});
    f({-1, 0, 0}, {0, W, 0}, {0, 0, H}, {0, W, H});
}

} // namespace Import_STL

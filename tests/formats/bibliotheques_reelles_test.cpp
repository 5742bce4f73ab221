// The peers' real libraries (the corpus every checkout has), the libraries
// the program itself saved and the rich libraries of the tests, through every
// writer of whole libraries and back, set up as the Import and Export menus
// are. Every value a machine or a user of the file relies on is compared,
// after the first pass and after the second, against the library before the
// export: type, gauge, out, cutting and total length, diameter, corner
// radius, point angle, teeth, shank diameter, unit, plunge angle, tool
// number, cutting data (Vc, fz, F1..F6, S, feed ratios), holders (how many,
// their length, diameter and outline). An element lost in the first pass
// stays lost in the second. A difference passes only when the box the user
// sees (the error log off) names the element, the whole name, and the value
// by its own word. Each library prints its table by value kind, and the
// whole run one table per writer; any difference left unnamed fails.
#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/tables/lecture_bdci.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/lecture_heidenhain.h"
#include "formats/tables/lecture_nx.h"
#include "formats/worknc_dossier_essai.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_tebis_tset.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "model/magasin.h"
#include "model/mesures_poche.h"
#include "model/tables_lecture.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/commandes_magasin.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_export_element.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <system_error>

namespace {

// ---- The libraries ------------------------------------------------------------------

QString corpus(const QString& chemin) { return testenv::sourcePath(QStringLiteral("../shared/corpus/") + chemin); }

struct Source {
    std::string nom;
    std::function<void()> lire;
    std::string absent; // not empty: the files are not there, the reason to skip
};

// The files of a corpus folder with that extension, by name (listed without
// Qt: the test list is made before the application starts). A checkout
// without the corpus lists nothing, without aborting.
std::vector<std::string> fichiersCorpus(const char* dossier, const char* extension)
{
    std::vector<std::string> r;
    std::error_code erreur;
    std::filesystem::directory_iterator it(std::string(TALLEMO_SOURCE_DIR) + "/../shared/corpus/" + dossier, erreur);
    for (; !erreur && it != std::filesystem::directory_iterator(); it.increment(erreur))
        if (it->path().extension() == extension)
            r.push_back(it->path().stem().string());
    std::sort(r.begin(), r.end());
    return r;
}

bool corpusPresent()
{
    std::error_code erreur;
    return std::filesystem::is_directory(std::string(TALLEMO_SOURCE_DIR) + "/../shared/corpus", erreur);
}

// A native library, opened as "Charger Lib Outil" opens it.
void ouvrir(const QString& chemin) { LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString()); }

std::vector<Source> sources()
{
    std::vector<Source> r;
    if (!corpusPresent())
        r.push_back({"corpus", {}, "the corpus folder ../shared/corpus is absent"});
    for (const std::string& f : fichiersCorpus("vericut", ".tls")) {
        const QString chemin = QStringLiteral("vericut/") + QString::fromStdString(f) + QStringLiteral(".tls");
        r.push_back({"vericut " + f, [chemin] { LECTURE_VERICUT::Lecture_Vericut_XML(corpus(chemin)); }, {}});
    }
    if (corpusPresent()) {
        for (const char* u : {"english", "metric"}) {
            const QString base = QStringLiteral("nx/") + QLatin1String(u);
            r.push_back({std::string("nx ") + u, [base] {
                             LECTURE_NX::Lecture_NX_DAT(corpus(base + QStringLiteral("_holder_database.dat")), false);
                             LECTURE_NX::Lecture_NX_DAT(corpus(base + QStringLiteral("_tool_database.dat")), false);
                         }, {}});
        }
        // The ISO 13399 files, one library of them all.
        r.push_back({"iso 13399", [] {
                         LECTURE_ISO13399::Installer_Import();
                         const QString d = corpus(QStringLiteral("iso13399"));
                         for (const QString& f : QDir(d).entryList({QStringLiteral("*.p21")}, QDir::Files, QDir::Name))
                             LECTURE_ISO13399::Lecture_ISO13399(d + QLatin1Char('/') + f);
                     }, {}});
        r.push_back({"fusion", [] {
                         LECTURE_FUSION360::Lecture_Fusion360_JSON(
                             corpus(QStringLiteral("fusion/BROTHER SPEEDIO ALUMINUM.json")));
                     }, {}});
    }
    // The libraries the program saved.
    for (const std::string& f : fichiersCorpus("saved", ".xml")) {
        const QString chemin = QStringLiteral("saved/") + QString::fromStdString(f) + QStringLiteral(".xml");
        r.push_back({"saved " + f, [chemin] { ouvrir(corpus(chemin)); }, {}});
    }
    r.push_back({"rich library", [] { richlib::build(); }, {}});
    r.push_back({"crafted library", [] { ouvrir(testenv::fixture(QStringLiteral("native/crafted.xml"))); }, {}});
    return r;
}

// ---- What is compared ---------------------------------------------------------------

// The kinds of value, each a column of the tables.
enum Sorte {
    Present, Type, Jauge, Sortie, Coupe, Totale, Diametre, Rayon, Angle, Dents, Queue, Unite, Plongee, Numero,
    Conditions, Portes, NbSortes
};

const char* const nomsSortes[NbSortes] = {"present", "type",  "gauge",  "out",    "cutting", "total",
                                          "diameter", "radius", "angle", "teeth",  "shank",   "unit",
                                          "plunge",  "number", "cutting data", "holders"};

// The words a box names each kind of value by, in French and in English (a
// cutting length is not a gauge length; "conditions de coupe" is not a
// cutting length). An element missing is named by a line that says it is
// not written or not read back as it was (a list of the elements whose
// values change does not name one that is lost).
const QStringList& motsDe(Sorte s)
{
    static const QList<QStringList> mots = {
        {QStringLiteral("écrit"), QStringLiteral("relu"), QStringLiteral("relit"), QStringLiteral("retrouve"),
         QStringLiteral("written"), QStringLiteral("left out"), QStringLiteral("read back"), QStringLiteral("reads")},
        {QStringLiteral("type"), QStringLiteral("forme"), QStringLiteral("shape")},
        {QStringLiteral("jauge"), QStringLiteral("gauge")},
        {QStringLiteral("sortie"), QStringLiteral("out length"), QStringLiteral("stick-out"), QStringLiteral("stickout")},
        {QStringLiteral("longueur coupante"), QStringLiteral("longueur de coupe"), QStringLiteral("longueurs coupantes"),
         QStringLiteral("cutting length"), QStringLiteral("cutting edge length"), QStringLiteral("flute length")},
        {QStringLiteral("longueur totale"), QStringLiteral("longueurs totales"), QStringLiteral("total length"),
         QStringLiteral("overall length")},
        {QStringLiteral("diamètre"), QStringLiteral("diameter")},
        {QStringLiteral("rayon"), QStringLiteral("radius"), QStringLiteral("radii")},
        {QStringLiteral("angle de pointe"), QStringLiteral("point angle"), QStringLiteral("angle au sommet"),
         QStringLiteral("tip angle")},
        {QStringLiteral("dents"), QStringLiteral("teeth"), QStringLiteral("flutes")},
        {QStringLiteral("queue"), QStringLiteral("shank")},
        {QStringLiteral("unité"), QStringLiteral("unit"), QStringLiteral("pouce"), QStringLiteral("inch")},
        {QStringLiteral("plongée"), QStringLiteral("plunge"), QStringLiteral("ramping")},
        {QStringLiteral("numéro"), QStringLiteral("number")},
        {QStringLiteral("condition de coupe"), QStringLiteral("conditions de coupe"), QStringLiteral("cutting data"),
         QStringLiteral("cutting-parameter"), QStringLiteral("cutting parameter")},
        {QStringLiteral("porte-outil"), QStringLiteral("composant"), QStringLiteral("holder"),
         QStringLiteral("component"), QStringLiteral("pile"), QStringLiteral("stack")},
    };
    return mots[s];
}

// One set of cutting data as the feeds and speeds a machine runs.
struct Jeu {
    float vc = 0, fz = 0;
    int s = 0;
    int f[6] = {}; // F1 .. F6
    float pc[5] = {}; // Pc_F2 .. Pc_F6
};

// A holder as the machine's collision check sees it.
struct Porte {
    float longueur = 0, diametre = 0;
    QList<QPointF> contour; // (radius, height), arc centres left out
};

// One element as a machine uses it.
struct Element {
    QString genre; // "cutter", "component", "assembly" or "pocket"
    QString nom;
    int type = 0, numero = 0, dents = 0;
    float valeurs[NbSortes] = {};
    QString unite;
    QList<Jeu> jeux;
    QList<Porte> portes;
};

Porte porte(const Holder& h)
{
    Porte p;
    p.longueur = h.Length;
    for (int i = 1; i <= h.NbProfil && i <= h.Profil.count(); ++i) {
        const ProfilPoint& q = h.Profil[i];
        p.diametre = std::max(p.diametre, 2 * std::fabs(q.X));
        if (q.Kind != QLatin1String("M") && q.Kind != QLatin1String("NM"))
            p.contour << QPointF(std::fabs(q.X), q.Y);
    }
    return p;
}

QList<Jeu> jeux(const VBArray<CutParam>& param, int nb)
{
    QList<Jeu> r;
    for (int k = 1; k <= nb && k <= param.count(); ++k) {
        const CutParam& p = param[k];
        Jeu j;
        j.vc = p.Vc;
        j.fz = p.Fz;
        j.s = p.S;
        for (int n = 1; n <= 6; ++n)
            j.f[n - 1] = p.Fn(n);
        for (int n = 2; n <= 6; ++n)
            j.pc[n - 2] = p.Pc_Fn(n);
        r << j;
    }
    return r;
}

void fraise(Element& e, const Cutter& c)
{
    e.type = c.NumType;
    e.valeurs[Diametre] = c.Diameter;
    e.valeurs[Rayon] = c.Radius;
    e.valeurs[Angle] = c.PointAng;
    e.valeurs[Coupe] = c.CutEdgeLen;
    e.valeurs[Totale] = c.TotalLen;
    e.valeurs[Queue] = c.ShankDiam;
    e.valeurs[Plongee] = c.PlungeAng;
    e.dents = c.EdgeNr;
    e.unite = c.Unit.trimmed().toUpper();
}

QList<Element> elements()
{
    const ToolListe& l = Librairie();
    QList<Element> r;
    for (int i = 1; i <= l.NB_Tool_Ind; ++i) {
        const Cutter& c = l.Cutters[l.Tool_Ind[i]];
        Element e;
        e.genre = QStringLiteral("cutter");
        e.nom = c.Ident;
        fraise(e, c);
        e.valeurs[Jauge] = c.Length;
        e.numero = c.Number;
        e.jeux = jeux(c.Param, c.NbCutPara);
        r << e;
    }
    for (int i = 1; i <= l.NB_Comp_Ind; ++i) {
        const Holder& h = l.Holders[l.Comp_Ind[i]];
        Element e;
        e.genre = QStringLiteral("component");
        e.nom = h.Ident;
        e.valeurs[Jauge] = h.Length;
        e.unite = h.Unit.trimmed().toUpper();
        e.portes << porte(h);
        r << e;
    }
    for (const Tool& t : l.Tools) {
        Element e;
        e.genre = QStringLiteral("assembly");
        e.nom = t.Ident;
        // The assembly's own sets, then its cutter's: what its lines carry.
        e.jeux = jeux(t.Param, t.NbCutPara);
        if (l.Cutters.valid(t.CutterIndex)) {
            const Cutter& c = l.Cutters[t.CutterIndex];
            fraise(e, c);
            e.jeux << jeux(c.Param, c.NbCutPara);
        }
        const float pile = model::Longueur_Pile(l, t);
        e.valeurs[Jauge] = model::Longueur_Jauge(l, t, pile);
        e.valeurs[Sortie] = model::Longueur_Sortie(l, t, pile);
        for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
            if (l.Holders.valid(t.HolderList[k]))
                e.portes << porte(l.Holders[t.HolderList[k]]);
        e.numero = t.Number;
        r << e;
    }
    return r;
}

// The library's magazine: each pocket that holds a tool, with the number,
// length and radii a control is loaded with (its own, else its tool's).
QList<Element> poches()
{
    const ToolListe& l = Librairie();
    QList<Element> r;
    for (int i = 1; i <= l.NB_Tset && i <= l.Tsets.count(); ++i) {
        const Tset& p = l.Tsets[i];
        if (p.Name.isEmpty())
            continue;
        const Tset m = model::Poche_Mesuree(l, p);
        Element e;
        e.genre = QStringLiteral("pocket");
        e.nom = p.Name;
        e.numero = p.Number;
        e.valeurs[Jauge] = m.L;
        e.valeurs[Diametre] = 2 * m.R;
        e.valeurs[Rayon] = m.R2;
        r << e;
    }
    return r;
}

bool proche(double a, double b) { return std::fabs(a - b) <= std::max(2e-3, 1e-4 * std::fabs(a)); }

// The radius of an outline at a height: the largest of its segments there.
double rayonA(const QList<QPointF>& c, double y)
{
    double r = -1;
    for (qsizetype i = 0; i + 1 < c.size(); ++i) {
        const QPointF a = c[i], b = c[i + 1];
        const double bas = std::min(a.y(), b.y()), haut = std::max(a.y(), b.y());
        if (y < bas || y > haut || bas == haut)
            continue;
        r = std::max(r, a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()));
    }
    return r;
}

// Where two outlines differ: compared between every two heights either has
// a point at, so that the same shape drawn with other points is equal.
QString ecartContour(const QList<QPointF>& a, const QList<QPointF>& b)
{
    QList<double> h;
    for (const auto* c : {&a, &b})
        for (const QPointF& p : *c)
            h << p.y();
    std::sort(h.begin(), h.end());
    for (qsizetype i = 0; i + 1 < h.size(); ++i) {
        if (h[i + 1] - h[i] < 1e-3)
            continue;
        const double y = (h[i] + h[i + 1]) / 2;
        const double ra = rayonA(a, y), rb = rayonA(b, y);
        if (std::fabs(ra - rb) > std::max(5e-3, 1e-3 * std::fabs(ra)))
            return QStringLiteral("radius at %1: %2 -> %3").arg(y).arg(ra).arg(rb);
    }
    return QString();
}

struct Ecart {
    Sorte sorte;
    QString texte;
};

// The values of `b` that are not those of `a`. A value the record did not
// have (0, or no set), worked out by the reader, is no loss.
QList<Ecart> ecarts(const Element& a, const Element& b)
{
    QList<Ecart> r;
    auto v = [&](Sorte s, double x, double y) {
        if (x != 0 && !proche(x, y))
            r << Ecart{s, QStringLiteral("%1 %2 -> %3").arg(QLatin1String(nomsSortes[s])).arg(x).arg(y)};
    };
    if (a.type != b.type)
        r << Ecart{Type, QStringLiteral("type %1 -> %2").arg(a.type).arg(b.type)};
    for (Sorte s : {Jauge, Sortie, Coupe, Totale, Diametre, Rayon, Angle, Queue})
        v(s, a.valeurs[s], b.valeurs[s]);
    // A plunge of 90° is a straight plunge, what a cutter without a plunge
    // angle (0) does: the two are one value.
    const auto plongee = [](float x) { return x == 0 ? 90.0f : x; };
    v(Plongee, plongee(a.valeurs[Plongee]), plongee(b.valeurs[Plongee]));
    if (a.dents != 0 && a.dents != b.dents)
        r << Ecart{Dents, QStringLiteral("teeth %1 -> %2").arg(a.dents).arg(b.dents)};
    if (!a.unite.isEmpty() && a.unite != b.unite)
        r << Ecart{Unite, QStringLiteral("unit %1 -> %2").arg(a.unite, b.unite)};
    if (a.numero != b.numero)
        r << Ecart{Numero, QStringLiteral("number %1 -> %2").arg(a.numero).arg(b.numero)};
    // Cutting data: the sets in order, each value.
    if (!a.jeux.isEmpty()) {
        QStringList d;
        if (a.jeux.size() != b.jeux.size())
            d << QStringLiteral("sets %1 -> %2").arg(a.jeux.size()).arg(b.jeux.size());
        for (qsizetype k = 0; k < a.jeux.size() && k < b.jeux.size() && d.size() < 3; ++k) {
            const Jeu &x = a.jeux[k], &y = b.jeux[k];
            auto w = [&](const QString& quoi, double p, double q) {
                if (p != 0 && !proche(p, q))
                    d << QStringLiteral("set %1 %2 %3 -> %4").arg(k + 1).arg(quoi).arg(p).arg(q);
            };
            w(QStringLiteral("Vc"), x.vc, y.vc);
            w(QStringLiteral("fz"), x.fz, y.fz);
            w(QStringLiteral("S"), x.s, y.s);
            for (int n = 0; n < 6; ++n)
                w(QStringLiteral("F%1").arg(n + 1), x.f[n], y.f[n]);
            for (int n = 0; n < 5; ++n)
                w(QStringLiteral("F%1/F1").arg(n + 2), x.pc[n], y.pc[n]);
        }
        if (!d.isEmpty())
            r << Ecart{Conditions, QStringLiteral("cutting data ") + d.join(QStringLiteral(", "))};
    }
    // Holders: how many, then each one's length, diameter and outline.
    if (a.portes.size() != b.portes.size()) {
        r << Ecart{Portes, QStringLiteral("holders %1 -> %2").arg(a.portes.size()).arg(b.portes.size())};
    } else {
        for (qsizetype k = 0; k < a.portes.size(); ++k) {
            const Porte &x = a.portes[k], &y = b.portes[k];
            QString d;
            if (x.longueur != 0 && !proche(x.longueur, y.longueur))
                d = QStringLiteral("length %1 -> %2").arg(x.longueur).arg(y.longueur);
            else if (x.diametre != 0 && !proche(x.diametre, y.diametre))
                d = QStringLiteral("diameter %1 -> %2").arg(x.diametre).arg(y.diametre);
            else if (!x.contour.isEmpty())
                d = ecartContour(x.contour, y.contour);
            if (!d.isEmpty()) {
                r << Ecart{Portes, QStringLiteral("holder %1 %2").arg(k + 1).arg(d)};
                break;
            }
        }
    }
    return r;
}

// A name as a file system or a short field may leave it: letters and digits.
QString squelette(const QString& n)
{
    QString r;
    for (const QChar c : n)
        if (c.isLetterOrNumber())
            r += c.toLower();
    return r;
}

// The lines a box said, each naming what it names: a name listed under a
// count's heading ("    name", indented) is "heading : name".
QStringList lignesDites(const QString& dit)
{
    QStringList r;
    QString entete;
    for (const QString& l : dit.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (l.startsWith(QLatin1String("    "))) {
            QString nom = l;
            while (nom.startsWith(QLatin1Char(' ')))
                nom.remove(0, 1);
            r << entete + QStringLiteral(" : ") + nom;
            continue;
        }
        entete = l;
        r << l;
    }
    return r;
}

// True when `nom` stands whole in the line: what is before and after it is
// the line's end, a blank or a separator, never more of a name ("T1" is not
// named by a line about "T10", nor "Ø10 " by one about "Ø10 drill").
bool nomEntier(const QString& ligne, const QString& nom)
{
    if (nom.isEmpty())
        return false;
    static const QString separateurs = QStringLiteral(" \t:;,'\"()[]<>«»");
    for (qsizetype i = ligne.indexOf(nom); i >= 0; i = ligne.indexOf(nom, i + 1)) {
        const qsizetype fin = i + nom.size();
        const bool avant = i == 0 || separateurs.contains(ligne[i - 1]) || nom.front().isSpace();
        const bool apres = fin == ligne.size() || separateurs.contains(ligne[fin]) || nom.back().isSpace();
        if (avant && apres)
            return true;
    }
    return false;
}

// True when a line names the element with that kind of difference.
bool nomme(const QStringList& lignes, const QString& nom, Sorte sorte)
{
    // An element without a name is named by a blank item of a list.
    if (nom.trimmed().isEmpty())
        return sorte == Present && std::any_of(lignes.cbegin(), lignes.cend(), [](const QString& l) {
                   return l.endsWith(QLatin1String(" : ")) && l.size() > 3;
               });
    // A file's code page may leave "?" for the characters it lacks.
    const QString code = Cp1252::decode(Cp1252::encode(nom));
    const QStringList& m = motsDe(sorte);
    // Plural marks are read as the word: "longueur(s) totale(s)".
    static const QRegularExpression pluriel(QStringLiteral("\\((s|x|es|ies)\\)"));
    for (const QString& l : lignes) {
        if (!nomEntier(l, nom) && !nomEntier(l, code))
            continue;
        const QString t = QString(l).remove(pluriel).toLower();
        if (m.isEmpty() || std::any_of(m.cbegin(), m.cend(), [&t](const QString& x) { return t.contains(x); }))
            return true;
    }
    return false;
}

// One row of a table: for each kind, the elements compared and how they came back.
struct Compte {
    int elements = 0, egaux = 0, nommes = 0, nonNommes = 0;
};

struct Bilan {
    int elements = 0, egaux = 0, nommes = 0;
    Compte sortes[NbSortes];
    QStringList nonNommes;
    QStringList nommes_; // the named differences, for a reader of the test's output
};

// Each element of `avant` found again in `apres` (by kind and the letters
// and digits of its name, as a file system or a field of one case leaves
// it) and compared; each difference must be named by one of `dits` (what
// the export said: its boxes).
Bilan comparer(const QList<Element>& avant, const QList<Element>& apres, const QStringList& dits)
{
    Bilan b;
    QStringList lignes;
    for (const QString& d : dits)
        lignes << lignesDites(d);
    // A name the export made unique ("A -> A_3", the clash rule's form, in
    // what it said) is found again under the name it was given for.
    QHash<QString, QString> renommes;
    static const QRegularExpression renomme(QStringLiteral("(?:^| : )(.+) -> (\\1_\\d+)$"));
    for (const QString& l : lignes) {
        const QRegularExpressionMatch m = renomme.match(l);
        if (m.hasMatch())
            renommes.insert(m.captured(2), m.captured(1));
    }
    QHash<QString, QList<int>> parNom;
    for (int i = 0; i < apres.size(); ++i)
        parNom[apres[i].genre + QLatin1Char('/') + squelette(renommes.value(apres[i].nom, apres[i].nom))] << i;
    // Elements of one name are told apart by their values: each takes the
    // one left that differs from it least (the first of equals), so that an
    // element that comes back as another kind shifts no other.
    auto prendre = [&](const Element& e, QList<int>& l, const std::function<Element(const Element&)>& vu) {
        qsizetype meilleur = -1, moins = 0;
        for (qsizetype i = 0; i < l.size() && (meilleur < 0 || moins > 0); ++i) {
            const qsizetype n = ecarts(e, vu(apres[l[i]])).size();
            if (meilleur < 0 || n < moins) {
                meilleur = i;
                moins = n;
            }
        }
        return meilleur < 0 ? -1 : l.takeAt(meilleur);
    };
    auto tel = [](const Element& x) { return x; };
    QList<int> places(avant.size(), -1);
    for (int k = 0; k < avant.size(); ++k)
        places[k] = prendre(avant[k], parNom[avant[k].genre + QLatin1Char('/') + squelette(avant[k].nom)], tel);
    // A cutter alone that comes back as an assembly of its name (a format
    // whose every tool is an assembly) is compared as a cutter: its type,
    // dimensions and length; the change of kind is a difference of its own.
    auto commeFraise = [](const Element& x) {
        Element r = x;
        r.genre = QStringLiteral("cutter");
        r.valeurs[Sortie] = 0;
        r.portes.clear();
        return r;
    };
    QList<bool> devenu(avant.size(), false);
    for (int k = 0; k < avant.size(); ++k)
        if (places[k] < 0 && avant[k].genre == QLatin1String("cutter")) {
            places[k] = prendre(avant[k], parNom[QStringLiteral("assembly/") + squelette(avant[k].nom)], commeFraise);
            devenu[k] = places[k] >= 0;
        }
    for (int k = 0; k < avant.size(); ++k) {
        const Element& e = avant[k];
        ++b.elements;
        QList<Ecart> d;
        if (places[k] < 0)
            d << Ecart{Present, QStringLiteral("missing")};
        else if (devenu[k])
            d = ecarts(e, commeFraise(apres[places[k]]));
        else
            d = ecarts(e, apres[places[k]]);
        // Each kind of value: equal, named or not.
        bool tout = true;
        QStringList sansNom;
        for (int s = 0; s < NbSortes; ++s) {
            Compte& c = b.sortes[s];
            ++c.elements;
            const bool ecart = std::any_of(d.cbegin(), d.cend(), [s](const Ecart& x) { return x.sorte == s; });
            if (!ecart) {
                ++c.egaux;
                continue;
            }
            if (nomme(lignes, e.nom, Sorte(s))) {
                ++c.nommes;
            } else {
                ++c.nonNommes;
                sansNom << QLatin1String(nomsSortes[s]);
                tout = false;
            }
        }
        QStringList textes;
        for (const Ecart& x : d)
            textes << x.texte;
        const QString ligne = e.genre + QLatin1Char(' ') + e.nom + QStringLiteral(": ") + textes.join(QStringLiteral(", ")) +
                              (sansNom.isEmpty() ? QString() : QStringLiteral(" [unnamed: ") + sansNom.join(QStringLiteral(", ")) + QLatin1Char(']'));
        if (d.isEmpty()) {
            ++b.egaux;
        } else if (tout) {
            ++b.nommes;
            b.nommes_ << ligne;
        } else {
            b.nonNommes << ligne;
        }
    }
    return b;
}

// The table of the whole run, by writer and kind of value (both passes).
std::map<std::string, std::array<Compte, NbSortes>>& tableEcrivains()
{
    static std::map<std::string, std::array<Compte, NbSortes>> t;
    return t;
}

void ajouter(const std::string& ecrivain, const Bilan& b)
{
    auto& t = tableEcrivains()[ecrivain];
    for (int s = 0; s < NbSortes; ++s) {
        t[s].elements += b.sortes[s].elements;
        t[s].egaux += b.sortes[s].egaux;
        t[s].nommes += b.sortes[s].nommes;
        t[s].nonNommes += b.sortes[s].nonNommes;
    }
}

// Printed once every library has run.
class TableFinale : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (tableEcrivains().empty())
            return;
        std::cout << "\nBy writer and kind of value (both passes; elements / equal / named / unnamed):\n";
        std::cout << std::left << std::setw(20) << "writer";
        for (int s = 0; s < NbSortes; ++s)
            std::cout << " | " << nomsSortes[s];
        std::cout << "\n";
        for (const auto& [nom, t] : tableEcrivains()) {
            std::cout << std::left << std::setw(20) << nom;
            for (int s = 0; s < NbSortes; ++s)
                std::cout << " | " << t[s].elements << "/" << t[s].egaux << "/" << t[s].nommes << "/" << t[s].nonNommes;
            std::cout << "\n";
        }
    }
};

[[maybe_unused]] ::testing::Environment* const tableFinale = ::testing::AddGlobalTestEnvironment(new TableFinale);

// ---- The writers --------------------------------------------------------------------

// A menu command that writes to `chemin` (asked in its file box, Yes to
// any question): what its boxes said.
QString parMenu(const QString& chemin, const std::function<void()>& commande)
{
    ScriptedUi ui;
    if (!chemin.isEmpty())
        ui.fileNames << chemin;
    ui.answers << ui::Answer::Yes;
    commande();
    QString r;
    for (const auto& b : ui.boxes)
        r += b.text + QLatin1Char('\n');
    return r;
}

QString boiteExport(int index, const QString& chemin)
{
    return parMenu(chemin, [index] { MenuExport::Mnu_Export_Click(index); });
}

// Each stand-alone cutter, component and assembly through the tree's ISO
// 13399 export, a file of its own; every box, one after another.
QString ecrireISO13399(const QString& d)
{
    ToolListe& l = Librairie();
    QString boites;
    // The export of one element speaks of that element: each loss its box
    // counts ("N text") is said of it.
    auto exporter = [&](int cutter, int composant, int assemblage, const QString& fichier, const QString& nom) {
        l.Sel_Comp = composant;
        l.Sel_Tool = cutter;
        l.Sel_Assm = assemblage;
        ScriptedUi ui;
        ui.fileNames << d + QLatin1Char('/') + fichier + QStringLiteral(".p21");
        MenuExportElement::Click(QStringLiteral("mnuExportISO13399"));
        for (const auto& b : ui.boxes) {
            // A failure says the element is not written.
            if (b.icon == ui::Icon::Critical)
                boites += b.text.simplified() + QStringLiteral(" : ") + nom + QLatin1Char('\n');
            for (const QString& ligne : b.text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
                if (ligne.front().isDigit())
                    boites += ligne + QStringLiteral(" : ") + nom + QLatin1Char('\n');
        }
    };
    for (int i = 1; i <= l.NB_Tool_Ind; ++i)
        exporter(l.Tool_Ind[i], 0, 0, QStringLiteral("f%1").arg(i), l.Cutters[l.Tool_Ind[i]].Ident);
    for (int i = 1; i <= l.NB_Comp_Ind; ++i)
        exporter(0, l.Comp_Ind[i], 0, QStringLiteral("c%1").arg(i), l.Holders[l.Comp_Ind[i]].Ident);
    for (int i = 1; i <= l.NB_Assm; ++i)
        exporter(0, 0, i, QStringLiteral("a%1").arg(i), l.Tools[i].Ident);
    return boites;
}

// Each file in the order it was written (f2 before f10), so that elements
// of one name come back in their order.
void lireISO13399(const QString& d)
{
    LECTURE_ISO13399::Installer_Import();
    QStringList fichiers = QDir(d).entryList({QStringLiteral("*.p21")}, QDir::Files);
    std::sort(fichiers.begin(), fichiers.end(), [](const QString& a, const QString& b) {
        return std::pair(a.front(), a.mid(1).chopped(4).toInt()) < std::pair(b.front(), b.mid(1).chopped(4).toInt());
    });
    for (const QString& f : fichiers)
        LECTURE_ISO13399::Lecture_ISO13399(d + QLatin1Char('/') + f);
}

struct Ecrivain {
    const char* nom;
    std::function<QString(const QString&)> ecrire; // into a fresh folder; what the boxes said
    std::function<void(const QString&)> lire;
};

QString dans(const QString& d, const char* f) { return d + QLatin1Char('/') + QLatin1String(f); }

QString worknc(const QString& d, int version, bool hlx)
{
    Regler_Export_WorkNC(d, version, hlx);
    return boiteExport(6, QString());
}

void lireWorkNC(const QString& d)
{
    settings().LectureHLX = settings().ExportHLX;
    Relire_Dossier_WorkNC(d + QStringLiteral("/Tools"));
}

QString vericut(const QString& d, bool composants)
{
    settings().VericutMultiHolder = composants;
    return boiteExport(4, dans(d, "lib.tls"));
}

std::vector<Ecrivain> ecrivains()
{
    return {
        {"native", [](const QString& d) { return boiteExport(1, dans(d, "lib.xml")); },
         [](const QString& d) { LECTURE_XML::Lecture_Librairie_XML(dans(d, "lib.xml"), 1, QString()); }},
        {"txf", [](const QString& d) { return boiteExport(3, dans(d, "lib.txf")); },
         [](const QString& d) { LECTURE_TEBIS::Lecture_Librairie_TXF(dans(d, "lib.txf"), -1, QString()); }},
        {"vericut one holder", [](const QString& d) { return vericut(d, false); },
         [](const QString& d) { LECTURE_VERICUT::Lecture_Vericut_XML(dans(d, "lib.tls")); }},
        {"vericut components", [](const QString& d) { return vericut(d, true); },
         [](const QString& d) { LECTURE_VERICUT::Lecture_Vericut_XML(dans(d, "lib.tls")); }},
        {"ncsimul", [](const QString& d) { return boiteExport(5, dans(d, "lib.lib")); },
         [](const QString& d) {
             model::DossierImport() = d;
             LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(dans(d, "lib.lib"), 0, 0);
         }},
        {"worknc 0", [](const QString& d) { return worknc(d, 0, false); }, lireWorkNC},
        {"worknc 0 hlx", [](const QString& d) { return worknc(d, 0, true); }, lireWorkNC},
        {"worknc 7", [](const QString& d) { return worknc(d, 7, false); }, lireWorkNC},
        {"worknc 7 hlx", [](const QString& d) { return worknc(d, 7, true); }, lireWorkNC},
        {"csv", [](const QString& d) { return boiteExport(9, dans(d, "lib.csv")); },
         [](const QString& d) { LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(dans(d, "lib.csv"), true); }},
        {"bdci", [](const QString& d) { return boiteExport(10, d); },
         [](const QString& d) { LECTURE_BDCI::Lecture_BDCI(d, true); }},
        {"iso 13399", ecrireISO13399, lireISO13399},
    };
}

// The writers of a library's magazine, as the magazine and Heidenhain menus
// write them; each is read back with the library open, as a machine table
// is: its pockets find their tools by name. (The Siemens set-up program and
// the PowerMill macro have no reader to come back through.)
void viderMagasin()
{
    ToolListe& l = Librairie();
    l.Tsets.clear();
    l.NB_Tset = 0;
    model::resetMagasin();
}

std::vector<Ecrivain> ecrivainsMagasin()
{
    return {
        {"tset", [](const QString& d) { return parMenu(dans(d, "mag.txf"), [] { CommandesMagasin::mnuExportTset_Click(2); }); },
         [](const QString& d) {
             viderMagasin();
             LECTURE_TEBIS::Lecture_TSet_TXF(dans(d, "mag.txf"), 1);
         }},
        {"tool.t", [](const QString& d) { return parMenu(dans(d, "TOOL.T"), [] { CommandesMagasin::MnuHeidenhain_Click(2); }); },
         [](const QString& d) {
             viderMagasin();
             LECTURE_HEIDENHAIN::Lecture_Tool_T(dans(d, "TOOL.T"), 0);
         }},
    };
}

class BibliothequesReelles : public TestExportsFrancais, public ::testing::WithParamInterface<size_t> {
protected:
    // The checked save syncs each file to disk: the thousands of files of a
    // round go to memory where the machine has a memory file system.
    QString racine()
    {
        if (!memoire && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            memoire = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tallemo-corpus-XXXXXX"));
        // TALLEMO_GARDER keeps the files written, to look at them.
        if (memoire && qEnvironmentVariableIsSet("TALLEMO_GARDER"))
            memoire->setAutoRemove(false);
        return memoire && memoire->isValid() ? memoire->path() : dir;
    }
    std::unique_ptr<QTemporaryDir> memoire;

    void SetUp() override
    {
        TestExportsFrancais::SetUp();
        DispatchFormats::lecteursParDefaut();
    }

    // The library of the source, read as the Import menu reads it.
    void charger(const Source& s)
    {
        resetSettings();
        Settings& r = settings();
        r.MYLangId = 1036;
        // The user sees the box, not the error log (off by default).
        r.CreateLogFile = false;
        Tables_Lecture::Charger();
        model::reset();
        s.lire();
    }

    // Written with `e` into `d` and read back into an empty library: what
    // the export's boxes said. A magazine is read back with its library
    // open (`garder`).
    static QString passer(const Ecrivain& e, const QString& d, bool garder = false)
    {
        QDir().mkpath(d);
        const QString dit = e.ecrire(d);
        if (!garder)
            model::reset();
        e.lire(d);
        return dit;
    }

    // Both passes of one writer over what `prendre` takes of the library.
    void tenir(const Source& s, const Ecrivain& e, const std::function<QList<Element>()>& prendre, bool garder)
    {
        const QList<Element> lu = prendre();
        if (lu.isEmpty())
            return;
        const QString d = racine() + QLatin1Char('/') + QLatin1String(e.nom);
        const QString dit1 = passer(e, d + QStringLiteral("/1"), garder);
        const QList<Element> un = prendre();
        const QString dit2 = passer(e, d + QStringLiteral("/2"), garder);
        const QList<Element> deux = prendre();
        // The first pass, the second against the library before the export
        // (an element lost in the first stays lost), and what the second
        // round changed of the first, which its own box must name.
        const Bilan b1 = comparer(lu, un, {dit1});
        const Bilan b2 = comparer(lu, deux, {dit1, dit2});
        const Bilan encore = comparer(un, deux, {dit2});
        ajouter(e.nom, b1);
        ajouter(e.nom, b2);
        const auto nonNommes = [](const Bilan& b) { return b.nonNommes.size(); };
        std::cout << "| " << s.nom << " | " << e.nom << " | " << b1.elements << " | " << b1.egaux << " | "
                  << b1.nommes << " | " << nonNommes(b1) << " | " << b2.egaux << " | " << b2.nommes << " | "
                  << nonNommes(b2) << " | " << nonNommes(encore) << " |";
        // The kinds of value that came back otherwise, with their counts.
        for (int k = 0; k < NbSortes; ++k)
            if (b1.sortes[k].nommes + b1.sortes[k].nonNommes + b2.sortes[k].nommes + b2.sortes[k].nonNommes > 0)
                std::cout << " " << nomsSortes[k] << " " << b1.sortes[k].nommes << "+" << b1.sortes[k].nonNommes << "/"
                          << b2.sortes[k].nommes << "+" << b2.sortes[k].nonNommes << ";";
        std::cout << "\n";
        if (qEnvironmentVariableIsSet("TALLEMO_DETAIL"))
            std::cout << "SAID:\n" << dit1.toStdString() << "\nNAMED:\n"
                      << b1.nommes_.join(QLatin1Char('\n')).toStdString() << "\nUNNAMED:\n"
                      << b1.nonNommes.join(QLatin1Char('\n')).toStdString() << "\nSAID2:\n" << dit2.toStdString()
                      << "\nNAMED2:\n" << b2.nommes_.join(QLatin1Char('\n')).toStdString()
                      << "\nUNNAMED2:\n" << b2.nonNommes.join(QLatin1Char('\n')).toStdString() << "\nAGAIN:\n"
                      << encore.nonNommes.join(QLatin1Char('\n')).toStdString() << "\n";
        EXPECT_TRUE(b1.nonNommes.isEmpty()) << "first pass, " << b1.nonNommes.size() << " unnamed:\n"
                                            << b1.nonNommes.mid(0, 20).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b2.nonNommes.isEmpty()) << "second pass, " << b2.nonNommes.size() << " unnamed:\n"
                                            << b2.nonNommes.mid(0, 20).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(encore.nonNommes.isEmpty()) << "changed again by the second pass, " << encore.nonNommes.size()
                                                << " unnamed:\n"
                                                << encore.nonNommes.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    }
};

TEST_P(BibliothequesReelles, EveryWriterGivesBackEveryValueOrItsBoxNamesIt)
{
    const Source s = sources()[GetParam()];
    if (!s.absent.empty())
        GTEST_SKIP() << s.absent;
    std::cout << "| library | writer | elements | equal | named | unnamed | 2nd: equal | named | unnamed | "
                 "changed again, unnamed | kinds named+unnamed (1st/2nd) |\n";
    // TALLEMO_ECRIVAIN runs only the writers whose name holds it.
    const QString seul = qEnvironmentVariable("TALLEMO_ECRIVAIN");
    const auto pris = [&seul](const Ecrivain& e) { return seul.isEmpty() || QLatin1String(e.nom).contains(seul); };
    for (const Ecrivain& e : ecrivains()) {
        if (!pris(e))
            continue;
        SCOPED_TRACE(s.nom + " through " + e.nom);
        charger(s);
        ASSERT_FALSE(elements().isEmpty());
        tenir(s, e, elements, false);
    }
    // A library with a magazine: its pockets through the machine tables.
    for (const Ecrivain& e : ecrivainsMagasin()) {
        if (!pris(e))
            continue;
        SCOPED_TRACE(s.nom + " through " + e.nom);
        charger(s);
        tenir(s, e, poches, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BibliothequesReelles, ::testing::Range<size_t>(0, sources().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             const std::string nom = sources()[i.param].nom;
                             std::string n;
                             for (char c : nom)
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

} // namespace

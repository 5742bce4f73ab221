// The peers' real libraries (the corpus every checkout has, and the rich
// library of the tests) through every writer of whole libraries and back,
// set up as the Import and Export menus are: each element that comes back
// has what a machine runs on (type, diameter, corner radius, point angle,
// cutting length, gauge length, out length, number of holders, tool number)
// unless the export names that element (its box, or the error log the box
// sends the user to) or the element as left out. What came back, written
// again by the same writer, comes back the same. A library with a magazine
// sends its pockets (number, length, radii) through the TSet file and TOOL.T
// the same way. Each library prints its row of the table: elements, equal,
// named, unnamed.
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
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// ---- The libraries ------------------------------------------------------------------

QString corpus(const QString& chemin) { return testenv::sourcePath(QStringLiteral("../shared/corpus/") + chemin); }

struct Source {
    std::string nom;
    std::function<void()> lire;
    // Read from the corpus beside the checkout, which a clone alone lacks.
    bool duCorpus = true;
};

// The VERICUT libraries of the corpus, by name (listed without Qt: the test
// list is made before the application starts). None without the corpus.
std::vector<std::string> fichiersVericut()
{
    std::vector<std::string> r;
    std::error_code erreur;
    for (std::filesystem::directory_iterator
             f(std::string(TALLEMO_SOURCE_DIR) + "/../shared/corpus/vericut", erreur),
         fin;
         !erreur && f != fin; f.increment(erreur))
        if (f->path().extension() == ".tls")
            r.push_back(f->path().stem().string());
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<Source> sources()
{
    std::vector<Source> r;
    for (const std::string& f : fichiersVericut()) {
        const QString chemin = QStringLiteral("vericut/") + QString::fromStdString(f) + QStringLiteral(".tls");
        r.push_back({"vericut " + f, [chemin] { LECTURE_VERICUT::Lecture_Vericut_XML(corpus(chemin)); }});
    }
    for (const char* u : {"english", "metric"}) {
        const QString base = QStringLiteral("nx/") + QLatin1String(u);
        r.push_back({std::string("nx ") + u, [base] {
                         LECTURE_NX::Lecture_NX_DAT(corpus(base + QStringLiteral("_holder_database.dat")), false);
                         LECTURE_NX::Lecture_NX_DAT(corpus(base + QStringLiteral("_tool_database.dat")), false);
                     }});
    }
    // The ISO 13399 files, one library of them all.
    r.push_back({"iso 13399", [] {
                     LECTURE_ISO13399::Installer_Import();
                     const QString d = corpus(QStringLiteral("iso13399"));
                     for (const QString& f : QDir(d).entryList({QStringLiteral("*.p21")}, QDir::Files, QDir::Name))
                         LECTURE_ISO13399::Lecture_ISO13399(d + QLatin1Char('/') + f);
                 }});
    r.push_back({"fusion", [] {
                     LECTURE_FUSION360::Lecture_Fusion360_JSON(
                         corpus(QStringLiteral("fusion/BROTHER SPEEDIO ALUMINUM.json")));
                 }});
    r.push_back({"rich library", [] { richlib::build(); }, false});
    return r;
}

// ---- What is compared ---------------------------------------------------------------

// One element as a machine uses it.
struct Element {
    QString genre; // "cutter", "component" or "assembly"
    QString nom;
    int type = 0;
    float diametre = 0, rayon = 0, angle = 0, coupe = 0, jauge = 0, sortie = 0;
    int porte = 0, numero = 0;
};

void fraise(Element& e, const Cutter& c)
{
    e.type = c.NumType;
    e.diametre = c.Diameter;
    e.rayon = c.Radius;
    e.angle = c.PointAng;
    e.coupe = c.CutEdgeLen;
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
        e.jauge = c.Length;
        e.numero = c.Number;
        r << e;
    }
    for (int i = 1; i <= l.NB_Comp_Ind; ++i) {
        const Holder& h = l.Holders[l.Comp_Ind[i]];
        Element e;
        e.genre = QStringLiteral("component");
        e.nom = h.Ident;
        e.jauge = h.Length;
        r << e;
    }
    for (const Tool& t : l.Tools) {
        Element e;
        e.genre = QStringLiteral("assembly");
        e.nom = t.Ident;
        if (l.Cutters.valid(t.CutterIndex))
            fraise(e, l.Cutters[t.CutterIndex]);
        const float pile = model::Longueur_Pile(l, t);
        e.jauge = model::Longueur_Jauge(l, t, pile);
        e.sortie = model::Longueur_Sortie(l, t, pile);
        e.porte = t.NbHolder;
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
        e.jauge = m.L;
        e.diametre = 2 * m.R;
        e.rayon = m.R2;
        r << e;
    }
    return r;
}

bool proche(float a, float b) { return std::fabs(a - b) <= std::max(2e-3f, 1e-4f * std::fabs(a)); }

// The values of `b` that are not those of `a`, one "what a -> b" each.
QStringList ecarts(const Element& a, const Element& b)
{
    QStringList r;
    // A length the record did not have, worked out by the reader, is no loss.
    auto v = [&](const char* quoi, float x, float y) {
        if (!proche(x, y) && !(x == 0 && std::strstr(quoi, "length")))
            r << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(quoi)).arg(x).arg(y);
    };
    if (a.type != b.type)
        r << QStringLiteral("type %1 -> %2").arg(a.type).arg(b.type);
    v("diameter", a.diametre, b.diametre);
    v("corner radius", a.rayon, b.rayon);
    v("point angle", a.angle, b.angle);
    v("cutting length", a.coupe, b.coupe);
    v("gauge length", a.jauge, b.jauge);
    v("out length", a.sortie, b.sortie);
    if (a.porte != b.porte)
        r << QStringLiteral("holders %1 -> %2").arg(a.porte).arg(b.porte);
    if (a.numero != b.numero)
        r << QStringLiteral("number %1 -> %2").arg(a.numero).arg(b.numero);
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

// The lines of what an export said, each naming one element with what it
// lost: the error log's "text (format) : name", and each name a box lists
// under its count's text, as "text : name".
QStringList lignesDites(const QString& dit)
{
    QStringList r;
    QString entete;
    for (const QString& l : dit.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (l.startsWith(QLatin1String("    "))) {
            r << entete + QStringLiteral(" : ") + l.trimmed();
            continue;
        }
        entete = l;
        r << l;
    }
    return r;
}

// The words one of which a line must hold to name a loss of this value (a
// cutter written as its nearest shape loses its dimensions; "values" without
// a place in the file are any of them).
QStringList motsDe(const QString& ecart)
{
    static const QList<QPair<QString, QStringList>> mots = {
        {QStringLiteral("type"), {QStringLiteral("type"), QStringLiteral("forme"), QStringLiteral("valeurs")}},
        {QStringLiteral("diameter"), {QStringLiteral("diam"), QStringLiteral("forme"), QStringLiteral("valeurs")}},
        {QStringLiteral("corner radius"), {QStringLiteral("rayon"), QStringLiteral("forme"), QStringLiteral("valeurs")}},
        {QStringLiteral("point angle"), {QStringLiteral("angle"), QStringLiteral("forme"), QStringLiteral("valeurs")}},
        {QStringLiteral("cutting length"), {QStringLiteral("longueur"), QStringLiteral("forme"), QStringLiteral("valeurs")}},
        {QStringLiteral("gauge length"), {QStringLiteral("longueur"), QStringLiteral("jauge"), QStringLiteral("valeurs")}},
        {QStringLiteral("out length"), {QStringLiteral("longueur"), QStringLiteral("sortie"), QStringLiteral("valeurs")}},
        {QStringLiteral("holders"), {QStringLiteral("porte"), QStringLiteral("composant"), QStringLiteral("pile")}},
        {QStringLiteral("number"), {QStringLiteral("numéro")}},
        {QStringLiteral("kind"), {QStringLiteral("assemblage")}},
    };
    for (const auto& [quoi, m] : mots)
        if (ecart.startsWith(quoi))
            return m;
    return {}; // missing: any line that names the element
}

// True when a line names the element with that loss.
bool nomme(const QStringList& lignes, const QString& nom, const QString& ecart)
{
    if (nom.isEmpty())
        return false;
    // The error log is Windows-1252: a name there has "?" for the
    // characters the code page lacks.
    const QString journal = Cp1252::decode(Cp1252::encode(nom));
    const QStringList m = motsDe(ecart);
    for (const QString& l : lignes) {
        if (!l.contains(nom) && !l.contains(journal))
            continue;
        const QString t = l.toLower();
        if (m.isEmpty() || std::any_of(m.cbegin(), m.cend(), [&t](const QString& x) { return t.contains(x); }))
            return true;
    }
    return false;
}

struct Bilan {
    int elements = 0, egaux = 0, nommes = 0;
    QStringList nonNommes;
    QStringList nommes_; // the named differences, for a reader of the test's output
};

// Each element of `avant` found again in `apres` (by kind and the letters
// and digits of its name, as a file system or a field of one case leaves
// it) and compared; `dit` is what the export
// said (its box and its error-log lines).
Bilan comparer(const QList<Element>& avant, const QList<Element>& apres, const QString& dit)
{
    Bilan b;
    const QStringList lignes = lignesDites(dit);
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
        r.sortie = 0;
        r.porte = 0;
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
        QStringList d;
        if (places[k] < 0)
            d << QStringLiteral("missing");
        else if (devenu[k])
            d << QStringLiteral("kind cutter -> assembly") << ecarts(e, commeFraise(apres[places[k]]));
        else
            d = ecarts(e, apres[places[k]]);
        if (d.isEmpty()) {
            ++b.egaux;
        } else if (std::all_of(d.cbegin(), d.cend(), [&](const QString& x) { return nomme(lignes, e.nom, x); })) {
            ++b.nommes;
            b.nommes_ << e.genre + QLatin1Char(' ') + e.nom + QStringLiteral(": ") + d.join(QStringLiteral(", "));
        } else {
            b.nonNommes << e.genre + QLatin1Char(' ') + e.nom + QStringLiteral(": ") + d.join(QStringLiteral(", "));
        }
    }
    return b;
}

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

// The lines the error log gained since `depuis` bytes.
QString journalDepuis(qint64 depuis)
{
    QFile f(places::programPath(QStringLiteral("error.log")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    f.seek(depuis);
    return Cp1252::decode(f.readAll());
}

qint64 tailleJournal() { return QFileInfo(places::programPath(QStringLiteral("error.log"))).size(); }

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
        // The writers name each element they cannot keep in the log.
        r.CreateLogFile = true;
        Tables_Lecture::Charger();
        model::reset();
        s.lire();
    }

    // Written with `e` into `d` and read back into an empty library: what
    // the export said.
    // A magazine is read back with its library open (`garder`).
    QString passer(const Ecrivain& e, const QString& d, bool garder = false)
    {
        QDir().mkpath(d);
        const qint64 avant = tailleJournal();
        const QString boite = e.ecrire(d);
        const QString dit = boite + journalDepuis(avant);
        if (!garder)
            model::reset();
        e.lire(d);
        return dit;
    }
};

// One row of the table, printed, and held to no unnamed difference.
void tenir(const Source& s, const Ecrivain& e, const Bilan& b1, const Bilan& b2, const QString& dit1, const QString& dit2)
{
    std::cout << "| " << s.nom << " | " << e.nom << " | " << b1.elements << " | " << b1.egaux << " | " << b1.nommes
              << " | " << b1.nonNommes.size() << " | " << b2.elements << " | " << b2.egaux << " | " << b2.nommes
              << " | " << b2.nonNommes.size() << " |\n";
    if (qEnvironmentVariableIsSet("TALLEMO_DETAIL"))
        std::cout << "SAID:\n" << dit1.toStdString() << "\nNAMED:\n" << b1.nommes_.join(QLatin1Char('\n')).toStdString()
                  << "\nUNNAMED:\n" << b1.nonNommes.join(QLatin1Char('\n')).toStdString() << "\nSAID2:\n"
                  << dit2.toStdString() << "\nNAMED2:\n" << b2.nommes_.join(QLatin1Char('\n')).toStdString() << "\n";
    EXPECT_TRUE(b1.nonNommes.isEmpty()) << "first pass, " << b1.nonNommes.size() << " unnamed:\n"
                                        << b1.nonNommes.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b2.nonNommes.isEmpty()) << "second pass, " << b2.nonNommes.size() << " unnamed:\n"
                                        << b2.nonNommes.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

TEST_P(BibliothequesReelles, EveryWriterGivesBackWhatAMachineRunsOnOrNamesIt)
{
    const Source s = sources()[GetParam()];
    if (s.duCorpus && !QFileInfo::exists(corpus(QString())))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    for (const Ecrivain& e : ecrivains()) {
        SCOPED_TRACE(s.nom + " through " + e.nom);
        charger(s);
        const QList<Element> lu = elements();
        ASSERT_FALSE(lu.isEmpty());
        const QString d = racine() + QLatin1Char('/') + QLatin1String(e.nom);
        const QString dit1 = passer(e, d + QStringLiteral("/1"));
        const QList<Element> un = elements();
        const Bilan b1 = comparer(lu, un, dit1);
        const QString dit2 = passer(e, d + QStringLiteral("/2"));
        tenir(s, e, b1, comparer(un, elements(), dit2), dit1, dit2);
    }
    // A library with a magazine: its pockets through the machine tables.
    for (const Ecrivain& e : ecrivainsMagasin()) {
        SCOPED_TRACE(s.nom + " through " + e.nom);
        charger(s);
        const QList<Element> lu = poches();
        if (lu.isEmpty())
            return;
        const QString d = racine() + QLatin1Char('/') + QLatin1String(e.nom);
        const QString dit1 = passer(e, d + QStringLiteral("/1"), true);
        const QList<Element> un = poches();
        const Bilan b1 = comparer(lu, un, dit1);
        const QString dit2 = passer(e, d + QStringLiteral("/2"), true);
        tenir(s, e, b1, comparer(un, poches(), dit2), dit1, dit2);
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

// Every format the program both writes and reads, in one table: a rich
// library is written, read back into an empty library and both are compared
// field by field through the library dump. A field that differs must be one
// the format has no place for, listed with the format (and, for the exports
// that say so, named in the export's result box); anything else fails.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/ecriture_worknc_hlx.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/lecture_powermill.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/lecture_bdci.h"
#include "formats/tables/lecture_csv_generique.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/library_fixture.h"
#include "support/rich_library.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <functional>

namespace {

// ---- The comparison ----------------------------------------------------------------

using Champs = QMap<QString, QString>;

// The dump of one record as "path" -> value; nested records give dotted paths.
void lireDump(const QString& dump, const QString& prefixe, Champs& champs)
{
    const QStringList lignes = dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList pile;
    QList<int> profondeurs;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        const int profondeur = int(l.size() - QString(l).trimmed().size()) / 2;
        while (!profondeurs.isEmpty() && profondeurs.last() >= profondeur) {
            profondeurs.removeLast();
            pile.removeLast();
        }
        const QString texte = l.trimmed();
        const qsizetype egal = texte.indexOf(QLatin1Char('='));
        const QString nom = egal < 0 ? texte : texte.left(egal);
        const QString chemin = (pile.isEmpty() ? prefixe : prefixe + pile.join(QLatin1Char('.')) + QLatin1Char('.')) + nom;
        champs.insert(chemin, egal < 0 ? QString() : texte.mid(egal + 1));
        const bool parent = i + 1 < lignes.size() &&
                            (lignes[i + 1].size() - QString(lignes[i + 1]).trimmed().size()) / 2 > profondeur;
        if (parent) {
            pile << nom;
            profondeurs << profondeur;
        }
    }
}

// An element as compared: its own fields and, for an assembly, those of its
// cutter and of its components in stack order (the indexes into the
// library's arrays are left out: they say where, not what).
struct Element {
    QString genre; // "Cutter", "Holder", "Tool"
    QString nom;
    Champs champs;
};

Champs vue(const ToolListe& lib, const QString& genre, int i)
{
    Champs c;
    if (genre == QLatin1String("Cutter")) {
        lireDump(model::dumpCutter(lib.Cutters[i]), QString(), c);
    } else if (genre == QLatin1String("Holder")) {
        lireDump(model::dumpHolder(lib.Holders[i]), QString(), c);
    } else {
        const Tool& t = lib.Tools[i];
        lireDump(model::dumpTool(t), QString(), c);
        c.remove(QStringLiteral("CutterIndex"));
        c.remove(QStringLiteral("HolderList"));
        if (lib.Cutters.valid(t.CutterIndex))
            lireDump(model::dumpCutter(lib.Cutters[t.CutterIndex]), QStringLiteral("Cutter."), c);
        for (int k = 1; k <= t.HolderList.count(); ++k)
            if (lib.Holders.valid(t.HolderList[k]))
                lireDump(model::dumpHolder(lib.Holders[t.HolderList[k]]),
                         QStringLiteral("Holder ") + QString::number(k) + QLatin1Char('.'), c);
    }
    return c;
}

QList<Element> elements(const ToolListe& lib)
{
    QList<Element> r;
    for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
        if (lib.Cutters.valid(lib.Tool_Ind[k]))
            r.append({QStringLiteral("Cutter"), lib.Cutters[lib.Tool_Ind[k]].Ident,
                      vue(lib, QStringLiteral("Cutter"), lib.Tool_Ind[k])});
    for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
        if (lib.Holders.valid(lib.Comp_Ind[k]))
            r.append({QStringLiteral("Holder"), lib.Holders[lib.Comp_Ind[k]].Ident,
                      vue(lib, QStringLiteral("Holder"), lib.Comp_Ind[k])});
    for (int i = 1; i <= lib.Tools.count(); ++i)
        r.append({QStringLiteral("Tool"), lib.Tools[i].Ident, vue(lib, QStringLiteral("Tool"), i)});
    return r;
}

// One difference: "Kind.path" with the values before and after. A missing
// element is "Kind.(missing)", one the reader added "Kind.(added)".
struct Ecart {
    QString element;
    QString cle;
    QString avant, apres;
};

// The elements are paired by kind and name, then the rest by order.
QList<Ecart> comparer(const QList<Element>& avant, const QList<Element>& apres, const QStringList& genres)
{
    QList<Ecart> r;
    for (const QString& genre : genres) {
        QList<const Element*> a, b;
        for (const Element& e : avant)
            if (e.genre == genre)
                a << &e;
        for (const Element& e : apres)
            if (e.genre == genre)
                b << &e;
        QList<QPair<const Element*, const Element*>> paires;
        for (qsizetype i = 0; i < a.size();) {
            qsizetype j = 0;
            while (j < b.size() && b[j]->nom != a[i]->nom)
                ++j;
            if (j < b.size()) {
                paires.append({a[i], b[j]});
                a.removeAt(i);
                b.removeAt(j);
            } else {
                ++i;
            }
        }
        while (!a.isEmpty() && !b.isEmpty())
            paires.append({a.takeFirst(), b.takeFirst()});
        for (const Element* e : a)
            r.append({e->nom, genre + QStringLiteral(".(missing)"), e->nom, QString()});
        for (const Element* e : b)
            r.append({e->nom, genre + QStringLiteral(".(added)"), QString(), e->nom});
        for (const auto& [x, y] : paires) {
            QStringList cles = x->champs.keys() + y->champs.keys();
            cles.removeDuplicates();
            for (const QString& cle : cles) {
                const QString va = x->champs.value(cle, QStringLiteral("(none)"));
                const QString vb = y->champs.value(cle, QStringLiteral("(none)"));
                if (va != vb)
                    r.append({x->nom, genre + QLatin1Char('.') + cle, va, vb});
            }
        }
    }
    return r;
}

bool couvert(const QString& cle, const QStringList& motifs)
{
    for (const QString& m : motifs) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
            m, QRegularExpression::NonPathWildcardConversion | QRegularExpression::UnanchoredWildcardConversion));
        const QRegularExpression ancre(QLatin1String("\\A(?:") + re.pattern() + QLatin1String(")\\z"));
        if (ancre.match(cle).hasMatch())
            return true;
    }
    return false;
}

// ---- The formats ------------------------------------------------------------------

// Fields every reading sets anew whatever the file held: the element's
// stamps and identity in this program, the file it came from, its place in
// the library and the library check's message.
const QStringList Toujours = {
    QStringLiteral("*.UID"),        QStringLiteral("*.MTime"),         QStringLiteral("*.OriginalFile"),
    QStringLiteral("*.Error_Msg"),  QStringLiteral("*.Hidden"),        QStringLiteral("*.AssemblyOnly"),
    QStringLiteral("Tool.Cutter.UID"), QStringLiteral("Tool.Cutter.MTime"),
};

struct Groupe {
    // The text the export's result box shows for these losses (0: the
    // export has no such list; the losses are only documented here).
    int texte = 0;
    QStringList motifs;
};

struct Format {
    std::string nom;
    // The kinds of element the format holds.
    QStringList genres;
    // Writes the process-wide library into `dossier`.
    std::function<void(const QString& dossier)> ecrire;
    // Reads what was written into the (emptied) process-wide library.
    std::function<void(const QString& dossier)> lire;
    // What the format has no place for.
    QList<Groupe> pertes;
    // Differences mended on another branch at the same time: drop these
    // once that branch is merged.
    QStringList ailleurs;
    // The losses the export's result box lists after the write above.
    std::function<QString()> boite;
};

const QStringList TousGenres = {QStringLiteral("Cutter"), QStringLiteral("Holder"), QStringLiteral("Tool")};

QString fichier(const QString& dossier, const char* nom) { return dossier + QLatin1Char('/') + QLatin1String(nom); }

QStringList fichiersSous(const QString& dossier, const QString& motif)
{
    QStringList r;
    QDirIterator it(dossier, {motif}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    r.sort();
    return r;
}

QList<Format> formats()
{
    QList<Format> t;
    {
        Format f{"native", TousGenres};
        f.ecrire = [](const QString& d) { ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(fichier(d, "lib.xml"), 1), 0); };
        f.lire = [](const QString& d) { LECTURE_XML::Lecture_Librairie_XML(fichier(d, "lib.xml"), 1, QString()); };
        t << f;
    }
    for (float v : {1.1f, 1.2f, 2.0f, 2.1f, 2.2f, 2.3f, 4.1f}) {
        Format f{"txf_" + QByteArray::number(v, 'f', 1).toStdString(), TousGenres};
        f.ecrire = [v](const QString& d) {
            ECRITURE_TEBIS_TXF::VersionForcee forcee(v);
            ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
            ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(fichier(d, "lib.txf")), 0);
        };
        f.lire = [](const QString& d) { LECTURE_TEBIS::Lecture_Librairie_TXF(fichier(d, "lib.txf"), -1, QString()); };
        t << f;
    }
    {
        Format f{"vericut", TousGenres};
        f.ecrire = [](const QString& d) { ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(fichier(d, "lib.tls"), -1), 0); };
        f.lire = [](const QString& d) { LECTURE_VERICUT::Lecture_Vericut_XML(fichier(d, "lib.tls")); };
        t << f;
    }
    {
        Format f{"ncsimul", TousGenres};
        f.ecrire = [](const QString& d) { ASSERT_EQ(ECRITURE_NCSIMUL_LIB::Export_NCSimul(fichier(d, "lib.lib"), -1), 0); };
        f.lire = [](const QString& d) {
            model::DossierImport() = d;
            LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(fichier(d, "lib.lib"), 0, 0);
        };
        t << f;
    }
    {
        // One exchange file per element.
        Format f{"iso13399", TousGenres};
        f.ecrire = [](const QString& d) {
            const ToolListe& lib = Librairie();
            for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
                ECRITURE_ISO13399::Export_STP_Tool(d + QStringLiteral("/c%1.p21").arg(k), lib.Cutters[lib.Tool_Ind[k]],
                                                   lib.Tool_Ind[k]);
            for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
                ECRITURE_ISO13399::Export_STP_Comp(d + QStringLiteral("/h%1.p21").arg(k), lib.Holders[lib.Comp_Ind[k]]);
            for (int i = 1; i <= lib.Tools.count(); ++i)
                ECRITURE_ISO13399::Export_STP_Assm(d + QStringLiteral("/t%1.p21").arg(i), lib.Tools[i]);
        };
        f.lire = [](const QString& d) {
            LECTURE_ISO13399::Installer_Import();
            for (const QString& p : fichiersSous(d, QStringLiteral("*.p21")))
                LECTURE_ISO13399::Lecture_ISO13399(p);
        };
        t << f;
    }
    {
        Format f{"csv", TousGenres};
        f.ecrire = [](const QString& d) { ECRITURE_CSV::Export_CSV(fichier(d, "lib.csv"), 2); };
        f.lire = [](const QString& d) { LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(fichier(d, "lib.csv"), true); };
        t << f;
    }
    {
        Format f{"bdci", TousGenres};
        f.ecrire = [](const QString& d) { ASSERT_GE(ECRITURE_BDCI_XML::Export_BDCI(d), 0); };
        f.lire = [](const QString& d) { LECTURE_BDCI::Lecture_BDCI(d, true); };
        t << f;
    }
    {
        // The folder export read back as the folder imports read it: the
        // tool files, then the holder libraries.
        Format f{"worknc", TousGenres};
        f.ecrire = [](const QString& d) {
            Settings& s = settings();
            s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
            s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
            s.ExportHLX = true;
            s.Version_WNC = 7;
            QString chemin;
            ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);
        };
        f.lire = [](const QString& d) {
            settings().LectureHLX = true;
            for (const QString& p : fichiersSous(d + QStringLiteral("/Tools"), QStringLiteral("*.wkz")))
                LECTURE_WORKNC::Lecture_WKZ(p, true, d + QStringLiteral("/Tools"), QStringLiteral("MM"));
        };
        t << f;
    }
    {
        // Components only, one file each.
        Format f{"pmlth", {QStringLiteral("Holder")}};
        f.ecrire = [](const QString& d) {
            settings().Chemin_Holder_PowerMill = d;
            QString chemin;
            ASSERT_EQ(ECRITURE_PowerMill::Export_PMLTH(chemin, 1), 0);
        };
        f.lire = [](const QString& d) {
            for (const QString& p : fichiersSous(d, QStringLiteral("*.PMLTH")))
                LECTURE_PowerMill::Lecture_PMLTH(p, false, -1, 0.0f);
        };
        t << f;
    }
    {
        // Components only, one holder library each.
        Format f{"hlx", {QStringLiteral("Holder")}};
        f.ecrire = [](const QString& d) {
            const ToolListe& lib = Librairie();
            for (int k = 1; k <= lib.Comp_Ind.count(); ++k)
                ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLX_Composant(d + QStringLiteral("/h%1.hlx").arg(k),
                                                                   lib.Holders[lib.Comp_Ind[k]]));
        };
        f.lire = [](const QString& d) {
            for (const QString& p : fichiersSous(d, QStringLiteral("*.hlx")))
                LECTURE_WORKNC::Lecture_HLX(p, false);
        };
        t << f;
    }
    return t;
}

class AllerRetour : public TestLibrairie, public ::testing::WithParamInterface<int> {};

TEST_P(AllerRetour, WhatDiffersIsWhatTheFormatCannotCarry)
{
    const Format f = formats()[GetParam()];
    SCOPED_TRACE(f.nom);
    richlib::build();
    const QList<Element> avant = elements(lib());
    f.ecrire(dir);
    const QString boite = f.boite ? f.boite() : QString();
    model::reset();
    f.lire(dir);
    const QList<Element> apres = elements(lib());

    QStringList inattendus;
    QSet<int> textesVus;
    for (const Ecart& e : comparer(avant, apres, f.genres)) {
        if (couvert(e.cle, Toujours) || couvert(e.cle, f.ailleurs))
            continue;
        bool trouve = false;
        for (const Groupe& g : f.pertes)
            if (couvert(e.cle, g.motifs)) {
                trouve = true;
                if (g.texte)
                    textesVus.insert(g.texte);
                break;
            }
        if (!trouve)
            inattendus << QStringLiteral("%1 \"%2\": %3 -> %4").arg(e.cle, e.element, e.avant, e.apres);
    }
    EXPECT_TRUE(inattendus.isEmpty()) << f.nom << " lost or changed, without saying so:\n  "
                                      << inattendus.join(QStringLiteral("\n  ")).toStdString();
    for (int t : textesVus)
        EXPECT_TRUE(boite.contains(Ressource::MyLoadResString(t)))
            << f.nom << ": the result box does not name the loss of text " << t << "\n" << boite.toStdString();
}

std::string nomFormat(const ::testing::TestParamInfo<int>& info)
{
    std::string n = formats()[info.param].nom;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Formats, AllerRetour, ::testing::Range(0, int(formats().size())), nomFormat);

} // namespace

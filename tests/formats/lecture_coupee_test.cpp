// A file cut short (a download or a copy stopped half-way) read by every peer
// reader: each reader's own fixture cut at a quarter, a half and three
// quarters of its bytes. The cut is told (file and line), no element stays
// that differs from the same element of the whole file (the entry the file
// stops in goes whole), and what the library held before is still there,
// also for the readers that replace the library.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_ncsimul_nxf.h"
#include "formats/cam1/lecture_vericut_tls.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam2/lecture_esprit.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/cam2/lecture_hsm.h"
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_powermill.h"
#include "formats/cam2/lecture_solidcam.h"
#include "formats/cam2/lecture_tlv_solidcam.h"
#include "formats/cam2/lecture_xml_solidcam.h"
#include "formats/iso13399/lecture_din4000.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/iso13399/lecture_toolassemblies.h"
#include "formats/tables/lecture_catia.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/lecture_featurecam.h"
#include "formats/tables/lecture_mastercam.h"
#include "formats/tables/lecture_missler.h"
#include "formats/tables/lecture_nx.h"
#include "formats/tables/lecture_pokolm.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "formats/tables/lecture_wintool.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

struct Lecteur {
    const char* nom;
    const char* fixture;
    std::function<int(const QString&)> lire;
    // A later record adds its cutting data to an element read before (a
    // cutter of the same name, the tools an OptiPath record names): a cut
    // before it leaves that element whole, without them.
    bool jeuxAjoutes = false;
    // An assembly row links the cutter it names, read before, and marks it
    // as an assembly's: a cut before the row leaves that cutter whole,
    // unmarked.
    bool cuttersLies = false;
};

const Lecteur Lecteurs[] = {
    {"Fusion 360", "fusion/bibliotheque.json", [](const QString& c) { return LECTURE_FUSION360::Lecture_Fusion360_JSON(c); }},
    {"HSM", "hsm/bibliotheque.hsmlib", [](const QString& c) { return LECTURE_HSM::Lecture_HSMLIB(c); }},
    {"DIN 4000", "din4000/tools.xml",
     [](const QString& c) { return LECTURE_XML_DIN4000::Lecture_DIN4000(c, false, false); }},
    {"OMTDX", "omtdx/bibliotheque.xml",
     [](const QString& c) { return LECTURE_OPENMIND::Lecture_HyperMILL_XML(c, false, QString()); }},
    {"OMTDX (new library)", "omtdx/bibliotheque.xml",
     [](const QString& c) { return LECTURE_OPENMIND::Lecture_HyperMILL_XML(c, true, QString()); }},
    {"SolidCAM XML", "solidcam/export.xml",
     [](const QString& c) { return LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML(c, true, QString()); }},
    {"SolidCAM XML (added)", "solidcam/export.xml",
     [](const QString& c) { return LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML(c, false, QString()); }},
    {"Zoller", "toolassemblies/zoller.xml",
     [](const QString& c) { return LECTURE_XML_ZOLLER::Lecture_Zoller(c, false, false); }},
    {"MachiningCloud", "toolassemblies/machiningcloud.xml",
     [](const QString& c) { return LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(c, false, false); }},
    {"TopSolid", "toolassemblies/topsolid.xml",
     [](const QString& c) { return LECTURE_XML_TopSolid::Lecture_TopSolid(c, true, false); }},
    // Its OptiPath records, after the tools, give them their cutting data.
    {"VERICUT XML", "vericut/bibliotheque.tls", [](const QString& c) { return LECTURE_VERICUT::Lecture_Vericut_XML(c); },
     true},
    {"VERICUT text", "vericut_tls/bibliotheque.tls",
     [](const QString& c) { return LECTURE_VERICUT_TLS::Lecture_Vericut_TLS(c); }},
    {"NCSIMUL nxf", "ncsimul/nxf/outils.nxf", [](const QString& c) { return LECTURE_NCSIMUL::Lecture_NXF(c, 0, 0); }},
    {"Mastercam", "mastercam/outils.txt", [](const QString& c) { return LECTURE_Mastercam::Lecture_Mastercam(c); },
     true},
    {"Esprit", "esprit/outils.etl", [](const QString& c) { return LECTURE_Esprit::Lecture_Esprit_ETL(c, 0); }},
    {"SolidCAM TLV", "solidcam_tlv/library.tlv",
     [](const QString& c) { return LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(c, true, QString()); }},
    {"SolidCAM TLV (added)", "solidcam_tlv/library.tlv",
     [](const QString& c) { return LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(c, false, QString()); }},
    {"FeatureCAM XML", "featurecam/crib.xml",
     [](const QString& c) { return LECTURE_FEATURECAM_XML::Lecture_FeatureCAM_XML(c); }},
    {"Pokolm", "pokolm/catalogue.txt", [](const QString& c) { return LECTURE_Pokolm::Lecture_Pokolm(c); }},
    {"WinTool", "wintool/export.txt",
     [](const QString& c) { return LECTURE_WINTOOL::Lecture_WinTool_Export(c, false); }},
    {"NX tools", "nx/tools.dat", [](const QString& c) { return LECTURE_NX::Lecture_NX_DAT(c, false); }},
    {"NX holders", "nx/holders.dat", [](const QString& c) { return LECTURE_NX::Lecture_NX_DAT(c, false); }},
    // Files without a closing line: told by a row short of its fields, a
    // header or a block left open.
    {"CSV", "csv/outils.csv", [](const QString& c) { return LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(c, true); }},
    {"CATIA chapters", "catia/chapter.csv",
     [](const QString& c) { return LECTURE_CATIA::Lecture_CATIA_Chapter(c, true, false); }},
    {"CATIA chapters (added)", "catia/chapter.csv",
     [](const QString& c) { return LECTURE_CATIA::Lecture_CATIA_Chapter(c, false, false); }, false, true},
    {"CATIA ObjectPath", "catia/nombres.csv",
     [](const QString& c) { return LECTURE_CATIA::Lecture_CATIA_ObjectPath(c, true, false); }},
    {"Missler elements", "missler/elem.txt", [](const QString& c) { return LECTURE_Missler::Lecture_Missler(c); }},
    {"PowerMill holder", "pmlth/Porte_D25.pmlth",
     [](const QString& c) { return LECTURE_PowerMill::Lecture_PMLTH(c, false, -1, 0); }},
    // Each holder ends at an empty line; the last needs none.
    {"Mastercam holders", "mastercam/porte_outils_atelier.txt",
     [](const QString& c) { return LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(c, true, 0); }},
    // Closed by "ENDSEC;" and "END-ISO-10303-21;": an item's values may come
    // anywhere in the file, so a cut file keeps none of its items.
    {"ISO 13399", "iso13399/fraise_2t.p21",
     [](const QString& c) {
         LECTURE_ISO13399::Installer_Import();
         return LECTURE_ISO13399::Lecture_ISO13399(c);
     }},
    // Blocks and folders closed by their End lines.
    {"TXF", "txf/library_2.3.txf",
     [](const QString& c) { return LECTURE_TEBIS::Lecture_Librairie_TXF(c, 0, QString()); }},
    // Sections ended by two blank lines; a tool's holder sections follow it.
    {"NCSIMUL lib", "ncsimul/bibliotheque.lib",
     [](const QString& c) { return LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(c, 0, 0); }},
    {"Native library", "native/crafted.xml",
     [](const QString& c) { return LECTURE_XML::Lecture_Librairie_XML(c, 0, QString()); }},
    // A tool file of key lines, each ended by its line end; the cutter file
    // and the holder library closed by "</HolderInfo>".
    {"WorkNC wkz", "wkz/root/M1/STEEL/ROUGH/t.wkz",
     [](const QString& c) { return LECTURE_WORKNC::Lecture_WKZ(c, false, QString(), QStringLiteral("MM")); }},
    {"WorkNC ctx", "ctx/boule.ctx",
     [](const QString& c) {
         // As the Import menu takes it: the cutter read is listed.
         Cutter outil;
         const int r = LECTURE_WORKNC::Lecture_CTX(c, outil);
         if (r != -1)
             model::library().addListedCutter(outil);
         return r;
     }},
    {"WorkNC hlx", "hlx/stack_spindle.hlx", [](const QString& c) { return LECTURE_WORKNC::Lecture_HLX(c, false); }},
};

// The dumps of the elements the read appended past the first ones.
struct Elements {
    QStringList outils, composants, assemblages;
};
Elements Apres(int outils, int composants, int assemblages, bool sansJeux, bool sansLien = false)
{
    const ToolListe& lib = model::library();
    Elements e;
    for (int i = outils + 1; i <= lib.Cutters.count(); ++i) {
        Cutter c = lib.Cutters[i];
        if (sansJeux) {
            c.Param = VBArray<CutParam>();
            c.NbCutPara = 0;
        }
        if (sansLien)
            c.AssemblyOnly = 0;
        e.outils << model::dumpCutter(c);
    }
    for (int i = composants + 1; i <= lib.Holders.count(); ++i)
        e.composants << model::dumpHolder(lib.Holders[i]);
    for (int i = assemblages + 1; i <= lib.Tools.count(); ++i) {
        Tool t = lib.Tools[i];
        if (sansJeux) {
            t.Param = VBArray<CutParam>();
            t.NbCutPara = 0;
        }
        e.assemblages << model::dumpTool(t);
    }
    return e;
}

// How many of `lus` are not among `entiers`, each of those counted once;
// the first of them named in the test's output.
int Differents(const QStringList& lus, QStringList entiers)
{
    int n = 0;
    for (const QString& l : lus) {
        const qsizetype i = entiers.indexOf(l);
        if (i >= 0) {
            entiers.removeAt(i);
            continue;
        }
        if (n++ == 0)
            ADD_FAILURE() << "kept, not as in the whole file:\n" << l.left(3000).toStdString();
    }
    return n;
}

// What the library holds before each read: one cutter, one component and
// one assembly of the user's, which no cut file may take away.
void Librairie_Du_Client()
{
    model::reset();
    ToolListe& lib = model::library();
    Cutter c;
    c.Ident = QStringLiteral("Fraise du client");
    c.Diameter = 10;
    const int ic = lib.addListedCutter(c);
    Holder h;
    h.Ident = QStringLiteral("Mandrin du client");
    h.Length = 50;
    const int ih = lib.addListedHolder(h);
    Tool t;
    t.Ident = QStringLiteral("Assemblage du client");
    t.CutterIndex = ic;
    t.HolderList.append(ih);
    t.NbHolder = 1;
    lib.addTool(t);
}

bool Client_Intact()
{
    const ToolListe& lib = model::library();
    return lib.Cutters.count() >= 1 && lib.Cutters[1].Ident == QLatin1String("Fraise du client") &&
           lib.Holders.count() >= 1 && lib.Holders[1].Ident == QLatin1String("Mandrin du client") &&
           lib.Tools.count() >= 1 && lib.Tools[1].Ident == QLatin1String("Assemblage du client");
}

// Reads `entier` whole, then cut at a quarter, a half and three quarters,
// each time into the user's library, and adds a row per cut to `tableau`.
void Couper_Aux_Quarts(const QString& nom, const QByteArray& entier, const QString& chemin,
                       const std::function<int(const QString&)>& lire, bool jeuxAjoutes, QStringList& tableau,
                       bool cuttersLies = false)
{
    Librairie_Du_Client();
    ASSERT_TRUE(testenv::writeAll(chemin, entier));
    CompteRendu::Effacer();
    lire(chemin);
    EXPECT_FALSE(CompteRendu::Coupe()) << "whole file told as cut";
    // A read that replaces the library starts its elements at 1.
    const int depart = Client_Intact() ? 1 : 0;
    const Elements tout = Apres(depart, depart, depart, jeuxAjoutes, cuttersLies);
    ASSERT_GT(tout.outils.size() + tout.composants.size() + tout.assemblages.size(), 0);

    for (const int quart : {1, 2, 3}) {
        SCOPED_TRACE(quart);
        const QByteArray coupe = entier.left(entier.size() * quart / 4);
        Librairie_Du_Client();
        ASSERT_TRUE(testenv::writeAll(chemin, coupe));
        CompteRendu::Effacer();
        lire(chemin);
        const bool dit = CompteRendu::Coupe();
        const bool client = Client_Intact();
        const Elements lus = Apres(client ? 1 : 0, client ? 1 : 0, client ? 1 : 0, jeuxAjoutes, cuttersLies);
        const int demis = Differents(lus.outils, tout.outils) + Differents(lus.composants, tout.composants) +
                          Differents(lus.assemblages, tout.assemblages);
        tableau << QStringLiteral("%1 | %2/4 | %3 | %4 | %5")
                       .arg(nom)
                       .arg(quart)
                       .arg(dit ? "yes" : "no")
                       .arg(demis)
                       .arg(client ? "yes" : "no");
        EXPECT_TRUE(dit) << "cut not told";
        if (dit) {
            EXPECT_EQ(CompteRendu::FichierCoupe(), chemin);
            // The line told is one of the cut file's.
            EXPECT_GE(CompteRendu::LigneCoupe(), 1);
            EXPECT_LE(CompteRendu::LigneCoupe(), coupe.count('\n') + 1);
        }
        EXPECT_EQ(demis, 0);
        EXPECT_TRUE(client) << "the library was replaced";
    }
}

TEST(LectureCoupee, EveryPeerReaderTellsACutFileAndKeepsNoHalfEntry)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee"));
    QStringList tableau;
    tableau << QStringLiteral("reader | cut at | told | half entries kept | library kept");
    for (const Lecteur& l : Lecteurs) {
        SCOPED_TRACE(l.nom);
        const QByteArray entier = testenv::readAll(testenv::fixture(QString::fromLatin1(l.fixture)));
        ASSERT_FALSE(entier.isEmpty()) << l.fixture;
        // The whole file and its cut copies at one path: the elements that
        // name their file compare.
        const QString chemin = dir + QLatin1Char('/') + QFileInfo(QString::fromLatin1(l.fixture)).fileName();
        Couper_Aux_Quarts(QString::fromLatin1(l.nom), entier, chemin, l.lire, l.jeuxAjoutes, tableau, l.cuttersLies);
    }
    model::reset();
    std::cout << tableau.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// The same over the peers' real libraries every checkout has: each VERICUT
// library, NX's tool and holder databases in inch and metric, a Fusion 360
// library.
TEST(LectureCoupee, ThePeersRealLibrariesCutAreToldAndKeepNoHalfEntry)
{
    resetSettings();
    ScriptedUi ui;
    const std::string corpus = std::string(TALLEMO_SOURCE_DIR) + "/../shared/corpus/";
    if (!std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no corpus beside the checkout";
    struct Cas {
        std::string dossier;
        std::function<int(const QString&)> lire;
        bool jeuxAjoutes;
    };
    const Cas cas[] = {
        {"vericut", [](const QString& c) { return LECTURE_VERICUT::Lecture_Vericut_XML(c); }, true},
        {"nx", [](const QString& c) { return LECTURE_NX::Lecture_NX_DAT(c, false); }, false},
        {"fusion", [](const QString& c) { return LECTURE_FUSION360::Lecture_Fusion360_JSON(c); }, false},
    };
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_corpus"));
    QStringList tableau;
    tableau << QStringLiteral("file | cut at | told | half entries kept | library kept");
    for (const Cas& c : cas) {
        std::vector<std::string> fichiers;
        for (const auto& f : std::filesystem::directory_iterator(corpus + c.dossier))
            fichiers.push_back(f.path().filename().string());
        std::sort(fichiers.begin(), fichiers.end());
        for (const std::string& f : fichiers) {
            SCOPED_TRACE(f);
            const QString nom = QString::fromStdString(f);
            const QByteArray entier = testenv::readAll(QString::fromStdString(corpus + c.dossier + "/" + f));
            ASSERT_FALSE(entier.isEmpty());
            Couper_Aux_Quarts(QString::fromStdString(c.dossier + "/") + nom, entier, dir + QLatin1Char('/') + nom,
                              c.lire, c.jeuxAjoutes, tableau);
        }
    }
    model::reset();
    std::cout << tableau.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// Files that no closing line ends: where a cut can be told and where it
// cannot. A row short of its fields, a block left open, a header cut or a
// record short of its fields is told and left out; a file cut right after a
// whole row reads as the rows it holds, as nothing tells it from a whole one.
TEST(LectureCoupee, FilesWithoutAClosingLineAreToldCutWhereTheirRowsShowIt)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_sans_fin"));
    const auto csv = [](const QString& c) { return LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(c, false); };
    const auto chapitres = [](const QString& c) { return LECTURE_CATIA::Lecture_CATIA_Chapter(c, false, false); };
    const auto chemins = [](const QString& c) { return LECTURE_CATIA::Lecture_CATIA_ObjectPath(c, false, false); };
    const auto missler = [](const QString& c) { return LECTURE_Missler::Lecture_Missler(c); };
    const auto pmlth = [](const QString& c) { return LECTURE_PowerMill::Lecture_PMLTH(c, false, -1, 0); };
    const auto porteOutils = [](const QString& c) {
        return LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(c, true, 0);
    };
    const QByteArray porteMc = "PO 1\r\n40 40 50\r\n20 20 30\r\n\r\nPO 2\r\n40 40 50\r\n";
    const QByteArray enteteCsv = "TOOL_DEFINITION_IDENT;TOOL_DEFINITION_TYP;TOOL_DEFINITION_DIAMETER\r\n";
    const QByteArray chapitre = "ENDCHAPTER;NC_TOOLS\r\n;MFG_NAME;MFG_NOMINAL_DIAM\r\n;Name;Diameter\r\n"
                                ";T1;10 mm\r\n";
    const QByteArray objets = "ObjectPath;ObjectType;MFG_NAME;MFG_NOMINAL_DIAM\r\nPath;Type;Name;Diameter\r\n"
                              "NC_TOOLS#MfgEndMillTool#T1;DESCRIPTION;T1;10 mm\r\n";
    const QByteArray elements = "#ELEM=Export\r\nAT_MOCN;1;B10;R;x;Ball Nose Mill;x;boule;Tool.Diam=10\r\n";
    const QByteArray assemblages = "#TOOL=Export\r\nMILL1;1;T1;x;x;Ball Nose Mill;boule;x x B10 40\r\n";
    const QByteArray support = "PMLTH 1\r\n# a\r\n# b\r\n20 40 40\r\n";
    const auto solidcam = [](const QString& c) { return LECTURE_SOLIDCAM::Lecture_SolidCAM_CSV(c); };
    // The title row, a tool on holder H1 (a cutter, a component and an
    // assembly), then the holders' outlines.
    QByteArrayList titres{"Tool"}, rangee;
    for (int i = 1; i < 57; ++i)
        titres << "C" + QByteArray::number(i);
    for (int i = 0; i < 57; ++i)
        rangee << (i == 0 ? "5" : i == 2 ? "END MILL" : i == 5 ? "8" : i == 32 ? "H1" : "");
    const QByteArray table = titres.join(',') + "\r\n" + rangee.join(',') + "\r\n";
    const QByteArray porte = table + "Holders\r\nHolder,Name,Kind,Points\r\n0,H1,body,n=3\r\nL:y=0,x=10\r\n";
    // A TXF library's first lines: a folder of three holders, each block
    // closed by its End line, the folder closed at line 62.
    const QList<QByteArray> txf = testenv::readAll(testenv::fixture(QStringLiteral("txf/library_2.3.txf"))).split('\n');
    const auto lignesTxf = [&txf](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += txf[i] + '\n';
        return b;
    };
    const auto tebis = [](const QString& c) { return LECTURE_TEBIS::Lecture_Librairie_TXF(c, 0, QString()); };
    struct Cas {
        const char* quoi;
        std::function<int(const QString&)> lire;
        QByteArray octets;
        bool dit;
        int elements; // cutters, components and assemblies added
    };
    const Cas cas[] = {
        {"CSV: a row short of its fields", csv, enteteCsv + "E10;ENDCUTTER;10\r\nE6;ENDCU", true, 1},
        {"CSV: the header cut", csv, "TOOL_DEFINITION_IDENT;TOOL_DEFI", true, 0},
        {"CSV: cut right after a whole row", csv, enteteCsv + "E10;ENDCUTTER;10\r\n", false, 1},
        {"CSV: a last row whole without its line end", csv, enteteCsv + "E10;ENDCUTTER;10", false, 1},
        {"CATIA: a row inside its block", chapitres, chapitre + ";T2;8 m", true, 1},
        {"CATIA: a block without its END", chapitres, chapitre, true, 1},
        {"CATIA: its END cut", chapitres, chapitre + "EN", true, 1},
        {"CATIA: the line that opens a block cut", chapitres, chapitre + "END\r\nENDCHAP", true, 1},
        {"CATIA: a block's header lines cut", chapitres, chapitre + "END\r\nENDCHAPTER;NC_TOOLS\r\n;MFG", true, 1},
        {"CATIA: whole, its END without line end", chapitres, chapitre + "END", false, 1},
        {"CATIA ObjectPath: a row short of its fields", chemins, objets + "NC_TOOLS#MfgEndMillTool#T2;DESCR", true, 1},
        {"CATIA ObjectPath: cut right after a whole row", chemins, objets, false, 1},
        {"Missler: an element short of its fields", missler, elements + "AT_MOCN;2;B8;R;x;Ball", true, 1},
        {"Missler: an element's key cut", missler, elements + "AT_MO", true, 1},
        {"Missler: half a key=value pair", missler, elements + "AT_MOCN;2;B8;R;x;Ball Nose Mill;x;b;Tool.Di", true, 1},
        {"Missler: cut right after a whole element", missler, elements, false, 1},
        {"Missler: an assembly short of its fields", missler, assemblages + "MILL1;2;T2;x;x;Ball", true, 1},
        {"PowerMill: inside its comment lines", pmlth, "PMLTH 1\r\n# a\r\n# b", true, 0},
        {"PowerMill: before its comment lines", pmlth, "PMLTH 1\r\n# a\r\n", true, 0},
        {"PowerMill: a segment short of its numbers", pmlth, support + "30 32", true, 0},
        {"TXF: a folder left open after a whole holder", tebis, lignesTxf(30), true, 1},
        {"TXF: inside a holder's block", tebis, lignesTxf(40), true, 1},
        {"TXF: a folder closed after its holders", tebis, lignesTxf(62), false, 3},
        {"SolidCAM CSV: a holder outline short of its count", solidcam, porte, true, 3},
        {"SolidCAM CSV: a point row of it cut", solidcam, porte + "L:y=3", true, 3},
        {"SolidCAM CSV: a section without its column titles", solidcam, table + "Shapes\r\n", true, 3},
        {"SolidCAM CSV: an outline whole", solidcam, porte + "L:y=30,x=20\r\nL:y=0,x=10\r\n", false, 3},
        {"PowerMill: a last segment whole without its line end", pmlth, support + "30 32 25", false, 1},
        {"Mastercam holders: a step short of its numbers", porteOutils, porteMc + "20 2", true, 1},
        {"Mastercam holders: a name cut", porteOutils, porteMc + "\r\nPO", true, 2},
        {"Mastercam holders: between the CR and the LF of a step", porteOutils, porteMc + "20 20 30\r", true, 1},
        {"Mastercam holders: cut right after a whole step", porteOutils, porteMc + "20 20 30\r\n", false, 2},
        {"Mastercam holders: a last step whole without its line end", porteOutils, porteMc + "20 20 30", false, 2},
    };
    const QString chemin = dir + QStringLiteral("/coupe.txt");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Librairie_Du_Client();
        ASSERT_TRUE(testenv::writeAll(chemin, c.octets));
        CompteRendu::Effacer();
        c.lire(chemin);
        EXPECT_EQ(CompteRendu::Coupe(), c.dit);
        // The line told is the file's last.
        if (c.dit) {
            EXPECT_EQ(CompteRendu::LigneCoupe(), c.octets.count('\n') + (c.octets.endsWith('\n') ? 0 : 1));
        }
        EXPECT_TRUE(Client_Intact());
        const Elements lus = Apres(1, 1, 1, false);
        EXPECT_EQ(lus.outils.size() + lus.composants.size() + lus.assemblages.size(), c.elements);
    }
    model::reset();
}

// Every fixture of those formats, whole, is read as whole.
TEST(LectureCoupee, TheFixturesOfFilesWithoutAClosingLineAreNotToldCut)
{
    resetSettings();
    ScriptedUi ui;
    struct Cas {
        const char* dossier;
        const char* extension;
        std::function<int(const QString&)> lire;
    };
    const Cas cas[] = {
        {"csv", "csv", [](const QString& c) { return LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(c, true); }},
        {"catia", "csv",
         [](const QString& c) {
             return LECTURE_CATIA::Format_Fichier_CATIA(c) == 2 ? LECTURE_CATIA::Lecture_CATIA_ObjectPath(c, true, false)
                                                                : LECTURE_CATIA::Lecture_CATIA_Chapter(c, true, false);
         }},
        {"missler", "txt", [](const QString& c) { return LECTURE_Missler::Lecture_Missler(c); }},
        {"pmlth", "pmlth", [](const QString& c) { return LECTURE_PowerMill::Lecture_PMLTH(c, false, -1, 0); }},
        // A tool library, else holder profiles, as the Import menu reads them.
        {"mastercam", "txt",
         [](const QString& c) {
             const int r = LECTURE_Mastercam::Lecture_Mastercam(c);
             return r == 0 ? LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(c, true, 0) : r;
         }},
        {"tdm", "sql",
         [](const QString& c) {
             LECTURE_SQL_TDM::Lecture_SQL_TDM(c);
             return 0;
         }},
    };
    int lus = 0;
    for (const Cas& c : cas) {
        const QDir dossier(testenv::fixture(QString::fromLatin1(c.dossier)));
        for (const QString& f : dossier.entryList({QStringLiteral("*.") + QString::fromLatin1(c.extension)}, QDir::Files)) {
            SCOPED_TRACE(f.toStdString());
            model::reset();
            CompteRendu::Effacer();
            c.lire(dossier.filePath(f));
            EXPECT_FALSE(CompteRendu::Coupe());
            ++lus;
        }
    }
    EXPECT_GE(lus, 12);
    model::reset();
}

// A TDM item comes as one SQL script whose statements each end with ";" and
// are applied by the COMMIT after them: cut inside one, the script names no
// drawing and the item read before stays current.
TEST(LectureCoupee, ATdmScriptCutShortLeavesTheItemBeforeCurrent)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_tdm"));
    const QByteArray entier = testenv::readAll(testenv::fixture(QStringLiteral("tdm/fraise.sql")));
    ASSERT_FALSE(entier.isEmpty());
    const QString chemin = dir + QStringLiteral("/fraise.sql");
    ASSERT_TRUE(testenv::writeAll(chemin, entier));
    CompteRendu::Effacer();
    const QString dessin = LECTURE_SQL_TDM::Lecture_SQL_TDM(chemin);
    ASSERT_FALSE(CompteRendu::Coupe());
    ASSERT_FALSE(dessin.isEmpty());
    ASSERT_EQ(LECTURE_SQL_TDM::ArticleTDMCourant().CATALOGID, QStringLiteral("C-100"));

    QStringList tableau{QStringLiteral("reader | cut at | told | item kept")};
    const auto lire = [&](const QByteArray& octets) {
        LECTURE_SQL_TDM::reset();
        LECTURE_SQL_TDM::ArticleTDMCourant().NAME = QStringLiteral("Article d'avant");
        EXPECT_TRUE(testenv::writeAll(chemin, octets));
        CompteRendu::Effacer();
        return LECTURE_SQL_TDM::Lecture_SQL_TDM(chemin);
    };
    for (const int quart : {1, 2, 3}) {
        SCOPED_TRACE(quart);
        const QByteArray coupe = entier.left(entier.size() * quart / 4);
        const QString lu = lire(coupe);
        const bool garde = LECTURE_SQL_TDM::ArticleTDMCourant().NAME == QLatin1String("Article d'avant") &&
                           LECTURE_SQL_TDM::ArticleTDMCourant().CATALOGID.isEmpty();
        tableau << QStringLiteral("TDM | %1/4 | %2 | %3").arg(quart).arg(CompteRendu::Coupe() ? "yes" : "no",
                                                                          garde ? "yes" : "no");
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(CompteRendu::LigneCoupe(), coupe.count('\n') + 1);
        EXPECT_TRUE(lu.isEmpty());
        EXPECT_TRUE(garde);
    }
    // Between two statements the script reads as ever: whole lines only.
    const qsizetype commit = entier.indexOf("COMMIT;\r\n") + 9;
    EXPECT_FALSE(lire(entier.left(commit)).isEmpty());
    EXPECT_FALSE(CompteRendu::Coupe());
    // The line after a statement cut in the middle: its COMMIT never came.
    lire(entier.left(commit - 5));
    EXPECT_TRUE(CompteRendu::Coupe());
    std::cout << tableau.join(QLatin1Char('\n')).toStdString() << std::endl;
    LECTURE_SQL_TDM::reset();
}

// NX's databases are rows between a class's FORMAT and its "#END_DATA", a
// holder's sections in rows of their own after the holder list: cut at any
// byte, a row cut mid-line (or short of its fields) enters as no tool (an
// "End Mill" of diameter 0), a holder whose sections may go on is left out,
// and the cut is told unless the file stops right after a class's end,
// where nothing tells it from a whole file.
TEST(LectureCoupee, AnNxDatabaseCutAtAnyByteKeepsOnlyWholeRows)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_nx"));
    for (const char* fixture : {"nx/tools.dat", "nx/holders.dat"}) {
        SCOPED_TRACE(fixture);
        const QByteArray entier = testenv::readAll(testenv::fixture(QString::fromLatin1(fixture)));
        ASSERT_FALSE(entier.isEmpty());
        const QString chemin = dir + QStringLiteral("/base.dat");
        ASSERT_TRUE(testenv::writeAll(chemin, entier));
        model::reset();
        CompteRendu::Effacer();
        LECTURE_NX::Lecture_NX_DAT(chemin, false);
        ASSERT_FALSE(CompteRendu::Coupe());
        const Elements tout = Apres(0, 0, 0, false);
        ASSERT_GT(tout.outils.size() + tout.composants.size(), 0);
        int dits = 0;
        for (qsizetype n = 1; n < entier.size(); ++n) {
            SCOPED_TRACE(n);
            const QByteArray coupe = entier.left(n);
            ASSERT_TRUE(testenv::writeAll(chemin, coupe));
            model::reset();
            CompteRendu::Effacer();
            LECTURE_NX::Lecture_NX_DAT(chemin, false);
            const Elements lus = Apres(0, 0, 0, false);
            EXPECT_EQ(Differents(lus.outils, tout.outils) + Differents(lus.composants, tout.composants) +
                          Differents(lus.assemblages, tout.assemblages),
                      0);
            if (!coupe.trimmed().endsWith("#END_DATA")) {
                EXPECT_TRUE(CompteRendu::Coupe()) << coupe.right(60).toStdString();
                dits += CompteRendu::Coupe();
            }
            if (HasFailure())
                break;
        }
        EXPECT_GT(dits, 0);
    }
    model::reset();
}

// NX's segment file reshapes the cutters of the tool database read before
// it, each in rows of its own: cut at any byte, every cutter stands either as
// the tool database gave it or as the whole segment file made it, the cutter
// whose rows the file stops in as it was before (its rows may go on), and the
// cut is told unless the file stops right after a class's end.
TEST(LectureCoupee, AnNxSegmentFileCutAtAnyByteLeavesTheCutterItStopsInAsItWas)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_nx_segments"));
    const QString outils = testenv::fixture(QStringLiteral("nx/tools.dat"));
    const QByteArray entier = testenv::readAll(testenv::fixture(QStringLiteral("nx/segments.dat")));
    ASSERT_FALSE(entier.isEmpty());
    const QString chemin = dir + QStringLiteral("/segments.dat");
    // Each cutter's dump after the tool database and the cut segment file.
    const auto lire = [&](const QByteArray& octets) {
        model::reset();
        EXPECT_EQ(LECTURE_NX::Lecture_NX_DAT(outils, false), 0);
        EXPECT_TRUE(testenv::writeAll(chemin, octets));
        CompteRendu::Effacer();
        LECTURE_NX::Lecture_NX_DAT(chemin, false);
        return Apres(0, 0, 0, false).outils;
    };
    const QStringList avant = lire(QByteArray());
    const QStringList apres = lire(entier);
    ASSERT_FALSE(CompteRendu::Coupe());
    ASSERT_EQ(avant.size(), apres.size());
    ASSERT_NE(avant, apres);
    // A cutter's place among the dumps, by its name.
    const auto place = [](const char* nom) {
        const ToolListe& lib = model::library();
        for (int i = 1; i <= lib.Cutters.count(); ++i)
            if (lib.Cutters[i].Ident == QLatin1String(nom))
                return i - 1;
        return -1;
    };
    const int form = place("FORM1");
    const int sd = place("SD1");
    ASSERT_GE(form, 0);
    ASSERT_GE(sd, 0);

    int dits = 0;
    for (qsizetype n = 1; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        const QByteArray coupe = entier.left(n);
        const QStringList lus = lire(coupe);
        ASSERT_EQ(lus.size(), avant.size());
        for (qsizetype i = 0; i < lus.size(); ++i)
            EXPECT_TRUE(lus[i] == avant[i] || lus[i] == apres[i]) << "half reshaped:\n" << lus[i].toStdString();
        if (!coupe.trimmed().endsWith("#END_DATA")) {
            EXPECT_TRUE(CompteRendu::Coupe()) << coupe.right(60).toStdString();
            dits += CompteRendu::Coupe();
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(dits, 0);

    // Where the file stops decides which cutters its rows finished.
    struct Cas {
        const char* apres; // the file stops right after this text
        bool formFinie, sdFinie;
    };
    const Cas cas[] = {
        // After FORM1's first row, its second may follow.
        {"DATA | FORM1 | 1 | 0 | 1 | 10 | 0 | 0\r\n", false, false},
        // Inside FORM1's second row.
        {"DATA | FORM1 | 1 | 0 | 2 | 20 | 1.57", false, false},
        // Its last row whole, the next one's cutter not yet named whole.
        {"DATA | FORM1 | 1 | 0 | 2 | 20 | 1.5707963 | 2\r\n", false, false},
        {"DATA | ABS", false, false},
        // The next row names another cutter (none of the library's).
        {"DATA | ABSENT | 1", true, false},
        // The class ended: FORM1 is whole; SD1 is cut in its rows.
        {"#END_DATA\r\n#CLASS STEP_DRILL\r\n", true, false},
        {"DATA | SD1 | 2 | 1 | 1 | 8 | 20 | 0 | 1\r\n", true, false},
        {"DATA | SD1 | 2 | 1 | 2 | 12 | 30 | 0 |", true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.apres);
        const qsizetype i = entier.indexOf(c.apres);
        ASSERT_GE(i, 0);
        const QStringList lus = lire(entier.left(i + qsizetype(qstrlen(c.apres))));
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(lus[form].toStdString(), (c.formFinie ? apres[form] : avant[form]).toStdString());
        EXPECT_EQ(lus[sd].toStdString(), (c.sdFinie ? apres[sd] : avant[sd]).toStdString());
    }
    model::reset();
}

// A VERICUT library that stops inside a tag: in a tool's start tag the
// tools before it stay as the whole file gives them (their cutting data,
// which comes after the tools, aside); after the library's end tag, a start
// tag begun there is told as any element left open is.
TEST(LectureCoupee, AVericutLibraryCutInsideATagKeepsTheToolsBeforeIt)
{
    resetSettings();
    ScriptedUi ui;
    const QString chemin = testenv::freshDir(QStringLiteral("lecture_coupee_vericut")) + QStringLiteral("/outils.tls");
    QByteArray entier = testenv::readAll(testenv::fixture(QStringLiteral("vericut/bibliotheque.tls")));
    while (entier.endsWith('\n') || entier.endsWith('\r'))
        entier.chop(1);
    const auto lire = [&](const QByteArray& octets) {
        model::reset();
        EXPECT_TRUE(testenv::writeAll(chemin, octets));
        CompteRendu::Effacer();
        LECTURE_VERICUT::Lecture_Vericut_XML(chemin);
        return Apres(0, 0, 0, true);
    };
    const Elements tout = lire(entier + "\r\n");
    ASSERT_FALSE(CompteRendu::Coupe());
    ASSERT_GE(tout.assemblages.size(), 2);

    const qsizetype t3 = entier.indexOf("<Tool ID=\"T3\"");
    ASSERT_GT(t3, 0);
    for (const qsizetype n : {qsizetype(2), qsizetype(5), qsizetype(12)}) {
        SCOPED_TRACE(n);
        const QByteArray coupe = entier.left(t3 + n);
        const Elements lus = lire(coupe);
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(CompteRendu::LigneCoupe(), coupe.count('\n') + 1);
        EXPECT_GE(lus.assemblages.size(), 2);
        EXPECT_EQ(Differents(lus.outils, tout.outils) + Differents(lus.composants, tout.composants) +
                      Differents(lus.assemblages, tout.assemblages),
                  0);
    }
    for (const QByteArray& suite : {QByteArray("\r\n<Tools"), QByteArray("\r\n<Tools "), QByteArray("<T")}) {
        SCOPED_TRACE(suite.toStdString());
        const Elements lus = lire(entier + suite);
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(CompteRendu::LigneCoupe(), entier.count('\n') + suite.count('\n') + 1);
        EXPECT_EQ(lus.assemblages, tout.assemblages);
    }
    model::reset();
}

// A WorkNC tool file whose cutter file beside it is cut short: the cut is
// told at the cutter file's last line, and the tool, whose cutter is not
// whole, is left out; the library stays as it was.
TEST(LectureCoupee, AWorkNcToolWhoseCutterFileIsCutIsLeftOut)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_coupee_wkz"));
    const QByteArray wkz = testenv::readAll(testenv::fixture(QStringLiteral("wkz/root/M1/STEEL/ROUGH/t.wkz")));
    const QByteArray ctx = testenv::readAll(testenv::fixture(QStringLiteral("wkz/root/M1/STEEL/ROUGH/t.ctx")));
    ASSERT_FALSE(wkz.isEmpty());
    ASSERT_GT(ctx.size(), 40);
    ASSERT_TRUE(testenv::writeAll(dir + QStringLiteral("/t.wkz"), wkz));
    const auto lire = [&](const QByteArray& octets) {
        EXPECT_TRUE(testenv::writeAll(dir + QStringLiteral("/t.ctx"), octets));
        Librairie_Du_Client();
        CompteRendu::Effacer();
        LECTURE_WORKNC::Lecture_WKZ(dir + QStringLiteral("/t.wkz"), false, QString(), QStringLiteral("MM"));
    };
    lire(ctx);
    ASSERT_FALSE(CompteRendu::Coupe());
    ASSERT_GT(Apres(1, 1, 1, false).assemblages.size(), 0);
    const QByteArray coupe = ctx.left(ctx.size() / 2);
    lire(coupe);
    EXPECT_TRUE(CompteRendu::Coupe());
    EXPECT_EQ(CompteRendu::FichierCoupe(), dir + QStringLiteral("/t.ctx"));
    EXPECT_EQ(CompteRendu::LigneCoupe(), coupe.count('\n') + (coupe.endsWith('\n') ? 0 : 1));
    EXPECT_TRUE(Client_Intact());
    const Elements lus = Apres(1, 1, 1, false);
    EXPECT_EQ(lus.outils.size() + lus.composants.size() + lus.assemblages.size(), 0);
    model::reset();
}

// The XML readers: a file whose list is followed by an element left open,
// and one missing its last end tag (OMTDX: its last three), are told cut;
// every element of the list read whole stays as the whole file gives it.
TEST(LectureCoupee, AnElementLeftOpenAfterTheListOrAMissingLastEndTagIsTold)
{
    resetSettings();
    ScriptedUi ui;
    const QString dir = testenv::freshDir(QStringLiteral("lecture_ouverte"));
    for (const Lecteur& l : Lecteurs) {
        const QString nom = QString::fromLatin1(l.nom);
        if (!QStringList{"HSM", "DIN 4000", "OMTDX", "VERICUT XML", "SolidCAM XML (added)", "Zoller"}.contains(nom))
            continue;
        SCOPED_TRACE(l.nom);
        QByteArray entier = testenv::readAll(testenv::fixture(QString::fromLatin1(l.fixture)));
        while (entier.endsWith('\n') || entier.endsWith('\r') || entier.endsWith(' '))
            entier.chop(1);
        const QString chemin = dir + QLatin1Char('/') + QFileInfo(QString::fromLatin1(l.fixture)).fileName();
        model::reset();
        ASSERT_TRUE(testenv::writeAll(chemin, entier + "\r\n"));
        CompteRendu::Effacer();
        l.lire(chemin);
        ASSERT_FALSE(CompteRendu::Coupe());
        const Elements tout = Apres(0, 0, 0, false);

        // OMTDX's tools are followed by its materials, depots and formulas:
        // a file missing its last three end tags still holds them whole.
        QList<QByteArray> cas{entier + "\r\n<Tools>\r\n"};
        QByteArray sansFin = entier;
        for (int k = nom == QLatin1String("OMTDX") ? 3 : 1; k > 0; --k) {
            sansFin = sansFin.left(sansFin.lastIndexOf('<'));
            while (sansFin.endsWith('\n') || sansFin.endsWith('\r') || sansFin.endsWith(' '))
                sansFin.chop(1);
            cas << sansFin;
        }
        for (const QByteArray& octets : cas) {
            model::reset();
            ASSERT_TRUE(testenv::writeAll(chemin, octets));
            CompteRendu::Effacer();
            l.lire(chemin);
            EXPECT_TRUE(CompteRendu::Coupe()) << octets.right(40).toStdString();
            EXPECT_EQ(CompteRendu::LigneCoupe(), octets.count('\n') + (octets.endsWith('\n') ? 0 : 1));
            const Elements lus = Apres(0, 0, 0, false);
            EXPECT_EQ(lus.outils, tout.outils);
            EXPECT_EQ(lus.composants, tout.composants);
            EXPECT_EQ(lus.assemblages, tout.assemblages);
        }
    }
    model::reset();
}

} // namespace

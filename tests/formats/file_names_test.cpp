// Element names that become file names: every writer that names a file after
// an element makes the same Windows file name of it (the peers that read
// these files run on Windows), and the element keeps its own name.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/iso13399/ecriture_step_ap214.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

// A name as a cut-and-paste from a post-processor can leave it, and one with
// every character a Windows file name refuses.
const QString Macro = QStringLiteral("F1\"MACRO \"/tmp/x.mac\"\r\nM30 ; $TC_TP2[1]=\"X\"G0 X0");
const QString Interdits = QStringLiteral("a<b>c?d*e:f|g\\h\tz");

TEST(FileNames, TheOneRoutineMapsWhatWindowsRefuses)
{
    EXPECT_EQ(Fonction::Nom_Fichier_Portable(Macro), "F1_MACRO __tmp_x.mac___M30 ; $TC_TP2[1]=_X_G0 X0");
    EXPECT_EQ(Fonction::Nom_Fichier_Portable(Interdits), "a_b_c_d_e_f_g_h_z");
    // What Windows takes stays as it is, accents and blanks included.
    const QString sur = QStringLiteral("Fraise Ø10 (R0,5) #2 été'");
    EXPECT_EQ(Fonction::Nom_Fichier_Portable(sur), sur);
    EXPECT_EQ(Fonction::Nom_Fichier_Portable(QString(QChar(0)) + QChar(0x7F) + QChar(0x85)), "___");
}

// The files under a folder, as paths relative to it.
QStringList fichiers(const QString& dossier)
{
    QStringList r;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(dossier).relativeFilePath(it.next());
    r.sort();
    return r;
}

struct Ecrivain {
    const char* nom;
    // Writes the library's elements below the folder.
    std::function<void(const QString& dossier)> ecrire;
    // The file, relative to the folder, that the element's name must give.
    QString attendu;
};

class FileNamesOfWriters : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        resetSettings();
        richlib::build();
        ToolListe& lib = Librairie();
        // The first stand-alone cutter and component, and the first assembly, take the name.
        lib.Cutters[lib.Tool_Ind[1]].Ident = GetParam();
        lib.Holders[lib.Comp_Ind[1]].Ident = GetParam();
        lib.Holders[lib.Comp_Ind[1]].OrigineFolder.clear();
        lib.Tools[1].Ident = GetParam();
        lib.Holders[lib.Tools[1].HolderList[1]].Ident = GetParam();
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    ScriptedUi ui;
};

TEST_P(FileNamesOfWriters, EveryWriterMakesTheSameWindowsName)
{
    const QString nom = GetParam();
    const QString fichier = Fonction::Nom_Fichier_Portable(nom);
    const ToolListe& lib = Librairie();
    const std::vector<Ecrivain> ecrivains = {
        {"p21",
         [&](const QString& d) {
             const int i = lib.Tool_Ind[1];
             ASSERT_EQ(ECRITURE_ISO13399::Export_STP_Tool(d + "/outil.p21", lib.Cutters[i], i),
                       ECRITURE_ISO13399::Ecrit);
         },
         fichier + "_2D.stp"},
        {"step3d",
         [&](const QString& d) {
             ASSERT_TRUE(ECRITURE_STEP_AP214::Export_3D_Composant(lib.Holders[lib.Comp_Ind[1]], d + "/c.p21").ok);
         },
         fichier + "_3D.stp"},
        {"worknc holder",
         [&](const QString& d) {
             settings().Chemin_HolderWnc = d + "/Holder";
             settings().Chemin_ToolLibWnc = d + "/Tools";
             settings().ExportHLX = true;
             QString chemin;
             ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);
         },
         "Holder/" + fichier + ".hld"},
        {"worknc tool", {}, "Tools/Assemblages/" + fichier + ".wkz"},
        {"pmlth",
         [&](const QString& d) {
             settings().Chemin_Holder_PowerMill = d;
             QString chemin;
             ASSERT_EQ(ECRITURE_PowerMill::Export_PMLTH(chemin, 1), 0);
         },
         fichier + ".PMLTH"},
        {"pic",
         [&](const QString& d) {
             settings().Chemin_Holder_PowerMill = d;
             QString chemin;
             ASSERT_EQ(ECRITURE_PowerMill::Export_PIC(chemin, 1), 0);
         },
         fichier + ".pic"},
    };
    const QRegularExpression refuse(QStringLiteral("[\"*:<>?\\\\|\\x00-\\x1f]"));
    QString dossier;
    for (const Ecrivain& e : ecrivains) {
        SCOPED_TRACE(e.nom);
        if (e.ecrire) {
            dossier = testenv::freshDir(QStringLiteral("file_names_") + QString::fromLatin1(e.nom).replace(' ', '_'));
            e.ecrire(dossier);
        }
        const QStringList ecrits = fichiers(dossier);
        EXPECT_TRUE(ecrits.contains(e.attendu)) << ecrits.join(", ").toStdString();
        for (const QString& f : ecrits)
            EXPECT_FALSE(f.contains(refuse)) << f.toStdString();
    }
    {
        // The outlines of an NCSIMUL library, beside it.
        SCOPED_TRACE("ncsimul");
        const QString d = testenv::freshDir(QStringLiteral("file_names_ncsimul"));
        ASSERT_EQ(ECRITURE_NCSIMUL_LIB::Export_NCSimul(d + "/outils.lib", 1), 0);
        const QStringList ecrits = fichiers(d);
        EXPECT_TRUE(ecrits.contains(fichier + ".igs")) << ecrits.join(", ").toStdString();
        for (const QString& f : ecrits)
            EXPECT_FALSE(f.contains(refuse)) << f.toStdString();
    }
    // The pictures of a documentation output take the same name.
    EXPECT_EQ(ECRITURE_XML::Reference_Image("/doc/Outils_Image", nom, false, false),
              "/doc/Outils_Image/" + fichier + ".jpg");
    // The elements keep their own names.
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, nom);
    EXPECT_EQ(lib.Holders[lib.Comp_Ind[1]].Ident, nom);
    EXPECT_EQ(lib.Tools[1].Ident, nom);
}

INSTANTIATE_TEST_SUITE_P(Hostile, FileNamesOfWriters, ::testing::Values(Macro, Interdits),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.index == 0 ? "Macro" : "Interdits"; });

// Names Windows shortens or takes for folders: each element's file lands
// inside its folder, under a name of its own.
INSTANTIATE_TEST_SUITE_P(Points, FileNamesOfWriters,
                         ::testing::Values(QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a.")),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             return std::string(i.index == 0 ? "Point" : i.index == 1 ? "DeuxPoints" : "PointFinal");
                         });

TEST(FileNames, DotsAndBlanksThatEndANameAreMapped)
{
    struct Cas {
        const char* nom;
        const char* fichier;
    };
    const Cas cas[] = {
        {".", "_"},     {"..", "__"},     {"...", "___"}, {"a.", "a_"},     {"a ", "a_"},
        {"a. .", "a___"}, {" ", "_"},     {".a", ".a"},   {"a.b", "a.b"},   {"a b", "a b"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = Fonction::Nom_Fichier_Portable(QString::fromUtf8(c.nom));
        EXPECT_EQ(f, QString::fromUtf8(c.fichier));
        // No file name Windows would shorten or take for a folder.
        EXPECT_FALSE(f.endsWith('.') || f.endsWith(' '));
    }
    // The element named "." in the folder Tools: its file is inside Tools,
    // not Tools.wkz beside it where the folder import does not look.
    const QString dossier = testenv::freshDir(QStringLiteral("file_names_points"));
    resetSettings();
    model::reset();
    ScriptedUi ui;
    Cutter c;
    c.Ident = QStringLiteral(".");
    c.Diameter = 6;
    c.OrigineFolder = QStringLiteral("Tools");
    Librairie().addListedCutter(c);
    c.Ident = QStringLiteral("..");
    Librairie().addListedCutter(c);
    settings().Chemin_HolderWnc = dossier + "/Holder";
    settings().Chemin_ToolLibWnc = dossier + "/Lib";
    QString chemin;
    ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);
    const QStringList ecrits = fichiers(dossier);
    EXPECT_TRUE(ecrits.contains("Lib/Tools/_.wkz")) << ecrits.join(", ").toStdString();
    EXPECT_TRUE(ecrits.contains("Lib/Tools/__.wkz")) << ecrits.join(", ").toStdString();
    for (const QString& f : ecrits)
        EXPECT_TRUE(f.startsWith("Lib/Tools/") || f.startsWith("Holder/")) << f.toStdString();
    resetSettings();
    model::reset();
}

// Letter case is told apart as Windows does, beyond ASCII too, and each
// folder keeps its own names while the asks go from one folder to another.
TEST(FileNames, CaseAndFoldersOfTheNamesGiven)
{
    Fonction::Noms_Fichiers noms;
    const struct {
        const char* dossier;
        const char* nom;
        const char* fichier;
    } cas[] = {
        {"T", "Fraise D10", "Fraise D10"},
        {"T", "FRAISE d10", "FRAISE d10_2"},
        {"U", "fraise D10", "fraise D10"},
        {"T", "fraise d10", "fraise d10_3"},
        {"T", "\u00c9t\u00e9", "\u00c9t\u00e9"},
        {"U", "\u00e9T\u00c9", "\u00e9T\u00c9"},
        {"T", "\u00e9T\u00c9", "\u00e9T\u00c9_2"},
        {"T", "STRASSE", "STRASSE"},
        {"T", "stra\u00dfe", "stra\u00dfe"},
        {"", "x", "x"},
        {"", "X", "X_2"},
        {"T", "Fraise D10", "Fraise D10"},
        {"U", "FRAISE D10", "FRAISE D10_2"},
    };
    // The folder given as a copy of one text, or as a text of its own.
    QHash<QByteArray, QString> partages;
    for (size_t k = 0; k < std::size(cas); ++k) {
        const auto& c = cas[k];
        if (!partages.contains(c.dossier))
            partages.insert(c.dossier, QString::fromUtf8(c.dossier));
        const QString dossier = k % 2 ? partages.value(c.dossier) : QString::fromUtf8(c.dossier);
        EXPECT_EQ(noms.nom(dossier, QString::fromUtf8(c.nom)), QString::fromUtf8(c.fichier)) << c.dossier << " " << c.nom;
    }
}

// The quick answers stand for the routines: a name kept as it is by the
// mapping, and two names one file when their small letters (QString::toLower)
// are the same, for every character of Latin-1 and some beyond it.
TEST(FileNames, QuickAnswersAreTheMappingsAndLetterCases)
{
    for (char16_t c = 0; c < 0x250; ++c) {
        const QChar q(c);
        for (const QString& nom : {QString(q), QStringLiteral("a") + q + QStringLiteral("b"), QStringLiteral("a") + q}) {
            EXPECT_EQ(Fonction::Noms_Fichiers::Nom_Inchange(nom), Fonction::Nom_Fichier_Portable(nom) == nom) << int(c);
        }
        const QString nom = QStringLiteral("n") + q;
        for (const QString& autre : {nom.toLower(), nom.toUpper(), QStringLiteral("n") + QChar(char16_t(c ^ 0x20))}) {
            if (autre == nom)
                continue;
            Fonction::Noms_Fichiers noms;
            const QString premier = noms.nom(QStringLiteral("T"), autre);
            const QString second = Fonction::Nom_Fichier_Portable(nom);
            const bool unFichier = premier.toLower() == second.toLower();
            EXPECT_EQ(noms.nom(QStringLiteral("T"), nom), unFichier ? second + QStringLiteral("_2") : second)
                << int(c) << " after " << autre.toStdString();
        }
    }
}

// Names that the mapping makes one file name ("a." and "a_"), or that differ
// by letter case only, give one file each: none writes over another, and the
// name kept as it is keeps its own file.
TEST(FileNames, NamesMappedOntoOneFileGetAFileEach)
{
    Fonction::Noms_Fichiers noms;
    noms.reserver("T", "a_");
    EXPECT_EQ(noms.nom("T", "a."), "a__2");
    EXPECT_EQ(noms.nom("T", "a?"), "a__3");
    EXPECT_EQ(noms.nom("T", "a_"), "a_");
    EXPECT_EQ(noms.nom("T", "A_"), "A__4");
    EXPECT_EQ(noms.nom("T", "a."), "a__2") << "the same element, the same file";
    EXPECT_EQ(noms.nom("U", "a."), "a_") << "another folder";

    const QString dossier = testenv::freshDir(QStringLiteral("file_names_collisions"));
    resetSettings();
    model::reset();
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    Cutter c;
    c.Type = QStringLiteral("ENDCUTTER");
    c.NumType = 2;
    c.Diameter = 6;
    c.Length = 50;
    c.TotalLen = 50;
    c.Unit = QStringLiteral("MM");
    c.OrigineFolder = QStringLiteral("Tools");
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 50.0f}, {0.0f, 50.0f}}) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QStringLiteral("C");
        c.Profil.append(p);
    }
    c.NbProfil = c.Profil.count();
    for (const char* nom : {"a.", "a_", "a?", "A_", "X"}) {
        c.Ident = QString::fromLatin1(nom);
        lib.addListedCutter(c);
    }
    settings().Chemin_HolderWnc = dossier + "/Holder";
    settings().Chemin_ToolLibWnc = dossier + "/Lib";
    QString chemin;
    ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);
    QStringList wkz = fichiers(dossier + "/Lib/Tools").filter(QStringLiteral(".wkz"));
    EXPECT_EQ(wkz.size(), 5) << wkz.join(", ").toStdString();
    EXPECT_TRUE(wkz.contains("a_.wkz")) << wkz.join(", ").toStdString();

    // A cutter and a component of one name: one outline file each beside
    // the NCSIMUL library, each attachment naming its own.
    Holder h;
    h.Ident = QStringLiteral("X");
    h.Type = QStringLiteral("TOOLHOLDER");
    h.NumTyp = 3;
    h.Unit = QStringLiteral("MM");
    h.Length = 50;
    h.Profil = c.Profil;
    h.NbProfil = c.NbProfil;
    Tool a;
    a.Ident = QStringLiteral("Assm X");
    a.CutterIndex = lib.Tool_Ind[5];
    a.HolderList.append(lib.addHolder(h));
    a.NbHolder = 1;
    a.Length = 100;
    lib.addTool(a);
    const QString ncs = testenv::freshDir(QStringLiteral("file_names_collisions_ncsimul"));
    ASSERT_EQ(ECRITURE_NCSIMUL_LIB::Export_NCSimul(ncs + "/outils.lib", 1), 0);
    const QStringList igs = fichiers(ncs).filter(QStringLiteral(".igs"));
    EXPECT_TRUE(igs.contains("X.igs") && igs.contains("X_2.igs")) << igs.join(", ").toStdString();
    const QString texte = QString::fromLatin1(testenv::readAll(ncs + "/outils.lib"));
    EXPECT_TRUE(texte.contains(ncs + "/X.igs\r\n") && texte.contains(ncs + "/X_2.igs\r\n"));

    // PowerMill holder files: one each.
    for (const char* nom : {"h.", "h_"}) {
        h.Ident = QString::fromLatin1(nom);
        lib.addListedHolder(h);
    }
    const QString pm = testenv::freshDir(QStringLiteral("file_names_collisions_pmlth"));
    settings().Chemin_Holder_PowerMill = pm;
    ASSERT_EQ(ECRITURE_PowerMill::Export_PMLTH(chemin, 1), 0);
    EXPECT_EQ(fichiers(pm), (QStringList{"h_.PMLTH", "h__2.PMLTH"}));
    resetSettings();
    model::reset();
}

} // namespace

namespace {

qsizetype octets(const QString& nom) { return nom.toUtf8().size(); }

} // namespace

// A name longer than a file name may be is cut to fit with the writer's
// extension, between two characters, and the clash rule keeps each file its own.
TEST(FileNames, LongNamesAreCutToTheFileSystemLimit)
{
    const QString e = QString(QChar(0xE9));                      // 2 bytes
    const QString euro = QString(QChar(0x20AC));                 // 3 bytes
    const QString rire = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
    struct Cas {
        QString nom;
        qsizetype reserve;
        qsizetype caracteres; // the length the name is cut to
    };
    const Cas cas[] = {
        {QString(300, 'a'), 4, 251},
        {QString(255, 'a'), 0, 255},
        {QString(251, 'a'), 4, 251},
        {e.repeated(200), 4, 125},
        {euro.repeated(100), 4, 83},
        {rire.repeated(100), 4, 2 * 62},
        {QString(250, 'a') + rire, 4, 250},
        {QString(249, 'a') + e + e, 4, 250},
        {QString(1 << 20, 'x'), 4, 251},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.left(8).toStdString() + " " + std::to_string(c.nom.size()));
        const QString f = Fonction::Nom_Fichier_Portable(c.nom, c.reserve);
        EXPECT_EQ(f.size(), c.caracteres);
        EXPECT_TRUE(c.nom.startsWith(f));
        EXPECT_LE(octets(f) + c.reserve, Fonction::NomFichierMax);
        EXPECT_FALSE(f.back().isHighSurrogate());
        EXPECT_EQ(Fonction::Noms_Fichiers::Nom_Inchange(c.nom, c.reserve), f == c.nom);
    }
    // A cut that leaves a dot or a blank last: mapped as any name that ends so.
    EXPECT_EQ(Fonction::Nom_Fichier_Portable(QString(250, 'a') + ". bbbbbbbb", 4), QString(250, 'a') + "_");

    // Two names alike in their first 251 bytes: one file each, each with
    // its extension and number within the limit.
    Fonction::Noms_Fichiers noms(4);
    const QString un = QString(260, 'n') + "1", deux = QString(260, 'n') + "2";
    const QString f1 = noms.nom("T", un), f2 = noms.nom("T", deux);
    EXPECT_EQ(f1, QString(251, 'n'));
    EXPECT_EQ(f2, QString(249, 'n') + "_2");
    EXPECT_EQ(noms.nom("T", deux), f2) << "the same element, the same file";
    Fonction::Noms_Fichiers court(4);
    court.reserver("T", QString(251, 'n'));
    EXPECT_EQ(court.nom("T", un), QString(249, 'n') + "_2") << "a name that fits keeps its file";
}

// A path a message quotes: whole when its levels are usual, a level of a
// megabyte as its start and its length.
TEST(FileNames, PathsAreQuotedLevelByLevel)
{
    EXPECT_EQ(Fonction::Chemin_Cite(u"/home/u/Lib/Tools/Fraise D10.wkz"), "/home/u/Lib/Tools/Fraise D10.wkz");
    const QString enorme = "/tmp/d/" + QString(1 << 20, 'x') + ".wkz";
    const QString cite = Fonction::Chemin_Cite(enorme);
    EXPECT_LT(cite.size(), 120);
    EXPECT_TRUE(cite.startsWith("/tmp/d/xxxx"));
    EXPECT_TRUE(cite.contains(QString::number((1 << 20) + 4))) << cite.toStdString();
}

// The WorkNC export of a library whose cutters have names of 300 characters
// and of a megabyte writes every cutter and assembly, each under a name cut
// to fit, and its box names them in a few characters.
TEST(FileNames, AWorkNCExportWritesElementsWithNamesTooLong)
{
    const QString dossier = testenv::freshDir(QStringLiteral("file_names_longs"));
    resetSettings();
    model::reset();
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    const QString trois = QString::fromUtf8("Fraise é ") + QString(291, 'x');
    const QString mega = QString(1 << 20, 'M');
    QStringList idents;
    for (int i = 1; i <= 17; ++i)
        idents << (i == 5 ? trois : i == 9 ? mega : i == 10 ? mega + "2" : QStringLiteral("Fraise %1").arg(i));
    for (const QString& n : idents) {
        Cutter c = richlib::cutter(2, "ENDCUTTER", n, 6, 50);
        c.OrigineFolder = QStringLiteral("Tools");
        lib.addListedCutter(c);
    }
    const int porte = lib.addHolder(richlib::component(1, "BASICHOLDER", QStringLiteral("Mandrin"), 60, 20, 40));
    for (int k : {5, 9, 10, 1}) {
        Tool a;
        a.Ident = k == 1 ? QStringLiteral("Assm court") : idents[k - 1] + " assm";
        a.CutterIndex = lib.Tool_Ind[k];
        a.HolderList.append(porte);
        a.NbHolder = 1;
        a.Length = 100;
        a.OrigineFolder = QStringLiteral("Assemblages");
        lib.addTool(a);
    }
    settings().Chemin_HolderWnc = dossier + "/Holder";
    settings().Chemin_ToolLibWnc = dossier + "/Lib";
    QString chemin;
    ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0) << ui.lastStatus().toStdString();
    const QStringList ecrits = fichiers(dossier);
    EXPECT_EQ(fichiers(dossier + "/Lib/Tools").filter(QRegularExpression("\\.wkz$")).size(), 17);
    EXPECT_EQ(fichiers(dossier + "/Lib/Assemblages").filter(QRegularExpression("\\.wkz$")).size(), 4);
    for (const QString& f : ecrits)
        EXPECT_LE(octets(QFileInfo(f).fileName()), Fonction::NomFichierMax) << f.left(80).toStdString();
    EXPECT_TRUE(ecrits.contains("Lib/Tools/" + Fonction::Nom_Fichier_Coupe(trois, 4) + ".wkz"));
    EXPECT_TRUE(ecrits.contains("Lib/Tools/" + QString(251, 'M') + ".wkz"));
    EXPECT_TRUE(ecrits.contains("Lib/Tools/" + QString(249, 'M') + "_2.wkz"));
    // The elements keep their names; the box lists them quoted.
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[9]].Ident, mega);
    resetSettings();
    model::reset();
}

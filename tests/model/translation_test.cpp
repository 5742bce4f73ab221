#include <gtest/gtest.h>

#include "core/version.h"
#include "model/library.h"
#include "model/traduction.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

using namespace Traduction;

namespace {

class Translation : public ::testing::Test {
protected:
    void TearDown() override
    {
        Traduction::reset();
        Traduction::hooks() = Traduction::Hooks{};
        model::reset();
    }
    // The fixture copied, since reading may write its Version key.
    static QString table()
    {
        const QString path = testenv::freshDir("translation") + "/traduction.txt";
        QFile::copy(testenv::fixture("traduction/traduction.txt"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

} // namespace

TEST_F(Translation, SectionsPairsAndOrder)
{
    ASSERT_EQ(Lecture_Traduction(table()), 0);
    // The header that follows [Composant] without an empty line is first a pair of it.
    ASSERT_EQ(TraductionOutil().count(), 4);
    ASSERT_EQ(TraductionComposant().count(), 2);
    EXPECT_EQ(TraductionComposant()[2].Nom, "[Folder]");
    EXPECT_TRUE(TraductionComposant()[2].Valeur.isEmpty());
    ASSERT_EQ(TraductionFolder().count(), 1);

    struct Case {
        QString (*fn)(const QString&);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {Traduire_Outil, "Fraise D10", "Mill D10"},
        {Traduire_Outil, "fraise D10", "fraise D10"}, // case-sensitive; the pair after the empty line was ignored
        {Traduire_Outil, "alpha", "gamma"},           // alpha=beta then beta=gamma
        {Traduire_Outil, "x1", "z1"},                 // x=y=z gives x -> z
        {Traduire_Composant, "Fraise", "Fraise"},
        {Traduire_Composant, "Pince ER32", "Collet ER32"},
        {Traduire_Folder, "Anciens/Forets", "Old/Forets"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.in), QString(c.out)) << c.in;
}

TEST_F(Translation, MissingFileIsCreatedAndListsKept)
{
    ASSERT_EQ(Lecture_Traduction(table()), 0);
    const QString missing = testenv::freshDir("translation-missing") + "/traduction.txt";
    EXPECT_EQ(Lecture_Traduction(missing), 1);
    EXPECT_EQ(TraductionOutil().count(), 4);
    const QString text = QString::fromLatin1(testenv::readAll(missing));
    EXPECT_TRUE(text.contains("[Global]"));
    EXPECT_TRUE(text.contains("Version=1.0"));
    EXPECT_EQ(text.count('='), 1);
    EXPECT_EQ(Lecture_Traduction(QString()), 1);
}

TEST_F(Translation, LibraryRenamedCuttersAndAssembliesByOutil)
{
    ASSERT_EQ(Lecture_Traduction(table()), 0);
    ToolListe& lib = model::library();
    Cutter c;
    c.Ident = "Fraise D10";
    c.OrigineFolder = "Anciens/Fraises";
    lib.addListedCutter(c);
    Holder h;
    h.Ident = "Fraise Pince";
    lib.addListedHolder(h);
    Tool t;
    t.Ident = "Fraise 2T";
    lib.addTool(t);
    lib.Import_Folders.append("Anciens");
    model::Dossiers().append(Dossier{"Anciens", "LIB", "LIB/Anciens"});
    model::NbDossier() = 1;
    model::DossierImport() = "/data/Anciens";
    int rebuilt = 0;
    hooks().remplirArbreRepertoires = [&rebuilt] { ++rebuilt; };

    EXPECT_EQ(Traduire_Element(), 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "Mill D10");
    EXPECT_EQ(lib.Cutters[1].OrigineFolder, "Old/Fraises");
    EXPECT_EQ(lib.Holders[1].Ident, "Fraise Collet");
    EXPECT_EQ(lib.Tools[1].Ident, "Mill 2T");
    EXPECT_EQ(lib.Import_Folders[1], "Old");
    EXPECT_EQ(model::Dossiers()[1].Nom, "Old");
    EXPECT_EQ(model::Dossiers()[1].Chemin, "LIB/Old");
    EXPECT_EQ(model::DossierImport(), "/data/Old");
    EXPECT_EQ(rebuilt, 1);
}

// A translated name is cleaned as a read name is: a table line cannot put a
// separator (or another character names never hold) into an element's name.
TEST_F(Translation, TranslatedNamesAreCleanedAsReadNames)
{
    TraductionOutil().append(NomValeur{"D10", "../../evil/D10"});
    TraductionComposant().append(NomValeur{"Pince", "Pince\\ER:32"});
    ToolListe& lib = model::library();
    Cutter c;
    c.Ident = "Fraise D10";
    lib.addListedCutter(c);
    Holder h;
    h.Ident = "Pince";
    lib.addListedHolder(h);
    Tool t;
    t.Ident = "D10 long";
    lib.addTool(t);
    hooks().remplirArbreRepertoires = [] {};

    EXPECT_EQ(Traduire_Element(), 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "Fraise .._.._evil_D10");
    EXPECT_EQ(lib.Holders[1].Ident, "Pince_ER 32");
    EXPECT_EQ(lib.Tools[1].Ident, ".._.._evil_D10 long");
}

TEST_F(Translation, BdciTable)
{
    const QString dir = testenv::freshDir("bdci");
    const QString path = dir + "/Import_BDCI.ini";
    auto read = [&](const char* text) {
        testenv::writeAll(path, QByteArray(text));
        Lecture_Import_BDCI(path);
    };
    read("[Global]\r\nVersion=0.1\r\n\r\n[OUTIL]\r\nFRAISE=2\r\nFORET=7\r\n\r\n[LUBRIF]\r\nEAU=1;0\r\nHUILE=2;3\r\n");
    ASSERT_EQ(CodesOutilBDCI().count(), 2);
    EXPECT_EQ(CodesOutilBDCI()[2].Nom, "FORET");
    EXPECT_EQ(CodesOutilBDCI()[2].Code, 7);
    ASSERT_EQ(CodesLubrifBDCI().count(), 2);
    EXPECT_EQ(CodesLubrifBDCI()[1].Code, 1);
    EXPECT_EQ(CodesLubrifBDCI()[1].Code2, 0);
    EXPECT_EQ(CodesLubrifBDCI()[2].Code2, 3);
    // An older version is brought up to the program's and dated.
    const QString written = QString::fromLatin1(testenv::readAll(path));
    EXPECT_TRUE(written.contains("Version=" + VersionProgramme())) << written.toStdString();
    EXPECT_TRUE(written.contains("Date=")) << written.toStdString();

    // A code alone under [LUBRIF] is kept and ends the reading.
    read("[LUBRIF]\r\nEAU=1\r\nHUILE=2;3\r\n");
    ASSERT_EQ(CodesLubrifBDCI().count(), 1);
    EXPECT_EQ(CodesLubrifBDCI()[1].Code, 1);
    EXPECT_EQ(CodesLubrifBDCI()[1].Code2, 0);

    // A code that is no whole number ends the reading, its entry kept at 0.
    read("[OUTIL]\r\nA=1\r\nB=x\r\nC=3\r\n");
    ASSERT_EQ(CodesOutilBDCI().count(), 2);
    EXPECT_EQ(CodesOutilBDCI()[2].Code, 0);

    // A header right after a section opens its own section and is logged.
    ScriptedUi ui;
    read("[OUTIL]\r\nA=1\r\n[LUBRIF]\r\nEAU=1;0\r\n");
    EXPECT_EQ(CodesOutilBDCI().count(), 1);
    EXPECT_EQ(CodesLubrifBDCI().count(), 1);
    EXPECT_TRUE(ui.lastStatus().contains("[LUBRIF]"));
}

// The shipped table reads whole: every geometry name with its type, every
// coolant text with its code and WorkNC code.
TEST(TranslationShipped, BdciTableReadsWhole)
{
    const QString path = testenv::freshDir("bdci-shipped") + "/Import_BDCI.ini";
    QFile::copy(testenv::sourcePath("cnf/Import_BDCI.ini"), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Traduction::Lecture_Import_BDCI(path);
    EXPECT_EQ(CodesOutilBDCI().count(), 93);
    EXPECT_EQ(CodesOutilBDCI()[3].Nom, "Fraise torique");
    EXPECT_EQ(CodesOutilBDCI()[3].Code, 2);
    ASSERT_EQ(CodesLubrifBDCI().count(), 40);
    EXPECT_EQ(CodesLubrifBDCI()[1].Nom, "Aucune");
    EXPECT_EQ(CodesLubrifBDCI()[1].Code2, -1);
    EXPECT_EQ(CodesLubrifBDCI()[6].Nom, QString::fromUtf8("Extérieur Arrosage"));
    EXPECT_EQ(CodesLubrifBDCI()[6].Code, 5);
    EXPECT_EQ(CodesLubrifBDCI()[6].Code2, 1);
    Traduction::reset();
}

// tltool read --library LIB.xml: the reader works on that native library as
// an import into an open library does (assemblies matched, holders taken,
// folders kept), wherever the option stands among the words; a wrong use
// fails before any reader runs.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

QString fixture(const char* name) { return testenv::fixture(QStringLiteral("tltool_library/") + QLatin1String(name)); }

TEST(TltoolLibraryOption, ToolTCreationWorksOnTheGivenLibrary)
{
    const QString bibliotheque = fixture("atelier.xml");
    const QString table = fixture("creation.T");

    const auto r = testenv::runTltoolText({"read", "--library", bibliotheque, "toolt-create", table});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString& o = r.out;
    // The library's own elements and folders are still there.
    EXPECT_TRUE(o.contains("  Ident=Ebauche D20\n")) << o.toStdString();
    EXPECT_TRUE(o.contains("  Ident=HSK63 court\n"));
    EXPECT_TRUE(o.contains("  NbDossier=3\n  1=LIB/Mandrins | Mandrins | LIB\n  2=LIB/Mandrins/HSK | HSK | LIB/Mandrins\n"));
    // FRAISE_D10 is the library's assembly, numbered by the row and linked
    // to its pocket; only FORET_D8 is made, on the library's basic holder.
    EXPECT_TRUE(o.contains("  NB_Assm=2\n"));
    const qsizetype fraise = o.indexOf("Tool 1\n");
    const qsizetype foret = o.indexOf("Tool 2\n");
    const qsizetype poches = o.indexOf("Tset 1\n");
    ASSERT_TRUE(fraise >= 0 && foret > fraise && poches > foret) << o.toStdString();
    const QString assemblage = o.mid(fraise, foret - fraise);
    EXPECT_TRUE(assemblage.contains("  Ident=FRAISE_D10\n")) << assemblage.toStdString();
    EXPECT_TRUE(assemblage.contains("  Remark=assemblage de l atelier\n"));
    EXPECT_TRUE(assemblage.contains("  Number=1\n"));
    const QString cree = o.mid(foret, poches - foret);
    EXPECT_TRUE(cree.contains("  Ident=FORET_D8\n")) << cree.toStdString();
    EXPECT_TRUE(cree.contains("  NbHolder=1\n  HolderList=1\n")) << "HSK63 court, component 1";
    const QString poche = o.mid(poches, o.indexOf("Tset 2\n") - poches);
    EXPECT_TRUE(poche.contains("  Ident=FRAISE_D10\n")) << poche.toStdString();
    EXPECT_TRUE(poche.contains("  Adresse=1\n  Correspondance=2\n"));
    EXPECT_TRUE(o.endsWith("result 3\n"));

    // The option may follow the format and file.
    const auto apres = testenv::runTltoolText({"read", "toolt-create", table, "--library", bibliotheque});
    EXPECT_EQ(apres.code, 0);
    EXPECT_EQ(apres.out, o);

    // Without it the same table starts from an empty library: FRAISE_D10 is
    // made anew and nothing of the library shows.
    const auto vide = testenv::runTltoolText({"read", "toolt-create", table});
    EXPECT_EQ(vide.code, 0);
    EXPECT_FALSE(vide.out.contains("Ebauche D20"));
    EXPECT_TRUE(vide.out.contains("  NbDossier=0\n"));
    EXPECT_FALSE(vide.out.contains("Remark=assemblage de l atelier"));
}

// A format read from several files or a folder has its own read command: it
// starts from the library too.
TEST(TltoolLibraryOption, OwnReadCommandsStartFromTheLibrary)
{
    const auto r = testenv::runTltoolText(
        {"read", "--library", fixture("atelier.xml"), "nx", testenv::fixture(QStringLiteral("nx/holders.dat"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("  Ident=Ebauche D20\n"));
    // The library's folders, then the one the holders file adds.
    EXPECT_TRUE(r.out.contains("  3=LIB/Fraises | Fraises | LIB\n  4=LIB/MILLING_DRILLING |")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("result 0 holders.dat\n")) << r.out.toStdString();
}

TEST(TltoolLibraryOption, WrongUsesFailBeforeAnyReading)
{
    const QString bibliotheque = fixture("atelier.xml");
    const QString table = fixture("creation.T");
    const struct {
        const char* quoi;
        QStringList args;
        int code;
        const char* message;
    } cas[] = {
        {"no file after the option", {"read", "toolt", table, "--library"}, 2, "--library needs"},
        {"given twice", {"read", "--library", bibliotheque, "--library", bibliotheque, "toolt", table}, 2, "twice"},
        {"missing library", {"read", "--library", fixture("absent.xml"), "toolt", table}, 1, "absent.xml"},
        {"not a native library", {"read", "--library", table, "toolt", table}, 1, "not a native library"},
        {"an own read command's missing input",
         {"read", "--library", bibliotheque, "nx", fixture("absent.dat")},
         1,
         "absent.dat"},
        {"a reader that empties the library itself",
         {"read", "--library", bibliotheque, "native", bibliotheque},
         2,
         "native reader does not read into the library"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const auto r = testenv::runTltoolText(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("result")) << r.out.toStdString();
        EXPECT_EQ(r.err.count("does not read into"), QString::fromLatin1(c.message).contains(QLatin1String("does not read into")) ? 1 : 0);
    }
}

} // namespace

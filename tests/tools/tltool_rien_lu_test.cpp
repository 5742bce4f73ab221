// tltool read of a file that holds nothing of the format asked (an empty
// file, text of another kind): the reader keeps its result code, the driver
// names the file on the error stream and exits non-zero. The same readers
// given a file of their format still exit 0.

#include <gtest/gtest.h>

#include <QDir>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

struct Verbe {
    const char* format;
    const char* extension;
    const char* valide; // a fixture of the format
};

const std::vector<Verbe>& verbes()
{
    static const std::vector<Verbe> v = {
        {"p21", "p21", "p21/foret.p21"},
        {"ply", "ply", "ply/deux_triangles.ply"},
        {"vericut", "tls", "vericut/bibliotheque.tls"},
        {"vericut-tls", "tls", "vericut_tls/bibliotheque.tls"},
        {"featurecam-tdb", "tdb", "featurecam/crib.tdb"},
        {"featurecam-xml", "xml", "featurecam/crib.xml"},
        {"etl", "etl", "esprit/outils.etl"},
        {"mastercam", "txt", "mastercam/outils.txt"},
        {"pokolm", "txt", "pokolm/catalogue.txt"},
        {"toolt", "T", "toolt/machine.T"},
        {"wintool", "txt", "wintool/export.txt"},
        {"hld", "hld", "wkz/holders/BT40/ER32.hld"},
        {"ftt", "ftt", "ftt/liste.ftt"},
        {"wkz", "wkz", "wkz/root/M1/STEEL/ROUGH/t.wkz"},
        {"material-ini", "ini", "material_ini/material.ini"},
        {"nx", "dat", "nx/tools.dat"},
    };
    return v;
}

TEST(TltoolRienLu, NothingOfTheFormatExitsNonZeroAndNamesTheFile)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    const QString dir = testenv::freshDir("tltool_rien_lu");
    const QList<QPair<QString, QByteArray>> contenus = {
        {"vide", QByteArray()},
        {"autre", "Ceci n'est pas une bibliotheque\r\n0\r\nSECTION\r\nune autre ligne\r\n"},
    };
    for (const Verbe& v : verbes()) {
        for (const auto& [nom, contenu] : contenus) {
            const QString chemin = dir + "/" + nom + "_" + QString::fromLatin1(v.format) + "." + v.extension;
            ASSERT_TRUE(testenv::writeAll(chemin, contenu));
            SCOPED_TRACE(chemin.toStdString());
            const auto r = testenv::runTltoolText({"read", v.format, chemin});
            EXPECT_EQ(r.code, 1) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(chemin + " was not read: ")) << r.err.toStdString();
            // The reader's own result is still printed.
            EXPECT_TRUE(r.out.contains("result ")) << r.out.toStdString();
        }
    }
}

TEST(TltoolRienLu, FilesOfTheFormatStillRead)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    for (const Verbe& v : verbes()) {
        const QString chemin = testenv::fixture(QString::fromLatin1(v.valide));
        SCOPED_TRACE(chemin.toStdString());
        const auto r = testenv::runTltoolText({"read", v.format, chemin});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("was not read")) << r.err.toStdString();
    }
}

TEST(TltoolRienLu, BdciFolderWithoutTableIsNotRead)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    const QString dir = testenv::freshDir("tltool_rien_lu_bdci");
    ASSERT_TRUE(testenv::writeAll(dir + "/lisezmoi.txt", "rien\r\n"));
    const auto vide = testenv::runTltoolText({"read", "bdci", dir});
    EXPECT_EQ(vide.code, 1);
    EXPECT_TRUE(vide.err.contains(dir + " was not read: ")) << vide.err.toStdString();
    const auto plein = testenv::runTltoolText({"read", "bdci", testenv::fixture("bdci/import")});
    EXPECT_EQ(plein.code, 0) << plein.err.toStdString();
}

} // namespace

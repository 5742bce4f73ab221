// Saving onto a full file system: the old file stays whole and the save says
// it failed. The file system is a small tmpfs mounted for the test, which
// needs root; elsewhere the cases are skipped.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <cerrno>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

#include "core/adibsection.h"
#include "core/conversion_bmp_jpg.h"
#include "core/msavebmp.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "geometry/export_stl.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

// A 64 KiB tmpfs holding one old file and a filler that takes every free
// block, so that any further byte written fails with "no space left".
class DisquePlein : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        dossier = testenv::freshDir(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        if (mount("tmpfs", QFile::encodeName(dossier).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted here (errno " << errno << ")";
        monte = true;
        model::reset();
        resetSettings();
    }
    void TearDown() override
    {
        if (monte)
            umount(QFile::encodeName(dossier).constData());
        model::reset();
        resetSettings();
    }

    // Writes the old file, then fills the rest of the file system.
    void remplir(const QString& ancien, const QByteArray& contenu)
    {
        ASSERT_TRUE(testenv::writeAll(ancien, contenu));
        QFile f(dossier + QStringLiteral("/remplissage"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloc(1024, 'x');
        while (f.write(bloc) == bloc.size()) {
        }
    }

    // Nothing but the old files and the filler is left behind.
    void seulementLesAnciens(const QStringList& anciens)
    {
        QStringList restes = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList attendus{QStringLiteral("remplissage")};
        for (const QString& a : anciens)
            attendus << QFileInfo(a).fileName();
        restes.sort();
        attendus.sort();
        EXPECT_EQ(restes, attendus);
    }

    QString dossier;
    bool monte = false;
};

// Fills the library with n cutters, enough for a file of a few lines (one
// buffer) or of several buffers.
void remplirLibrairie(int n)
{
    model::reset();
    for (int i = 0; i < n; ++i) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = QStringLiteral("Fraise %1").arg(i);
        c.Diameter = 10;
        Librairie().addListedCutter(c);
    }
}

TEST_F(DisquePlein, SharedSaveRoutineKeepsTheOldFile)
{
    const QString chemin = dossier + QStringLiteral("/registry.ini");
    const QByteArray ancien = "[old]\r\nvalue=1\r\n";
    remplir(chemin, ancien);
    // Small enough to stay in the file's buffer until the commit flushes it.
    QString erreur;
    EXPECT_FALSE(textlines::saveFileAtomically(chemin, QByteArray(6000, 'n'), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(testenv::readAll(chemin), ancien);
    // Larger than the buffer: the write itself fails.
    EXPECT_FALSE(textlines::saveFileAtomically(chemin, QByteArray(200000, 'n')));
    EXPECT_EQ(testenv::readAll(chemin), ancien);
    seulementLesAnciens({chemin});

    // The same under a batch of saves (a multi-file export), which waits
    // for the disk once at its end.
    textlines::SyncBatch lot;
    EXPECT_FALSE(textlines::saveFileAtomically(chemin, QByteArray(6000, 'n')));
    EXPECT_FALSE(textlines::saveFileAtomically(chemin, QByteArray(200000, 'n')));
    EXPECT_EQ(testenv::readAll(chemin), ancien);
    EXPECT_TRUE(lot.finish());
    seulementLesAnciens({chemin});
}

TEST_F(DisquePlein, LibraryAndTxfWritersFailWithTheirCodeAndKeepTheOldFiles)
{
    struct Ecrivain {
        QString chemin;
        QByteArray ancien;
        std::function<int(const QString&)> ecrire;
    };
    const Ecrivain ecrivains[] = {
        {dossier + QStringLiteral("/tool.xml"), "<?xml-stylesheet type=\"text/xsl\"?>\r\nold library\r\n",
         [](const QString& c) { return ECRITURE_XML::Ecriture_Librairie_XML(c, 1); }},
        {dossier + QStringLiteral("/export.txf"), "* old export\r\n",
         [](const QString& c) { return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(c); }},
    };
    ASSERT_TRUE(testenv::writeAll(ecrivains[1].chemin, ecrivains[1].ancien));
    remplir(ecrivains[0].chemin, ecrivains[0].ancien);
    for (int n : {1, 400}) { // a few lines, then more than one buffer
        remplirLibrairie(n);
        for (const Ecrivain& e : ecrivains) {
            SCOPED_TRACE(e.chemin.toStdString() + " " + std::to_string(n));
            EXPECT_EQ(e.ecrire(e.chemin), 4);
            EXPECT_EQ(testenv::readAll(e.chemin), e.ancien);
        }
    }
    seulementLesAnciens({ecrivains[0].chemin, ecrivains[1].chemin});
}

TEST_F(DisquePlein, DictionarySaveFailsAndKeepsTheOldFile)
{
    const QString chemin = dossier + QStringLiteral("/database.mat");
    const QByteArray ancien = "old dictionary\r\n";
    remplir(chemin, ancien);
    ScriptedUi ui;
    resetDataBaseMat();
    BaseMatiereChargee() = 1; // the dictionary in memory is the one to write
    EXPECT_FALSE(Module_Gestion_Parametres::Ecriture_Base_Matiere(chemin));
    EXPECT_EQ(testenv::readAll(chemin), ancien);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
}

TEST_F(DisquePlein, StlExportFailsWithTheDiskFullBoxAndKeepsTheOldFile)
{
    const QString chemin = dossier + QStringLiteral("/piece.stl");
    const QByteArray ancien = "solid old\r\nendsolid old\r\n";
    remplir(chemin, ancien);
    for (double hauteur : {1.0, 0.0}) { // one disc (a few KB), then many bands
        ScriptedUi ui;
        Solid s;
        Export_STL::Maillage_Disque(s, 5, hauteur, Point3D{0, 0, 1});
        if (hauteur == 0)
            for (int i = 0; i < 20; ++i)
                Export_STL::Maillage_Tronc_Cone(s, 5, i, 5, i + 1);
        EXPECT_FALSE(Export_STL::SauverSTL(chemin, s));
        EXPECT_EQ(testenv::readAll(chemin), ancien);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral(" (61) -"))) << ui.boxes[0].text.toStdString();
    }
    seulementLesAnciens({chemin});
}

TEST_F(DisquePlein, PictureWritersFailAndKeepTheOldFiles)
{
    const QString bmp = dossier + QStringLiteral("/vue.bmp");
    const QString jpg = dossier + QStringLiteral("/vue.jpg");
    ASSERT_TRUE(testenv::writeAll(bmp, "old bmp"));
    remplir(jpg, "old jpg");
    for (int cote : {20, 400}) { // within one buffer, then far beyond
        SCOPED_TRACE(cote);
        QImage image(cote, cote, QImage::Format_RGB888);
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        EXPECT_FALSE(mSaveBMP::Ecrire_BMP(bmp, image));
        aDIBSection dib;
        ASSERT_TRUE(dib.CreateFromPicture(image));
        EXPECT_FALSE(Conversion_BMP_JPG::Ecriture_JPG(dib, jpg, 75));
        EXPECT_EQ(testenv::readAll(bmp), QByteArray("old bmp"));
        EXPECT_EQ(testenv::readAll(jpg), QByteArray("old jpg"));
    }
}

} // namespace

// Saving onto a full file system: the old file stays whole and the save says
// it failed. The file system is a small tmpfs mounted for the test, which
// needs root; elsewhere the cases are skipped.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

#include "core/settings.h"
#include "core/textlines.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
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

    // Nothing but the old file and the filler is left behind.
    void seulementLAncien(const QString& ancien)
    {
        QStringList restes = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList attendus{QFileInfo(ancien).fileName(), QStringLiteral("remplissage")};
        restes.sort();
        attendus.sort();
        EXPECT_EQ(restes, attendus);
    }

    QString dossier;
    bool monte = false;
};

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
    seulementLAncien(chemin);
}

TEST_F(DisquePlein, LibrarySaveFailsWithItsCodeAndKeepsTheOldLibrary)
{
    const QString chemin = dossier + QStringLiteral("/tool.xml");
    const QByteArray ancien = "<?xml-stylesheet type=\"text/xsl\"?>\r\nold library\r\n";
    remplir(chemin, ancien);
    for (int n : {1, 400}) { // a few lines, then more than one buffer
        SCOPED_TRACE(n);
        model::reset();
        for (int i = 0; i < n; ++i) {
            Cutter c;
            c.NumType = 2;
            c.Type = QStringLiteral("ENDCUTTER");
            c.Ident = QStringLiteral("Fraise %1").arg(i);
            c.Diameter = 10;
            Librairie().addListedCutter(c);
        }
        EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 4);
        EXPECT_EQ(testenv::readAll(chemin), ancien);
    }
    seulementLAncien(chemin);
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

} // namespace

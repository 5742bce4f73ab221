// Readers are given only regular files: a FIFO (which would block them), a
// device (which never ends) or a folder is refused at once with a message.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include "core/conversion_bmp_jpg.h"
#include "core/textlines.h"
#include "core/xml.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "gammes/gestgammes.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

struct Speciaux {
    QString fifo, dossier;
    Speciaux()
    {
        dossier = testenv::freshDir(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fifo = dossier + QStringLiteral("/pipe");
        EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    }
    QStringList chemins() const { return {fifo, QStringLiteral("/dev/zero"), dossier}; }
};

TEST(SpecialFiles, SharedReadRefusesWhatIsNotARegularFile)
{
    Speciaux s;
    for (const QString& c : s.chemins()) {
        QByteArray data;
        QString erreur;
        EXPECT_FALSE(textlines::readFile(c, data, &erreur)) << c.toStdString();
        EXPECT_TRUE(data.isEmpty());
        EXPECT_TRUE(erreur.startsWith(c)) << erreur.toStdString();
    }
    const QString ordinaire = s.dossier + QStringLiteral("/a.txt");
    ASSERT_TRUE(testenv::writeAll(ordinaire, "abc"));
    QByteArray data;
    EXPECT_TRUE(textlines::readFile(ordinaire, data));
    EXPECT_EQ(data, "abc");
}

TEST(SpecialFiles, LibraryAndDictionaryReadersReturnWithAMessage)
{
    Speciaux s;
    for (const QString& c : s.chemins()) {
        SCOPED_TRACE(c.toStdString());
        ScriptedUi ui;
        model::reset();
        // Not a library file: refused as one, with the reason, never opened.
        EXPECT_EQ(LECTURE_XML::Lecture_Librairie_XML(c, 1, QString()), -1);
        EXPECT_TRUE(ui.lastStatus().contains(c)) << ui.lastStatus().toStdString();
        EXPECT_TRUE(LECTURE_XML::Refus_Fichier().contains(c));
        Module_Gestion_Parametres::Lecture_Base_Matiere(c);
        EXPECT_EQ(BaseMatiereChargee(), -1);
        EXPECT_TRUE(ui.lastStatus().contains(c)) << ui.lastStatus().toStdString();
    }
    resetDataBaseMat();
    model::reset();
}

// Pictures too: a FIFO in place of a gamme icon or of a picture to convert
// is refused at once instead of blocking the window or the command.
TEST(SpecialFiles, PictureReadsRefuseWhatIsNotARegularFile)
{
    Speciaux s;
    for (const QString& c : s.chemins()) {
        SCOPED_TRACE(c.toStdString());
        QString erreur;
        EXPECT_TRUE(Conversion_BMP_JPG::Lire_Image(c, &erreur).isNull());
        EXPECT_FALSE(erreur.isEmpty());
        EXPECT_FALSE(GestGammes::Image_Chargeable(c));
    }
    const QImage image = Conversion_BMP_JPG::Lire_Image(testenv::fixture(QStringLiteral("pictures/three_by_two.bmp")));
    EXPECT_EQ(image.size(), QSize(3, 2));
}

TEST(SpecialFiles, XslRenderingRefusesAPipeAsSheetOrDocument)
{
    Speciaux s;
    const QString doc = s.dossier + QStringLiteral("/tool.xml");
    ASSERT_TRUE(testenv::writeAll(doc, testenv::readAll(testenv::fixture(QStringLiteral("xsl/tool.xml")))));
    ScriptedUi ui;
    EXPECT_FALSE(xml::Transforme_XSL_HTML(doc, s.fifo));
    EXPECT_TRUE(ui.lastStatus().contains(QStringLiteral("pipe"))) << ui.lastStatus().toStdString();
    EXPECT_FALSE(xml::Transforme_XSL_HTML(s.fifo, testenv::fixture(QStringLiteral("xsl/list.xsl"))));
}

} // namespace

// A tool commented out by hand in an XML library (the usual way to disable
// one) is never read, by any reader of XML lines and in any layout; a
// comment between two tools loses neither of them.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using testenv::sansDossiers;
using testenv::sansLignesNommees;
using testenv::surUneLigne;

// The file without its comments (a leading one, a peer's mark, kept) and
// without the lines they leave empty.
QByteArray sansCommentaires(const QByteArray& octets)
{
    QString t = QString::fromUtf8(octets);
    const qsizetype premiere = t.startsWith(QLatin1String("<!--")) ? t.indexOf(QLatin1String("-->")) + 3 : 0;
    static const QRegularExpression commentaire(QStringLiteral("[ \\t]*<!--.*?-->[ \\t]*(\\r?\\n)?"),
                                                QRegularExpression::DotMatchesEverythingOption);
    return (t.left(premiere) + t.mid(premiere).replace(commentaire, QString())).toUtf8();
}


TEST(TltoolXmlComments, ACommentedToolIsNeverReadInAnyLayout)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    // Each fixture holds, after its first tool, a copy of that tool between
    // "<!--" and "-->" on lines of their own, then a one-line comment before
    // the next tool.
    struct Cas {
        const char* format;
        const char* fichier;
        const char* element; // what each tool read adds to the dump (null: not checked)
    };
    const Cas cas[] = {
        {"hsm", "hsm/outil_commente.hsmlib", "\n  Ident="},
        {"omtdx", "omtdx/outil_commente.xml", "\n  Ident="},
        {"din4000", "din4000/outil_commente.xml", "\n  Ident="},
        {"zoller", "toolassemblies/outil_commente.xml", "\n  Ident="},
        {"solidcam-xml", "solidcam/outil_commente.xml", "\n  Ident="},
        {"vericut", "vericut/outil_commente.tls", "\n  Ident="},
        {"ctx", "ctx/outil_commente.ctx", nullptr},
        {"hlx", "hlx/outil_commente.hlx", nullptr},
    };
    const QString dir = testenv::freshDir("tltool_commentaires");
    ASSERT_TRUE(QDir().mkpath(dir + "/sans") && QDir().mkpath(dir + "/ligne"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        const QString original = testenv::fixture(QString::fromUtf8(c.fichier));
        const QByteArray octets = testenv::readAll(original);
        ASSERT_TRUE(octets.contains("<!--\r\n") || octets.contains("<!--\n"));
        const QString nom = QFileInfo(original).fileName();
        const QString sans = dir + "/sans/" + nom;
        const QString ligne = dir + "/ligne/" + nom;
        ASSERT_TRUE(testenv::writeAll(sans, sansCommentaires(octets)));
        ASSERT_TRUE(testenv::writeAll(ligne, surUneLigne(octets)));
        // The models a library names beside itself go with its copies.
        const QDir origine = QFileInfo(original).absoluteDir();
        for (const QString& modele : origine.entryList({"*.ply", "*.stl"}, QDir::Files))
            for (const char* copie : {"/sans/", "/ligne/"})
                QFile::copy(origine.filePath(modele), dir + copie + modele);

        const auto attendu = testenv::runTltoolText({"read", c.format, sans});
        const QStringList dossiers = {QFileInfo(original).absolutePath(), dir + "/sans", dir + "/ligne"};
        const QString dumpAttendu = sansLignesNommees(sansDossiers(attendu.out, dossiers));
        EXPECT_TRUE(attendu.out.contains("result ")) << attendu.out.toStdString();
        if (c.element) {
            EXPECT_GE(attendu.out.count(QString::fromUtf8(c.element)), 1) << attendu.out.toStdString();
        }
        for (const QString& chemin : {original, ligne}) {
            const auto r = testenv::runTltoolText({"read", c.format, chemin});
            EXPECT_EQ(r.code, attendu.code) << chemin.toStdString() << "\n" << r.err.toStdString();
            EXPECT_EQ(sansLignesNommees(sansDossiers(r.out, dossiers)), dumpAttendu) << chemin.toStdString();
        }
    }
}

} // namespace

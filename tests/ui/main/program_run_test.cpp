// The real program, started as a user starts it: on the offscreen platform,
// in a fresh program folder (so with the sample library), kept up a few
// seconds, then closed. An unchanged library closes without a question and
// opening it never rewrites it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "core/ressource.h"
#include "support/test_env.h"

namespace {

TEST(ProgramRun, StartsOnTheOffscreenPlatformAndClosesWithoutAQuestion)
{
    const QString dossier = testenv::freshDir(QStringLiteral("program_run"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TALLEMO_HOME"), dossier + QStringLiteral("/home"));
    env.insert(QStringLiteral("TALLEMO_REGISTRY"), dossier + QStringLiteral("/registry.ini"));
    env.insert(QStringLiteral("TALLEMO_CLOSE_AFTER_MS"), QStringLiteral("3000"));
    // A first start on a locale whose decimal separator is not "." would
    // stop on the box that says so.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    const auto lancer = [&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tallemo"), {});
        EXPECT_TRUE(p.waitForStarted(30000));
        EXPECT_TRUE(p.waitForFinished(120000)) << "the program did not close";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the program crashed";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };

    // First start: the shipped configuration and sample library are copied.
    lancer();
    const QString bibliotheque = dossier + QStringLiteral("/home/tool.xml");
    ASSERT_TRUE(QFileInfo(bibliotheque).isFile());
    const QByteArray avant = testenv::readAll(bibliotheque);
    const QDateTime date = QFileInfo(bibliotheque).lastModified();

    // Second start on that library: read, shown, closed; the file is as it was.
    lancer();
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);
    EXPECT_EQ(QFileInfo(bibliotheque).lastModified(), date);
    EXPECT_FALSE(QFileInfo::exists(bibliotheque + QStringLiteral(".bak")));
}


// The real program driven by a test script (TALLEMO_TEST_SCRIPT): what it
// showed (the "box:" lines of standard error) and how it ended.
struct Deroulement {
    int code = -1;
    QStringList boites;
    QString erreur;
};

class ProgramScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = testenv::freshDir(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TALLEMO_HOME"), dossier + QStringLiteral("/home"));
        env.insert(QStringLiteral("TALLEMO_REGISTRY"), dossier + QStringLiteral("/registry.ini"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // A first start installs the configuration and the sample library.
        const Deroulement d = lancer({}, {});
        ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
        bibliotheque = dossier + QStringLiteral("/home/tool.xml");
        ASSERT_TRUE(QFileInfo(bibliotheque).isFile());
        avant = testenv::readAll(bibliotheque);
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }

    Deroulement lancer(const QStringList& arguments, const QStringList& etapes)
    {
        const QString script = dossier + QStringLiteral("/script.txt");
        EXPECT_TRUE(testenv::writeAll(script, etapes.join(QLatin1Char('\n')).toUtf8()));
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("TALLEMO_TEST_SCRIPT"), script);
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tallemo"), arguments);
        Deroulement d;
        if (!p.waitForStarted(30000) || !p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            d.erreur = QStringLiteral("the program did not end");
            return d;
        }
        d.erreur = QString::fromUtf8(p.readAllStandardError());
        for (const QString& ligne : d.erreur.split(QLatin1Char('\n')))
            if (ligne.startsWith(QStringLiteral("box: ")))
                d.boites << ligne.mid(5);
        d.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return d;
    }

    QString texte(int n) const { return Ressource::MyLoadResString(n); }

    QString dossier;
    QProcessEnvironment env;
    QString bibliotheque;
    QByteArray avant;
};

// A file named on the command line that cannot be read (garbage behind
// ".xml", an extension the program does not know) or that is not there: the
// user is told why, in front of the splash, and the default library opens in
// its place; Ctrl+S then writes that library, never an empty one over it.
TEST_F(ProgramScript, AFileThatCannotBeOpenedLeavesTheDefaultLibraryWhole)
{
    const QString garbage = dossier + QStringLiteral("/garbage.xml");
    ASSERT_TRUE(testenv::writeAll(garbage, "\x01\x02 pas du XML\r\n"));
    const QString stl = dossier + QStringLiteral("/x.stl");
    ASSERT_TRUE(testenv::writeAll(stl, "solid x\r\nendsolid x\r\n"));
    const QString absent = dossier + QStringLiteral("/absent.xml");
    struct Cas {
        QString fichier;
        QString raison; // the first box ("" : none before the default library's)
    };
    const Cas cas[] = {
        {garbage, texte(1426)},
        {stl, texte(1402) + QStringLiteral(".stl") + texte(1403)},
        {absent, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        QStringList etapes;
        if (!c.raison.isEmpty())
            etapes << QStringLiteral("answer Ok");
        etapes << QStringLiteral("answer Ok") << QStringLiteral("menu mnuSauver") << QStringLiteral("answer Ok")
               << QStringLiteral("close");
        const Deroulement d = lancer({c.fichier}, etapes);
        ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
        ASSERT_EQ(d.boites.size(), c.raison.isEmpty() ? 2 : 3) << d.erreur.toStdString();
        int i = 0;
        if (!c.raison.isEmpty()) {
            EXPECT_TRUE(d.boites[i].endsWith(QStringLiteral(" | ") + c.raison)) << d.boites[i].toStdString();
            ++i;
        }
        const QString suite = c.raison.isEmpty() ? texte(19952).arg(c.fichier) : texte(19953).arg(c.fichier);
        EXPECT_TRUE(d.boites[i].endsWith(QStringLiteral(" | ") + suite)) << d.boites[i].toStdString();
        for (const QString& b : d.boites)
            EXPECT_FALSE(b.endsWith(QStringLiteral("[behind splash]"))) << b.toStdString();
        // The save wrote the default library, which read back whole.
        EXPECT_TRUE(d.boites.last().contains(texte(1156))) << d.boites.last().toStdString();
        const QByteArray apres = testenv::readAll(bibliotheque);
        EXPECT_GT(apres.count("<Cutter>") + apres.count("<Holder>"), 0);
        EXPECT_EQ(apres.count("<Cutter>"), avant.count("<Cutter>"));
        EXPECT_EQ(apres.count("<Holder>"), avant.count("<Holder>"));
        EXPECT_EQ(apres.count("<Tool>"), avant.count("<Tool>"));
    }
}

// A library of another format opened from the command line (a TXF file) has
// no file of its own: Ctrl+S asks for a name, the closing question says so,
// and the default library stays byte for byte as it was.
TEST_F(ProgramScript, AnImportFromTheCommandLineNeverGoesOverTheDefaultLibrary)
{
    const QString txf = QStringLiteral(TALLEMO_FIXTURES "/txf/library_2.0.txf");
    const Deroulement d = lancer({txf}, {QStringLiteral("menu mnuSauver"), QStringLiteral("file"),
                                         QStringLiteral("close"), QStringLiteral("answer No")});
    ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
    EXPECT_TRUE(d.erreur.contains(QStringLiteral("dialog: ") + texte(1110))) << d.erreur.toStdString();
    ASSERT_EQ(d.boites.size(), 1) << d.erreur.toStdString();
    EXPECT_TRUE(d.boites[0].endsWith(texte(19951))) << d.boites[0].toStdString();
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);

    // Yes at closing, a name given: the import goes there, the default library stays.
    const QString cible = dossier + QStringLiteral("/importee.xml");
    const Deroulement oui = lancer({txf}, {QStringLiteral("close"), QStringLiteral("answer Yes"),
                                           QStringLiteral("file ") + cible});
    ASSERT_EQ(oui.code, 0) << oui.erreur.toStdString();
    EXPECT_TRUE(QFileInfo(cible).isFile());
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);
}

// The exports of the File, magazine and controller menus run one after the
// other on the sample library, then the window is closed: no export marked
// the library modified, so closing asks nothing (a question without an
// answer in the script would end the program with code 3).
TEST_F(ProgramScript, ClosingAfterTheExportsAsksNothing)
{
    const QString sortie = dossier + QStringLiteral("/sorties");
    ASSERT_TRUE(QDir().mkpath(sortie));
    const QStringList etapes{
        QStringLiteral("menu Mnu_Export(1)"),    QStringLiteral("file ") + sortie + QStringLiteral("/a.xml"),
        QStringLiteral("answer Ok"),             QStringLiteral("menu Mnu_Export(3)"),
        QStringLiteral("file ") + sortie + QStringLiteral("/b.txf"), QStringLiteral("answer Ok"),
        QStringLiteral("menu Mnu_Export(7)"),    QStringLiteral("file ") + sortie + QStringLiteral("/c.mac"),
        QStringLiteral("answer Ok"),             QStringLiteral("menu Mnu_Export(9)"),
        QStringLiteral("file ") + sortie + QStringLiteral("/d.csv"), QStringLiteral("answer Ok"),
        QStringLiteral("menu Mnu_Export(10)"),   QStringLiteral("file ") + sortie,
        QStringLiteral("answer Ok"),             QStringLiteral("menu MnuHeidenhain(2)"),
        QStringLiteral("file ") + sortie + QStringLiteral("/TOOL.T"), QStringLiteral("answer Ok"),
        QStringLiteral("menu MnuSiemens(2)"),
        QStringLiteral("file ") + sortie + QStringLiteral("/tool.mpf"), QStringLiteral("answer Ok"),
        QStringLiteral("close")};
    const Deroulement d = lancer({}, etapes);
    ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
    for (const QString& b : d.boites)
        EXPECT_FALSE(b.contains(texte(505))) << b.toStdString();
    for (const char* f : {"a.xml", "b.txf", "c.mac", "outils.xml", "TOOL.T"})
        EXPECT_TRUE(QFileInfo(sortie + QLatin1Char('/') + QLatin1String(f)).isFile()) << f;
    // The sample library holds no cutting-data set (a CSV line is one): the
    // CSV file is its header line alone, and its box says no line was
    // written. Its magazine has no tool to create: that one says so and
    // writes nothing.
    EXPECT_TRUE(QFileInfo(sortie + QStringLiteral("/d.csv")).isFile());
    EXPECT_TRUE(d.boites.join(QLatin1Char('\n')).contains(texte(22860)));
    EXPECT_FALSE(QFileInfo(sortie + QStringLiteral("/tool.mpf")).exists());
    EXPECT_TRUE(d.boites.join(QLatin1Char('\n')).contains(texte(11037)));
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);
}

// A command queued while another runs (here the script's next step, while
// the refresh after a replacing import lets events run) waits for it: an
// import, a replacing import, a save as and the closing run one after the
// other and the program ends. The same script hung in some runs when a step
// ran inside the refresh.
TEST_F(ProgramScript, AScriptedImportReplaceSaveAsAndCloseNeverHangs)
{
    const QString source = dossier + QStringLiteral("/source.xml");
    ASSERT_TRUE(testenv::writeAll(source, avant));
    const QString sortie = dossier + QStringLiteral("/sortie.xml");
    const Deroulement d =
        lancer({}, {QStringLiteral("menu Mnu_Import(1)"), QStringLiteral("file ") + source, QStringLiteral("answer Ok"),
                    QStringLiteral("menu Mnu_Import(2)"), QStringLiteral("file " TALLEMO_FIXTURES "/csv/outils.csv"),
                    QStringLiteral("answer Yes"), QStringLiteral("answer Ok"),
                    QStringLiteral("menu mnuEcrireFichierOutil"), QStringLiteral("file ") + sortie,
                    QStringLiteral("answer Ok"), QStringLiteral("close")});
    ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
    EXPECT_TRUE(d.erreur.contains(QStringLiteral("\nclose\n"))) << d.erreur.toStdString();
    EXPECT_EQ(testenv::readAll(sortie).count("<Cutter>"), 1);
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);
}

// The default library as a hand edit or a crash leaves it, through the real
// start, save and closing question: one end tag too many is read past and
// the save keeps every element; a library cut inside an element is saved
// over only after "Oui", its bytes kept first; a control byte in a remark is
// read as a blank, and the library saves (after an import, at closing).
TEST_F(ProgramScript, NoSaveLosesAnElementOfADamagedDefaultLibrary)
{
    const QString copie = bibliotheque + QStringLiteral(".illisible");
    {
        SCOPED_TRACE("stray end tag");
        QByteArray enTrop = avant;
        qsizetype pos = -1;
        for (int i = 0; i < 10; ++i)
            pos = enTrop.indexOf("  <Holder>", pos + 1);
        ASSERT_GT(pos, 0);
        enTrop.insert(pos, "</ToolListe>\r\n");
        ASSERT_TRUE(testenv::writeAll(bibliotheque, enTrop));
        const Deroulement d = lancer({}, {QStringLiteral("answer Ok"), QStringLiteral("menu mnuSauver"),
                                          QStringLiteral("answer Ok"), QStringLiteral("close")});
        ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
        ASSERT_EQ(d.boites.size(), 2) << d.erreur.toStdString();
        EXPECT_TRUE(d.boites[0].endsWith(texte(22040).arg(bibliotheque, QString::number(enTrop.left(pos).count('\n') + 1))))
            << d.boites[0].toStdString();
        EXPECT_TRUE(d.boites[1].contains(texte(1156))) << d.boites[1].toStdString();
        const QByteArray apres = testenv::readAll(bibliotheque);
        for (const char* e : {"<Cutter>", "<Holder>", "<Tool>"})
            EXPECT_EQ(apres.count(e), avant.count(e)) << e;
    }
    {
        SCOPED_TRACE("cut inside an element");
        const QByteArray coupe = avant.left(avant.indexOf("</Cutter>", avant.size() / 2));
        ASSERT_TRUE(testenv::writeAll(bibliotheque, coupe));
        const QString suite = texte(21751).arg(copie);
        const Deroulement non = lancer({}, {QStringLiteral("answer Ok"), QStringLiteral("menu mnuSauver"),
                                            QStringLiteral("answer No"), QStringLiteral("close")});
        ASSERT_EQ(non.code, 0) << non.erreur.toStdString();
        ASSERT_EQ(non.boites.size(), 2) << non.erreur.toStdString();
        EXPECT_TRUE(non.boites[0].contains(texte(20041).arg(bibliotheque).section(QStringLiteral("%2"), 0, 0)))
            << non.boites[0].toStdString();
        EXPECT_TRUE(non.boites[0].endsWith(suite)) << non.boites[0].toStdString();
        EXPECT_TRUE(non.boites[1].contains(texte(22042).arg(bibliotheque, copie).section(QLatin1Char('\n'), 0, 0)))
            << non.boites[1].toStdString();
        EXPECT_EQ(testenv::readAll(bibliotheque), coupe);
        EXPECT_FALSE(QFileInfo::exists(copie));

        const Deroulement oui = lancer({}, {QStringLiteral("answer Ok"), QStringLiteral("menu mnuSauver"),
                                            QStringLiteral("answer Yes"), QStringLiteral("answer Ok"),
                                            QStringLiteral("close")});
        ASSERT_EQ(oui.code, 0) << oui.erreur.toStdString();
        EXPECT_EQ(testenv::readAll(copie), coupe);
        EXPECT_TRUE(oui.boites.last().endsWith(texte(22044).arg(copie))) << oui.boites.last().toStdString();
        QFile::remove(copie);
    }
    {
        SCOPED_TRACE("control byte in a remark");
        QByteArray controle = avant;
        const qsizetype ident = controle.indexOf("<Remark>", controle.indexOf("  <Cutter>")) + 8;
        controle.insert(ident, "a\x01z");
        ASSERT_TRUE(testenv::writeAll(bibliotheque, controle));
        const QString source = dossier + QStringLiteral("/source.xml");
        ASSERT_TRUE(testenv::writeAll(source, avant));
        const Deroulement d =
            lancer({}, {QStringLiteral("answer Ok"), QStringLiteral("menu Mnu_Import(1)"),
                        QStringLiteral("file ") + source, QStringLiteral("answer Ok"), QStringLiteral("close"),
                        QStringLiteral("answer Yes")});
        ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
        ASSERT_GE(d.boites.size(), 1);
        EXPECT_TRUE(d.boites[0].contains(
            texte(22031).arg(bibliotheque, QString::number(controle.left(ident).count('\n') + 1), "Remark", "U+0001")))
            << d.boites[0].toStdString();
        const QByteArray apres = testenv::readAll(bibliotheque);
        EXPECT_TRUE(apres.contains("<Remark>a z"));
        EXPECT_GT(apres.count("<Cutter>"), avant.count("<Cutter>")); // the import is in it
    }
}

// A decimal comma recorded as the user's separator: the start tells so in its
// box before the window opens, in front of the splash, and records "." so
// that the next start is quiet.
TEST_F(ProgramScript, ADecimalCommaIsToldOnceAtStart)
{
    const QString registre = dossier + QStringLiteral("/registry.ini");
    // The store as the first start left it (it may hold nothing yet).
    QByteArray r = testenv::readAll(registre);
    r += "\n[HKEY_CURRENT_USER\\Control Panel\\International]\n\"sDecimal\"=\",\"\n";
    ASSERT_TRUE(testenv::writeAll(registre, r));

    const Deroulement d = lancer({}, {QStringLiteral("answer Ok"), QStringLiteral("close")});
    ASSERT_EQ(d.code, 0) << d.erreur.toStdString();
    ASSERT_EQ(d.boites.size(), 1) << d.erreur.toStdString();
    EXPECT_EQ(d.boites[0], QStringLiteral("TALLEMO | Decimal point =  '.' ")) << d.boites[0].toStdString();
    const QByteArray apres = testenv::readAll(registre);
    EXPECT_TRUE(apres.contains("\"sDecimal\"=\".\"")) << apres.toStdString();
    EXPECT_FALSE(apres.contains("\"sDecimal\"=\",\""));

    const Deroulement ensuite = lancer({}, {QStringLiteral("close")});
    ASSERT_EQ(ensuite.code, 0) << ensuite.erreur.toStdString();
    EXPECT_TRUE(ensuite.boites.isEmpty()) << ensuite.erreur.toStdString();
}

} // namespace

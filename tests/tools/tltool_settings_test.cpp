#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/basregistry.h"
#include "core/places.h"
#include "core/settings.h"
#include "support/test_env.h"

namespace {

// Runs "tltool settings" on a registry store file; the lines it printed.
QStringList runSettings(const QString& registry)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLEMO_REGISTRY", registry);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"), {"settings"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.endsWith('\n'));
    out.chop(1);
    return out.split('\n');
}

TEST(TltoolSettings, EmptyStoreGivesEveryDefault)
{
    const QString dir = testenv::freshDir("tltool-settings-empty");
    const QStringList lines = runSettings(dir + "/registry.ini");
    resetSettings();
    const auto& table = settingsCatalogue();
    ASSERT_EQ(lines.size(), qsizetype(table.size()));
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(lines[qsizetype(i)], QString::fromLatin1(table[i].name) + '\t' +
                                            settingStoredText(settings(), table[i]));
    EXPECT_TRUE(lines.contains("LimiteErreur\t 10"));
    EXPECT_TRUE(lines.contains("TolEbauche\t .05"));
    EXPECT_TRUE(lines.contains("Fichier_Lib\t" + places::programFolder() + "/tool.xml"));
    EXPECT_FALSE(QFile::exists(dir + "/registry.ini")) << "reading writes nothing";
}

TEST(TltoolSettings, StoredValuesAreShown)
{
    const QString dir = testenv::freshDir("tltool-settings-values");
    const QString registry = dir + "/registry.ini";
    const QByteArray oldRegistry = qgetenv("TALLEMO_REGISTRY");
    qputenv("TALLEMO_REGISTRY", QFile::encodeName(registry));
    places::reset();
    basRegistry::resetStore();
    auto put = [](const char* name, const QString& value) {
        basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", name, value, basRegistry::HKEY_CURRENT_USER,
                                   "SOFTWARE");
    };
    put("LimiteErreur", " 0");
    put("TolEbauche", " .2");
    put("CreateLogFile", "1");
    put("Chemin_Holder", "/wnc/holders");
    put("Version_PowerMill", "23");
    put("Matiere_Outil_Defaut", "CARBURE");
    qputenv("TALLEMO_REGISTRY", oldRegistry);
    places::reset();
    basRegistry::resetStore();

    const QStringList lines = runSettings(registry);
    EXPECT_EQ(lines.size(), qsizetype(settingsCatalogue().size()));
    for (const char* expected : {"LimiteErreur\t 10", "TolEbauche\t .2", "CreateLogFile\tTrue",
                                 "Chemin_HolderWnc\t/wnc/holders", "Version_PowerMill\t 23",
                                 "Matiere_Outil_Defaut\tCARBURE", "CreateBakFile\tFalse", "MYLangId\t 1036"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(lines.join('\n').contains("Chemin_Holder\t")) << "older names are not settings";
}

} // namespace

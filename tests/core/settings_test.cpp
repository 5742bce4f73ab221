#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QFile>
#include <QSet>
#include <cstddef>

#include "core/basregistry.h"
#include "core/commun.h"
#include "core/inifile.h"
#include "core/places.h"
#include "core/places_copie.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

// Counts the fields of an aggregate: the most initialisers it accepts.
struct AnyField {
    template <class T>
    operator T() const;
};
template <class T, class... A>
constexpr std::size_t fieldCount()
{
    if constexpr (requires { T{A{}..., AnyField{}}; })
        return fieldCount<T, A..., AnyField>();
    else
        return sizeof...(A);
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldRegistry = qgetenv("TALLEMO_REGISTRY");
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = testenv::freshDir(QStringLiteral("settings-") + name);
        useStore(dir + QStringLiteral("/registry.ini"));
        savedHooks = Commun::hooks();
        Commun::hooks() = Commun::Hooks();
        resetSettings();
    }
    void TearDown() override
    {
        Commun::hooks() = savedHooks;
        qputenv("TALLEMO_REGISTRY", oldRegistry);
        places::reset();
        basRegistry::resetStore();
        resetSettings();
    }
    static void useStore(const QString& file)
    {
        qputenv("TALLEMO_REGISTRY", QFile::encodeName(file));
        places::reset();
        basRegistry::resetStore();
    }
    static void store(const QString& name, const QString& value)
    {
        ASSERT_TRUE(basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", name, value,
                                               basRegistry::HKEY_CURRENT_USER, "SOFTWARE"));
    }
    static QString stored(const QString& name)
    {
        return basRegistry::GetRegString("TALLEMO V2.00", "Tallemo", name, "<missing>",
                                         basRegistry::HKEY_CURRENT_USER, "SOFTWARE");
    }

    QByteArray oldRegistry;
    QString dir;
    Commun::Hooks savedHooks;
};

TEST(SettingsCatalogue, StructAndTableAgree)
{
    const auto& table = settingsCatalogue();
    EXPECT_EQ(table.size(), 127u);
    EXPECT_EQ(fieldCount<Settings>(), table.size()) << "every field of Settings has one row in the catalogue";

    QSet<QString> names;
    Settings probe;
    QSet<const void*> fields;
    for (const SettingInfo& info : table) {
        EXPECT_FALSE(names.contains(info.name)) << info.name;
        names.insert(info.name);
        const void* address = std::visit([&](auto m) -> const void* { return &(probe.*m); }, info.field);
        EXPECT_FALSE(fields.contains(address)) << info.name << " shares its field with another row";
        fields.insert(address);
        const bool typeMatches = std::visit(
            [&](auto m) {
                using V = std::decay_t<decltype(probe.*m)>;
                switch (info.kind) {
                case SettingKind::T:
                case SettingKind::P: return std::is_same_v<V, QString>;
                case SettingKind::B: return std::is_same_v<V, bool>;
                case SettingKind::I:
                case SettingKind::L: return std::is_same_v<V, int>;
                case SettingKind::S: return std::is_same_v<V, float>;
                }
                return false;
            },
            info.field);
        EXPECT_TRUE(typeMatches) << info.name;
        EXPECT_EQ(findSetting(info.name), &info);
    }
    EXPECT_EQ(findSetting("Chemin_Holder"), nullptr) << "older names are not settings of their own";
}

TEST(SettingsCatalogue, DefaultsOfTheRecord)
{
    resetSettings();
    const Settings& s = settings();
    const QString prog = places::programFolder();
    EXPECT_EQ(s.MYLangId, 1036);
    EXPECT_EQ(s.LimiteErreur, 10);
    EXPECT_FALSE(s.CreateLogFile);
    EXPECT_EQ(s.Fichier_Lib, prog + "/tool.xml");
    EXPECT_EQ(s.Fichier_PlugList, places::cnfPath("pluglist.txt"));
    EXPECT_EQ(s.Fichier_Ini_ExportGamme, places::cnfPath("ExportGammePowerMill.ini"));
    EXPECT_EQ(s.Heidenhain_Repertoire, prog);
    EXPECT_EQ(s.Chemin_Fichier_Image_Piece, prog + "/Images/Pieces");
    EXPECT_EQ(s.ProgramTexte, QStringLiteral("Notepad.exe"));
    EXPECT_EQ(s.Couleur_Outil_NC, 32896);
    EXPECT_FLOAT_EQ(s.Version_Tebis, 1.1f);
    EXPECT_EQ(s.Chemin_HolderWnc, QString());
    // The in-class initialisers agree with the table for everything but paths.
    const Settings plain;
    for (const SettingInfo& info : settingsCatalogue()) {
        if (info.kind != SettingKind::P) {
            EXPECT_EQ(settingStoredText(plain, info), settingStoredText(s, info)) << info.name;
        }
    }
}

// The gamme pictures ship with the configuration; the default picture folders
// must find them, and a folder the user already has is left as it is.
TEST(SettingsCatalogue, DefaultPictureFoldersHoldTheShippedPictures)
{
    resetSettings();
    const QString ops = settings().Chemin_Fichier_Image_Operation;
    EXPECT_TRUE(QFileInfo(ops + "/percage.png").isFile()) << ops.toStdString();
    EXPECT_TRUE(QFileInfo(settings().Chemin_Fichier_Icone + "/percage.png").isFile());

    const QString mien = ops + "/percage.png";
    ASSERT_TRUE(QFile::remove(mien));
    places::ensureProgramFolder();
    EXPECT_FALSE(QFileInfo::exists(mien)) << "an existing Images folder is never filled again";
    QDir(places::programPath("Images")).removeRecursively();
    places::ensureProgramFolder();
    EXPECT_TRUE(QFileInfo(mien).isFile());
}

// A configuration file shipped after the program folder was made reaches it;
// a file the user has is never replaced.
TEST(SettingsCatalogue, ShippedConfigurationFilesMissingFromAnExistingFolderAreAdded)
{
    places::ensureProgramFolder();
    const QString ajoute = places::cnfPath("Import_FeatureCAM.ini");
    const QString garde = places::cnfPath("Import_CSV.ini");
    ASSERT_TRUE(QFile::remove(ajoute));
    QFile f(garde);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[mine]\r\n");
    f.close();
    places::ensureProgramFolder();
    EXPECT_TRUE(QFileInfo(ajoute).isFile());
    QFile g(garde);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("[mine]\r\n"));
    g.close();
    QFile::remove(garde);
    places::ensureProgramFolder(); // the shipped file back for the tests after this one
}

// A program folder that cannot be made (a part of its path is a file, a
// disk the user may not write on) is named with the system's reason, for
// the box of the start-up; a start that copied everything names nothing.
TEST(SettingsCatalogue, WhatTheStartUpCouldNotCopyIsNamedWithTheReason)
{
    const QByteArray avant = qgetenv("TALLEMO_HOME");
    const QString dossier = testenv::freshDir(QStringLiteral("dossier_impossible"));
    ASSERT_TRUE(testenv::writeAll(dossier + "/fichier", "x"));
    qputenv("TALLEMO_HOME", QFile::encodeName(dossier + "/fichier/tallemo"));
    places::reset();
    EXPECT_FALSE(places::ensureProgramFolder());
    const places::CopyFailure e = places::lastCopyFailure();
    EXPECT_EQ(e.target, dossier + "/fichier/tallemo");
    EXPECT_EQ(e.reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    qputenv("TALLEMO_HOME", avant);
    places::reset();
    EXPECT_TRUE(places::ensureProgramFolder());
    EXPECT_TRUE(places::lastCopyFailure().target.isEmpty());
}

TEST_F(SettingsTest, FirstStartGivesDefaultsAndWritesNothing)
{
    settings().LimiteErreur = 3;
    settings().Fichier_Lib = "/changed.xml";
    Commun::Lecture_Config_Registre();
    const Settings defaults = defaultSettings();
    for (const SettingInfo& info : settingsCatalogue())
        EXPECT_EQ(settingStoredText(settings(), info), settingStoredText(defaults, info)) << info.name;
    EXPECT_FALSE(QFile::exists(places::registryFile()));
    EXPECT_FALSE(Commun::Verifier_Separateur_Decimal());
}

TEST_F(SettingsTest, StoredForms)
{
    settings().TolEbauche = 0.05f;
    settings().TolFinition = 0.01f;
    settings().FiltreRayon = 0.49f;
    settings().SurepEbauche = 0.0f;
    settings().SurepFinition = -0.5f;
    settings().Version_Tebis = 2.1f;
    settings().LimiteErreur = -1;
    settings().MYLangId = 1033;
    settings().CreateLogFile = true;
    settings().Fichier_Lib = QStringLiteral("/bibliothèque/outils.xml");
    ASSERT_TRUE(Commun::Ecriture_Config_Registre());
    basRegistry::resetStore();
    struct Case {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {
        {"TolEbauche", " .05"},     {"TolFinition", " .01"},     {"FiltreRayon", " .49"},
        {"FiltreProfondeur", " 9.99"}, {"SurepEbauche", " 0"},   {"SurepFinition", "-.5"},
        {"Version_Tebis", " 2.1"},  {"LimiteErreur", "-1"},      {"MYLangId", " 1033"},
        {"Couleur_Outil", " 33023"}, {"CreateLogFile", "True"},  {"CreateBakFile", "False"},
        {"Fichier_Lib", "/bibliothèque/outils.xml"},             {"NomOperationFAO", "@Id_Op_@Name_Op_D@Diam"},
        {"Chemin_Holder", "<missing>"}, {"ToolLibWnc", "<missing>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored(c.name), QString::fromUtf8(c.stored)) << c.name;

    QStringList names, values;
    QList<int> types;
    QString key = QStringLiteral("SOFTWARE\\TALLEMO V2.00\\Tallemo");
    basRegistry::EnumRegistryValues(names, values, types, "HKEY_CURRENT_USER", key);
    EXPECT_EQ(names.size(), 127);
    EXPECT_EQ(QSet<int>(types.begin(), types.end()), QSet<int>({basRegistry::REG_SZ}));
}

TEST_F(SettingsTest, ReadingRulesAndDefaults)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* reads; // stored form of the value after the load
    };
    const Case cases[] = {
        {"LimiteErreur", " 0", " 10"},
        {"LimiteErreur", "-1", "-1"},
        {"LimiteErreur", " 25", " 25"},
        {"LimiteErreur", "99999", " 10"}, // beyond 16 bits
        {"LimiteErreur", "abc", " 10"},
        {"Couleur_Outil", " 0", " 33023"},
        {"Couleur_Cone", " 255", " 255"},
        {"CreateLogFile", "True", "True"},
        {"CreateLogFile", "true", "True"},
        {"CreateLogFile", "1", "True"},
        {"CreateLogFile", "-1", "True"},
        {"CreateLogFile", "0", "False"},
        {"CreateLogFile", "False", "False"},
        {"CreateLogFile", "", "False"},
        {"CreateLogFile", "oui", "False"},
        {"Version_PowerMill", "17x", " 16"},
        {"Version_PowerMill", " 23", " 23"},
        {"LgChampPowerMill", "60x", " 60"},
        {"Version_WNC", "-3", " 0"},
        {"Version_WNC", " 5", " 5"},
        {"ActionDblClic", "-1", " 0"},
        {"ActionDblClic", " 1", " 1"},
        {"Version_Tebis", " 2.3", " 2.3"},
        {"Version_Tebis", "4.1b", " 1.1"},
        {"TolEbauche", " .2", " .2"},
        {"TolEbauche", "0", " .05"},
        {"SurepFinition", " .3", " .3"},
        {"MYLangId", " 0", " 1036"},
        {"MYLangId", " 1033", " 1033"},
        {"Matiere_Outil_Defaut", "", "HSS"},
        {"Matiere_Outil_Defaut", "CARBURE", "CARBURE"},
        {"RepProg", "  cadre 1 ", "  cadre 1 "},
    };
    for (const Case& c : cases) {
        basRegistry::DeleteRegistry("TALLEMO V2.00", "Tallemo", "", basRegistry::HKEY_CURRENT_USER, "SOFTWARE");
        store(c.name, c.stored);
        resetSettings();
        Commun::Lecture_Config_Registre();
        const SettingInfo* info = findSetting(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(settingStoredText(settings(), *info), QString::fromUtf8(c.reads))
            << c.name << " stored as \"" << c.stored << "\"";
    }
}

TEST_F(SettingsTest, PathsOlderNamesAndTheGammeFile)
{
    const QString gamme = dir + "/Gamme.INI";
    testenv::writeAll(dir + "/gamme.ini", "[Typologie]\r\n");
    store("Chemin_Holder", "/wnc/holders");
    store("ToolLibWnc", "/wnc/old-lib");
    store("Chemin_ToolLibWnc", "/wnc/new-lib");
    store("Fichier_Ini_ExportGamme", gamme);
    store("Fichier_PlugList", "/nowhere/pluglist.txt");
    Commun::Lecture_Config_Registre();
    EXPECT_EQ(settings().Chemin_HolderWnc, QStringLiteral("/wnc/holders")) << "from the older name";
    EXPECT_EQ(settings().Chemin_ToolLibWnc, QStringLiteral("/wnc/new-lib")) << "the new name wins";
    EXPECT_EQ(settings().Fichier_Ini_ExportGamme, gamme) << "the file exists under another letter case";
    EXPECT_EQ(settings().Fichier_PlugList, QStringLiteral("/nowhere/pluglist.txt")) << "other paths are kept as named";

    // The next save stores the older value under the new name only.
    ASSERT_TRUE(Commun::Ecriture_Config_Registre());
    EXPECT_EQ(stored("Chemin_HolderWnc"), QStringLiteral("/wnc/holders"));
    EXPECT_EQ(stored("Chemin_Holder"), QStringLiteral("/wnc/holders")) << "left as it was";

    // A deleted gamme file gives the default path back.
    QFile::remove(dir + "/gamme.ini");
    resetSettings();
    Commun::Lecture_Config_Registre();
    EXPECT_EQ(settings().Fichier_Ini_ExportGamme, places::cnfPath("ExportGammePowerMill.ini"));
}

TEST_F(SettingsTest, EverySettingRoundTrips)
{
    // A value of every setting that differs from its default.
    Settings& s = settings();
    int n = 0;
    for (const SettingInfo& info : settingsCatalogue()) {
        ++n;
        std::visit(
            [&](auto m) {
                auto& v = s.*m;
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, QString>)
                    v = QStringLiteral("/valeur %1 é/%2").arg(n).arg(info.name);
                else if constexpr (std::is_same_v<V, bool>)
                    v = true;
                else if constexpr (std::is_same_v<V, int>)
                    v = info.kind == SettingKind::I ? 100 + n : 70000 + n;
                else
                    v = 0.25f + float(n) / 8.0f;
            },
            info.field);
    }
    s.Fichier_Ini_ExportGamme = dir + "/existing.ini";
    testenv::writeAll(s.Fichier_Ini_ExportGamme, "");
    const Settings written = s;
    ASSERT_TRUE(Commun::Ecriture_Config_Registre());
    resetSettings();
    basRegistry::resetStore();
    Commun::Lecture_Config_Registre();
    for (const SettingInfo& info : settingsCatalogue())
        EXPECT_EQ(settingStoredText(settings(), info), settingStoredText(written, info)) << info.name;
}

TEST_F(SettingsTest, HooksRunInOrder)
{
    store("MYLangId", " 1033");
    store("Fichier_Matiere", "/data/materials.mat");
    QStringList calls;
    Commun::hooks().loadTexts = [&] {
        calls << QStringLiteral("texts %1 %2").arg(settings().MYLangId).arg(settings().Fichier_Matiere);
        settings().MYLangId = 1096; // what a lexicon does
    };
    Commun::hooks().loadMaterials = [&](const QString& path) { calls << "materials " + path; };
    settings().Fichier_Matiere.clear();
    Commun::Lecture_Config_Registre();
    EXPECT_EQ(calls, QStringList({"texts 1033 ", "materials /data/materials.mat"}));

    EXPECT_EQ(settings().MYLangId, 1096) << "the language is not read again after the texts";

    calls.clear();
    basRegistry::DeleteRegistry("TALLEMO V2.00", "Tallemo", "Fichier_Matiere", basRegistry::HKEY_CURRENT_USER,
                                "SOFTWARE");
    Commun::Lecture_Config_Registre();
    EXPECT_EQ(calls.last(), "materials " + places::cnfPath("database.mat"));

    // The texts' lexicon writes reach the file once the texts are loaded.
    const QString lexicon = dir + "/lexique.txt";
    Commun::hooks().loadTexts = [&] {
        Commun::Ecrire_INI("Texte", "1", "un", lexicon);
        Commun::Ecrire_INI("Texte", "2", "deux", lexicon);
        calls << (QFile::exists(lexicon) ? "written at once" : "deferred");
    };
    Commun::Lecture_Config_Registre();
    EXPECT_TRUE(calls.contains("deferred"));
    EXPECT_EQ(testenv::readAll(lexicon), QByteArray("[Texte]\r\n1=un\r\n2=deux\r\n"));
}

TEST_F(SettingsTest, AnotherDecimalSeparatorIsToldOnce)
{
    const QString key = QStringLiteral("Control Panel\\International");
    basRegistry::RegKey k;
    ASSERT_EQ(basRegistry::CreateKey(basRegistry::HKEY_CURRENT_USER, key, k), 0);
    ASSERT_EQ(basRegistry::SetRegValue(k, "sDecimal", basRegistry::REG_SZ, QStringLiteral(",")), 0);

    ScriptedUi ui;
    Commun::Lecture_Config_Registre();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Decimal point =  '.' "));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);
    QString separator;
    EXPECT_TRUE(basRegistry::ReadRegValue(basRegistry::HKEY_CURRENT_USER, key, "sDecimal", separator));
    EXPECT_EQ(separator, QStringLiteral("."));

    // The next start is quiet.
    basRegistry::resetStore();
    Commun::Lecture_Config_Registre();
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_FALSE(Commun::Verifier_Separateur_Decimal());
}

TEST_F(SettingsTest, FailedSaveIsReportedOnceOnTheStatusLine)
{
    testenv::writeAll(dir + "/blocker", "x");
    useStore(dir + "/blocker/registry.ini");
    ScriptedUi ui;
    EXPECT_FALSE(Commun::Ecriture_Config_Registre());
    ASSERT_EQ(ui.status2.size(), 1);
    EXPECT_TRUE(ui.status2[0].startsWith(QStringLiteral("Erreur d'écriture de la Base des registres")));
    EXPECT_TRUE(ui.status2[0].contains(places::registryFile()));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace

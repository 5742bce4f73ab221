/*
 * Checks the registry that basRegistry keeps in a text file, from path handling up to file type
 * registration. The TALLEMO_REGISTRY variable names that file, and places and the store both
 * remember state, so changing the file means setting the variable and then resetting both. Tests
 * write through the typed or text calls, often call resetStore to force a reload, and read back.
 * Several functions report failures through message boxes, which ScriptedUi records so that a test
 * can examine them or require that there were none.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/basregistry.h"
#include "core/places.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace basRegistry;

namespace {

// Each test gets its own store file.
class RegistryTest : public ::testing::Test {
protected:
    // The old value of the variable must be saved before useStore replaces it, or TearDown would
    // have nothing right to restore.
    void SetUp() override
    {
        oldRegistry = qgetenv("TALLEMO_REGISTRY");
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = testenv::freshDir(QStringLiteral("registry-") + name);
        useStore(dir + QStringLiteral("/registry.ini"));
    }
    // The variable goes back first and the resets follow, so that the next use works out the path
    // from the restored value and not from this test's folder.
    void TearDown() override
    {
        qputenv("TALLEMO_REGISTRY", oldRegistry);
        places::reset();
        resetStore();
    }
    // Points the store at another file. The order matters: the variable, then the remembered path,
    // then the loaded contents. A test may call it again midway, as the one on failed writes does.
    static void useStore(const QString& file)
    {
        qputenv("TALLEMO_REGISTRY", QFile::encodeName(file));
        places::reset();
        resetStore();
    }
    // Reads the file itself and not the store's memory, to show what was really written.
    QString storeText() const { return QString::fromUtf8(testenv::readAll(places::registryFile())); }

    QByteArray oldRegistry;
    QString dir;
};

TEST(RegistryPaths, JoinKeyPath)
{
    struct Case {
        const char* p0;
        const char* p1;
        const char* p2;
        const char* p3;
        const char* expected;
    };
    // Empty parts add no separator, runs of backslashes shrink to one, and forward slashes become
    // backslashes. After C++ escaping, "A\\\\\\\\B" is A, four backslashes and B, and comes out
    // with a single one. A backslash at the end of one part and at the start of the next also
    // merge.
    const Case cases[] = {
        {"SOFTWARE", "TALLEMO V2.00", "Tallemo", "", "SOFTWARE\\TALLEMO V2.00\\Tallemo"},
        {"", "", "", "", ""},
        {"", "A", "", "", "A"},
        {"", "", "", "B", "B"},
        {"A", "", "C", "", "A\\C"},
        {"SOFTWARE\\\\", "X", "", "", "SOFTWARE\\X"},
        {"A\\\\\\\\B", "", "", "", "A\\B"},
        {"Software/Microsoft", "Windows", "", "", "Software\\Microsoft\\Windows"},
        {"A\\", "\\B", "", "", "A\\B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinKeyPath(c.p0, c.p1, c.p2, c.p3), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(RegistryPaths, RootNamesAndHandles)
{
    // Names match in any case but must be complete: the short form "HKCU" gives 0, the value for
    // an unknown root. In the other direction an unknown handle gives an empty name.
    EXPECT_EQ(RootKeyFromName("hkey_current_user"), HKEY_CURRENT_USER);
    EXPECT_EQ(RootKeyFromName("HKEY_CLASSES_ROOT"), 0x80000000u);
    EXPECT_EQ(RootKeyFromName("HKEY_CURRENT_CONFIG"), 0x80000005u);
    EXPECT_EQ(RootKeyFromName("HKCU"), 0u);
    EXPECT_EQ(RootKeyName(HKEY_LOCAL_MACHINE), QStringLiteral("HKEY_LOCAL_MACHINE"));
    EXPECT_EQ(RootKeyName(0x80000004u), QString());

    ScriptedUi ui;
    EXPECT_EQ(HandleReel(HKEY_USERS), HKEY_USERS);
    EXPECT_EQ(HandleReel(HKEY_CURRENT_USER), HKEY_CURRENT_USER);
    EXPECT_EQ(HandleReel(HKEY_LOCAL_MACHINE), HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(HandleReel(HKEY_CLASSES_ROOT), HKEY_CLASSES_ROOT);
    ASSERT_FALSE(ui.boxes.isEmpty());
    // The handle is returned even so, but a box is shown. Its text ends with the handle as a
    // signed 32-bit number, and 0x80000000 read that way is -2147483648.
    EXPECT_TRUE(ui.boxes.last().text.endsWith(QStringLiteral("-2147483648"))) << ui.boxes.last().text.toStdString();
    EXPECT_EQ(ui.boxes.last().buttons, ui::Buttons::Ok);
}

TEST_F(RegistryTest, StringsReadBackWithDefaultsAndIgnoreCase)
{
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Fichier_Lib", "dflt", HKEY_CURRENT_USER, "SOFTWARE"),
              QStringLiteral("dflt"));
    EXPECT_FALSE(QFile::exists(places::registryFile())) << "reading creates nothing";

    ASSERT_TRUE(SaveRegString("TALLEMO V2.00", "Tallemo", "Fichier_Lib", "/data/outils é €.xml",
                              HKEY_CURRENT_USER, "SOFTWARE"));
    ASSERT_TRUE(SaveRegString("TALLEMO V2.00", "Tallemo", "Vide", "", HKEY_CURRENT_USER, "SOFTWARE"));
    // Drops the loaded contents, so the reads below prove that é and € survive the file and that
    // names match in any case after a reload.
    resetStore(); // read back from the file
    EXPECT_EQ(GetRegString("tallemo v2.00", "TALLEMO", "fichier_lib", "dflt", HKEY_CURRENT_USER, "software"),
              QStringLiteral("/data/outils é €.xml"));
    // The value exists but is empty, and GetRegString treats that as missing. The enumeration
    // below still lists it, with an empty text.
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Vide", "dflt", HKEY_CURRENT_USER, "SOFTWARE"),
              QStringLiteral("dflt"))
        << "an empty value gives the default";
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Fichier_Lib", "dflt", HKEY_LOCAL_MACHINE, "SOFTWARE"),
              QStringLiteral("dflt"))
        << "roots are separate";

    // Overwriting keeps one value, under the name first written.
    ASSERT_TRUE(SaveRegString("TALLEMO V2.00", "Tallemo", "FICHIER_LIB", "/x.xml", HKEY_CURRENT_USER, "SOFTWARE"));
    QStringList names, values;
    QList<int> types;
    QString path = QStringLiteral("SOFTWARE\\TALLEMO V2.00\\Tallemo");
    ASSERT_EQ(EnumRegistryValues(names, values, types, "HKEY_CURRENT_USER", path), 0);
    // Saving under "FICHIER_LIB" found the existing value by ignoring case: its text changed, but
    // its first spelling and its place in the list stayed.
    EXPECT_EQ(names, QStringList({"Fichier_Lib", "Vide"}));
    EXPECT_EQ(values, QStringList({"/x.xml", ""}));
}

TEST_F(RegistryTest, ValueTypesOneToFive)
{
    // A store written by hand holds every type, and texts that need escapes.
    testenv::writeAll(places::registryFile(),
                      "; comment\n"
                      "[HKEY_CURRENT_USER\\Software\\Types]\n"
                      "\"Text\"=\"a \\\"quoted\\\" \\\\ path\\nline\"\n"
                      "\"Expand\"=expand:\"%HOME%/x\"\n"
                      "\"Bin\"=hex:0a,ff,00\n"
                      "\"Num\"=dword:ffffffff\n"
                      "\"Big\"=dword_be:0000002a\n"
                      "@=\"default value\"\n"
                      "\"Broken\"=what\n");
    RegKey key;
    ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Types", key), 0);
    struct Case {
        const char* name;
        int type;
        const char* value;
    };
    // Number types come back as signed decimal text, so ffffffff reads as -1 and 2a as 42. Bytes
    // become upper-case pairs separated by blanks. The "@" line is the key's default value and is
    // asked for with an empty name. Escapes in the quoted text are undone, so \n becomes a real
    // line break, while %HOME% is returned unexpanded.
    const Case cases[] = {
        {"Text", REG_SZ, "a \"quoted\" \\ path\nline"},
        {"Expand", REG_EXPAND_SZ, "%HOME%/x"},
        {"Bin", REG_BINARY, "0A FF 00"},
        {"Num", REG_DWORD, "-1"},
        {"Big", REG_DWORD_BIG_ENDIAN, "42"},
        {"", REG_SZ, "default value"},
    };
    for (const Case& c : cases) {
        // The starting text is wrong on purpose: a call that left it untouched would fail the
        // comparison below.
        QString value = "junk";
        int type = 0;
        EXPECT_EQ(QueryRegValue(key, c.name, value, type), 0) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.name;
    }
    QString value = "junk";
    int type = 0;
    // One line that cannot be read does not spoil the rest of the key: its value is reported as
    // not found, and the output text is emptied.
    EXPECT_EQ(QueryRegValue(key, "Broken", value, type), ERROR_FILE_NOT_FOUND) << "an unreadable line is skipped";
    EXPECT_EQ(value, QString());

    // Written through the store, every kind survives a reload of the file.
    RegKey w;
    // Creates the missing levels "Written" and "Deep" in one call.
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Written\\Deep", w), 0);
    // A tab, quotes and a control character would break a plain one-line form, so they test the
    // escapes in both directions.
    EXPECT_EQ(SetRegValueEx(w, "S", REG_SZ, QStringLiteral("tab\there \"q\" \x01")), 0);
    EXPECT_EQ(SetRegValueEx(w, "E", REG_EXPAND_SZ, QStringLiteral("%PATH%")), 0);
    EXPECT_EQ(SetRegValueEx(w, "D", REG_DWORD, 7), 0);
    EXPECT_EQ(SetRegValueEx(w, "B", REG_DWORD_BIG_ENDIAN, -2), 0);
    // A result of 0 does not prove that something was stored: a type the function does not write
    // is passed over without an error, as the lookups after the reload show. The same goes for
    // SetRegValue and type REG_EXPAND_SZ on the next line.
    EXPECT_EQ(SetRegValueEx(w, "X", REG_BINARY, QStringLiteral("ignored")), 0);
    EXPECT_EQ(SetRegValue(w, "E2", REG_EXPAND_SZ, QStringLiteral("not written")), 0);
    resetStore();
    ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "SOFTWARE\\written\\deep", w), 0);
    const Case written[] = {{"S", REG_SZ, "tab\there \"q\" \x01"},
                            {"E", REG_EXPAND_SZ, "%PATH%"},
                            {"D", REG_DWORD, "7"},
                            {"B", REG_DWORD_BIG_ENDIAN, "-2"}};
    for (const Case& c : written) {
        EXPECT_EQ(QueryRegValue(w, c.name, value, type), 0) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.name;
    }
    EXPECT_EQ(QueryRegValue(w, "X", value, type), ERROR_FILE_NOT_FOUND) << "binary is not written by SetRegValueEx";
    EXPECT_EQ(QueryRegValue(w, "E2", value, type), ERROR_FILE_NOT_FOUND) << "SetRegValue writes types 1 and 4 only";
}

TEST_F(RegistryTest, HandEditedStoreWithBlanksIsReadAndKept)
{
    // Blanks around a line or around "=" are what an editor leaves; such a
    // value must be read, and survive the next write of the store.
    testenv::writeAll(places::registryFile(),
                      "[HKEY_CURRENT_USER\\SOFTWARE\\TALLEMO V2.00\\Tallemo]\r\n"
                      "\"Fichier_Lib\" = \"/data/tool.xml\"  \r\n"
                      "  \"LimiteErreur\"=\" 25\"\r\n"
                      "\"Num\" =  dword:0000000a\r\n"
                      "  [HKEY_CURRENT_USER\\Other]\r\n"
                      "@ = \"default\"\r\n");
    // A short name for the root that each call below uses.
    const HKEY cu = HKEY_CURRENT_USER;
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Fichier_Lib", "", cu, "SOFTWARE"),
              QStringLiteral("/data/tool.xml"));
    // Blanks outside the quotes are ignored, but the one inside belongs to the value and is kept.
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "LimiteErreur", "", cu, "SOFTWARE"), QStringLiteral(" 25"));
    // GetRegString also serves number values: the dword 0000000a comes back as the text "10".
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Num", "", cu, "SOFTWARE"), QStringLiteral("10"));
    // With the three path and name parts empty, the call reads the default value of the key
    // "Other" itself.
    EXPECT_EQ(GetRegString("", "", "", "", cu, "Other"), QStringLiteral("default"));

    // Adding one value rewrites the store, so a line that had not been understood would be lost
    // here. The reset then makes the reads come from the rewritten file.
    ASSERT_TRUE(SaveRegString("TALLEMO V2.00", "Tallemo", "CreateLogFile", "True", cu, "SOFTWARE"));
    resetStore();
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "Fichier_Lib", "", cu, "SOFTWARE"),
              QStringLiteral("/data/tool.xml"));
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "LimiteErreur", "", cu, "SOFTWARE"), QStringLiteral(" 25"));
    EXPECT_EQ(GetRegString("", "", "", "", cu, "Other"), QStringLiteral("default"));
}

TEST_F(RegistryTest, ReadRegValueBufferAndTypes)
{
    RegKey k;
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Control Panel\\International", k), 0);
    // 1023 characters is the longest text ReadRegValue returns. With one more it does not cut the
    // text but fails and empties the output.
    SetRegValueEx(k, "fits", REG_SZ, QString(1023, QLatin1Char('x')));
    SetRegValueEx(k, "long", REG_SZ, QString(1024, QLatin1Char('y')));
    SetRegValueEx(k, "num", REG_DWORD, 1234);
    SetRegValueEx(k, "exp", REG_EXPAND_SZ, QStringLiteral("%X%"));

    QString text;
    EXPECT_TRUE(ReadRegValue(HKEY_CURRENT_USER, "Control Panel\\International", "fits", text));
    EXPECT_EQ(text.size(), 1023);
    text = "before";
    EXPECT_FALSE(ReadRegValue(HKEY_CURRENT_USER, "Control Panel\\International", "long", text));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(ReadRegValue(HKEY_CURRENT_USER, "Control Panel\\International", "num", text));
    EXPECT_EQ(text, QStringLiteral("1234"));
    text = "kept";
    // The result is true although the text was not set, since the type is neither plain text nor a
    // number. A caller that must tell the two apart cannot rely on the result alone.
    EXPECT_TRUE(ReadRegValue(HKEY_CURRENT_USER, "Control Panel\\International", "exp", text));
    EXPECT_EQ(text, QStringLiteral("kept")) << "another type leaves the text unchanged";
    text = "before";
    // A missing key, unlike another type, fails and empties the text.
    EXPECT_FALSE(ReadRegValue(HKEY_CURRENT_USER, "Control Panel\\Missing", "num", text));
    EXPECT_EQ(text, QString());

    // The typed write creates the key and stores types 1 and 4.
    ScriptedUi ui;
    WriteRegValue(HKEY_CURRENT_USER, "Software\\New\\Key", "n", REG_DWORD, 99);
    WriteRegValue(HKEY_CURRENT_USER, "Software\\New\\Key", "s", REG_SZ, QStringLiteral("."));
    // The results of WriteRegValue are not looked at here; the absence of a message box is what
    // shows that both writes, and the creation of the key, succeeded.
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(ReadRegValue(HKEY_CURRENT_USER, "Software\\New\\Key", "n", text));
    EXPECT_EQ(text, QStringLiteral("99"));
    EXPECT_TRUE(ReadRegValue(HKEY_CURRENT_USER, "Software\\New\\Key", "s", text));
    EXPECT_EQ(text, QStringLiteral("."));
}

TEST_F(RegistryTest, DeleteValueAndTreeOfTwoLevels)
{
    const HKEY cu = HKEY_CURRENT_USER;
    // Builds Tree with one value of its own, a child A with two children, a child B with none, and
    // Kept beside Tree to show that the deletion stops at its own key.
    ASSERT_TRUE(SaveRegString("Tree", "", "top", "1", cu, "Software"));
    ASSERT_TRUE(SaveRegString("Tree\\A", "A1", "v", "2", cu, "Software"));
    ASSERT_TRUE(SaveRegString("Tree\\A", "A2", "v", "3", cu, "Software"));
    ASSERT_TRUE(SaveRegString("Tree\\B", "", "v", "4", cu, "Software"));
    ASSERT_TRUE(SaveRegString("Kept", "", "v", "5", cu, "Software"));

    QStringList names;
    QList<bool> flags;
    // The path is given with doubled and outer slashes because the function also returns the
    // cleaned form in this variable.
    QString path = QStringLiteral("/Software//Tree/");
    ASSERT_EQ(EnumRegistryKeys(names, flags, "HKEY_CURRENT_USER", path, true), 0);
    EXPECT_EQ(path, QStringLiteral("Software\\Tree")) << "the path is normalised in place";
    EXPECT_EQ(names, QStringList({"A", "B"}));
    // Each flag goes with the name at the same position and tells whether that key has children: A
    // has A1 and A2, B has none.
    EXPECT_EQ(flags, QList<bool>({true, false}));

    // One value.
    EXPECT_TRUE(DeleteRegistry("Tree", "", "top", cu, "Software"));
    EXPECT_FALSE(DeleteRegistry("Tree", "", "top", cu, "Software")) << "already gone";
    EXPECT_EQ(GetRegString("Tree", "", "top", "none", cu, "Software"), QStringLiteral("none"));

    // The whole tree, two levels below the key.
    EXPECT_TRUE(DeleteRegistry("Tree", "", "", cu, "Software"));
    RegKey k;
    // With an empty value name DeleteRegistry removed the key itself. The grandchild is checked
    // too, because an entry left for it would keep part of the tree alive.
    EXPECT_EQ(OpenKey(cu, "Software\\Tree", k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenKey(cu, "Software\\Tree\\A\\A1", k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetRegString("Kept", "", "v", "", cu, "Software"), QStringLiteral("5"));
    EXPECT_FALSE(DeleteRegistry("Tree", "", "", cu, "Software")) << "nothing left to delete";
    // Looks at the raw file, since a leftover section header would not show through the lookups
    // above.
    EXPECT_FALSE(storeText().contains(QStringLiteral("Tree")));

    // Enumeration of a missing key or an unknown root reports the failure.
    path = QStringLiteral("Software\\Tree");
    // The lists still hold the results of the earlier call; a failed enumeration must empty them
    // instead of leaving old names.
    EXPECT_EQ(EnumRegistryKeys(names, flags, "HKEY_CURRENT_USER", path), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(names.isEmpty());
    path = QStringLiteral("Software");
    EXPECT_NE(EnumRegistryKeys(names, flags, "HKCU", path), 0);
}

TEST_F(RegistryTest, FailedWritesAreReported)
{
    // The store's folder is a plain file: nothing can be written.
    testenv::writeAll(dir + QStringLiteral("/blocker"), "x");
    // "blocker" is a file, so it cannot act as the folder of registry.ini, whatever rights the
    // user has.
    useStore(dir + QStringLiteral("/blocker/registry.ini"));

    EXPECT_FALSE(SaveRegString("TALLEMO V2.00", "Tallemo", "A", "1", HKEY_CURRENT_USER, "SOFTWARE"));
    // The value is taken back from memory when the save fails; otherwise the program would go on
    // with a setting that is gone at the next start.
    EXPECT_EQ(GetRegString("TALLEMO V2.00", "Tallemo", "A", "none", HKEY_CURRENT_USER, "SOFTWARE"),
              QStringLiteral("none"))
        << "a change that could not be saved is not kept";

    ScriptedUi ui;
    // This function reports the failure in a box. The checks below fix its parts: the heading, the
    // full path with the value name, and the error number at the end.
    WriteRegValue(HKEY_CURRENT_USER, "Software\\X", "v", REG_SZ, QStringLiteral("1"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    const ScriptedUi::Box& box = ui.boxes.last();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("ERREUR DE CREATION DE CLEF\n\n"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Software\\X\\v")));
    EXPECT_TRUE(box.text.endsWith(QString::number(ERROR_CANTWRITE)));
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Erreur d'écriture de la Base des registres"));

    RegistryBatch batch;
    // Inside a batch no write is tried, so the call succeeds even here. The failure appears at
    // commit(), whose result and errorString must therefore be looked at.
    EXPECT_TRUE(SaveRegString("P", "", "A", "1", HKEY_CURRENT_USER, "S")) << "kept until the batch ends";
    EXPECT_FALSE(batch.commit());
    EXPECT_FALSE(batch.errorString().isEmpty());
}

TEST_F(RegistryTest, UnreadableStoreIsNeverReplaced)
{
    const QByteArray original = "[HKEY_CURRENT_USER\\S]\n\"keep\"=\"1\"\n";
    testenv::writeAll(places::registryFile(), original);
    // Takes away each permission, so that the store exists but cannot be opened.
    QFile::setPermissions(places::registryFile(), QFileDevice::Permissions());
    // Some users, such as root, read files whatever their permissions are, and then the situation
    // cannot be produced. The rights are put back before the skip so that the folder can be
    // cleaned later.
    if (QFile(places::registryFile()).open(QIODevice::ReadOnly)) {
        QFile::setPermissions(places::registryFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this user reads every file";
    }
    // A save rewrites the whole store. If an unreadable file were taken for an empty one, the
    // rewrite would drop "keep", so the save must fail instead.
    EXPECT_FALSE(SaveRegString("S", "", "new", "2", HKEY_CURRENT_USER, ""));
    // The rights must return before the comparison, which has to read the file.
    QFile::setPermissions(places::registryFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testenv::readAll(places::registryFile()), original);
}

TEST_F(RegistryTest, BatchWritesTheStoreOnce)
{
    {
        // Batches nest, and the outermost one decides when the file is written. It is not
        // committed by name here: leaving its scope does the writing, as the reads after the reset
        // show.
        RegistryBatch outer;
        {
            RegistryBatch inner;
            for (int i = 0; i < 50; ++i)
                SaveRegString("Batch", "", QStringLiteral("v%1").arg(i), QString::number(i), HKEY_CURRENT_USER, "S");
            // Success of an inner commit does not mean that the data is on disk, as the check for
            // the file just after shows.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_FALSE(QFile::exists(places::registryFile())) << "the inner batch does not write";
        EXPECT_EQ(GetRegString("Batch", "", "v7", "", HKEY_CURRENT_USER, "S"), QStringLiteral("7"))
            << "pending changes are visible";
    }
    resetStore();
    EXPECT_EQ(GetRegString("Batch", "", "v49", "", HKEY_CURRENT_USER, "S"), QStringLiteral("49"));
}

TEST_F(RegistryTest, RunKeyAndPath)
{
    AddToRun("Outils", "/opt/tallemo/bin/tallemo", "-min", HKEY_CURRENT_USER);
    // The program and its arguments are stored as one command, joined by a blank.
    EXPECT_EQ(GetRegString("CurrentVersion", "Run", "Outils", "", HKEY_CURRENT_USER, "Software\\Microsoft\\Windows"),
              QStringLiteral("/opt/tallemo/bin/tallemo -min"));
    // Without arguments the entry takes the program's own title and path, under the current user.
    AddToRun();
    EXPECT_EQ(GetRegString("CurrentVersion", "Run", programTitle(), "", HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows"),
              programExecutable());
    // The empty title must not fall back to the program's own title as AddToRun does, or the entry
    // just added would go.
    RemoveFromRun("", HKEY_CURRENT_USER);
    RemoveFromRun("Outils", HKEY_CURRENT_USER);
    QStringList names, values;
    QList<int> types;
    QString path = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EnumRegistryValues(names, values, types, "HKEY_CURRENT_USER", path);
    EXPECT_EQ(names, QStringList({programTitle()})) << "an empty title removes nothing";

    // PATH belongs to the whole process, so it is saved here and restored at the end for the tests
    // that follow.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", "/usr/bin:/bin");
    // Blanks and semicolons around the folder are removed in the caller's variable, while the
    // blank inside "Tallemo Tools" stays. The result is appended to PATH after a colon.
    QString folder = QStringLiteral("  ;/opt/Tallemo Tools;  ");
    AddToPath(folder);
    EXPECT_EQ(folder, QStringLiteral("/opt/Tallemo Tools"));
    EXPECT_EQ(qgetenv("PATH"), QByteArray("/usr/bin:/bin:/opt/Tallemo Tools"));
    QString again = QStringLiteral("/OPT/tallemo tools");
    AddToPath(again);
    EXPECT_EQ(qgetenv("PATH"), QByteArray("/usr/bin:/bin:/opt/Tallemo Tools")) << "already there (any case)";
    // With an empty PATH a separator must not be added, because an empty entry in a search path
    // stands for the current folder.
    qputenv("PATH", "");
    folder = QStringLiteral("/only");
    AddToPath(folder);
    EXPECT_EQ(qgetenv("PATH"), QByteArray("/only")) << "no empty entry in front";
    qputenv("PATH", oldPath);
}

TEST_F(RegistryTest, RegisterFileType)
{
    const HKEY cr = HKEY_CLASSES_ROOT;
    auto def = [&](const QString& key) { return GetRegString(QString(), QString(), QString(), "<none>", cr, key); };

    // A new extension: this type becomes its owner.
    bool makeDefault = false;
    EXPECT_TRUE(RegisterFileType("TXF", true, "Tallemo.Txf", "/opt/t/tallemo", makeDefault));
    EXPECT_TRUE(makeDefault);
    // The extension was given as "TXF" and is stored in lower case with a dot in front. Its
    // default value names the owning type, whose key holds the verbs and the icon.
    EXPECT_EQ(def(".txf"), QStringLiteral("Tallemo.Txf"));
    EXPECT_EQ(def("Tallemo.Txf"), QStringLiteral("Tallemo.Txf"));
    // The program path is quoted so that a path with blanks stays one word; %1 stands for the file
    // to open.
    EXPECT_EQ(def("Tallemo.Txf\\shell\\Open\\command"), QStringLiteral("\"/opt/t/tallemo\" %1"));
    EXPECT_EQ(def("Tallemo.Txf\\shell\\Open"), QStringLiteral("Open with Tallemo.Txf"));
    EXPECT_EQ(def("Tallemo.Txf\\shell\\Edit\\command"), QStringLiteral("notepad.exe %1"));
    EXPECT_EQ(def("Tallemo.Txf\\DefaultIcon"), QStringLiteral("/opt/t/tallemo"));

    // Registered again without the edit command: that verb goes.
    makeDefault = false;
    EXPECT_TRUE(RegisterFileType("txf", false, "Tallemo.Txf", "/opt/t/tallemo", makeDefault));
    RegKey k;
    // A second registration updates the keys and also removes the verb no longer wanted, whole key
    // included, while Open stays.
    EXPECT_EQ(OpenKey(cr, "Tallemo.Txf\\shell\\Edit", k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenKey(cr, "Tallemo.Txf\\shell\\Open", k), 0);

    // An extension owned by another type: that owner stays, Open2 is added
    // under its key and no icon is written.
    ASSERT_TRUE(SaveRegString("", "", "", "Other.Type", cr, ".xml"));
    makeDefault = false;
    EXPECT_TRUE(RegisterFileType("xml", false, "Tallemo.Xml", "/opt/t/tallemo", makeDefault));
    // The flag stays false because .xml already belongs to Other.Type, and a caller can learn from
    // it that its type did not become the owner.
    EXPECT_FALSE(makeDefault);
    EXPECT_EQ(def(".xml"), QStringLiteral("Other.Type"));
    // The verb goes under the owner's key, since that is where .xml leads. The name Open2 keeps it
    // apart from an Open verb the owner may have.
    EXPECT_EQ(def("Other.Type\\shell\\Open2\\command"), QStringLiteral("\"/opt/t/tallemo\" %1"));
    EXPECT_EQ(def("Other.Type\\shell\\Open2"), QStringLiteral("Open with Tallemo.Xml"));
    EXPECT_EQ(OpenKey(cr, "Other.Type\\DefaultIcon", k), ERROR_FILE_NOT_FOUND);
    // With the extension leading elsewhere, no key is made for Tallemo.Xml; the name appears only
    // in the label of the Open2 verb.
    EXPECT_EQ(OpenKey(cr, "Tallemo.Xml", k), ERROR_FILE_NOT_FOUND);
}

} // namespace

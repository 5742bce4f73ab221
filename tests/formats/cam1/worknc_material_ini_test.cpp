// The WorkNC material list: reading material.ini (sections, keys, the
// failures that end a reading), the look-up, and the materials added with
// their colours to the UTF-8 file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/inifile.h"
#include "core/settings.h"
#include "formats/cam1/worknc_material_ini.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_WORKNC;

namespace {

class Matieres : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        MatieresWNC().clear();
        inifile::reset();
        dir = testenv::freshDir("material_ini");
    }
    void TearDown() override
    {
        resetSettings();
        MatieresWNC().clear();
        inifile::reset();
    }
    QString fichier(const QByteArray& contenu)
    {
        const QString c = dir + QStringLiteral("/m%1.ini").arg(++n);
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    bool journal(const QString& texte) const
    {
        for (const QString& s : ui.status2)
            if (s.contains(texte))
                return true;
        return false;
    }
    QString dir;
    int n = 0;
    ScriptedUi ui;
};

TEST_F(Matieres, ReadsSectionsAndKeys)
{
    // Byte-order mark, CR LF, every key.
    ASSERT_EQ(Lire_Material_Ini(testenv::fixture("material_ini/material.ini")), 0);
    const VBArray<MatiereWNC>& m = MatieresWNC();
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m[1].Section, "STEEL");
    EXPECT_EQ(m[1].Name, "STEEL");
    EXPECT_EQ(m[1].Description, "Steel for moulds");
    EXPECT_EQ(m[1].Uuid, "{8f0e1c2a-0000-4000-8000-000000000001}");
    EXPECT_EQ(m[2].Section, "ALU");
    EXPECT_EQ(m[2].Name, "ALU");
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(m[i].ColorR, 10);
        EXPECT_EQ(m[i].ColorG, 20);
        EXPECT_EQ(m[i].ColorB, 30);
    }

    // One blank before "[" is still a section, two make a key line; keys keep
    // their case; UTF-8 names. The file (LF ends) is read as it is.
    const QString f = dir + "/indented.ini";
    ASSERT_TRUE(QFile::copy(testenv::fixture("material_ini/indented.ini"), f));
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(Lire_Material_Ini(f), 0);
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m[1].Section, "ONE");
    EXPECT_EQ(m[1].ColorB, 3);
    EXPECT_EQ(m[2].Section, QString::fromUtf8("Acier trempé"));
    EXPECT_EQ(m[2].ColorR, 7);
    EXPECT_TRUE(journal("Erreur lecture Material WNC INI :   [TWO]"));
    EXPECT_TRUE(journal("Erreur lecture Material WNC INI : color=4 5 6"));
    EXPECT_EQ(testenv::readAll(f), avant);
    EXPECT_FALSE(QFileInfo::exists(f + ".bak"));

    // Name wins over the section; "¿" is dropped; a line without "=" is a key alone.
    ASSERT_EQ(Lire_Material_Ini(fichier("[A\xC2\xBF]\r\nName=Alu 2017\r\nDESCRIPTION = x = y \r\n")), 0);
    EXPECT_EQ(m[1].Section, "A");
    EXPECT_EQ(m[1].Name, "Alu 2017");
    EXPECT_EQ(m[1].Description, "x = y");
    QString v;
    EXPECT_EQ(Cle_Valeur_Ini("  Color  ", v), "Color");
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(Nom_Section("x [a]b] y"), "a]b");
    EXPECT_EQ(Nom_Section("] ["), "");
}

TEST_F(Matieres, FailuresEndTheReadingAndKeepWhatWasRead)
{
    const struct {
        const char* contenu;
        int resultat;
        int entrees;
    } cas[] = {
        {"Color=1 2 3\r\n[A]\r\n", 9, 0},           // a key before any section
        {"[A]\r\nColor=1 2\r\n[B]\r\n", 9, 1},      // fewer than three numbers
        {"[A]\r\n[B]\r\nColor=1  2 3\r\n", 0, 2},   // an empty part: that colour is left out, named
        {"[A]\r\nColor=1 2 3 4\r\n", 0, 1},        // a fourth part is not read
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Lire_Material_Ini(fichier(c.contenu)), c.resultat) << c.contenu;
        EXPECT_EQ(MatieresWNC().count(), c.entrees) << c.contenu;
    }
    EXPECT_NE(Lire_Material_Ini(dir + "/absent.ini"), 0);
    EXPECT_EQ(MatieresWNC().count(), 0);
}

TEST_F(Matieres, LookUpIsExact)
{
    ASSERT_EQ(Lire_Material_Ini(testenv::fixture("material_ini/material.ini")), 0);
    EXPECT_EQ(Matiere_Connue("STEEL"), -1);
    EXPECT_EQ(Matiere_Connue("steel"), 0);
    EXPECT_EQ(Matiere_Connue("STEEL "), 0);
}

TEST_F(Matieres, AddedMaterialsGetTheirColourAndAUtf8Section)
{
    settings().Chemin_ToolLibWnc = dir;
    const QString f = dir + "/material.ini";
    EXPECT_EQ(Ajouter_Matiere_Ini(QString::fromUtf8("Acier trempé")), 0);
    EXPECT_EQ(testenv::readAll(f), QByteArray("[Acier tremp\xC3\xA9]\r\nColor=1 0 255\r\nDESCRIPTION=\r\n"));
    ASSERT_EQ(MatieresWNC().count(), 1);
    EXPECT_EQ(MatieresWNC()[1].ColorR, 1);

    // The file read back gives the same entry.
    ASSERT_EQ(Lire_Material_Ini(f), 0);
    ASSERT_EQ(MatieresWNC().count(), 1);
    EXPECT_EQ(MatieresWNC()[1].Section, QString::fromUtf8("Acier trempé"));
    EXPECT_EQ(MatieresWNC()[1].ColorB, 255);

    // From the 255th on: red 255, green the rank / 10 rounded half to even.
    while (MatieresWNC().count() < 299)
        MatieresWNC().append(MatiereWNC{});
    Ajouter_Matiere_Ini("M300");
    const MatiereWNC& m = MatieresWNC()[300];
    EXPECT_EQ(m.ColorR, 255);
    EXPECT_EQ(m.ColorG, 30);
    EXPECT_EQ(m.ColorB, 255);
    EXPECT_TRUE(testenv::readAll(f).contains("[M300]\r\nColor=255 30 255\r\nDESCRIPTION=\r\n"));
    MatieresWNC().resize(254);
    Ajouter_Matiere_Ini("M255");
    EXPECT_EQ(MatieresWNC()[255].ColorG, 26);

    // Without a tool-library folder the list grows and no file is written.
    settings().Chemin_ToolLibWnc.clear();
    Ajouter_Matiere_Ini("SANS");
    EXPECT_EQ(MatieresWNC().count(), 256);
    EXPECT_EQ(Matiere_Connue("SANS"), -1);
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/material.ini"));
}

// The INI routines keep Windows-1252 unless told otherwise, and read a file
// in the encoding asked for even after another reading of it.
TEST_F(Matieres, IniEncodings)
{
    const QString f = dir + "/enc.ini";
    ASSERT_TRUE(inifile::writeString(f, QString::fromUtf8("Sé"), "k", QString::fromUtf8("é")));
    EXPECT_EQ(testenv::readAll(f), QByteArray("[S\xE9]\r\nk=\xE9\r\n"));
    ASSERT_TRUE(testenv::writeAll(f, "[S\xC3\xA9]\r\nk=\xC3\xA9\r\n"));
    EXPECT_EQ(inifile::readString(f, QString::fromUtf8("Sé"), "k", "-", 64, nullptr, inifile::Encoding::Utf8),
              QString::fromUtf8("é"));
    EXPECT_EQ(inifile::readString(f, QString::fromUtf8("SÃ©"), "k", "-", 64), QString::fromUtf8("Ã©"));
    EXPECT_EQ(inifile::readString(f, QString::fromUtf8("Sé"), "k", "-", 64, nullptr, inifile::Encoding::Utf8),
              QString::fromUtf8("é"));
}

} // namespace

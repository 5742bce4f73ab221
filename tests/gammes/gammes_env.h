#pragma once
// Shared set-up of the gamme tests: French texts, default settings, empty
// gamme state and tables, a scripted user interface and a fresh folder.

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

class GammesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        GestGammes::etat().reset();
        GestGammes::config().reset();
        inifile::reset();
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        settings().Chemin_Fichier_Image_Piece = dir + QStringLiteral("/pieces");
        settings().Fichier_XSL_Gamme = QStringLiteral("/opt/tallemo/cnf/fiche_ref_gamme.xsl");
    }
    void TearDown() override
    {
        GestGammes::etat().reset();
        GestGammes::config().reset();
        Ressource::reset();
    }

    // A file of lines: LF in the literal becomes CR LF, UTF-8 becomes Windows-1252.
    QString write(const QString& name, const char* utf8)
    {
        QString s = QString::fromUtf8(utf8);
        s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return writeBytes(name, Cp1252::encode(s));
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString p = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(testenv::writeAll(p, bytes));
        return p;
    }
    bool logged(const QString& text) const
    {
        for (const QString& s : ui.status2)
            if (s.contains(text))
                return true;
        return false;
    }

    ScriptedUi ui;
    QString dir;
};

// The Export menu's NCSIMUL entry on a generated library of a few hundred
// elements, with a clock that lets every count show: the status line's count
// runs once, never back, from the first element to the last one written, and
// leaves the line clear with the closing box.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "library_generator.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"

namespace {

using Ressource::MyLoadResString;

class ExportNcsimulAvancement : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::ecrivainsParDefaut();
        dossier = testenv::freshDir(QStringLiteral("export_ncsimul_avancement"));
    }
    void TearDown() override
    {
        ModuleGeneral::Definir_Horloge_Statut({});
        model::reset();
        resetSettings();
    }
    QString dossier;
};

TEST_F(ExportNcsimulAvancement, TheCountRunsOnceToTheTotalWritten)
{
    libgen::generate(300);
    const ToolListe& lib = Librairie();
    // What the file holds: every listed cutter, then every assembly.
    const int total = lib.NB_Tool_Ind + int(lib.Tools.count());
    ASSERT_EQ(total, 200);

    // A second passes between two readings of the clock: every element's
    // count is shown.
    qint64 horloge = 0;
    ModuleGeneral::Definir_Horloge_Statut([&horloge] { return horloge += 1000; });
    ScriptedUi ui;
    ui.fileNames << dossier + QStringLiteral("/Outils.lib");
    MenuExport::Mnu_Export_Click(5);
    ModuleGeneral::Definir_Horloge_Statut({});

    ASSERT_TRUE(QFile::exists(dossier + QStringLiteral("/Outils.lib")));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1113))) << ui.boxes[0].text.toStdString();

    // The count's text with its two numbers taken out.
    const QString texte = MyLoadResString(21570);
    const QString avant = texte.section(QStringLiteral("%1"), 0, 0);
    const QString entre = texte.section(QStringLiteral("%1"), 1).section(QStringLiteral("%2"), 0, 0);
    const QString apres = texte.section(QStringLiteral("%2"), 1);
    const QRegularExpression compte(QLatin1Char('^') + QRegularExpression::escape(avant) + QStringLiteral("(\\d+)") +
                                    QRegularExpression::escape(entre) + QStringLiteral("(\\d+)") +
                                    QRegularExpression::escape(apres) + QLatin1Char('$'));
    QList<int> faits;
    for (const QString& s : ui.status2) {
        const QRegularExpressionMatch m = compte.match(s);
        if (!m.hasMatch())
            continue;
        EXPECT_EQ(m.captured(2).toInt(), total) << s.toStdString();
        faits << m.captured(1).toInt();
    }
    ASSERT_FALSE(faits.isEmpty()) << ui.status2.join(QLatin1Char('|')).toStdString();
    for (int i = 1; i < faits.size(); ++i)
        EXPECT_GT(faits[i], faits[i - 1]) << "the count went back at " << i;
    EXPECT_EQ(faits.last(), total);
    // Every element but the first (which starts the count) was shown once.
    EXPECT_EQ(faits.size(), total - 1);
    // The box ends the command: no count stays on the line.
    EXPECT_EQ(ui.status2.last(), QString());
}

} // namespace

// The PowerMILL link as the library and magazine exports use it: a macro run
// through a recording link, and through the default session-macro link.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/liaison_powermill.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>

using namespace ECRITURE_PowerMill;

namespace {

struct Enregistreur {
    QStringList envoyes;
    int connexions = 0;
    int refuserA = -1; // the command number (0-based) the link refuses
    bool sansLien = false;
};

class LienEnregistre : public LiaisonPowerMill {
public:
    explicit LienEnregistre(Enregistreur& e) : e_(e) {}
    bool Execute(const QString& commande) override
    {
        if (e_.envoyes.size() == e_.refuserA)
            return false;
        e_.envoyes << commande;
        return true;
    }
    bool ExecuteEx(const QString& commande, QString& reponse) override
    {
        reponse.clear();
        return Execute(commande);
    }

private:
    Enregistreur& e_;
};

class LiaisonPowerMillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        reset();
        fabrique() = [this](const QString&) -> std::unique_ptr<LiaisonPowerMill> {
            ++rec.connexions;
            if (rec.sansLien)
                return nullptr;
            return std::make_unique<LienEnregistre>(rec);
        };
    }
    void TearDown() override
    {
        reset();
        fabriqueParDefaut();
        resetSettings();
        Ressource::reset();
    }
    static QStringList attendues(const QString& macro)
    {
        return {QStringLiteral("ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT"), QStringLiteral("DIALOGS MESSAGE OFF"),
                QStringLiteral("MACRO '") + macro + QStringLiteral("'")};
    }
    Enregistreur rec;
    ScriptedUi ui;
};

TEST_F(LiaisonPowerMillTest, SendsTheThreeCommandsThenReleasesSoEachLaunchConnects)
{
    const QString m = QStringLiteral("/tmp/outils/Lib Outils.mac");
    EXPECT_TRUE(Lancement_Macro_PowerMill(m));
    EXPECT_EQ(rec.envoyes, attendues(m));
    EXPECT_EQ(etat().PowerMILLConnecte, 0);
    EXPECT_EQ(etat().PowerMILL, nullptr);
    EXPECT_TRUE(Lancement_Macro_PowerMill(m));
    EXPECT_EQ(rec.connexions, 2);
    EXPECT_EQ(rec.envoyes.size(), 6);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.status2.isEmpty()); // LogCmd off: nothing logged
}

TEST_F(LiaisonPowerMillTest, LogsEachCommandBeforeSendingItOnlyWithLogCmd)
{
    settings().LogCmd = true;
    rec.refuserA = 2;
    const QString m = QStringLiteral("/tmp/a.mac");
    EXPECT_FALSE(Lancement_Macro_PowerMill(m));
    // The refused MACRO line was logged before it was sent, the two others
    // after one another in sending order.
    EXPECT_EQ(ui.status2, attendues(m));
    EXPECT_EQ(ui.status1.value(0), QStringLiteral("Execute Cmd"));
}

TEST_F(LiaisonPowerMillTest, FailuresShow1552AndAnswerFalse)
{
    // A command refused: the link stays as the failure left it.
    rec.refuserA = 1;
    EXPECT_FALSE(Lancement_Macro_PowerMill(QStringLiteral("/tmp/a.mac")));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Erreur lancement macro PowerMill"));
    EXPECT_EQ(etat().PowerMILLConnecte, -1);
    Liberer_PowerMill();

    // No PowerMILL to be had.
    rec.sansLien = true;
    rec.refuserA = -1;
    EXPECT_FALSE(Lancement_Macro_PowerMill(QStringLiteral("/tmp/a.mac")));
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(etat().PowerMILLConnecte, 0);
}

TEST_F(LiaisonPowerMillTest, APathThatCouldEndTheMacroStringIsRefusedBeforeConnecting)
{
    for (const QString& m : {QStringLiteral("/tmp/l'outil.mac"), QStringLiteral("/tmp/a.mac\nDELETE TOOL ALL")}) {
        ui.boxes.clear();
        EXPECT_FALSE(Lancement_Macro_PowerMill(m));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Erreur lancement macro PowerMill"));
    }
    EXPECT_EQ(rec.connexions, 0);
    EXPECT_TRUE(rec.envoyes.isEmpty());
}

TEST_F(LiaisonPowerMillTest, TheDefaultLinkWritesTheSessionMacroBesideTheMacroAndTellsOnce)
{
    fabriqueParDefaut();
    const QString dir = testenv::freshDir(QStringLiteral("liaison_session"));
    const QString m = dir + QStringLiteral("/Lib.mac");
    EXPECT_TRUE(Lancement_Macro_PowerMill(m));
    EXPECT_TRUE(Lancement_Macro_PowerMill(m));
    EXPECT_EQ(ui.boxes.size(), 1); // the once-per-run notice
    EXPECT_EQ(testenv::readAll(dir + QLatin1Char('/') + QLatin1String(NomFichierSession)),
              QByteArray("ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT\r\nDIALOGS MESSAGE OFF\r\nMACRO '") +
                  m.toUtf8() + "'\r\n");
}

} // namespace

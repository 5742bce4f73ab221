// The editor's commands run headless: loading a DXF, "Détection Profil", and
// the test driver's profile-from-dxf on a hand-made holder.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/basregistry.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "draft_builders.h"
#include "profile_editor/sessionediteur.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace modDrafting;

namespace {

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
    }
    void TearDown() override
    {
        modDrafting::reset();
        resetSettings();
    }
    ScriptedUi ui;
};

TEST_F(Session, DxfWithCutAndNoCutLayers)
{
    const QString path = testenv::fixture("dxf/cut_nocut.dxf");
    for (const bool option : {false, true}) {
        SetUp();
        settings().Action_Utilisation_CutNoCut = option;
        SessionEditeur s;
        s.Charger_dxf(path);
        EXPECT_EQ(s.Caption, Ressource::Lire_Texte(10910) + path + " (3/5)");
        EXPECT_EQ(s.CutCount, 3);
        EXPECT_EQ(s.NoCutCount, 5);
        EXPECT_EQ(s.TextLayer, option ? "NOCUT" : "1");
        EXPECT_EQ(s.TextLayer2, option ? "CUT" : "SK1");
        EXPECT_EQ(s.OptionType, option ? 4 : 0);
        EXPECT_EQ(s.DeuxPasses(), option);
        EXPECT_EQ(editor().MinRadius, 4);
        EXPECT_EQ(editor().ContourReady, 0);
        EXPECT_LT(s.ViewWindow.P1.Y, -20);
        EXPECT_GT(s.ViewWindow.P2.Y, 70);
    }
    // A missing file changes nothing.
    SessionEditeur s;
    s.Caption = "kept";
    s.Charger_dxf(path + ".missing");
    EXPECT_EQ(s.Caption, "kept");
}

TEST_F(Session, DetectionKeepsTheCuttingPartUnlessAskedToRemoveIt)
{
    for (const bool remove : {false, true}) {
        SetUp();
        Drawings().resize(1);
        Drawing& g = Drawings()[0];
        g.Lines = {LineFromCoords(4, 0, 4, 12), LineFromCoords(4, 12.5f, 8, 12.5f), LineFromCoords(8, 12.5f, 8, 40)};
        for (DraftLine& l : g.Lines)
            l.Props.Name = "1"; // the layer box's default: other layers are deleted
        SessionEditeur s;
        s.TextRCorner = "12";
        editor().RemoveCuttingPart = remove;
        s.ZoomCentre();
        s.CmdFull_Click();
        ASSERT_EQ(editor().ContourReady, -1);
        const auto& c = editor().Contour;
        ASSERT_GE(c.count(), 2);
        EXPECT_EQ(c[1].Y, remove ? 12.5f : 0.f) << "with remove " << remove;
        EXPECT_EQ(c[2].X, remove ? 8.f : 4.f);
        EXPECT_EQ(c.count(), remove ? 4 : 7);
    }
}

// Runs the test driver with a registry store of its own.
QString RunProfile(const QString& file, bool cutNoCut)
{
    const QString dir = testenv::freshDir(cutNoCut ? "profile-from-dxf-cut" : "profile-from-dxf");
    const QString registry = dir + "/registry.ini";
    if (cutNoCut) {
        const QByteArray old = qgetenv("TALLEMO_REGISTRY");
        qputenv("TALLEMO_REGISTRY", QFile::encodeName(registry));
        places::reset();
        basRegistry::resetStore();
        basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", "Action_Utilisation_CutNoCut", "1",
                                   basRegistry::HKEY_CURRENT_USER, "SOFTWARE");
        qputenv("TALLEMO_REGISTRY", old);
        places::reset();
        basRegistry::resetStore();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLEMO_REGISTRY", registry);
    p.setProcessEnvironment(env);
    p.start(testenv::tltoolPath(), {"profile-from-dxf", file});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ProfileFromDxf, HolderGivesTheGoldenContour)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dxf = testenv::fixture("dxf/holder.dxf");
    EXPECT_EQ(RunProfile(dxf, false), QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/holder.profile"))));
    EXPECT_EQ(RunProfile(dxf, true),
              QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/holder_cutnocut.profile"))));

    const auto bad = testenv::runTltoolText({"profile-from-dxf", dxf, "--rot"});
    EXPECT_EQ(bad.code, 2);
    const auto none = testenv::runTltoolText({"profile-from-dxf", dxf + ".missing"});
    EXPECT_EQ(none.code, 1);
}

} // namespace

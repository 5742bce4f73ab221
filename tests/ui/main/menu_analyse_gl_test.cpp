// The assignment report with a real view: each numbered element pictured by
// OpenGL, the page shown in the document viewer. Pictures and the viewer's
// screenshot go to <build>/screenshots/analyse/ for a reviewer to look at.

#include <gtest/gtest.h>

#include "../../../tools/tltool/native_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/menu_analyse.h"
#include "ui/main/parsebrowser.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTextBrowser>

TEST(MenuAnalyseGl, AssignmentReportPicturesThreeElements)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    nativesample::build();
    ToolListe& l = Librairie();
    ASSERT_GE(l.NB_Tool_Ind, 1);
    ASSERT_GE(l.NB_Assm, 1);
    Cutter deuxieme = l.Cutters[l.Tool_Ind[1]];
    deuxieme.Ident = QStringLiteral("Fraise bis");
    deuxieme.Number = 7;
    l.addListedCutter(deuxieme);
    l.Cutters[l.Tool_Ind[1]].Number = 3;
    l.Tools[1].Number = 3;

    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    QApplication::processEvents();
    if (!qobject_cast<VueOpenGL*>(f.Pic))
        GTEST_SKIP() << "no OpenGL view on this platform";
    f.Form_Resize();
    QApplication::processEvents();

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/analyse");
    QDir(dossier).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dossier));
    ScriptedUi ui;
    ui.fileNames = {dossier + QStringLiteral("/poche.html")};
    MenuAnalyse::MnuAnalyse_Click(2);

    const QString images = dossier + QStringLiteral("/poche_Image");
    const QStringList jpegs = QDir(images).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    EXPECT_EQ(jpegs.size(), 3) << jpegs.join(QLatin1Char(',')).toStdString();
    for (const QString& j : jpegs) {
        QImageReader r(images + QLatin1Char('/') + j);
        EXPECT_EQ(r.format(), QByteArray("jpeg"));
        EXPECT_EQ(r.size(), QSize(OpenGL::vue().LargeurVue, OpenGL::vue().HauteurVue)) << j.toStdString();
    }
    ParseBrowser* b = f.parseBrowser();
    b->resize(1000, 800);
    QApplication::processEvents();
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->WebBrowser->toPlainText().contains(QStringLiteral("POCHE 7")));
    EXPECT_TRUE(b->grab().save(dossier + QStringLiteral("/poche.png")));
    b->close();
    model::reset();
}

// The screen copy of a real view: an end mill drawn by OpenGL, written as
// JPEG to <build>/screenshots/ for a reviewer to look at.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/copie_ecran.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>

namespace {

TEST(CopieEcranGl, EndMillPictureHasTheViewSize)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    Cutter c;
    c.NumType = 2;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(2);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(2);
    c.Ident = "Fraise 2T D16";
    c.Unit = "MM";
    c.Diameter = 16;
    c.ShankDiam = 16;
    c.CutEdgeLen = 32;
    c.UseableLen = 40;
    c.TotalLen = 92;
    c.Length = 92;
    c.EdgeNr = 4;
    Librairie().Sel_Tool = Librairie().addListedCutter(c);

    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    QApplication::processEvents();
    auto* vue = qobject_cast<VueOpenGL*>(f.Pic);
    if (!vue)
        GTEST_SKIP() << "no OpenGL view on this platform";
    f.Form_Resize();
    vue->Pic_DblClick();
    QApplication::processEvents();

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QString cible = dossier + "copie_ecran_fraise.jpg";
    QFile::remove(cible);
    const float echelle = OpenGL::vue().Echelle;

    ScriptedUi ui;
    ui.fileNames << cible;
    CopieEcran::mnuCopieEcran_Click(f);
    EXPECT_TRUE(ui.boxes.isEmpty());

    QImageReader r(cible);
    ASSERT_EQ(r.format(), "jpeg");
    const QImage image = r.read();
    EXPECT_EQ(image.size(), QSize(OpenGL::vue().LargeurVue, OpenGL::vue().HauteurVue));
    EXPECT_EQ(image.size(), vue->size());
    // The tool is in the picture: more than the background's few colours.
    QSet<QRgb> couleurs;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            couleurs.insert(image.pixel(x, y) & 0xF0F0F0);
    EXPECT_GT(couleurs.size(), 8);
    // The copy changes neither the scale nor the selection.
    EXPECT_EQ(OpenGL::vue().Echelle, echelle);
    EXPECT_EQ(Librairie().Sel_Tool, 1);
    model::reset();
}

} // namespace

// The documentation outputs with a real view: the sample library's pictures
// drawn by OpenGL, the documents rendered by the cnf sheets and shown in the
// document viewer. Pictures and screenshots go to <build>/screenshots/doc/
// for a reviewer to look at.

#include <gtest/gtest.h>

#include "../../../tools/tltool/native_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/xml.h"
#include "geometry/view/opengl.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/parsebrowser.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTextBrowser>

namespace {

TEST(DocOutputsGl, SampleLibraryDocumentationWithPicturesAndSheets)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    nativesample::build();
    // The header writes the library name as it is: no "&" for the sheet.
    Librairie().Ident = QStringLiteral("Atelier Nord");

    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    QApplication::processEvents();
    auto* vue = qobject_cast<VueOpenGL*>(f.Pic);
    if (!vue)
        GTEST_SKIP() << "no OpenGL view on this platform";
    f.Form_Resize();
    QApplication::processEvents();

    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/doc");
    QDir(dossier).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString cnf = testenv::sourcePath(QStringLiteral("cnf"));

    ScriptedUi ui;
    const QString doc = dossier + QStringLiteral("/bibliotheque.xml");
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Sortie_XML_Librairie(doc), 0);
    const QString images = dossier + QStringLiteral("/bibliotheque_Image");
    const QStringList jpegs = QDir(images).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    EXPECT_EQ(jpegs, QStringList({QStringLiteral("Assemblage D20 _test_.jpg"), QStringLiteral("Fraise 1 pouce.jpg"),
                                  QStringLiteral("Pince ER32 _20.jpg")}));
    for (const QString& j : jpegs) {
        QImageReader r(images + QLatin1Char('/') + j);
        EXPECT_EQ(r.format(), QByteArray("jpeg"));
        EXPECT_EQ(r.size(), QSize(OpenGL::vue().LargeurVue, OpenGL::vue().HauteurVue)) << j.toStdString();
    }
    // The last element pictured stays selected.
    EXPECT_EQ(Librairie().Sel_Assm, 1);

    Librairie().Sel_Tool = -1;
    Librairie().Sel_Assm = -1;
    const QString param = dossier + QStringLiteral("/parametres.xml");
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Sortie_Param_XML(param), 0);
    const QString info = dossier + QStringLiteral("/info.xml");
    ASSERT_EQ(ECRITURE_XML_TALLEMO::Info_Librairie_XML(info), 0);

    const struct {
        QString xml, feuille, capture;
    } rendus[] = {
        {doc, QStringLiteral("fiche_ref.xsl"), QStringLiteral("fiche_ref.png")},
        {param, QStringLiteral("fiche_ref_param.xsl"), QStringLiteral("fiche_ref_param.png")},
        {info, QStringLiteral("libtool_info.xsl"), QStringLiteral("libtool_info.png")},
    };
    for (const auto& r : rendus) {
        SCOPED_TRACE(r.feuille.toStdString());
        ASSERT_TRUE(xml::Transforme_XSL_HTML(r.xml, cnf + QLatin1Char('/') + r.feuille)) << ui.lastStatus().toStdString();
        EXPECT_TRUE(QFile::exists(xml::Chemin_HTML(r.xml)));
        ParseBrowser* b = f.parseBrowser();
        b->resize(1000, 800);
        QApplication::processEvents();
        EXPECT_TRUE(b->isVisible());
        EXPECT_FALSE(b->WebBrowser->toPlainText().isEmpty());
        EXPECT_TRUE(b->grab().save(dossier + QLatin1Char('/') + r.capture));
    }
    f.parseBrowser()->close();
    model::reset();
}

} // namespace

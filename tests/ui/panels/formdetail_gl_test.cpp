// Pictures of the element detail window for a cutter and for an assembly
// (its collision list shown), written to the build's screenshots folder.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "ui/panels/formdetail.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <functional>

namespace {

void photographier(int langue, const char* nom, const std::function<void(ToolListe&)>& choisir)
{
    ScriptedUi ui;
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    exemple::remplir();
    ToolListe& lib = model::library();
    lib.Cutters[1].Fabricant = "Sandvik Coromant";
    lib.Cutters[1].REF_Fabricant = "R216.24-10050";
    lib.Cutters[1].Price = "85 €";
    lib.Cutters[1].MaxSpindleSpeed = 18000;
    lib.Cutters[1].Weight = 0.12f;
    lib.Cutters[1].ToolLife = 45;
    lib.Cutters[1].NoticeLife = 5;
    lib.Cutters[1].ConsiderClampUp = 1;
    lib.Cutters[1].MaxClampUp = 40;
    lib.Cutters[1].MinClampUp = 25;
    lib.Tools[1].ColChk_Type = 4;
    lib.Tools[1].ColChk_Holder = 2;
    lib.Tools[1].ColChk_Spindle = 5;
    lib.Tools[1].ColChk_Extension = 1;
    lib.Tools[1].ColChk_Overlap = 0.5f;
    choisir(lib);

    FormDetail* f = FormDetail::MnuDetailElement_Click();
    QApplication::processEvents();
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QImage image = f->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QLatin1String(nom)));
    delete f;
    model::reset();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(FormDetailImages, CutterAndAssembly)
{
    photographier(1036, "form_detail_cutter_fr.png", [](ToolListe& lib) { lib.Sel_Tool = 1; });
    photographier(1036, "form_detail_assembly_fr.png", [](ToolListe& lib) { lib.Sel_Assm = 1; });
    photographier(1033, "form_detail_assembly_en.png", [](ToolListe& lib) { lib.Sel_Assm = 1; });
}

} // namespace

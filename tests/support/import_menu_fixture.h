#pragma once
// The Import menu's tests of the number rule: a fresh library and settings,
// the French texts, the program's own readers and services, no error log,
// and a folder of the test's own name.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QString>

#include <cmath>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace testenv {

// Import entry `n` of the real window's menu, as the menu shows it when it
// opens (null when there is none).
inline QAction* importEntry(TALLEMO_FRM& fenetre, int n)
{
    QMenu* m = fenetre.menu(QStringLiteral("MnuImport"));
    if (!m)
        return nullptr;
    emit m->aboutToShow();
    return fenetre.action(QStringLiteral("Mnu_Import(%1)").arg(n));
}

// No cutter of the library holds an infinite dimension.
inline void expectNoInfiniteCutter()
{
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.Cutters.count(); ++i) {
        const Cutter& c = lib.Cutters[i];
        for (float v : {c.Diameter, c.ShankDiam, c.Length, c.TotalLen, c.CutEdgeLen, c.CornerRad})
            EXPECT_TRUE(std::isfinite(v)) << c.Ident.toStdString();
    }
}

class ImportMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        dossier = freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        model::reset();
        resetSettings();
    }
    // The library's cutter of that name (nullptr when none).
    static const Cutter* outil(const char* nom)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.Cutters.count(); ++i)
            if (lib.Cutters[i].Ident == QLatin1String(nom))
                return &lib.Cutters[i];
        return nullptr;
    }
    QString dossier;
};

} // namespace testenv

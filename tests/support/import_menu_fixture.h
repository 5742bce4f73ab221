#pragma once
// The Import menu's tests of the number rule: a fresh library and settings,
// the French texts, the program's own readers and services, no error log,
// and a folder of the test's own name.

#include <gtest/gtest.h>

#include <QString>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace testenv {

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

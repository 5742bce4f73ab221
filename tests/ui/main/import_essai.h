#pragma once
// What every test of an Import menu entry sets up and puts back: an empty
// library, the settings' defaults (the log off, as a user has it), the
// program's own readers and a fresh folder for the files it writes.

#include <gtest/gtest.h>

#include <QString>

#include "core/editeurprofil.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

class ImportEssai : public ::testing::Test {
protected:
    // `nom`: the name of the test's folder.
    explicit ImportEssai(const char* nom) : nom_(nom) {}
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        DispatchFormats::lecteursParDefaut();
        dossier = testenv::freshDir(nom_);
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        model::reset();
    }
    QString dossier;

private:
    const char* nom_;
};

#pragma once
// Reading a WorkNC export folder back as the folder import reads it, and the
// French set-up the export tests share.
#include <gtest/gtest.h>
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "support/library_fixture.h"
#include "support/scripted_ui.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"

#include <QString>

// The tool files, then the outlines and holder libraries, in one pass of the
// import, from `racine` and its sub-folders.
inline void Relire_Dossier_WorkNC(const QString& racine)
{
    LECTURE_WORKNC::Lecteurs& l = LECTURE_WORKNC::lecteurs();
    l.Lecture_WKZ = LECTURE_WORKNC::Lecture_WKZ;
    l.Lecture_HLD = LECTURE_WORKNC::Lecture_HLD;
    l.Lecture_HLX = LECTURE_WORKNC::Lecture_HLX;
    {
        const LECTURE_WORKNC::ImportDossier unePasse;
        int fichiers = 0, dossiers = 0;
        for (const char* motif : {"*.wkz", "*.hld", "*.rgh", "*.hlx", "*.tlx"}) {
            QString dossier = racine;
            LECTURE_WORKNC::Lecture_Repertoire(dossier, QString::fromLatin1(motif), fichiers, dossiers, true);
        }
    }
    LECTURE_WORKNC::lecteursParDefaut();
}

// The WorkNC settings of an export into `d`: its two folders, the
// version and whether holder libraries are written.
inline void Regler_Export_WorkNC(const QString& d, int version, bool hlx)
{
    Settings& s = settings();
    s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
    s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
    s.ExportHLX = hlx;
    s.Version_WNC = version;
}

// A library test in French with the program's writers, whose WorkNC readers
// are put back after it.
class TestExportsFrancais : public TestLibrairie {
protected:
    void SetUp() override
    {
        TestLibrairie::SetUp();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::ecrivainsParDefaut();
    }
    void TearDown() override
    {
        LECTURE_WORKNC::lecteursParDefaut();
        TestLibrairie::TearDown();
    }
    // The WorkNC export of the whole library into `d` from the Export menu;
    // its box.
    static QString exporterWorkNC(const QString& d, int version, bool hlx)
    {
        Regler_Export_WorkNC(d, version, hlx);
        ScriptedUi ui;
        ui.answers << ui::Answer::Yes;
        MenuExport::Mnu_Export_Click(6);
        return ui.boxes.isEmpty() ? QString() : ui.boxes.last().text;
    }
};

#pragma once
// The process-wide settings, each under its registry value name. The settings
// catalogue (Commun) loads and saves them; every other part reads them here.

#include <QString>

struct Settings {
    // Interface language: 1036 French, 1033 English US, 1096 debug.
    int MYLangId = 1036;
    bool CreateLogFile = false;
    bool CreateBakFile = false;
    int LimiteErreur = 10;
    QString Fichier_Lib;
    QString ProgramTexte;
};

// The one settings record of the process.
Settings& settings();
// Back to the catalogue defaults (tests).
void resetSettings();

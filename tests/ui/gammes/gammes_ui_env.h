#pragma once
// Where the tests of the gamme window and its cell editors start from:
// default settings, French texts, no gamme state nor configuration, no ini
// file cached and an empty library.

#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "model/library.h"

inline void departGammesEnFrancais()
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    GestGammes::etat().reset();
    GestGammes::config().reset();
    inifile::reset();
    model::reset();
}

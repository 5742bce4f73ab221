#pragma once
// The start of every test of the VERICUT files: default settings in French
// without a log file, an empty library, and a fresh folder named after the
// running test.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"

namespace vericut_essai {

inline QString preparer()
{
    resetSettings();
    settings().CreateLogFile = false;
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    model::reset();
    return testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

} // namespace vericut_essai

#pragma once
// Tests of the machine magazine's readers and writers: the settings, the
// library and the machine table start empty and are emptied again after, the
// messages go to a scripted interface, and each test has a fresh folder.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

class TestMagasinMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        model::resetMagasin();
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        model::reset();
        model::resetMagasin();
        resetSettings();
    }

    ScriptedUi ui;
    QString dir;
};

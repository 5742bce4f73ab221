#pragma once
// Tests of a library reader: the settings and the library start empty and the
// library is emptied again after, and each test has a fresh folder named after it.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"

class TestLibrairie : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { model::reset(); }
    static ToolListe& lib() { return model::library(); }

    QString dir;
};

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/test_env.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testenv::setUp();
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QCoreApplication>

// One application object for the bus connections of all cases.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// One QApplication for all cases. Without a platform named, the tests draw offscreen (also
// when CTest lists them at build time, where no display need exist).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include <QApplication>

#include <gtest/gtest.h>

// Replaces the shared test main: widgets need a QApplication. The screen has
// two device pixels per widget unit, as a high-density display has.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

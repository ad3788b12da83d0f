#include <QApplication>

#include <gtest/gtest.h>

// The main of the widget tests, in place of the shared one: widgets need a
// QApplication. One device pixel per widget unit, so pixel probes read
// widget coordinates. The theme is applied by the tests that need it.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

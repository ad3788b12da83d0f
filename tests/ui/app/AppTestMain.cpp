#include <QApplication>

#include <gtest/gtest.h>

// Replaces the shared test main: the root is a widget and needs a
// QApplication.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

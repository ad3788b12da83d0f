/*
 * Checks that the main window adopts its root widget, keeps to its minimum size and lets the root
 * decide about closing. The windows fill one process-wide plugin registry, which the fixture
 * empties after each test so that nothing carries over. The last test runs the real event loop to
 * show that closing the window ends the program.
 */
#include "MainWindow.h"

#include "../ui/design/DesignTestSupport.h"
#include "WindowPlacement.h"
#include "ui/app/PluginRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void TearDown() override { PluginRegistry::shared().clear(); }
};

TEST_F(MainWindowTest, HoldsTheRootPlacedOnItsScreenAndRegistersThePlugins)
{
    // Emptied first, so the entries found below can only come from this window's constructor.
    PluginRegistry::shared().clear();
    auto *root = new QWidget;

    MainWindow window(root, PluginRegistry::shared());

    EXPECT_EQ(window.centralWidget(), root);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumo"));
    EXPECT_EQ(window.geometry(), placeContent(window.screen()->availableGeometry()));
    EXPECT_TRUE(PluginRegistry::shared().hasFilePicker());
    EXPECT_TRUE(PluginRegistry::shared().hasShareSheet());
}

TEST_F(MainWindowTest, TheContentCannotBeMadeSmallerThanTheMinimum)
{
    MainWindow window(new QWidget, PluginRegistry::shared());
    window.show();

    window.resize(300, 200);
    test::pump(10);

    EXPECT_EQ(window.minimumSize(), QSize(640, 560));
    EXPECT_EQ(window.size(), QSize(640, 560));
    window.close();
}

// A root with something left to do before the window may go.
class BusyRoot final : public QWidget {
public:
    bool busy = true;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        // Ignoring the event refuses the close, and close() then returns false with the window
        // still showing.
        event->setAccepted(!busy);
    }
};

TEST_F(MainWindowTest, TheRootDecidesWhetherTheWindowMayClose)
{
    auto *root = new BusyRoot;
    MainWindow window(root, PluginRegistry::shared());
    window.show();

    const bool closedWhileBusy = window.close();
    // Read before busy changes, since the second close hides the window.
    const bool shownWhileBusy = window.isVisible();
    root->busy = false;
    const bool closedOnceDone = window.close();

    EXPECT_FALSE(closedWhileBusy);
    EXPECT_TRUE(shownWhileBusy);
    EXPECT_TRUE(closedOnceDone);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(root->asked, 2);
}

TEST_F(MainWindowTest, ClosingTheWindowQuitsAndEndsTheRoot)
{
    auto *window = new MainWindow(new QWidget, PluginRegistry::shared());
    QPointer<QWidget> root = window->centralWidget();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    window->show();
    // Runs only once exec() is turning; a close before that would come too early to end the loop.
    QTimer::singleShot(0, window, &QWidget::close);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    // If closing does not quit, the loop ends after three seconds with 1, which fails the result
    // check instead of hanging.
    watchdog.start(3000);

    const int result = QApplication::exec();
    delete window;

    EXPECT_EQ(result, 0);
    EXPECT_EQ(lastClosed.count(), 1);
    EXPECT_TRUE(root.isNull());
}

} // namespace
} // namespace vellumo

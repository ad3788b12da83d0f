/*
 * Puts widgets on screen for tests, drives them with pointer and key events, and reads back what
 * they drew. A test hands its control to a Host, which owns it from then on and waits for its
 * window to become active. Input then goes through QTest, and pump runs the event loop so that
 * queued work and animations catch up. grabImage turns the result into pixels for near and
 * colorNear to compare. A QApplication must exist before these helpers are used.
 */
#include "DesignTestSupport.h"

#include "ui/design/VT.h"
#include "ui/design/VellumoTheme.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QThread>

#include <cstdlib>

namespace vellumo::test {

void applyTheme()
{
    // The flag lasts for the whole process, so fixtures can call this before each test and only
    // the first call does the work.
    static bool applied = false;
    if (applied)
        return;
    VellumoTheme::build().apply(*qApp);
    applied = true;
}

QWidget *filledWidget(const QColor &colour)
{
    auto *widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

void rightClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
}

QMenu *shownMenu()
{
    // The cast also gives null when the active popup is not a menu.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *menuEntry(const QMenu *menu, const QString &text)
{
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        // The match is exact, so a mnemonic mark such as & in the entry must be in `text` too. The
        // first match wins.
        if (!action->isSeparator() && action->text() == text)
            return action;
    }
    return nullptr;
}

::testing::AssertionResult clickMenuEntry(const QString &text)
{
    QMenu *menu = shownMenu();
    if (!menu)
        return ::testing::AssertionFailure() << "no menu shows";
    QAction *action = menuEntry(menu, text);
    if (!action)
        return ::testing::AssertionFailure() << "the menu has no \"" << text.toStdString() << "\"";
    const QPoint at = menu->actionGeometry(action).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    // Success means the click was sent, not that the action fired: a disabled entry gets here too.
    pump(20);
    return ::testing::AssertionSuccess();
}

void pump(int ms)
{
    const QDeadlineTimer deadline(ms);
    // The body runs before the deadline is checked, so pump(0) still handles pending events once.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (!deadline.hasExpired());
}

::testing::AssertionResult showActive(QWidget *window)
{
    QCursor::setPos(-1000, -1000);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "the window did not become active";
    return ::testing::AssertionSuccess();
}

void settle()
{
    pump(VT::motionMs + 60);
}

QImage grabImage(QWidget *widget)
{
    // Through the window, so the widget shows on the ground it really has.
    QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QColor composite(const QColor &over, const QColor &under)
{
    // Weights each channel by the alpha of `over`: 200 at alpha 0.5 on 100 gives 100 + 50 = 150.
    // The result is opaque, and the alpha of `under` is not read.
    const double a = over.alphaF();
    const auto channel = [a](int top, int bottom) { return int(std::lround(top * a + bottom * (1 - a))); };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

::testing::AssertionResult colorNear(const char *, const char *, const QColor &actual, const QColor &expected)
{
    if (near(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.name(QColor::HexArgb).toStdString()
                                         << " is not near " << expected.name(QColor::HexArgb).toStdString();
}

Host::Host(QWidget *control, int width) : m_window(std::make_unique<QWidget>())
{
    // The pointer rests far from every window, so no control shows hover.
    QCursor::setPos(-1000, -1000);
    m_window->setAutoFillBackground(true);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, VT::panel);
    m_window->setPalette(palette);
    auto *layout = new QHBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // This makes the window the control's parent, so the control is deleted with the Host.
    layout->addWidget(control);
    if (width > 0)
        m_window->setFixedWidth(width);
    m_window->setFocusPolicy(Qt::StrongFocus);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    m_window->setFocus();
    // ASSERT macros cannot be used in a constructor, so a failure is recorded here and the test
    // goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

Host::~Host() = default;

void Host::tab(int count)
{
    // Focus is looked up again for each press, because the press before it may have moved it.
    for (int i = 0; i < count; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(),
                        Qt::Key_Tab);
}

} // namespace vellumo::test

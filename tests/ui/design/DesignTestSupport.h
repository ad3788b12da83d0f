#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class QAction;
class QMenu;

namespace vellumo::test {

// Applies the theme to the application once.
void applyTheme();

// A widget that fills itself with `colour`: a stand-in screen or block.
QWidget *filledWidget(const QColor &colour);

// Runs the event loop for `ms` milliseconds (animations, posted layouts).
void pump(int ms);

// Lets every state change of a control finish its easing.
void settle();

// The widget as it shows in its window, as an image of its own size.
QImage grabImage(QWidget *widget);

// True when the two colours differ by at most `tolerance` in every channel.
bool near(const QColor &a, const QColor &b, int tolerance = 3);

// `over` composited on an opaque `under`.
QColor composite(const QColor &over, const QColor &under);

// Shows `window`, makes it the active window and waits until it is, with
// the pointer moved away so that nothing under it starts hovered.
::testing::AssertionResult showActive(QWidget *window);

// A shown, active top-level window on the `panel` ground that holds one
// control at its size hint (or at a given width), for driving it like a user.
class Host {
public:
    explicit Host(QWidget *control, int width = 0);
    ~Host();

    QWidget *window() const { return m_window.get(); }

    // Moves keyboard focus with Tab from the window's start, `count` times.
    void tab(int count = 1);

private:
    std::unique_ptr<QWidget> m_window;
};

// A right-click at `at` as a desktop window delivers it: the press and
// release, then the context menu request. QTest's click alone raises the
// request only in some builds of the test.
void rightClick(QWidget *widget, QPoint at);

// The popup menu showing now, or null.
QMenu *shownMenu();
// The entry of `menu` whose text is `text`, or null.
QAction *menuEntry(const QMenu *menu, const QString &text);
// Clicks the entry `text` of the shown menu, as the pointer would; false
// when no menu shows or it has no such entry.
::testing::AssertionResult clickMenuEntry(const QString &text);

// Prints colours readably in assertions.
::testing::AssertionResult colorNear(const char *, const char *, const QColor &actual,
                                     const QColor &expected);

} // namespace vellumo::test

#define EXPECT_COLOR_NEAR(actual, expected) EXPECT_PRED_FORMAT2(::vellumo::test::colorNear, actual, expected)

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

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

// Prints colours readably in assertions.
::testing::AssertionResult colorNear(const char *, const char *, const QColor &actual,
                                     const QColor &expected);

} // namespace vellumo::test

#define EXPECT_COLOR_NEAR(actual, expected) EXPECT_PRED_FORMAT2(::vellumo::test::colorNear, actual, expected)

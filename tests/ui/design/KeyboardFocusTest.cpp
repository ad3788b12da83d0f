/*
 * Checks that a focus ring follows the way focus was moved: it shows after Tab or an arrow key and
 * stays away after a mouse press. One test walks two buttons through these inputs in order, each
 * step relying on the input kind left by the one before.
 */
#include "ui/design/KeyboardFocus.h"

#include "DesignTestSupport.h"
#include "ui/design/ControlPaint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(KeyboardFocus, RingsShowWhileTheKeyboardMovesFocusAndGoWithTheMouse)
{
    KeyboardFocus::install(*qApp);
    // Installing twice must leave a single KeyboardFocus child on the application, which the last
    // check counts.
    KeyboardFocus::install(*qApp);
    auto *row = new QWidget;
    auto *first = new QPushButton(QStringLiteral("First"), row);
    auto *second = new QPushButton(QStringLiteral("Second"), row);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(first);
    layout->addWidget(second);
    test::Host host(row);

    host.tab();
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(ControlPaint::showsFocusRing(first));

    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_FALSE(ControlPaint::showsFocusRing(second));

    // What opens under a right click puts focus on its first entry itself.
    QTest::mouseClick(second, Qt::RightButton);
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(ControlPaint::showsFocusRing(first));

    // The arrow key may move focus to the neighbour, so the ring is checked on whichever widget
    // holds focus afterwards.
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_TRUE(ControlPaint::showsFocusRing(QApplication::focusWidget()));
    EXPECT_EQ(qApp->findChildren<KeyboardFocus *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

} // namespace
} // namespace vellumo

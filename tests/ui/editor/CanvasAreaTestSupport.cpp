/*
 * Hosts a canvas area in a window of its own and works its size control with mouse events. The
 * helpers that click then run events for 20 ms, so that callers see the outcome; chooseSize builds
 * on openSizeMenu.
 */
#include "CanvasAreaTestSupport.h"

#include "ui/design/DesignTestSupport.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasSizeControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace vellumo {

namespace test {

QMenu *openSizeMenu(CanvasArea *canvas)
{
    QAbstractButton *button = canvas->sizeControl()->sizeButton();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    pump(20);
    return shownMenu();
}

::testing::AssertionResult chooseSize(CanvasArea *canvas, const QString &objectName)
{
    QMenu *menu = openSizeMenu(canvas);
    if (!menu)
        return ::testing::AssertionFailure() << "the size menu did not open";
    QAction *entry = menu->findChild<QAction *>(objectName);
    if (!entry) {
        // Closed on failure too, so that no popup stays open to catch later clicks.
        menu->close();
        return ::testing::AssertionFailure() << "the size menu has no " << objectName.toStdString();
    }
    const QPoint at = menu->actionGeometry(entry).center();
    // The pointer moves onto the entry first, as a real one would, before it clicks.
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    pump(20);
    return ::testing::AssertionSuccess();
}

void turnCanvas(CanvasArea *canvas)
{
    QAbstractButton *toggle = canvas->sizeControl()->turnButton();
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, toggle->rect().center());
    pump(20);
}

} // namespace test

CanvasAreaTest::CanvasAreaTest()
{
    test::applyTheme();
}

CanvasAreaTest::~CanvasAreaTest()
{
    // The window goes while the inherited state that the canvas refers to still exists; events run
    // once more for the same reason.
    m_window.reset();
    test::pump(0);
}

void CanvasAreaTest::showCanvas(int pages, QSize size)
{
    openNewProject(pages);
    m_window = std::make_unique<QWidget>();
    // Without margins the canvas fills the window, so `size` is also the canvas's size.
    auto *column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    m_canvas = new CanvasArea(*m_state);
    // The window now owns the canvas; m_canvas only borrows it and is not to be used after the
    // window is reset.
    column->addWidget(m_canvas);
    m_window->resize(size);
    ASSERT_TRUE(test::showActive(m_window.get()));
    test::pump(20);
}

} // namespace vellumo

#pragma once

#include "state/StateTestSupport.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class QMenu;

namespace vellumo {

class CanvasArea;

namespace test {

// Clicks the size button of `canvas` and gives the menu it opens, or null.
QMenu *openSizeMenu(CanvasArea *canvas);
// Picks the entry named `objectName` ("canvasSize-project", or
// "canvasSize-" and a preset id) in the size menu of `canvas`, as the
// pointer would.
::testing::AssertionResult chooseSize(CanvasArea *canvas, const QString &objectName);
// Clicks the size control's orientation toggle.
void turnCanvas(CanvasArea *canvas);

} // namespace test

// A window of the canvas area alone over a real, loaded state with a
// project open.
class CanvasAreaTest : public test::StateTest {
protected:
    static constexpr QSize kArea{600, 800};

    CanvasAreaTest();
    ~CanvasAreaTest() override;

    // Opens a new project of `pages` pages and shows the canvas on it in a
    // window of `size`.
    void showCanvas(int pages = 1, QSize size = kArea);

    std::unique_ptr<QWidget> m_window;
    CanvasArea *m_canvas = nullptr;
};

} // namespace vellumo

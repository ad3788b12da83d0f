/*
 * Puts an inspector panel into a small window of its own, joins it to the loaded state and plays
 * mouse and wheel input on it. place() does the joining for showPanel(), and its windows live in
 * the fixture until the destructor clears them. Edits made by a panel go to the state, which hands
 * the changed page back to the panel.
 */
#include "PanelTestSupport.h"

#include "PanelWiring.h"

#include "ui/design/DesignTestSupport.h"
#include "ui/design/ToolSlider.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/panels/InspectorPanel.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>

namespace vellumo::test {

PanelTest::PanelTest()
{
    // The pointer is parked far off the windows so that no widget starts out hovered.
    applyTheme();
    QCursor::setPos(-1000, -1000);
}

PanelTest::~PanelTest()
{
    // The panels' edits refer to the state and the flag, so the windows go first, while both still
    // exist.
    m_windows.clear();
}

SceneEdits PanelTest::edits()
{
    return stateEdits(*m_state, m_applyToAll);
}

void PanelTest::place(InspectorPanel *panel, QSize size)
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, VT::panel);
    window->setPalette(palette);
    auto *layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout reparents the panel into the window, so deleting the window deletes the panel
    // too.
    layout->addWidget(panel);
    window->resize(size);
    followState(*m_state, panel);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    m_windows.push_back(std::move(window));
}

void PanelTest::editTemplate(int page, const std::function<void(TemplateSpec &)> &change)
{
    // editScene works on the selected page, so `page` is selected for the edit and the former
    // selection is put back afterwards.
    const int selected = m_state->sceneIndex();
    m_state->selectScene(page);
    m_state->editScene([change](const Scene &scene) {
        TemplateSpec spec = scene.templateSpec;
        change(spec);
        SceneChanges changes;
        changes.templateSpec = spec;
        return scene.copyWith(changes);
    });
    m_state->selectScene(selected);
}

QList<Scene> PanelTest::pages() const
{
    return m_state->current() ? m_state->current()->scenes : QList<Scene>();
}

void PanelTest::turnWheel(QWidget *over, int notches, Qt::KeyboardModifiers modifiers)
{
    const QPoint middle = over->rect().center();
    QWidget *under = over->childAt(middle) ? over->childAt(middle) : over;
    // The event carries a position local to its receiver, so the middle of `over` is mapped into
    // the child found there.
    const QPointF at = under->mapFrom(over, QPointF(middle));
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // Only a spontaneous wheel event travels on to the parents, and
        // sendEvent would clear the mark, so it goes to notify as QTest's
        // key events do.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
    }
}

void PanelTest::drag(ToolSlider *slider, double from, double to, int steps)
{
    QSlider *inner = slider->slider();
    // The thumb's centre covers the width less one handle. With a width of 200 and a handle of 20,
    // fraction 0.5 lands at 10 + 90 = 100.
    const int travel = inner->width() - VellumoStyle::kSliderHandle;
    const auto at = [&](double fraction) {
        return QPoint(VellumoStyle::kSliderHandle / 2 + int(std::lround(travel * fraction)),
                      inner->height() / 2);
    };
    QTest::mousePress(inner, Qt::LeftButton, {}, at(from));
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(inner, at(from + (to - from) * i / steps));
    QTest::mouseRelease(inner, Qt::LeftButton, {}, at(to));
}

void PanelTest::settle()
{
    test::settle();
}

} // namespace vellumo::test

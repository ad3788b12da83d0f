/*
 * Holds one panel in one window over a state with an open project, and gives tests a click, the
 * visible message and a wait for assets. place stores the window and panel that the other helpers
 * work on.
 */
#include "RailPanelTestSupport.h"

#include "PanelWiring.h"

#include "services/ShotBank.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/shell/SnackBar.h"

#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace vellumo::test {

PanelTest::PanelTest()
{
    applyTheme();
    openNewProject();
}

PanelTest::~PanelTest()
{
    // The window takes the panel with it while the state still exists; the pump then handles
    // events left over from that.
    m_window.reset();
    pump(0);
}

SceneEdits PanelTest::stateEdits()
{
    // The qualifier is needed: the bare name would find this member and not the free function.
    return test::stateEdits(*m_state, m_applyToAll);
}

void PanelTest::place(InspectorPanel *panel)
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    m_panel = panel;
    followState(*m_state, panel);
    m_window->resize(kWidth, kHeight);
    ASSERT_TRUE(showActive(m_window.get()));
    pump(20);
}

void PanelTest::click(QWidget *widget, QPoint at)
{
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->isVisible());
    if (m_panel)
        m_panel->ensureWidgetVisible(widget);
    pump(10);
    // QPoint(-1, -1) lies outside the widget and stands for "no position given", which means the
    // centre.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at == QPoint(-1, -1) ? widget->rect().center() : at);
}

QString PanelTest::message() const
{
    if (!m_window)
        return {};
    // A bar that is already leaving can still be a child of the window, so it is passed over.
    for (const SnackBar *bar : m_window->findChildren<SnackBar *>()) {
        if (!bar->isLeaving())
            return bar->text();
    }
    return {};
}

void PanelTest::waitForAssets()
{
    const std::optional<QString> shot = page().shotId;
    ASSERT_TRUE(shot);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_bank->image(shot).isNull() && !m_bank->paletteOf(shot).isEmpty(); }, kWaitMs));
    pump(10);
}

} // namespace vellumo::test

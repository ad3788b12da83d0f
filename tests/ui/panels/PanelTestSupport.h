#pragma once

#include "state/StateTestSupport.h"
#include "ui/panels/InspectorPanel.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vellumo {

class InspectorPanel;
class ToolSlider;

namespace test {

// Inspector panels over a real, loaded application state, wired as the
// editor wires them: edits go through `editScene` with the apply-to-all flag
// of the moment, and every change of the project or the selection hands the
// panels the selected page again.
class PanelTest : public StateTest {
protected:
    PanelTest();
    ~PanelTest() override;

    // Builds a panel of type P, shows it `size` large in a window of its own
    // and gives it the selected page. The fixture owns the window.
    template <typename P> P *showPanel(QSize size = QSize(340, 800))
    {
        auto *panel = new P(*m_state, edits());
        place(panel, size);
        return panel;
    }

    // The transform the editor's callback applies, and the gesture's end.
    SceneEdits edits();
    // Sets one page's template field through the state, as a slider would.
    void editTemplate(int page, const std::function<void(TemplateSpec &)> &change);
    // The open project's pages.
    QList<Scene> pages() const;
    // Drags `slider`'s thumb from `from` to `to` (fractions of the track) in
    // `steps` moves and releases it.
    static void drag(ToolSlider *slider, double from, double to, int steps = 5);
    // Turns the wheel `notches` notches down over the middle of `over`, as
    // the window system delivers it: to the widget under the pointer, and an
    // ignored turn travels on to its parents.
    static void turnWheel(QWidget *over, int notches = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets posted events and motions run.
    static void settle();

    bool m_applyToAll = false;

private:
    void place(InspectorPanel *panel, QSize size);

    std::vector<std::unique_ptr<QWidget>> m_windows;
};

} // namespace test
} // namespace vellumo

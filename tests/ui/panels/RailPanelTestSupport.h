#pragma once

#include "state/StateTestSupport.h"
#include "ui/panels/InspectorPanel.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

namespace vellumo::test {

// One inspector panel in a window of the inspector's width over a real,
// loaded application state with a project open. The panel is wired as the
// editor wires it: the page after every change of the project or the
// selection, new images and palettes to `showAssets`, and its edits through
// `editScene` with the fixture's apply-to-all flag.
class PanelTest : public StateTest {
protected:
    // The inspector's 372 less its margins of 16 on either side.
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 800;

    PanelTest();
    ~PanelTest() override;

    // Edits that go to the state, to every page while `m_applyToAll`.
    SceneEdits stateEdits();

    // Shows `panel` (taking it) with the selected page, wired to the state.
    template <typename Panel> Panel *show(Panel *panel)
    {
        place(panel);
        return panel;
    }

    // A left click at `at` (the widget's centre when not given), after
    // scrolling the widget into the panel's view.
    void click(QWidget *widget, QPoint at = QPoint(-1, -1));
    // The message on the window, or an empty text when none shows.
    QString message() const;
    Scene page() const { return *m_state->currentScene(); }
    // Waits until the bank has images and palettes for the selected page.
    void waitForAssets();

    bool m_applyToAll = false;
    std::unique_ptr<QWidget> m_window;
    InspectorPanel *m_panel = nullptr;

private:
    void place(InspectorPanel *panel);
};

} // namespace vellumo::test

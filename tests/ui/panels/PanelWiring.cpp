/*
 * Connects a panel to the application state in both directions: edits go in through two callbacks,
 * and pages and assets come back through signals.
 */
#include "PanelWiring.h"

#include "state/AppState.h"

namespace vellumo::test {

SceneEdits stateEdits(AppState &state, const bool &applyToAll)
{
    // Both arguments are captured by reference, so the flag is read afresh at each edit, and both
    // must outlive the returned callbacks.
    return SceneEdits{[&state, &applyToAll](const SceneEdits::Transform &transform, const QString &gesture) {
                          state.editScene(transform, applyToAll, gesture);
                      },
                      [&state] { state.endGesture(); }};
}

void followState(AppState &state, InspectorPanel *panel)
{
    const auto showPage = [&state, panel] {
        if (const std::optional<Scene> scene = state.currentScene())
            panel->setScene(*scene);
    };
    // With the panel as context object, Qt drops these connections when the panel is destroyed.
    QObject::connect(&state, &AppState::projectChanged, panel, showPage);
    QObject::connect(&state, &AppState::selectionChanged, panel, showPage);
    QObject::connect(&state, &AppState::assetsChanged, panel, [panel] { panel->showAssets(); });
    showPage();
}

} // namespace vellumo::test

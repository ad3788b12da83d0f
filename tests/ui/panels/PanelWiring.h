#pragma once

#include "ui/panels/InspectorPanel.h"

namespace vellumo {

class AppState;

namespace test {

// The edits the editor hands a panel: through `editScene`, to every page
// while `applyToAll` holds at the time of the edit.
SceneEdits stateEdits(AppState &state, const bool &applyToAll);

// Wires `panel` as the inspector does: the selected page now and after every
// change of the project or the selection, new images and palettes to
// `showAssets`.
void followState(AppState &state, InspectorPanel *panel);

} // namespace test
} // namespace vellumo

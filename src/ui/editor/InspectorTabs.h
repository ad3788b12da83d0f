#pragma once

#include "ui/design/Icons.h"
#include "ui/panels/InspectorPanel.h"

#include <QString>

#include <array>

class QWidget;

namespace vellumo {

class AppState;

// One tab of the inspector: its label and its icon.
struct InspectorTab {
    const char *label;
    const char *icon;
    Icons::Style style;
};

inline constexpr int kShotTab = 0;
inline constexpr int kInspectorTabCount = 5;

// The inspector's tabs, in order.
inline constexpr std::array<InspectorTab, kInspectorTabCount> kInspectorTabs{{
    {"Shot", "add_photo_alternate", Icons::Style::Outlined},
    {"Device", "phone_iphone", Icons::Style::Round},
    {"Layout", "dashboard", Icons::Style::Outlined},
    {"Backdrop", "gradient", Icons::Style::Round},
    {"Text", "text_fields", Icons::Style::Round},
}};

// The panel of `tab` (0 to 4), owned by `parent`. The editor creates each
// panel the first time its tab is shown.
InspectorPanel *makeInspectorPanel(int tab, AppState &app, SceneEdits edits, QWidget *parent);

} // namespace vellumo

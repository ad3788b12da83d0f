#pragma once

#include "ui/design/Icons.h"
#include "ui/design/Shortcuts.h"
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
    {"Shot", "add_photo_alternate", Icons::Style::outlined},
    {"Device", "phone_iphone", Icons::Style::round},
    {"Layout", "dashboard", Icons::Style::outlined},
    {"Backdrop", "gradient", Icons::Style::round},
    {"Text", "text_fields", Icons::Style::round},
}};

// The command that shows `tab` (0 to 4): Ctrl+1 to Ctrl+5.
inline Command tabCommand(int tab)
{
    return Command(int(Command::firstTab) + tab);
}

// The panel of `tab` (0 to 4), owned by `parent`. The editor creates each
// panel the first time its tab is shown.
InspectorPanel *makeInspectorPanel(int tab, AppState &app, SceneEdits edits, QWidget *parent);

} // namespace vellumo

/*
 * Makes a new panel for a tab index; the cases follow the order of kInspectorTabs, so a change to
 * one needs the same change to the other.
 */
#include "ui/editor/InspectorTabs.h"

#include "ui/panels/BackgroundPanel.h"
#include "ui/panels/DevicePanel.h"
#include "ui/panels/LayoutPanel.h"
#include "ui/panels/ShotPanel.h"
#include "ui/panels/TextPanel.h"

namespace vellumo {

InspectorPanel *makeInspectorPanel(int tab, AppState &app, SceneEdits edits, QWidget *parent)
{
    InspectorPanel *panel = nullptr;
    switch (tab) {
    case 0:
        panel = new ShotPanel(app, std::move(edits), parent);
        break;
    case 1:
        panel = new DevicePanel(app, std::move(edits), parent);
        break;
    case 2:
        panel = new LayoutPanel(app, std::move(edits), parent);
        break;
    case 3:
        panel = new BackgroundPanel(app, std::move(edits), parent);
        break;
    default:
        panel = new TextPanel(app, std::move(edits), parent);
        break;
    }
    // `tab` indexes the array directly, so it must be 0 to 4 even though the switch has a default.
    // Tab 3 is named "BackdropPanel", after its label rather than its class.
    panel->setObjectName(QString::fromLatin1(kInspectorTabs[size_t(tab)].label) + QStringLiteral("Panel"));
    return panel;
}

} // namespace vellumo

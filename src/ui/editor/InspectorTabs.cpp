#include "ui/editor/InspectorTabs.h"

#include "ui/panels/LayoutPanel.h"
#include "ui/panels/TextPanel.h"

namespace vellumo {

namespace {

// The panel of a tab whose controls are not there yet: the empty column.
class EmptyPanel final : public InspectorPanel {
public:
    using InspectorPanel::InspectorPanel;

protected:
    void showScene(const Scene &) override {}
};

} // namespace

InspectorPanel *makeInspectorPanel(int tab, AppState &app, SceneEdits edits, QWidget *parent)
{
    InspectorPanel *panel = nullptr;
    switch (tab) {
    case 2:
        panel = new LayoutPanel(app, std::move(edits), parent);
        break;
    case 4:
        panel = new TextPanel(app, std::move(edits), parent);
        break;
    default:
        panel = new EmptyPanel(app, std::move(edits), parent);
        break;
    }
    panel->setObjectName(QString::fromLatin1(kInspectorTabs[size_t(tab)].label) + QStringLiteral("Panel"));
    return panel;
}

} // namespace vellumo

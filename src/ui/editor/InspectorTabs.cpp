#include "ui/editor/InspectorTabs.h"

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
    auto *panel = new EmptyPanel(app, std::move(edits), parent);
    panel->setObjectName(QString::fromLatin1(kInspectorTabs[size_t(tab)].label) + QStringLiteral("Panel"));
    return panel;
}

} // namespace vellumo

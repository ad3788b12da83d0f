#pragma once

#include "ui/panels/InspectorPanel.h"

namespace vellumo {

class BrandText;
class DeviceRail;
class PickerRail;
class SectionHeader;
class SelectionRing;

// The "Device" tab: rails of phones, tablets and the frameless choice, and,
// for a framed device, the rail of finishes with the current one named.
// A new device keeps the page's finish, since every model wears them all.
class DevicePanel final : public InspectorPanel {
    Q_OBJECT

public:
    static constexpr int kFinishRailHeight = 48;
    static constexpr int kFinishEdge = 44;

    DevicePanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);

    DeviceRail *phones() const { return m_phones; }
    DeviceRail *tablets() const { return m_tablets; }
    DeviceRail *bare() const { return m_bare; }
    SectionHeader *finishHeader() const { return m_finishHeader; }
    // The current finish's name at the header's end.
    BrandText *finishName() const { return m_finishName; }
    PickerRail *finishRail() const { return m_finishRail; }
    // The finish ring of `index`, or null while it is not built.
    SelectionRing *finishRing(int index) const;

protected:
    void showScene(const Scene &scene) override;

private:
    QWidget *buildFinish(int index);
    void setDevice(const QString &deviceId);
    void setFinish(const QString &finishId);

    DeviceRail *m_phones;
    DeviceRail *m_tablets;
    DeviceRail *m_bare;
    SectionHeader *m_finishHeader;
    BrandText *m_finishName = nullptr;
    PickerRail *m_finishRail;
    QString m_finishId;
};

} // namespace vellumo

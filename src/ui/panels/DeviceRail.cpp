/*
 * Fills a picker rail with one chip per device and keeps the chips' selection equal to
 * `m_currentId`. `build` makes a chip on the rail's request and reads the id then, while
 * `setCurrent` updates the chips that already exist. A click only calls `m_pick`.
 */
#include "ui/panels/DeviceRail.h"

#include "ui/design/PickerRail.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"

#include <QVBoxLayout>

namespace vellumo {

// The count comes from the member because the parameter has been moved from by then; `m_devices`
// must therefore stay declared before `m_rail`.
DeviceRail::DeviceRail(QList<DeviceSpec> devices, const QString &currentId, Pick pick, QWidget *parent)
    : QWidget(parent), m_devices(std::move(devices)), m_currentId(currentId), m_pick(std::move(pick)),
      m_rail(new PickerRail(
          int(m_devices.size()), [this](int index) { return build(index); }, kHeight, VT::railGap))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rail);
    m_rail->setFadeColor(VT::panel);
}

void DeviceRail::setCurrent(const QString &deviceId)
{
    if (deviceId == m_currentId)
        return;
    // Stored before the loop and for unbuilt chips too, which take their selection from it in
    // `build`.
    m_currentId = deviceId;
    for (int i = 0; i < m_rail->count(); ++i) {
        if (ToolChip *built = chip(i))
            built->setSelected(m_devices[i].id == deviceId);
    }
}

ToolChip *DeviceRail::chip(int index) const
{
    return qobject_cast<ToolChip *>(m_rail->item(index));
}

QWidget *DeviceRail::build(int index)
{
    const DeviceSpec &device = m_devices[index];
    auto *chip = new ToolChip(device.name, {}, device.id == m_currentId);
    connect(chip, &ToolChip::clicked, this, [this, id = device.id] {
        // Calling an empty `std::function` throws, so a rail without a callback ignores clicks.
        if (m_pick)
            m_pick(id);
    });
    return chip;
}

} // namespace vellumo

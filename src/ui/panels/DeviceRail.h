#pragma once

#include "models/DeviceSpec.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace vellumo {

class PickerRail;
class ToolChip;

// A rail of device chips, the page's device selected. A tap reports the
// device's id; the selection follows the page, never the tap.
class DeviceRail final : public QWidget {
    Q_OBJECT

public:
    using Pick = std::function<void(const QString &deviceId)>;

    static constexpr int kHeight = 46;

    DeviceRail(QList<DeviceSpec> devices, const QString &currentId, Pick pick, QWidget *parent = nullptr);

    void setCurrent(const QString &deviceId);

    const QList<DeviceSpec> &devices() const { return m_devices; }
    PickerRail *rail() const { return m_rail; }
    // The chip of `index`, or null while it is not built.
    ToolChip *chip(int index) const;

private:
    QWidget *build(int index);

    QList<DeviceSpec> m_devices;
    QString m_currentId;
    Pick m_pick;
    PickerRail *m_rail;
};

} // namespace vellumo

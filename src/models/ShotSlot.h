#pragma once

#include "models/Enums.h"

#include <QMap>
#include <QString>

#include <tuple>

namespace vellumo {

// Which of a page's screenshots: the device class it was taken on and,
// where a listing language has its own, that language's store code (empty:
// the screenshot of every language). A key of two parts, so that screenshots
// per language join the same map as those per device class without a
// second map or a second file key. The page's own phone screenshot is
// `Scene::shotId`, never a slot: a map entry for the phone always names a
// language.
struct ShotSlot {
    DeviceClass deviceClass = DeviceClass::phone;
    QString language;

    static ShotSlot tablet() { return {DeviceClass::tablet, QString()}; }

    bool operator==(const ShotSlot &) const = default;
    bool operator<(const ShotSlot &other) const
    {
        return std::tie(deviceClass, language) < std::tie(other.deviceClass, other.language);
    }
};

// A page's screenshots beside its phone screenshot, by slot.
using SlotShots = QMap<ShotSlot, QString>;

} // namespace vellumo

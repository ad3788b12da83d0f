/*
 * Chooses the tablet a store slot draws its pages in and adapts a page to it. One table of preset
 * and device ids drives everything: frameFor() reads it, and the other two functions go through
 * frameFor().
 */
#include "data/TabletSlots.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "models/ExportPreset.h"

#include <array>
#include <utility>

namespace vellumo::TabletSlots {

namespace {

// Checked late 2026: the App Store's 13" iPad slot takes 2064 x 2752 and
// 2048 x 2732; Play's 10" tablet slot is "play-tablet".
constexpr std::array<std::pair<const char *, const char *>, 3> kFrames{{
    {"ipad-13", "ipad-pro-13"},
    {"ipad-12-9", "ipad-pro-13"},
    {"play-tablet", "galaxy-tab-s9"},
}};

} // namespace

std::optional<QString> frameFor(const ExportPreset &preset)
{
    for (const auto &[presetId, deviceId] : kFrames) {
        if (preset.id == QLatin1String(presetId))
            return QString::fromLatin1(deviceId);
    }
    return std::nullopt;
}

QString frameForCanvas(const ExportPreset &canvas)
{
    if (const std::optional<QString> own = frameFor(canvas))
        return *own;
    const char *slot = canvas.store == PresetStore::playStore ? "play-tablet" : "ipad-13";
    // The dereference relies on both fallback ids having a row in kFrames; removing either row
    // would leave an empty optional here.
    return *frameFor(ExportPresets::byId(QString::fromLatin1(slot)));
}

std::optional<Scene> pageAt(const Scene &page, const ExportPreset &preset, WithoutTabletShot without)
{
    const std::optional<QString> frame = frameFor(preset);
    const DeviceCategory category = DeviceCatalog::byId(page.deviceId).category;
    // A page designed in a tablet shows its tablet screenshot already.
    if (!frame || category == DeviceCategory::tablet)
        return page;
    const std::optional<QString> tabletShot = page.tabletShotId();
    if (!tabletShot && without == WithoutTabletShot::skip)
        return std::nullopt;
    // The change is made on a copy, so the project's own page keeps its phone frame and
    // screenshot.
    Scene drawn = page;
    if (category != DeviceCategory::bare)
        drawn.deviceId = *frame;
    // Without a tablet screenshot this point is reached only under usePhoneShot, and the copy
    // keeps the shotId it came with.
    if (tabletShot)
        drawn.shotId = tabletShot;
    return drawn;
}

} // namespace vellumo::TabletSlots

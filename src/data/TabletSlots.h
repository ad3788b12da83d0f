#pragma once

#include "models/Scene.h"

#include <QString>

#include <optional>

namespace vellumo {

struct ExportPreset;

// The store slots that show a tablet app, and the page a tablet slot shows.
// A tablet slot wants the tablet app in a tablet: App Review refuses an
// iPhone in an iPad slot, and Play shows its tablet images to tablet users.
namespace TabletSlots {

// The catalog device a tablet slot draws its pages in: the iPad Pro 13" for
// the App Store's iPad sizes ("ipad-13", "ipad-12-9"), the Galaxy Tab S9 for
// "play-tablet"; absent for a preset that is no tablet slot.
std::optional<QString> frameFor(const ExportPreset &preset);

inline bool isTabletSlot(const ExportPreset &preset)
{
    return frameFor(preset).has_value();
}

// The tablet a project designed at `canvas` shows its pages' tablet
// screenshots in: its own slot's tablet at a tablet size, the Play tablet's
// for a Google Play canvas, else the App Store iPad's, the slot App Review
// asks for.
QString frameForCanvas(const ExportPreset &canvas);

// What a tablet slot draws for a page that has no tablet screenshot.
enum class WithoutTabletShot {
    skip,         // no image of that page at that size
    usePhoneShot, // the tablet frame with the page's phone screenshot
};

// The page as `preset` draws it: unchanged at a phone or social size, and
// a page in a tablet already; at a tablet slot, in the slot's tablet (a page without a frame stays without)
// with its tablet screenshot, or, when it has none, with its phone
// screenshot if `without` says so. Absent: the page is not drawn there.
std::optional<Scene> pageAt(const Scene &page, const ExportPreset &preset,
                            WithoutTabletShot without = WithoutTabletShot::skip);

} // namespace TabletSlots

} // namespace vellumo

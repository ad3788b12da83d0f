#pragma once

#include <QString>

// The document's enumerations. Each is stored in the project file by its
// index in declaration order; its text form ("CaptionPlacement.above") is
// for diagnostics only. So values are only ever appended, never reordered,
// inserted or removed: a file written before must read the same.

namespace vellumo {

// Where the caption band sits relative to the device; `none` hides it.
// Stored by index: append only.
enum class CaptionPlacement { above, below, none };

// The caption's horizontal alignment; `start` and `end` follow the reading
// direction of the caption's text, so they mean right and left for a caption
// in Arabic or Hebrew.
// Stored by index: append only.
enum class TextAlignment { left, right, center, justify, start, end };

// Stored by index: append only.
enum class GradientShape { linear, radial, sweep };

// Stored by index: append only.
enum class PatternKind { dots, grid, diagonal, waves, noise };

// Stored by index: append only.
enum class DecorKind { blobs, wave, bands, arc, sparkles, dots, burst, rings, glow, leaves };

// How a page's device stands: upright, or turned a quarter to the left (its
// top on the left side), as a phone is held for landscape games.
// Stored by index: append only.
enum class DeviceOrientation { portrait, landscape };

// The kind of device a screenshot was taken on, and so the frames it belongs
// in: a page keeps one screenshot per class (the phone's is `Scene::shotId`).
// Stored by index: append only.
enum class DeviceClass { phone, tablet };

// Number of values of an enumeration, for range checks when reading.
template <typename E> constexpr int enumCount();
template <> constexpr int enumCount<CaptionPlacement>()
{
    return 3;
}
template <> constexpr int enumCount<TextAlignment>()
{
    return 6;
}
template <> constexpr int enumCount<GradientShape>()
{
    return 3;
}
template <> constexpr int enumCount<PatternKind>()
{
    return 5;
}
template <> constexpr int enumCount<DecorKind>()
{
    return 10;
}
template <> constexpr int enumCount<DeviceOrientation>()
{
    return 2;
}
template <> constexpr int enumCount<DeviceClass>()
{
    return 2;
}

QString toString(CaptionPlacement value);
QString toString(TextAlignment value);
QString toString(GradientShape value);
QString toString(PatternKind value);
QString toString(DecorKind value);
QString toString(DeviceOrientation value);
QString toString(DeviceClass value);

} // namespace vellumo

/*
 * Gives enum values a text form for diagnostics, such as "DecorKind.arc". Each toString() passes
 * its name table to textForm(), which uses the value as an index, so a table must follow its
 * enum's declaration order.
 */
#include "models/Enums.h"

#include <array>

namespace vellumo {

namespace {

template <typename E, std::size_t N>
QString textForm(const char *typeName, const std::array<const char *, N> &names, E value)
{
    // Catches a table whose size differs from enumCount, but not names in the wrong order.
    static_assert(N == std::size_t(enumCount<E>()));
    // A negative value wraps to a huge index, so the one upper bound covers both ends: DecorKind
    // 10 or -1 prints "DecorKind.?".
    const auto index = std::size_t(value);
    const char *name = index < N ? names[index] : "?";
    return QLatin1String(typeName) + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

QString toString(CaptionPlacement value)
{
    static constexpr std::array<const char *, 3> kNames{"above", "below", "none"};
    return textForm("CaptionPlacement", kNames, value);
}

QString toString(TextAlignment value)
{
    static constexpr std::array<const char *, 6> kNames{"left", "right", "center", "justify", "start", "end"};
    return textForm("TextAlignment", kNames, value);
}

QString toString(GradientShape value)
{
    static constexpr std::array<const char *, 3> kNames{"linear", "radial", "sweep"};
    return textForm("GradientShape", kNames, value);
}

QString toString(PatternKind value)
{
    static constexpr std::array<const char *, 5> kNames{"dots", "grid", "diagonal", "waves", "noise"};
    return textForm("PatternKind", kNames, value);
}

QString toString(DecorKind value)
{
    // With the size fixed at 10, a forgotten name still compiles and leaves a null last entry.
    static constexpr std::array<const char *, 10> kNames{"blobs", "wave",  "bands", "arc",  "sparkles",
                                                         "dots",  "burst", "rings", "glow", "leaves"};
    return textForm("DecorKind", kNames, value);
}

QString toString(DeviceOrientation value)
{
    static constexpr std::array<const char *, 2> kNames{"portrait", "landscape"};
    return textForm("DeviceOrientation", kNames, value);
}

QString toString(DeviceClass value)
{
    static constexpr std::array<const char *, 2> kNames{"phone", "tablet"};
    return textForm("DeviceClass", kNames, value);
}

} // namespace vellumo

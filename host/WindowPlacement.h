#pragma once

#include <QRect>
#include <QSize>

namespace vellumo {

// The window's content may not be made smaller than this.
inline constexpr QSize kMinimumContentSize{640, 560};
// The share of the screen's available area the content takes at start-up.
inline constexpr double kScreenShare = 0.9;
// The largest content size at start-up.
inline constexpr QSize kLargestContentSize{1440, 920};

// The content rectangle the window starts with on a screen whose available
// area (without panels and docks) is `available`: min(0.9 W, 1440) x
// min(0.9 H, 920), never below the minimum, centred. On a screen smaller than
// the minimum the rectangle keeps to the area's top-left corner, so that the
// window's title bar stays reachable.
QRect placeContent(const QRect &available);

} // namespace vellumo

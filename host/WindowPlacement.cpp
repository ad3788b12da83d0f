/*
 * Computes the window's starting rectangle from the free screen area, each axis on its own.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

int shareOf(int length, int largest, int minimum)
{
    // The small addend keeps a product that floating point leaves just under a whole number from
    // losing a pixel.
    const int share = int(std::floor(kScreenShare * length + 1e-9));
    // The minimum is applied last and wins: widths of 1920, 1000 and 600 give 1440, 900 and 640.
    return std::max(std::min(share, largest), minimum);
}

} // namespace

QRect placeContent(const QRect &available)
{
    const int width = shareOf(available.width(), kLargestContentSize.width(), kMinimumContentSize.width());
    const int height =
        shareOf(available.height(), kLargestContentSize.height(), kMinimumContentSize.height());
    const int left = available.left() + std::max(0, (available.width() - width) / 2);
    const int top = available.top() + std::max(0, (available.height() - height) / 2);
    return {left, top, width, height};
}

} // namespace vellumo

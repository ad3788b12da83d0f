/*
 * Measures how well a screenshot's shape suits device screens, as the share cut off when it is
 * scaled to cover each one. screenCrop() does the measuring; fittingDevices() filters and ranks
 * the catalog by it, and isTabletShaped() weighs the best tablet against the best phone. No state
 * is kept here, but each returned fit points at its catalog entry.
 */
#include "render/ScreenFit.h"

#include "data/DeviceCatalog.h"
#include "render/CoverRect.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Below this, a crop is the rounding of equal shapes, not a crop.
constexpr double kNoCrop = 1e-9;

// Crops this close count as equal, so that devices of the same screen keep
// their catalog order whatever the last bits of their conversion.
constexpr double kSameCrop = 1e-6;

} // namespace

int ScreenCrop::percent() const
{
    return int(std::lround(share * 100));
}

ScreenCrop screenCrop(QSizeF shot, QSizeF screen)
{
    // The negated comparisons also turn away NaN, which `<= 0` would let through to the divisions.
    if (!(shot.width() > 0) || !(shot.height() > 0) || !(screen.width() > 0) || !(screen.height() > 0))
        return {};
    const QRectF target(QPointF(0, 0), screen);
    const QRectF cover = coverRect(shot, target);
    // A 1080 x 1920 shot on a 1080 x 2400 screen covers it at 1350 x 2400, so hiddenWidth is 1 -
    // 1080 / 1350 = 0.2 and hiddenHeight is 0.
    const double hiddenHeight = 1 - target.height() / cover.height();
    const double hiddenWidth = 1 - target.width() / cover.width();
    if (hiddenHeight > kNoCrop && hiddenHeight >= hiddenWidth)
        return {ScreenCrop::Sides::topAndBottom, hiddenHeight};
    if (hiddenWidth > kNoCrop)
        return {ScreenCrop::Sides::leftAndRight, hiddenWidth};
    return {};
}

QSizeF screenSize(const DeviceSpec &spec, bool turned)
{
    const QSizeF size = spec.screenRect().size();
    return turned ? size.transposed() : size;
}

QList<DeviceFit> fittingDevices(QSizeF shot, bool turned)
{
    QList<DeviceFit> fits;
    if (shot.isEmpty())
        return fits;
    for (const QList<DeviceSpec> *group : {&DeviceCatalog::phones(), &DeviceCatalog::tablets()}) {
        for (const DeviceSpec &device : *group) {
            const ScreenCrop crop = screenCrop(shot, screenSize(device, turned));
            if (crop.fits())
                fits.append(DeviceFit{&device, crop});
        }
    }
    // Rounding to whole steps keeps the order consistent; comparing two shares within a tolerance
    // would not be transitive, which sorting requires.
    const auto key = [](const DeviceFit &fit) { return std::llround(fit.crop.share / kSameCrop); };
    std::stable_sort(fits.begin(), fits.end(),
                     [&key](const DeviceFit &a, const DeviceFit &b) { return key(a) < key(b); });
    return fits;
}

bool isTabletShaped(QSizeF shot)
{
    if (shot.isEmpty())
        return false;
    // Turning the screens with the shot judges a landscape screenshot like its portrait twin.
    const bool turned = shot.width() > shot.height();
    const auto bestCrop = [&](const QList<DeviceSpec> &devices) {
        // Starts at the largest possible share, so an empty list never counts as a match.
        double best = 1;
        for (const DeviceSpec &device : devices)
            best = std::min(best, screenCrop(shot, screenSize(device, turned)).share);
        return best;
    };
    return bestCrop(DeviceCatalog::tablets()) <= kTabletShapeTolerance &&
           bestCrop(DeviceCatalog::phones()) > kTabletShapeTolerance;
}

} // namespace vellumo

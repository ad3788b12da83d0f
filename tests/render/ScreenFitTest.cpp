/*
 * Checks how much of a screenshot is lost when it fills a device's screen, and which devices lose
 * little enough to count as fitting. Value tables first pin `screenCrop` down to a side, a share,
 * a rounded per cent and a verdict. The same crop is then held against real drawings: shots with a
 * coloured band at one end are painted into a frame and one pixel near the screen's edge tells
 * whether the band was cut away. Last, the lists from `fittingDevices` are compared with expected
 * ids, and each entry's crop is recomputed through `screenCrop` and `screenSize`, so the
 * calculations cannot drift apart.
 */
#include "render/ScreenFit.h"

#include "DeviceFrameDrawing.h"

#include "data/DeviceCatalog.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace vellumo::test {
namespace {

using Sides = ScreenCrop::Sides;

// The iPhone 17 Pro's screen in pixels.
constexpr QSizeF kPhoneScreen(1206, 2622);

// A shot `share` taller (or wider) than `screen`, so that exactly that share
// of its height (or width) falls outside.
QSizeF taller(QSizeF screen, double share)
{
    // Dividing by what stays visible makes `share` a part of the shot, not of the screen: for
    // 0.019 the height is 2622 / 0.981, about 2672.8, of which 2622 is 98.1 %.
    return QSizeF(screen.width(), screen.height() / (1 - share));
}

QSizeF wider(QSizeF screen, double share)
{
    return QSizeF(screen.width() / (1 - share), screen.height());
}

// One shot and screen with the crop expected of them. Only the two shapes matter, so `shot` and
// `screen` may be in different units.
struct CropCase {
    const char *name;
    QSizeF shot;
    QSizeF screen;
    Sides sides;
    // Part of the shot's own height or width that is lost, both ends together, from 0 to 1.
    double share;
    int percent;
    // Kept apart from `percent` because the rounded number cannot decide it: shares of 0.019 and
    // 0.021 both give 2, yet only the first fits.
    bool fits;
};

// GoogleTest finds this overload through the type's namespace and prints the name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const CropCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenCropCases : public ::testing::TestWithParam<CropCase> {};

TEST_P(ScreenCropCases, SaysWhichSidesLoseWhatShare)
{
    const CropCase &c = GetParam();

    const ScreenCrop crop = screenCrop(c.shot, c.screen);

    EXPECT_EQ(crop.sides, c.sides);
    EXPECT_NEAR(crop.share, c.share, 1e-9);
    EXPECT_EQ(crop.percent(), c.percent);
    EXPECT_EQ(crop.fits(), c.fits);
}

// Expected shares are one minus the narrower aspect over the wider one. For the tablet shot in a
// phone that is 1 - 0.460 / 0.75 = 0.387, hence 39 per cent. A shot or screen without area counts
// as uncropped, so its share is 0 and it fits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenCropCases,
    ::testing::Values(CropCase{"SameAspect", kPhoneScreen, kPhoneScreen, Sides::none, 0, 0, true},
                      CropCase{"SameAspectInFrameUnits", QSizeF(603, 1311),
                               QSizeF(926.2, 926.2 * 2622 / 1206), Sides::none, 0, 0, true},
                      CropCase{"TallPhoneShotInTheSe", kPhoneScreen, QSizeF(750, 1334), Sides::topAndBottom,
                               1 - (1206.0 / 2622) / (750.0 / 1334), 18, false},
                      CropCase{"TabletShotInAPhone", QSizeF(2064, 2752), kPhoneScreen, Sides::leftAndRight,
                               1 - (1206.0 / 2622) / (2064.0 / 2752), 39, false},
                      CropCase{"LandscapeShotInAPhone", QSizeF(2622, 1206), kPhoneScreen, Sides::leftAndRight,
                               1 - (1206.0 / 2622) / (2622.0 / 1206), 79, false},
                      CropCase{"TallerWithinTheTolerance", taller(kPhoneScreen, 0.019), kPhoneScreen,
                               Sides::topAndBottom, 0.019, 2, true},
                      CropCase{"TallerJustBeyondTheTolerance", taller(kPhoneScreen, 0.021), kPhoneScreen,
                               Sides::topAndBottom, 0.021, 2, false},
                      CropCase{"WiderWithinTheTolerance", wider(kPhoneScreen, 0.019), kPhoneScreen,
                               Sides::leftAndRight, 0.019, 2, true},
                      CropCase{"WiderJustBeyondTheTolerance", wider(kPhoneScreen, 0.021), kPhoneScreen,
                               Sides::leftAndRight, 0.021, 2, false},
                      CropCase{"RoundsToTheNearestPerCent", taller(kPhoneScreen, 0.066), kPhoneScreen,
                               Sides::topAndBottom, 0.066, 7, false},
                      CropCase{"NoShot", QSizeF(), kPhoneScreen, Sides::none, 0, 0, true},
                      CropCase{"ShotWithoutHeight", QSizeF(1206, 0), kPhoneScreen, Sides::none, 0, 0, true},
                      CropCase{"ScreenWithoutArea", kPhoneScreen, QSizeF(0, 0), Sides::none, 0, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScreenSize, TurnedExchangesWidthAndHeight)
{
    const DeviceSpec &se = DeviceCatalog::byId(QStringLiteral("iphone-se"));

    const QSizeF upright = screenSize(se);
    const QSizeF turned = screenSize(se, true);

    EXPECT_EQ(upright, se.screenRect().size());
    EXPECT_EQ(turned, QSizeF(upright.height(), upright.width()));
}

// The painter and the crop agree: rows (or columns) of the shot just inside
// the share the crop names at one end are hidden, those just beyond it show
// at the screen's edge.
struct PaintedCropCase {
    const char *name;
    const char *deviceId;
    // Whole pixels, since an image of this size is really allocated and painted.
    QSize shot;
};

void PrintTo(const PaintedCropCase &c, std::ostream *os)
{
    *os << c.name;
}

class PaintedCrop : public ::testing::TestWithParam<PaintedCropCase> {};

// `shot` in blue with a red band at its top (or left) end, `depth` deep.
QImage bandedShot(QSize shot, bool topBand, double depth)
{
    QImage image(shot, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    // Rounded to whole rows or columns so that the band ends on a pixel boundary and has no
    // blended edge.
    const int d = int(std::lround(depth));
    painter.fillRect(topBand ? QRect(0, 0, shot.width(), d) : QRect(0, 0, d, shot.height()), Qt::red);
    return image;
}

// Paints the shot twice, with a band ending 1 % of its length before the predicted cut and one
// ending 1 % after it. With a share of 0.18 and 2622 rows, 236 rows go at each end, so the bands
// are 210 and 262 rows deep; only the second may reach the screen.
TEST_P(PaintedCrop, HidesExactlyTheShareTheCropNames)
{
    const PaintedCropCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId(QString::fromLatin1(c.deviceId));
    const ScreenCrop crop = screenCrop(QSizeF(c.shot), screenSize(spec));
    // Stops here if nothing is cut: with a share of 0 the shallower band would get a negative
    // depth and the pixel checks would mean nothing.
    ASSERT_FALSE(crop.fits());
    const bool top = crop.sides == Sides::topAndBottom;
    const double length = top ? c.shot.height() : c.shot.width();
    // The crop is centred, so each end loses half of the share.
    const double hidden = crop.share / 2 * length;
    constexpr double kWidth = 600;
    const Geometry g = geometryOf(spec, kWidth);
    // Two pixels in from the screen's middle of the cropped end.
    const QPointF edge = top ? QPointF(g.screen.center().x(), g.screen.bottom() - 2)
                             : QPointF(g.screen.left() + 2, g.screen.center().y());
    // The band lies at the shot's top or left end, so a crop at top and bottom is probed just
    // under the screen's top; only the x of `edge` is used then.
    const QPointF probe = top ? QPointF(edge.x(), g.screen.top() + 2) : edge;

    const QImage within = bandedShot(c.shot, top, hidden - 0.01 * length);
    const QImage beyond = bandedShot(c.shot, top, hidden + 0.01 * length);
    const Drawing hiddenBand = draw(spec, &within, 0, kWidth);
    const Drawing shownBand = draw(spec, &beyond, 0, kWidth);

    // The limits of 60 and 180 leave room around pure 0 and 255 for the blending that scaling the
    // shot brings.
    EXPECT_LT(qRed(hiddenBand.at(probe)), 60) << "a band inside the crop shows";
    EXPECT_GT(qBlue(hiddenBand.at(probe)), 180);
    EXPECT_GT(qRed(shownBand.at(probe)), 180) << "a band beyond the crop is cut off";
    EXPECT_LT(qBlue(shownBand.at(probe)), 60);
}

// The tablet shot is wider than its screen and loses its sides, the other two are taller and lose
// top and bottom, so both directions of the band are exercised.
INSTANTIATE_TEST_SUITE_P(
    Devices, PaintedCrop,
    ::testing::Values(PaintedCropCase{"TallShotInTheSe", "iphone-se", QSize(1206, 2622)},
                      PaintedCropCase{"TabletShotInAPhone", "iphone-17-pro", QSize(2064, 2752)},
                      PaintedCropCase{"PhoneShotInATablet", "ipad-pro-13", QSize(1206, 2622)}),
    [](const auto &info) { return std::string(info.param.name); });

// The ids `fittingDevices` gives, in order.
QStringList fittingIds(QSizeF shot, bool turned = false)
{
    QStringList ids;
    for (const DeviceFit &fit : fittingDevices(shot, turned))
        ids.append(fit.device->id);
    return ids;
}

struct FitCase {
    const char *name;
    QSizeF shot;
    // Whether the screens, not the shot, are turned on their side before comparing.
    bool turned;
    // Ids in the exact order wanted; empty when no device fits, in which case the loop over the
    // fits has nothing to check.
    QStringList expected;
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FittingDeviceCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingDeviceCases, ListsTheDevicesThatFitNearestFirst)
{
    const FitCase &c = GetParam();

    const QList<DeviceFit> fits = fittingDevices(c.shot, c.turned);

    EXPECT_EQ(fittingIds(c.shot, c.turned), c.expected);
    for (qsizetype i = 0; i < fits.size(); ++i) {
        // The crop must come from the screen turned the same way as in the query, or landscape
        // cases would compare against upright screens.
        EXPECT_EQ(fits[i].crop, screenCrop(c.shot, screenSize(*fits[i].device, c.turned)));
        EXPECT_TRUE(fits[i].crop.fits());
        if (i > 0) {
            // Shares may fall by up to 1e-6 from one entry to the next, so devices of practically
            // one shape can keep catalog order despite rounding in their sizes.
            EXPECT_LE(fits[i - 1].crop.share, fits[i].crop.share + 1e-6);
        }
    }
}

// The phones a 19.5:9 shot fits: the two of its own screen in catalog
// order, then the nearest shapes; the Pixel 9 Pro, 2.6 % narrower, is left
// out.
const QStringList kPhonesFor1206x2622 = {
    "iphone-17-pro",    "iphone-16-pro", "iphone-17-pro-max", "iphone-15",
    "galaxy-s25-ultra", "galaxy-s24",    "iphone-14",
};

// The 331 x 720 preview is off the full shot's aspect by only about 0.05 %, so it must give the
// same list. The landscape shot fits no upright screen but, with the screens turned, gets the
// portrait shot's list, as both aspects are inverted. An empty shot lists no device even though
// `screenCrop` says it fits, so `fits()` alone does not decide membership.
INSTANTIATE_TEST_SUITE_P(
    Shots, FittingDeviceCases,
    ::testing::Values(FitCase{"PhoneShot", QSizeF(1206, 2622), false, kPhonesFor1206x2622},
                      FitCase{"PhoneShotPreview", QSizeF(331, 720), false, kPhonesFor1206x2622},
                      FitCase{"PixelShot", QSizeF(1280, 2856), false, {"pixel-9-pro"}},
                      FitCase{"SeShot", QSizeF(750, 1334), false, {"iphone-se"}},
                      FitCase{"TabletShot", QSizeF(2064, 2752), false, {"ipad-pro-13"}},
                      FitCase{"SmallTabletShot", QSizeF(1640, 2360), false, {"ipad-air-11"}},
                      FitCase{"LandscapeShot", QSizeF(2622, 1206), false, {}},
                      FitCase{"LandscapeShotOnTurnedScreens", QSizeF(2622, 1206), true, kPhonesFor1206x2622},
                      FitCase{"SquareShot", QSizeF(1000, 1000), false, {}},
                      FitCase{"NoShot", QSizeF(), false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo::test

#include "render/DeviceFramePainter.h"

#include "DeviceFrameDrawing.h"

#include "data/DeviceCatalog.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellumo {
namespace {

using namespace test;

constexpr auto kTurned = DeviceOrientation::landscape;

const QColor kLeftBand(220, 40, 40);
const QColor kRightBand(40, 200, 60);
const QColor kTopBand(40, 80, 230);
const QColor kBottomBand(230, 200, 40);

// A portrait fixture turned into a landscape screenshot, each outermost
// 4-pixel band in its own colour, so a crop on any side shows.
QImage bandedLandscape(const char *fixture)
{
    QImage shot = QImage(test::fixturePath(fixture)).transformed(QTransform().rotate(-90));
    shot = shot.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    const int w = shot.width();
    const int h = shot.height();
    painter.fillRect(0, 0, w, 4, kTopBand);
    painter.fillRect(0, h - 4, w, 4, kBottomBand);
    painter.fillRect(0, 0, 4, h, kLeftBand);
    painter.fillRect(w - 4, 0, 4, h, kRightBand);
    return shot;
}

struct ShotCase {
    const char *device;
    const char *fixture;
};

class TurnedScreen : public ::testing::TestWithParam<ShotCase> {};

TEST_P(TurnedScreen, HoldsALandscapeShotOfItsShapeUncropped)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam().device);
    const QImage shot = bandedLandscape(GetParam().fixture);
    // The turned screen is as wide as the shot: one pixel per pixel.
    const double width = shot.width() * spec.frameSize.height() / spec.screenRect().height();
    const Geometry g = turnedGeometryOf(spec, width);
    ASSERT_NEAR(g.screen.width(), shot.width(), 1e-6);
    ASSERT_NEAR(g.screen.height(), shot.height(), 1.0);

    const Drawing d = draw(spec, &shot, 0, width, 0, titanium(), {}, kTurned);

    // Just inside each edge and the bezel just outside it, clear of the
    // corners and of the cut-out at the middle of the left end.
    const QRectF &sc = g.screen;
    const double r = g.screenRadius + 3;
    struct Probe {
        const char *what;
        QPointF inside;
        QPointF outside;
        QColor band;
    };
    const Probe probes[] = {
        {"top edge", {sc.center().x(), sc.top() + 2}, {sc.center().x(), sc.top() - 3}, kTopBand},
        {"bottom edge", {sc.left() + r, sc.bottom() - 2}, {sc.left() + r, sc.bottom() + 3}, kBottomBand},
        {"left end", {sc.left() + 2, sc.top() + r}, {sc.left() - 3, sc.top() + r}, kLeftBand},
        {"right end", {sc.right() - 2, sc.bottom() - r}, {sc.right() + 3, sc.bottom() - r}, kRightBand},
    };
    for (const Probe &probe : probes) {
        expectNear(d.at(probe.inside), probe.band, 30, probe.what);
        expectNear(d.at(probe.outside), kBezel, 1, probe.what);
    }
    // Away from the gloss the screenshot shows pixel for pixel, upright.
    for (const QPoint p :
         {QPoint(shot.width() * 3 / 4, shot.height() * 3 / 4), QPoint(shot.width() * 2 / 3, 600)})
        expectNear(d.at(sc.topLeft() + QPointF(p) + QPointF(0.5, 0.5)), shot.pixelColor(p), 4, "middle");
}

INSTANTIATE_TEST_SUITE_P(Devices, TurnedScreen,
                         ::testing::Values(ShotCase{"iphone-17-pro", "finance-dark.png"},
                                           ShotCase{"ipad-pro-13", "tablet.png"}),
                         [](const auto &info) {
                             return QString(info.param.device).remove('-').toStdString();
                         });

class TurnedCutout : public ::testing::TestWithParam<const char *> {};

// The camera sits at the left end of a turned screen, where the top of the
// device went: never at the top or the right end.
TEST_P(TurnedCutout, SitsAtTheLeftEndOfTheScreen)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot = solidImage({2000, 920}, Qt::white);
    const double width = 800;
    const Geometry g = turnedGeometryOf(spec, width);
    const double h = spec.cutoutSize.height() * g.s;
    // From the screen's end into the middle of the cut-out.
    const double depth = spec.cutout == ScreenCutout::notch ? h / 2 : spec.cutoutTop * g.s + h / 2;
    const double middle = g.screen.center().y();

    const Drawing d = draw(spec, &shot, 0, width, 10, titanium(), {}, kTurned);

    expectNear(d.at({g.screen.left() + depth, middle}), kCutout, 2, "left end");
    expectNear(d.at({g.screen.right() - depth, middle}), Qt::white, 2, "right end");
    expectNear(d.at({g.screen.center().x(), g.screen.top() + depth}), Qt::white, 2, "top edge");
    expectNear(d.at({g.screen.center().x(), g.screen.bottom() - depth}), Qt::white, 2, "bottom edge");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnedCutout, ::testing::Values("iphone-17-pro", "iphone-14", "pixel-9-pro"),
                         [](const auto &info) { return QString(info.param).remove('-').toStdString(); });

struct ButtonCase {
    const char *device;
    bool onBottom; // buttons on the upright left side
    bool onTop;    // and on the right side
};

class TurnedButtons : public ::testing::TestWithParam<ButtonCase> {};

// A phone turned top to the left carries its left side's buttons on its
// bottom edge and its right side's on the top; nothing reaches past its ends.
TEST_P(TurnedButtons, LieOnTheEdgesTheirSidesTurnedTo)
{
    const ButtonCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId(c.device);
    const QImage shot = solidImage({2000, 920}, Qt::white);
    const double width = 800;
    const Geometry g = turnedGeometryOf(spec, width);
    const double t = std::max(0.009 * g.body.height(), 3 * g.s);

    const Drawing d = draw(spec, &shot, 0, width, 20, titanium(), {}, kTurned);

    int top = 0;
    int bottom = 0;
    for (int x = 0; x < d.image.width(); ++x) {
        top += qAlpha(d.image.pixel(x, int(d.origin.y() + g.body.top() - t / 2))) > 128;
        bottom += qAlpha(d.image.pixel(x, int(d.origin.y() + g.body.bottom() + t / 2))) > 128;
    }
    for (const SideButton &b : spec.buttons) {
        const double along = (b.offset + b.length / 2) * g.s;
        if (b.edge == SideButton::Edge::left)
            EXPECT_GT(qAlpha(d.at({g.body.left() + along, g.body.bottom() + t / 2})), 128);
        else
            EXPECT_GT(qAlpha(d.at({g.body.left() + along, g.body.top() - t / 2})), 128);
    }
    EXPECT_EQ(top > 0, c.onTop);
    EXPECT_EQ(bottom > 0, c.onBottom);
    for (int y = 0; y < d.image.height(); ++y) {
        ASSERT_EQ(d.image.pixel(int(d.origin.x() + g.body.left() - 2), y), 0u) << "left of the body at " << y;
        ASSERT_EQ(d.image.pixel(int(d.origin.x() + g.body.right() + 2), y), 0u)
            << "right of the body at " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TurnedButtons,
                         ::testing::Values(ButtonCase{"iphone-17-pro", true, true},
                                           ButtonCase{"pixel-9-pro", false, true},
                                           ButtonCase{"ipad-air-11", false, false}),
                         [](const auto &info) {
                             return QString(info.param.device).remove('-').toStdString();
                         });

class TurnedModels : public ::testing::TestWithParam<const char *> {};

// Turned back a quarter, the turned drawing is the upright one: the frame,
// its buttons, cut-out and home button all turned with the body. Only the
// light differs, along the rim (its highlight stays brightest at the top
// left of the page), so pixels near the body's outline are left out. A white
// screenshot hides the gloss, which stays at the page's top left too.
TEST_P(TurnedModels, TurnedBackIsTheUprightDevice)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage white = solidImage({100, 100}, Qt::white);
    const double bodyWidth = 300;
    const double margin = 20;
    const Geometry g = geometryOf(spec, bodyWidth);

    const QImage upright = draw(spec, &white, 0, bodyWidth, margin).image;
    const QImage turned = draw(spec, &white, 0, g.body.height(), margin, titanium(), {}, kTurned).image;
    const QImage back = turned.transformed(QTransform().rotate(90));

    ASSERT_EQ(back.size(), upright.size());
    int compared = 0;
    double total = 0;
    for (int y = 0; y < upright.height(); ++y) {
        for (int x = 0; x < upright.width(); ++x) {
            const QPointF p = QPointF(x + 0.5, y + 0.5) - QPointF(margin, margin);
            if (std::abs(distanceOutside(p, g.body, g.bodyRadius)) < 4)
                continue;
            const QRgb a = upright.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            // The rasteriser's coverage of an edge differs by a few levels
            // between a shape and the same shape turned.
            ASSERT_LE(diff, 16) << "at " << x << "," << y;
            total += diff;
            ++compared;
        }
    }
    EXPECT_GT(compared, upright.width() * upright.height() / 2);
    EXPECT_LT(total / compared, 0.2);
}

// Drawn at four times the size and reduced, a turned device matches its
// drawing at the smaller size, shadow and screenshot included.
TEST_P(TurnedModels, SameAtEverySize)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot = QImage(test::fixturePath("finance-dark.png")).transformed(QTransform().rotate(-90));
    const auto reducedPair = [&](const QImage *image) {
        const QImage small = draw(spec, image, 1, 400, 80, titanium(), {}, kTurned).image;
        const QImage large = draw(spec, image, 1, 1600, 320, titanium(), small.size() * 4, kTurned).image;
        return std::pair(small, large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };

    const auto [frameSmall, frameLarge] = reducedPair(nullptr);
    const auto [shotSmall, shotLarge] = reducedPair(&shot);

    const ImageDifference frame = imageDifference(frameSmall, frameLarge);
    EXPECT_LT(frame.mean, 0.3);
    EXPECT_LE(frame.worst, 32);
    EXPECT_LT(imageDifference(shotSmall, shotLarge).mean, 1.6);
}

INSTANTIATE_TEST_SUITE_P(Catalog, TurnedModels,
                         ::testing::Values("bare", "iphone-17-pro", "iphone-14", "iphone-se", "pixel-9-pro",
                                           "galaxy-s25-ultra", "ipad-pro-13"),
                         [](const auto &info) { return QString(info.param).remove('-').toStdString(); });

// The shadow falls down the page, under the turned body's long bottom edge,
// not off its side as the upright body's would.
TEST(TurnedDevice, ShadowFallsDownThePage)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const double width = 800;
    const Geometry g = turnedGeometryOf(spec, width);

    const Drawing d = draw(spec, nullptr, 1, width, 200, titanium(), {}, kTurned);

    const double gap = 0.03 * g.body.height();
    const int below = qAlpha(d.at({g.body.center().x(), g.body.bottom() + gap}));
    const int above = qAlpha(d.at({g.body.center().x(), g.body.top() - gap}));
    const int side = qAlpha(d.at({g.body.right() + gap, g.body.center().y()}));
    EXPECT_GT(below, above + 20);
    EXPECT_GT(below, side + 10);
}

} // namespace
} // namespace vellumo

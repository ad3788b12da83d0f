/*
 * Checks device frames by painting them and reading pixels back: how the screenshot fills and is
 * cropped to the screen, how the gloss fades, whether edges stay whole under perspective, and what
 * is drawn outside the body. Upright drawings come from draw() and are probed at points taken from
 * geometryOf() for the same spec and width. The perspective tests set up their own painter with a
 * tilt and compare with an ideal shape or map pixels back into the box. Tests over the catalogue
 * repeat for each listed model, and the last test checks the state of the caller's painter.
 */
#include "render/DeviceFramePainter.h"

#include "DeviceFrameDrawing.h"

#include "data/DeviceCatalog.h"
#include "render/PerspectiveTransform.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellumo {
namespace {

using namespace test;

// Any two bands differ by far more than the probes' tolerance of 30 in at least one channel, so
// one cannot pass for another.
const QColor kLeftBand(220, 40, 40);
const QColor kRightBand(40, 200, 60);
const QColor kTopBand(40, 80, 230);
const QColor kBottomBand(230, 200, 40);

// The fixture with each outermost 4-pixel band in its own colour, so a crop
// or shift on any side shows.
QImage bandedFixture()
{
    QImage shot(test::fixturePath("finance-dark.png"));
    // RGB32 has no transparency, so expected pixels are opaque whatever the file holds.
    shot = shot.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    const int w = shot.width();
    const int h = shot.height();
    painter.fillRect(0, 0, w, 4, kTopBand);
    painter.fillRect(0, h - 4, w, 4, kBottomBand);
    // The side bands go on last and so own the image's corners; probes for the top and bottom
    // bands must keep clear of them.
    painter.fillRect(0, 0, 4, h, kLeftBand);
    painter.fillRect(w - 4, 0, 4, h, kRightBand);
    return shot;
}

TEST(DeviceFramePainter, ScreenshotOfModelResolutionFillsScreenEdgeToEdge)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const QImage shot = bandedFixture();
    // The probes and the pixel-for-pixel loop rely on this size, so the test stops here if the
    // fixture changes.
    ASSERT_EQ(shot.size(), QSize(1206, 2622));
    // At this width the screen is 1206 pixels wide: one pixel per pixel.
    const double width = 1206 * spec.frameSize.width() / spec.screenRect().width();
    const Geometry g = geometryOf(spec, width);

    const Drawing d = draw(spec, &shot, 0, width);

    // Just inside each straight edge where a corner ends, and the bezel just
    // outside it. The top-left corner lies under the gloss.
    const double r = g.screenRadius + 3;
    const QRectF &sc = g.screen;
    struct Probe {
        const char *what;
        QPointF inside;
        QPointF outside;
        QColor band;
    };
    const Probe probes[] = {
        {"top edge, left corner", {sc.left() + r, sc.top() + 2}, {sc.left() + r, sc.top() - 3}, kTopBand},
        {"top edge, right corner", {sc.right() - r, sc.top() + 2}, {sc.right() - r, sc.top() - 3}, kTopBand},
        {"bottom edge, left corner",
         {sc.left() + r, sc.bottom() - 2},
         {sc.left() + r, sc.bottom() + 3},
         kBottomBand},
        {"bottom edge, right corner",
         {sc.right() - r, sc.bottom() - 2},
         {sc.right() - r, sc.bottom() + 3},
         kBottomBand},
        {"left edge, top corner", {sc.left() + 2, sc.top() + r}, {sc.left() - 3, sc.top() + r}, kLeftBand},
        {"left edge, bottom corner",
         {sc.left() + 2, sc.bottom() - r},
         {sc.left() - 3, sc.bottom() - r},
         kLeftBand},
        {"right edge, top corner",
         {sc.right() - 2, sc.top() + r},
         {sc.right() + 3, sc.top() + r},
         kRightBand},
        {"right edge, bottom corner",
         {sc.right() - 2, sc.bottom() - r},
         {sc.right() + 3, sc.bottom() - r},
         kRightBand},
    };
    for (const Probe &probe : probes) {
        // The tolerance leaves room for the gloss, which lifts a channel of 40 by at most 0.085 x
        // 215, about 18. The bezel has no gloss over it and must match within 1.
        expectNear(d.at(probe.inside), probe.band, 30, probe.what);
        expectNear(d.at(probe.outside), kBezel, 1, probe.what);
    }
    // Away from the gloss and the cut-out the screenshot shows pixel for pixel.
    double total = 0;
    int count = 0;
    // The gloss triangle ends 0.42 of the way down, near row 1101, so rows from 1400 are below it.
    // Steps of 37 and 23 sample the area without reading every pixel.
    for (int y = 1400; y < 2600; y += 37) {
        for (int x = 700; x < 1190; x += 23) {
            const QRgb expected = shot.pixel(x, y);
            // Half a pixel in aims at the pixel's centre, away from the boundary where rounding
            // could pick its neighbour.
            const QRgb actual = d.at(sc.topLeft() + QPointF(x + 0.5, y + 0.5));
            total += std::abs(qRed(actual) - qRed(expected)) + std::abs(qGreen(actual) - qGreen(expected)) +
                     std::abs(qBlue(actual) - qBlue(expected));
            ++count;
        }
    }
    // The sum runs over three channels, so this is the mean error per channel, and a few samples
    // that differ more do not fail the test.
    EXPECT_LT(total / (3 * count), 3.0);
}

// A red ramp across the image and a green ramp down it show which part of
// the screenshot reaches each screen edge.
QImage rampImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Values are taken at pixel centres, so a colour divided by 255 reads directly as a
            // position across the image.
            image.setPixel(x, y, qRgb(255 * (x + 0.5) / size.width(), 255 * (y + 0.5) / size.height(), 128));
        }
    }
    return image;
}

// Each case says which direction must lose part of the image; the other must show in full.
struct CropCase {
    const char *name;
    QSize imageSize;
    bool croppedSideways; // else cropped top and bottom
};

class DeviceFrameCrop : public ::testing::TestWithParam<CropCase> {};

TEST_P(DeviceFrameCrop, CropsLongerDirectionEquallyOnBothSides)
{
    const CropCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId("pixel-9-pro");
    const QImage shot = rampImage(c.imageSize);
    const Geometry g = geometryOf(spec, 600);
    const QRectF &sc = g.screen;
    // The larger of the two scales makes the image cover the screen, so the direction with the
    // smaller scale overflows and is cropped.
    const double k = std::max(sc.width() / c.imageSize.width(), sc.height() / c.imageSize.height());
    const double shownX = sc.width() / (c.imageSize.width() * k);   // fraction of the image width shown
    const double shownY = sc.height() / (c.imageSize.height() * k); // and of its height

    const Drawing d = draw(spec, &shot, 0, 600);

    // Probes 2 pixels inside the middle of each edge, clear of the gloss and
    // the camera hole.
    const double insetX = 2.5 / sc.width();
    const double insetY = 2.5 / sc.height();
    // Ramp value a little inside an edge when the crop is centred. With half the width shown and
    // an inset of 0.0125, it is 255 x (0.5 - 0.25 + 0.00625), about 65; the opposite edge mirrors
    // it at about 190.
    const auto rampAt = [](double shownFraction, double edgeInset) {
        return 255 * (0.5 - shownFraction / 2 + edgeInset * shownFraction);
    };
    const QRgb left = d.at({sc.left() + 2, sc.top() + 0.7 * sc.height()});
    const QRgb right = d.at({sc.right() - 2, sc.top() + 0.7 * sc.height()});
    // At 0.8 of the width the probe is past the gloss, whose leg along the top ends at 0.55.
    const QRgb top = d.at({sc.left() + 0.8 * sc.width(), sc.top() + 2});
    const QRgb bottom = d.at({sc.left() + 0.5 * sc.width(), sc.bottom() - 2});
    EXPECT_NEAR(qRed(left), rampAt(shownX, insetX), 3);
    EXPECT_NEAR(qRed(right), 255 - rampAt(shownX, insetX), 3);
    EXPECT_NEAR(qGreen(top), rampAt(shownY, insetY), 3);
    EXPECT_NEAR(qGreen(bottom), 255 - rampAt(shownY, insetY), 3);
    if (c.croppedSideways) {
        // Makes sure the case really crops, since with nearly the whole image shown an off-centre
        // crop would hardly move the ramp.
        EXPECT_LT(shownX, 0.9);
        EXPECT_NEAR(shownY, 1.0, 1e-9);
    } else {
        EXPECT_LT(shownY, 0.9);
        EXPECT_NEAR(shownX, 1.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeviceFrameCrop,
                         ::testing::Values(CropCase{"Wider", {300, 300}, true},
                                           CropCase{"Landscape", {2622, 1206}, true},
                                           CropCase{"Taller", {100, 600}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceFramePainter, FramelessEntryDrawsOnlyRoundedScreenshotAndGloss)
{
    const DeviceSpec &bare = DeviceCatalog::bare();
    const QColor shotColor(200, 40, 140);
    const QImage shot = solidImage({500, 1083}, shotColor);
    const Geometry g = geometryOf(bare, 400);
    // The corner radius is 70 in the frame's own units, scaled like the rest of the body.
    const double radius = 70 * g.s;

    const Drawing d = draw(bare, &shot, 0, 400, 12);

    int glossy = 0;
    for (int y = 0; y < d.image.height(); ++y) {
        for (int x = 0; x < d.image.width(); ++x) {
            const QPointF p = QPointF(x + 0.5, y + 0.5) - d.origin;
            const double outside = distanceOutside(p, g.body, radius);
            const QRgb c = d.image.pixel(x, y);
            // Pixels within 1 of the outline may be partly covered, so neither branch judges them.
            if (outside > 1) {
                ASSERT_EQ(c, 0u) << "at " << x << "," << y;
            } else if (outside < -1) {
                ASSERT_EQ(qAlpha(c), 255) << "at " << x << "," << y;
                // The screenshot, or the screenshot under a faint white.
                const int lift = qGreen(c) - shotColor.green();
                ASSERT_GE(lift, -1) << "at " << x << "," << y;
                ASSERT_LE(lift, int(0.085 * 255) + 1) << "at " << x << "," << y;
                // White at alpha a lifts a channel c by a x (255 - c): 215a for green at 40 and
                // 55a for red at 200. Red must therefore rise by 55/215 of green's lift, which
                // rules out a tint.
                ASSERT_NEAR(qRed(c) - shotColor.red(), lift * 55 / 215.0, 2) << "at " << x << "," << y;
                glossy += lift > 2;
            }
        }
    }
    // The limits above also hold with no gloss at all, so this requires that some was drawn.
    EXPECT_GT(glossy, 1000);
    EXPECT_NEAR(qGreen(d.at(g.screen.topLeft() + QPointF(radius, 2))) - shotColor.green(), 0.085 * 215, 3);
    expectNear(d.at({g.screen.right() - 3, g.screen.bottom() - radius}), shotColor, 1,
               "no gloss bottom right");
}

// On a dark screenshot a gloss that still shows at its triangle's edge draws
// a hard diagonal line; it must fade out first.
TEST(DeviceFramePainter, GlossFadesOutBeforeTheEdgeOfItsTriangle)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    // On black, the green channel is the gloss alone.
    const QImage shot = solidImage({600, 1300}, Qt::black);
    const Geometry g = geometryOf(spec, 900);
    const Drawing d = draw(spec, &shot, 0, 900, 12);
    // Across the long edge of the triangle, from the corner outwards.
    const double legX = 0.55 * g.screen.width();
    const double legY = 0.42 * g.screen.height();
    // The long edge is the line x / legX + y / legY = 1, so its normal is (1 / legX, 1 / legY) and
    // its distance from the corner is one over that vector's length; legs of 3 and 4 would give
    // 2.4.
    const QPointF normal = QPointF(1 / legX, 1 / legY) / std::hypot(1 / legX, 1 / legY);
    const double toEdge = 1 / std::hypot(1 / legX, 1 / legY);
    // Starts a little way in because the screen's corner is rounded and its very tip is not part
    // of the screen.
    const QPointF start = g.screen.topLeft() + 0.15 * toEdge * normal;

    int previous = qGreen(d.at(start));
    int largestStep = 0;
    // Walks one pixel at a time to 1.3 times the distance, so the steps also cross the edge, where
    // a hard line would show as a jump.
    for (double along = 0.15 * toEdge + 1; along < 1.3 * toEdge; along += 1) {
        const int lift = qGreen(d.at(g.screen.topLeft() + along * normal));
        largestStep = std::max(largestStep, std::abs(lift - previous));
        // Brightness may rise by one level through rounding, but not more.
        EXPECT_LE(lift, previous + 1) << "at " << along;
        previous = lift;
    }

    // At 0.15 of the way a linear fade leaves 0.85 of the full 21.7 levels, about 18; the bound
    // asks for more than 16. Without it a missing gloss would pass the other checks.
    EXPECT_GT(qGreen(d.at(start)), int(0.085 * 255 * 0.8) - 1);
    EXPECT_LE(largestStep, 1);
    EXPECT_LE(qGreen(d.at(g.screen.topLeft() + 0.98 * toEdge * normal)), 1);
}

TEST(DeviceFramePainter, ScreenEdgeUnderPerspectiveHasFullCoverage)
{
    const DeviceSpec &bare = DeviceCatalog::bare();
    const QImage shot = solidImage({400, 866}, QColor(30, 160, 220));
    const QSize canvas(600, 1000);
    const QSizeF box(400, 866.4);
    // Qt applies the leftmost transform first: the box's centre moves to the origin, is tilted
    // there, and then moves to the canvas centre. Tilting before the first shift would turn the
    // box about its corner.
    const QTransform tilt = QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
                            perspectiveTransform(canvas.width(), -0.05, 0.07, -0.022) *
                            QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0);
    QImage drawn(canvas, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // Taken while the canvas is still blank; painting on either image later detaches it from the
    // other.
    QImage ideal = drawn;

    {
        QPainter painter(&drawn);
        painter.setTransform(tilt);
        DeviceFramePainter(bare, titanium(), &shot, 0).paint(painter, box);
    }
    {
        QPainter painter(&ideal);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(tilt);
        QPainterPath screen;
        screen.addRoundedRect(QRectF(QPointF(0, 0), box), 28, 28);
        // The colour does not matter, as only alpha is compared.
        painter.fillPath(screen, Qt::black);
    }

    int worst = 0;
    int edgePixels = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const int expected = qAlpha(ideal.pixel(x, y));
            worst = std::max(worst, std::abs(qAlpha(drawn.pixel(x, y)) - expected));
            edgePixels += expected > 0 && expected < 255;
        }
    }
    // Guards against a drawing that misses the canvas, where both images would be empty and agree.
    EXPECT_GT(edgePixels, 1000);
    // The gloss adds a little alpha on the edge; a clipped image would leave
    // the edge up to a quarter too transparent.
    EXPECT_LE(worst, 8);
}

// Opaque everywhere inside the body, and only dark inside the rail: neither
// the background nor the light rail shows between the bezel and a black
// screenshot.
TEST(DeviceFramePainter, BodyHasNoSeamsUnderPerspective)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const QImage shot = solidImage({1206, 2622}, Qt::black);
    const QSize canvas(560, 1000);
    // The height uses the same scale as the width, 0.42 for a frame 1000 units wide.
    const QSizeF box(420, spec.frameSize.height() * 0.42);
    const QTransform tilt = QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
                            perspectiveTransform(canvas.width(), -0.012, 0.03, -0.022) *
                            QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0);
    const Geometry g = geometryOf(spec, box.width());
    const double bandInset = spec.bezel.left() * g.s * 0.32;
    // Inset from the body by about a third of the bezel, which leaves the light rail outside. The
    // corner radius shrinks by the same inset in the check below, so the two outlines stay
    // concentric.
    const QRectF band = g.body.adjusted(bandInset, bandInset, -bandInset, -bandInset);
    // Takes canvas pixels back into the box, where the body is an upright rounded rectangle that
    // distanceOutside can measure. Its distances are therefore in box units, not canvas pixels.
    const QTransform back = tilt.inverted();
    QImage drawn(canvas, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);

    {
        QPainter painter(&drawn);
        painter.setTransform(tilt);
        // A light finish makes a rail showing through the seam stand out against the dark bezel.
        DeviceFramePainter(spec, FinishCatalog::byId("white-titanium"), &shot, 0).paint(painter, box);
    }

    int checked = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPointF p = back.map(QPointF(x + 0.5, y + 0.5));
            const QRgb c = drawn.pixel(x, y);
            if (distanceOutside(p, g.body, g.bodyRadius) < -1.5) {
                ASSERT_EQ(qAlpha(c), 255) << "at " << x << "," << y;
                ++checked;
            }
            // The lower half, clear of the gloss and the cut-out.
            if (p.y() > g.body.center().y() && distanceOutside(p, band, g.bodyRadius - bandInset) < -1.5) {
                // The bezel colour has a luminance of about 11 and the screenshot 0, so 20 passes
                // both and their blends.
                ASSERT_LT(luminance(c), 20) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

// The parameter is a catalogue id, looked up by each test.
class DeviceFrameModels : public ::testing::TestWithParam<const char *> {};

TEST_P(DeviceFrameModels, ShadowZeroDrawsNothingOutsideBodyAndButtons)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot(test::fixturePath("finance-dark.png"));
    const double width = 300;
    const Geometry g = geometryOf(spec, width);
    // How far a button may reach on either side of the body's edge: 0.009 of the width, or 3 frame
    // units where that is more. At 300 pixels the first is 2.7.
    const double t = std::max(0.009 * width, 3 * g.s);
    QList<QRectF> buttons;
    for (const SideButton &b : spec.buttons) {
        const double p = b.offset * g.s;
        const double side = b.edge == SideButton::Edge::left ? 0 : width;
        // Grown by a pixel on each side for antialiased edges.
        buttons.append(QRectF(side - t, p, 2 * t, b.length * g.s).adjusted(-1, -1, 1, 1));
    }

    const Drawing d = draw(spec, &shot, 0, width, 20);

    for (int y = 0; y < d.image.height(); ++y) {
        for (int x = 0; x < d.image.width(); ++x) {
            const QPointF p = QPointF(x + 0.5, y + 0.5) - d.origin;
            const bool onButton =
                std::any_of(buttons.begin(), buttons.end(), [&](const QRectF &r) { return r.contains(p); });
            if (distanceOutside(p, g.body, g.bodyRadius) > 1 && !onButton) {
                ASSERT_EQ(d.image.pixel(x, y), 0u) << "at " << x << "," << y;
            }
        }
    }
}

// Drawn at 1200 pixels wide and reduced, the device matches its drawing at
// 300: the frame up to anti-aliasing, the screenshot up to resampling.
TEST_P(DeviceFrameModels, SameAtEverySize)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot(test::fixturePath("finance-dark.png"));
    const auto reducedPair = [&](const QImage *image) {
        const QImage small = draw(spec, image, 1, 300, 60).image;
        // The canvas is given as exactly four times the small one, because rounding up each size
        // by itself can disagree: a height of 732.3 becomes 733, or 2932 at four times, while
        // 2929.2 becomes 2930.
        const QImage large = draw(spec, image, 1, 1200, 240, titanium(), small.size() * 4).image;
        return std::pair(small, large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };

    // A null screenshot draws the frame alone, so its limits can be tight; the second pair adds
    // the resampling of the screenshot.
    const auto [frameSmall, frameLarge] = reducedPair(nullptr);
    const auto [shotSmall, shotLarge] = reducedPair(&shot);

    const ImageDifference frame = imageDifference(frameSmall, frameLarge);
    EXPECT_LT(frame.mean, 0.3);
    EXPECT_LE(frame.worst, 32);
    // Only the mean is limited here, since fine detail in the screenshot may differ strongly at
    // single pixels.
    EXPECT_LT(imageDifference(shotSmall, shotLarge).mean, 1.6);
}

// gtest allows only letters, digits and underscores in these names, so the hyphens are removed:
// iphone-17-pro becomes iphone17pro.
INSTANTIATE_TEST_SUITE_P(Catalog, DeviceFrameModels,
                         ::testing::Values("bare", "iphone-17-pro", "iphone-14", "iphone-se", "pixel-9-pro",
                                           "galaxy-s25-ultra", "ipad-pro-13", "ipad-air-11"),
                         [](const auto &info) { return QString(info.param).remove('-').toStdString(); });

TEST(DeviceFramePainter, LeavesPainterAsItFoundIt)
{
    QImage image(300, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The values set here differ from QPainter's defaults, so a painter reset to its defaults
    // would be caught as well as one left changed.
    painter.translate(10, 20);
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::green);
    painter.setOpacity(0.7);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QImage shot(test::fixturePath("finance-dark.png"));

    DeviceFramePainter(DeviceCatalog::byId("iphone-se"), titanium(), &shot, 1).paint(painter, {250, 600});

    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 20));
    EXPECT_EQ(painter.pen(), QPen(Qt::red, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::green));
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.7);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    // Clipping and composition mode were left at their defaults above, so these two catch a clip
    // or mode that outlives paint().
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

} // namespace
} // namespace vellumo

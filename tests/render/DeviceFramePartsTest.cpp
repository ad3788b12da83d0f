/*
 * Renders device frames through the shared drawing helper and probes single pixels against colours
 * and positions worked out here from the device spec. The tests follow one path: a spec from the
 * catalogue, geometryOf for the body and screen rectangles at a chosen body width, draw for the
 * picture, then at() in the same coordinates, whose origin is the body's top left corner. Probes
 * sit a pixel or two to either side of an expected edge, so a part that is shifted or missized
 * fails. Outside the shadow tests the shadow strength is 0, which keeps it out of the compared
 * colours.
 */
#include "render/DeviceFramePainter.h"

#include "DeviceFrameDrawing.h"

#include "data/DeviceCatalog.h"
#include "support/TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

using namespace test;

// Analytic alpha of the two blurred shadows on the vertical through the
// middle of the body, `below` body widths under its bottom edge; far from the
// corners the body edge is a straight line.
double expectedShadowAlpha(double a, double below)
{
    // The normal distribution function, which is what a Gaussian blur makes of a straight hard
    // edge: 0.5 on the edge itself, towards 1 inside the shape and towards 0 outside.
    const auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    // Offset and blur both grow with the strength, in body widths. At strength 0 sigma is 0 and
    // the quotients below become minus infinity, which gives alpha 0; this needs `below` to be
    // above 0, as 0 / 0 would be NaN.
    const double d = 0.05 * a;
    const double sigma = 0.09 * a;
    const double wide = 0.38 * a * phi((d - below) / sigma);
    // The contact shadow has the same form with offset and blur shrunk to 0.28, so it fades out
    // much nearer the body.
    const double contact = 0.22 * a * phi((0.28 * d - below) / (0.28 * sigma));
    // Stacked layers multiply what they let through. For a = 1 and below = 0.05, wide is 0.38 *
    // 0.5 = 0.19 and contact about 0.017, so the alpha is 255 * (1 - 0.81 * 0.983), about 52.
    return 255 * (1 - (1 - wide) * (1 - contact));
}

struct ShadowCase {
    double strength;
    double below; // body widths under the bottom edge
};

class DeviceFrameShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(DeviceFrameShadow, FollowsStrength)
{
    const ShadowCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const double width = 400;
    const Geometry g = geometryOf(spec, width);

    const Drawing d = draw(spec, nullptr, c.strength, width, 200);

    // The offset is in body widths, so 0.25 of the 400 px width lies 100 px under the bottom edge.
    const QRgb shadow = d.at({width / 2, g.body.bottom() + c.below * width});
    EXPECT_NEAR(qAlpha(shadow), expectedShadowAlpha(c.strength, c.below), 5);
    // The shadow is pure black, so its strength shows in the alpha alone.
    EXPECT_EQ(qRed(shadow), 0);
}

// Half strength halves offset and blur too, so its probes stay closer to the body. Strength 0 must
// leave nothing even right under the edge.
INSTANTIATE_TEST_SUITE_P(Strengths, DeviceFrameShadow,
                         ::testing::Values(ShadowCase{1, 0.005}, ShadowCase{1, 0.02}, ShadowCase{1, 0.05},
                                           ShadowCase{1, 0.12}, ShadowCase{1, 0.25}, ShadowCase{0.5, 0.005},
                                           ShadowCase{0.5, 0.03}, ShadowCase{0.5, 0.08},
                                           ShadowCase{0, 0.005}));

TEST(DeviceFramePainter, ShadowFallsBelowTheBody)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const Geometry g = geometryOf(spec, 400);

    const Drawing d = draw(spec, nullptr, 1, 400, 200);

    const int above = qAlpha(d.at({200, g.body.top() - 20}));
    const int below = qAlpha(d.at({200, g.body.bottom() + 20}));
    const int side = qAlpha(d.at({g.body.left() - 20, g.body.center().y()}));
    EXPECT_GT(above, 0);
    EXPECT_GT(side, above);
    EXPECT_GT(below, side);
}

TEST(DeviceFramePainter, NotchHangsFlushFromScreenTopInsideTheBand)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-14");
    const QImage shot = solidImage({1170, 2532}, Qt::white);
    const double width = 1000;
    const Geometry g = geometryOf(spec, width);
    // The factor g.s turns the spec's own units into picture pixels.
    const double w = spec.cutoutSize.width() * g.s;
    const double h = spec.cutoutSize.height() * g.s;
    const double cx = g.screen.center().x();
    const double top = g.screen.top();

    const Drawing d = draw(spec, &shot, 0, width, 10);

    // The expected colour varies with the place on the screen, so it is worked out anew for each
    // probe.
    const auto notch = [&](QPointF p) { return withGloss(kCutout, g.screen, p); };
    expectNear(d.at({cx, top + 1}), notch({cx, top + 1}), 2, "notch at the screen top");
    expectNear(d.at({cx, top + h - 2}), notch({cx, top + h - 2}), 2, "notch bottom");
    expectNear(d.at({cx, top + h + 2}), Qt::white, 1, "screen under the notch");
    expectNear(d.at({cx - w / 2 + 2, top + 1}), notch({cx - w / 2 + 2, top + 1}), 2, "notch left side");
    expectNear(d.at({cx - w / 2 - 2, top + 1}), Qt::white, 25, "screen left of the notch");
    expectNear(d.at({cx + w / 2 + 2, top + 1}), Qt::white, 1, "screen right of the notch");
    // This point is inside the notch's bounding box by 1 px both ways. It is white only if the
    // corner is rounded; a square corner would be dark here.
    expectNear(d.at({cx - w / 2 + 1, top + h - 1}), Qt::white, 25, "rounded bottom corner");
    // Three checks going up from the screen: the dark band, then the lighter rail 4 px inside the
    // body, then full transparency outside it. A notch drawn too high would darken the rail or
    // spill over the top.
    EXPECT_LT(luminance(d.at({cx, top - 2})), 12) << "black band above the notch";
    EXPECT_GT(luminance(d.at({cx, 4})), 60) << "the rail stays uncovered";
    EXPECT_EQ(d.at({cx, -2}), 0u) << "nothing above the body";
}

TEST(DeviceFramePainter, CutoutsSitOnScreenCentreLine)
{
    const QImage shot = solidImage({400, 900}, Qt::white);
    for (const QString id : {"iphone-17-pro", "pixel-9-pro", "galaxy-s24"}) {
        SCOPED_TRACE(id.toStdString());
        const DeviceSpec &spec = DeviceCatalog::byId(id);
        const Geometry g = geometryOf(spec, 800);
        const double w = spec.cutoutSize.width() * g.s;
        const double h = spec.cutoutSize.height() * g.s;
        // cutoutTop is the gap between the screen's top and the cut-out's upper edge, so half the
        // height is added to reach the centre.
        const QPointF centre(g.screen.center().x(), g.screen.top() + spec.cutoutTop * g.s + h / 2);

        const Drawing d = draw(spec, &shot, 0, 800);

        const auto cutout = [&](QPointF p) { return withGloss(kCutout, g.screen, p); };
        // A cut-out with round ends has its full width only on the horizontal line through its
        // centre, so the ends are probed there, 2 px inside and 2 px outside.
        const QPointF end(w / 2 - 2, 0);
        expectNear(d.at(centre), cutout(centre), 2, "centre");
        expectNear(d.at(centre + end), cutout(centre + end), 2, "right end");
        expectNear(d.at(centre - end), cutout(centre - end), 2, "left end");
        expectNear(d.at(centre + QPointF(w / 2 + 2, 0)), Qt::white, 25, "right of it");
        expectNear(d.at(centre - QPointF(w / 2 + 2, 0)), Qt::white, 25, "left of it");
        expectNear(d.at(centre - QPointF(0, h / 2 + 2)), Qt::white, 25, "above it");
        expectNear(d.at(centre + QPointF(0, h / 2 + 2)), Qt::white, 1, "below it");
    }
}

TEST(DeviceFramePainter, HomeButtonRingCentredInBottomBezel)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-se");
    const QImage shot = solidImage({750, 1334}, Qt::white);
    const Geometry g = geometryOf(spec, 600);
    const QPointF centre(g.body.center().x(), (g.screen.bottom() + g.body.bottom()) / 2);
    // The ring's radius is 0.3 of the bezel height under the screen, so its diameter takes up 60%
    // of that strip.
    const double r = 0.3 * (g.body.bottom() - g.screen.bottom());
    // White at 22% over the bezel colour: 0.22 * 255 + 0.78 * 11 is 64.68, so red and green are
    // 65, and blue comes to 66.
    const QColor ring(qRound(0.22 * 255 + 0.78 * 0x0B), qRound(0.22 * 255 + 0.78 * 0x0B),
                      qRound(0.22 * 255 + 0.78 * 0x0D));

    const Drawing d = draw(spec, &shot, 0, 600);

    for (const QPointF dir : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        expectNear(d.at(centre + r * dir), ring, 4, "on the ring");
        // Bare bezel at 0.8 and 1.2 of the radius shows that the ring is a thin line and neither a
        // filled disc nor a broad band.
        expectNear(d.at(centre + 0.8 * r * dir), kBezel, 1, "inside the ring");
        expectNear(d.at(centre + 1.2 * r * dir), kBezel, 1, "outside the ring");
    }
    expectNear(d.at(centre), kBezel, 1, "ring centre");
    expectNear(d.at({g.screen.center().x(), g.screen.top() + 2}), Qt::white, 1, "no cut-out");
}

struct ButtonCase {
    const char *id;
    int leftButtons;
    int rightButtons;
};

// Runs of button pixels along a line just outside one side of the body.
int buttonRuns(const Drawing &d, double x, double height)
{
    int runs = 0;
    bool inRun = false;
    for (double y = 0; y < height; y += 1) {
        // Half coverage is the limit, so faint antialiased pixels at a button's ends don't count
        // as part of it.
        const bool opaque = qAlpha(d.at({x, y})) > 128;
        // Counts the step from clear to opaque, not the opaque pixels: clear, opaque, opaque,
        // clear, opaque gives 2. Buttons with no clear sample between them would count as one.
        runs += opaque && !inRun;
        inRun = opaque;
    }
    return runs;
}

class DeviceFrameButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(DeviceFrameButtons, SitOnTheirFamilysSides)
{
    const ButtonCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId(c.id);
    const DeviceFinish &finish = FinishCatalog::byId("gold");
    const Geometry g = geometryOf(spec, 500);
    // Buttons stand out by 0.009 of the body width, here 4.5 px, so sampling at t / 2 runs down
    // the middle of that strip.
    const double t = 0.009 * 500;

    const Drawing d = draw(spec, nullptr, 0, 500, 20, finish);

    EXPECT_EQ(buttonRuns(d, -t / 2, g.body.height()), c.leftButtons);
    EXPECT_EQ(buttonRuns(d, 500 + t / 2, g.body.height()), c.rightButtons);
    for (const SideButton &b : spec.buttons) {
        const double x = b.edge == SideButton::Edge::left ? -t / 2 : 500 + t / 2;
        // Each button is shaded along its length, from the rail colour darkened by 35% at its top
        // to the plain rail colour at its bottom. Halfway down, 17.5% of the darkening is left.
        const Color top = Color::lerp(finish.rail[2], Color(0xFF000000), 0.35);
        for (const double along : {0.15, 0.5, 0.85}) {
            const QColor expected = Color::lerp(top, finish.rail[2], along).toQColor();
            expectNear(d.at({x, (b.offset + along * b.length) * g.s}), expected, 3, "along the button");
        }
    }
}

// Test names may hold only letters, digits and underscores, so the hyphens are dropped from the
// ids: iphone-se becomes iphonese.
INSTANTIATE_TEST_SUITE_P(Families, DeviceFrameButtons,
                         ::testing::Values(ButtonCase{"iphone-17-pro-max", 3, 1},
                                           ButtonCase{"iphone-15", 3, 1}, ButtonCase{"iphone-se", 3, 1},
                                           ButtonCase{"pixel-9-pro", 0, 2},
                                           ButtonCase{"galaxy-s25-ultra", 0, 2},
                                           ButtonCase{"galaxy-s24", 0, 2}, ButtonCase{"ipad-pro-13", 0, 0},
                                           ButtonCase{"ipad-air-11", 0, 0}, ButtonCase{"bare", 0, 0}),
                         [](const auto &info) { return QString(info.param.id).remove('-').toStdString(); });

class DeviceFramePlaceholder : public ::testing::TestWithParam<bool> {};

// A missing pointer and a pointer to a null image must give the same placeholder.
TEST_P(DeviceFramePlaceholder, DrawsPictureSymbolOnDarkScreenWithoutImage)
{
    const QImage nullImage;
    const QImage *shot = GetParam() ? &nullImage : nullptr;
    const DeviceSpec &spec = DeviceCatalog::byId("ipad-pro-13");
    const Geometry g = geometryOf(spec, 800);
    const QRectF &sc = g.screen;
    // The icon is laid out in units of u, 0.16 of the screen width. Its frame is 1.5 by 1.15
    // units, centred on the screen.
    const double u = 0.16 * sc.width();
    QRectF icon(0, 0, 1.5 * u, 1.15 * u);
    icon.moveCenter(sc.center());
    const QColor bottomGround = Color::lerp(Color(0xFF2A2C34), Color(0xFF000000), 0.35).toQColor();
    // The symbol's lines are white at 30%, so their colour depends on the ground beneath them.
    const auto stroke = [](QColor ground) {
        return QColor(qRound(0.3 * 255 + 0.7 * ground.red()), qRound(0.3 * 255 + 0.7 * ground.green()),
                      qRound(0.3 * 255 + 0.7 * ground.blue()));
    };
    // The ground runs linearly from the top colour to one 35% darker. Red goes from 42 to about
    // 27, so it is near 35 at mid height.
    const auto groundAt = [&](double y) {
        const double t = (y - sc.top()) / sc.height();
        return QColor::fromRgbF(0x2A / 255.0 + t * (bottomGround.redF() - 0x2A / 255.0),
                                0x2C / 255.0 + t * (bottomGround.greenF() - 0x2C / 255.0),
                                0x34 / 255.0 + t * (bottomGround.blueF() - 0x34 / 255.0));
    };

    const Drawing d = draw(spec, shot, 0, 800);

    expectNear(d.at({sc.right() - 20, sc.top() + 3}), QColor(0x2A, 0x2C, 0x34), 2, "top of the screen");
    expectNear(d.at({sc.right() - 20, sc.bottom() - 3}), bottomGround, 2, "bottom of the screen");
    expectNear(d.at({icon.left(), icon.center().y()}), stroke(groundAt(icon.center().y())), 3, "frame");
    expectNear(d.at({icon.left() + 0.36 * u, icon.top() + 0.2 * u}), stroke(groundAt(icon.top() + 0.2 * u)),
               3, "sun");
    expectNear(d.at({icon.left() + 0.62 * u, icon.top() + 0.58 * u}), stroke(groundAt(icon.top() + 0.58 * u)),
               3, "mountain top");
    // A point inside the frame but off the lines shows the bare ground, so the symbol is outlined
    // and not filled.
    expectNear(d.at({icon.right() - 0.3 * u, icon.top() + 0.3 * u}), groundAt(icon.top() + 0.3 * u), 2,
               "sky");
}

INSTANTIATE_TEST_SUITE_P(NoImage, DeviceFramePlaceholder, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "NullImage" : "NoPointer"; });

} // namespace
} // namespace vellumo

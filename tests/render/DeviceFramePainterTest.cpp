#include "render/DeviceFramePainter.h"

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

const QColor kBezel(0x0B, 0x0B, 0x0D);
const QColor kCutout(0x07, 0x07, 0x0A);

const DeviceFinish &titanium()
{
    return FinishCatalog::byId("natural-titanium");
}

// The model's screen, body and scale at a body width in pixels.
struct Geometry {
    double s = 0;
    QRectF body;
    QRectF screen;
    double bodyRadius = 0;
    double screenRadius = 0;
};

Geometry geometryOf(const DeviceSpec &spec, double width)
{
    Geometry g;
    g.s = width / spec.frameSize.width();
    g.body = QRectF(0, 0, width, spec.frameSize.height() * g.s);
    const QRectF sr = spec.screenRect();
    g.screen = QRectF(sr.x() * g.s, sr.y() * g.s, sr.width() * g.s, sr.height() * g.s);
    g.bodyRadius = spec.cornerRadius * g.s;
    g.screenRadius = spec.screenRadius * g.s;
    return g;
}

// How far `p` lies outside the rounded rectangle (negative inside).
double distanceOutside(QPointF p, const QRectF &rect, double radius)
{
    const double qx = std::abs(p.x() - rect.center().x()) - (rect.width() / 2 - radius);
    const double qy = std::abs(p.y() - rect.center().y()) - (rect.height() / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The device drawn on a transparent canvas with `margin` pixels around the
// body; `origin` is where the painter's box starts.
struct Drawing {
    QImage image;
    QPointF origin;

    QRgb at(QPointF boxPoint) const
    {
        const QPointF p = boxPoint + origin;
        return image.pixel(int(std::floor(p.x())), int(std::floor(p.y())));
    }
};

Drawing draw(const DeviceSpec &spec, const QImage *shot, double shadow, double width, double margin = 0,
             const DeviceFinish &finish = titanium(), QSize canvas = {})
{
    const double height = spec.frameSize.height() * width / spec.frameSize.width();
    if (canvas.isEmpty())
        canvas = QSize(int(std::ceil(width + 2 * margin)), int(std::ceil(height + 2 * margin)));
    Drawing d;
    d.origin = QPointF(margin, margin);
    d.image = QImage(canvas, QImage::Format_ARGB32_Premultiplied);
    d.image.fill(Qt::transparent);
    QPainter painter(&d.image);
    painter.translate(d.origin);
    DeviceFramePainter(spec, finish, shot, shadow).paint(painter, QSizeF(width, height));
    return d;
}

QImage solidImage(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void expectNear(QRgb actual, QColor expected, int tolerance, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(qAlpha(actual), 255);
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
}

// `color` under the screen's gloss at `p`: white fading from alpha 0.085 at
// the screen's top-left to 0 at its bottom-right, inside the triangle over
// the top-left corner.
QColor withGloss(QColor color, const QRectF &screen, QPointF p)
{
    const QPointF q = p - screen.topLeft();
    if (q.x() / (0.55 * screen.width()) + q.y() / (0.42 * screen.height()) > 1)
        return color;
    const QPointF diagonal = screen.bottomRight() - screen.topLeft();
    const double t = QPointF::dotProduct(q, diagonal) / QPointF::dotProduct(diagonal, diagonal);
    const double a = 0.085 * (1 - t);
    return QColor(qRound(color.red() + a * (255 - color.red())),
                  qRound(color.green() + a * (255 - color.green())),
                  qRound(color.blue() + a * (255 - color.blue())));
}

double luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

const QColor kLeftBand(220, 40, 40);
const QColor kRightBand(40, 200, 60);
const QColor kTopBand(40, 80, 230);
const QColor kBottomBand(230, 200, 40);

// The fixture with each outermost 4-pixel band in its own colour, so a crop
// or shift on any side shows.
QImage bandedFixture()
{
    QImage shot(test::fixturePath("finance-dark.png"));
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

TEST(DeviceFramePainter, ScreenshotOfModelResolutionFillsScreenEdgeToEdge)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const QImage shot = bandedFixture();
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
        expectNear(d.at(probe.inside), probe.band, 30, probe.what);
        expectNear(d.at(probe.outside), kBezel, 1, probe.what);
    }
    // Away from the gloss and the cut-out the screenshot shows pixel for pixel.
    double total = 0;
    int count = 0;
    for (int y = 1400; y < 2600; y += 37) {
        for (int x = 700; x < 1190; x += 23) {
            const QRgb expected = shot.pixel(x, y);
            const QRgb actual = d.at(sc.topLeft() + QPointF(x + 0.5, y + 0.5));
            total += std::abs(qRed(actual) - qRed(expected)) + std::abs(qGreen(actual) - qGreen(expected)) +
                     std::abs(qBlue(actual) - qBlue(expected));
            ++count;
        }
    }
    EXPECT_LT(total / (3 * count), 3.0);
}

// A red ramp across the image and a green ramp down it show which part of
// the screenshot reaches each screen edge.
QImage rampImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb(255 * (x + 0.5) / size.width(), 255 * (y + 0.5) / size.height(), 128));
        }
    }
    return image;
}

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
    const double k = std::max(sc.width() / c.imageSize.width(), sc.height() / c.imageSize.height());
    const double shownX = sc.width() / (c.imageSize.width() * k);   // fraction of the image width shown
    const double shownY = sc.height() / (c.imageSize.height() * k); // and of its height

    const Drawing d = draw(spec, &shot, 0, 600);

    // Probes 2 pixels inside the middle of each edge, clear of the gloss and
    // the camera hole.
    const double insetX = 2.5 / sc.width();
    const double insetY = 2.5 / sc.height();
    const auto rampAt = [](double shownFraction, double edgeInset) {
        return 255 * (0.5 - shownFraction / 2 + edgeInset * shownFraction);
    };
    const QRgb left = d.at({sc.left() + 2, sc.top() + 0.7 * sc.height()});
    const QRgb right = d.at({sc.right() - 2, sc.top() + 0.7 * sc.height()});
    const QRgb top = d.at({sc.left() + 0.8 * sc.width(), sc.top() + 2});
    const QRgb bottom = d.at({sc.left() + 0.5 * sc.width(), sc.bottom() - 2});
    EXPECT_NEAR(qRed(left), rampAt(shownX, insetX), 3);
    EXPECT_NEAR(qRed(right), 255 - rampAt(shownX, insetX), 3);
    EXPECT_NEAR(qGreen(top), rampAt(shownY, insetY), 3);
    EXPECT_NEAR(qGreen(bottom), 255 - rampAt(shownY, insetY), 3);
    if (c.croppedSideways) {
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
    const double radius = 70 * g.s;

    const Drawing d = draw(bare, &shot, 0, 400, 12);

    int glossy = 0;
    for (int y = 0; y < d.image.height(); ++y) {
        for (int x = 0; x < d.image.width(); ++x) {
            const QPointF p = QPointF(x + 0.5, y + 0.5) - d.origin;
            const double outside = distanceOutside(p, g.body, radius);
            const QRgb c = d.image.pixel(x, y);
            if (outside > 1) {
                ASSERT_EQ(c, 0u) << "at " << x << "," << y;
            } else if (outside < -1) {
                ASSERT_EQ(qAlpha(c), 255) << "at " << x << "," << y;
                // The screenshot, or the screenshot under a faint white.
                const int lift = qGreen(c) - shotColor.green();
                ASSERT_GE(lift, -1) << "at " << x << "," << y;
                ASSERT_LE(lift, int(0.085 * 255) + 1) << "at " << x << "," << y;
                ASSERT_NEAR(qRed(c) - shotColor.red(), lift * 55 / 215.0, 2) << "at " << x << "," << y;
                glossy += lift > 2;
            }
        }
    }
    EXPECT_GT(glossy, 1000);
    EXPECT_NEAR(qGreen(d.at(g.screen.topLeft() + QPointF(radius, 2))) - shotColor.green(), 0.085 * 215, 3);
    expectNear(d.at({g.screen.right() - 3, g.screen.bottom() - radius}), shotColor, 1,
               "no gloss bottom right");
}

TEST(DeviceFramePainter, ScreenEdgeUnderPerspectiveHasFullCoverage)
{
    const DeviceSpec &bare = DeviceCatalog::bare();
    const QImage shot = solidImage({400, 866}, QColor(30, 160, 220));
    const QSize canvas(600, 1000);
    const QSizeF box(400, 866.4);
    const QTransform tilt = QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
                            perspectiveTransform(canvas.width(), -0.05, 0.07, -0.022) *
                            QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0);
    QImage drawn(canvas, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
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
    EXPECT_GT(edgePixels, 1000);
    // The gloss adds a little alpha on the edge; a clipped image would leave
    // the edge up to a quarter too transparent.
    EXPECT_LE(worst, 8);
}

TEST(DeviceFramePainter, BodyHasNoSeamsUnderPerspective)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    const QImage shot(test::fixturePath("finance-dark.png"));
    const QSize canvas(560, 1000);
    const QSizeF box(420, spec.frameSize.height() * 0.42);
    const QTransform tilt = QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
                            perspectiveTransform(canvas.width(), -0.012, 0.03, -0.022) *
                            QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0);
    const Geometry g = geometryOf(spec, box.width());
    const QTransform back = tilt.inverted();
    QImage drawn(canvas, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);

    {
        QPainter painter(&drawn);
        painter.setTransform(tilt);
        DeviceFramePainter(spec, titanium(), &shot, 0).paint(painter, box);
    }

    int checked = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPointF p = back.map(QPointF(x + 0.5, y + 0.5));
            if (distanceOutside(p, g.body, g.bodyRadius) < -1.5) {
                ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 255) << "at " << x << "," << y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

class DeviceFrameModels : public ::testing::TestWithParam<const char *> {};

TEST_P(DeviceFrameModels, ShadowZeroDrawsNothingOutsideBodyAndButtons)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot(test::fixturePath("finance-dark.png"));
    const double width = 300;
    const Geometry g = geometryOf(spec, width);
    const double t = std::max(0.009 * width, 3 * g.s);
    QList<QRectF> buttons;
    for (const SideButton &b : spec.buttons) {
        const double p = b.offset * g.s;
        const double side = b.edge == SideButton::Edge::left ? 0 : width;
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

struct Difference {
    double mean = 0;
    int worst = 0;
};

// The largest channel difference per pixel, alpha included.
Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            total += diff;
            d.worst = std::max(d.worst, diff);
        }
    }
    d.mean = total / (a.width() * a.height());
    return d;
}

// Drawn at 1200 pixels wide and reduced, the device matches its drawing at
// 300: the frame up to anti-aliasing, the screenshot up to resampling.
TEST_P(DeviceFrameModels, SameAtEverySize)
{
    const DeviceSpec &spec = DeviceCatalog::byId(GetParam());
    const QImage shot(test::fixturePath("finance-dark.png"));
    const auto reducedPair = [&](const QImage *image) {
        const QImage small = draw(spec, image, 1, 300, 60).image;
        const QImage large = draw(spec, image, 1, 1200, 240, titanium(), small.size() * 4).image;
        return std::pair(small, large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };

    const auto [frameSmall, frameLarge] = reducedPair(nullptr);
    const auto [shotSmall, shotLarge] = reducedPair(&shot);

    const Difference frame = difference(frameSmall, frameLarge);
    EXPECT_LT(frame.mean, 0.3);
    EXPECT_LE(frame.worst, 32);
    EXPECT_LT(difference(shotSmall, shotLarge).mean, 1.6);
}

INSTANTIATE_TEST_SUITE_P(Catalog, DeviceFrameModels,
                         ::testing::Values("bare", "iphone-17-pro", "iphone-14", "iphone-se", "pixel-9-pro",
                                           "galaxy-s25-ultra", "ipad-pro-13", "ipad-air-11"),
                         [](const auto &info) { return QString(info.param).remove('-').toStdString(); });

// Analytic alpha of the two blurred shadows on the vertical through the
// middle of the body, `below` body widths under its bottom edge; far from the
// corners the body edge is a straight line.
double expectedShadowAlpha(double a, double below)
{
    const auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    const double d = 0.05 * a;
    const double sigma = 0.09 * a;
    const double wide = 0.38 * a * phi((d - below) / sigma);
    const double contact = 0.22 * a * phi((0.28 * d - below) / (0.28 * sigma));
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

    const QRgb shadow = d.at({width / 2, g.body.bottom() + c.below * width});
    EXPECT_NEAR(qAlpha(shadow), expectedShadowAlpha(c.strength, c.below), 5);
    EXPECT_EQ(qRed(shadow), 0);
}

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
    const double w = spec.cutoutSize.width() * g.s;
    const double h = spec.cutoutSize.height() * g.s;
    const double cx = g.screen.center().x();
    const double top = g.screen.top();

    const Drawing d = draw(spec, &shot, 0, width, 10);

    const auto notch = [&](QPointF p) { return withGloss(kCutout, g.screen, p); };
    expectNear(d.at({cx, top + 1}), notch({cx, top + 1}), 2, "notch at the screen top");
    expectNear(d.at({cx, top + h - 2}), notch({cx, top + h - 2}), 2, "notch bottom");
    expectNear(d.at({cx, top + h + 2}), Qt::white, 1, "screen under the notch");
    expectNear(d.at({cx - w / 2 + 2, top + 1}), notch({cx - w / 2 + 2, top + 1}), 2, "notch left side");
    expectNear(d.at({cx - w / 2 - 2, top + 1}), Qt::white, 25, "screen left of the notch");
    expectNear(d.at({cx + w / 2 + 2, top + 1}), Qt::white, 1, "screen right of the notch");
    expectNear(d.at({cx - w / 2 + 1, top + h - 1}), Qt::white, 25, "rounded bottom corner");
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
        const QPointF centre(g.screen.center().x(), g.screen.top() + spec.cutoutTop * g.s + h / 2);

        const Drawing d = draw(spec, &shot, 0, 800);

        const auto cutout = [&](QPointF p) { return withGloss(kCutout, g.screen, p); };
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
    const double r = 0.3 * (g.body.bottom() - g.screen.bottom());
    const QColor ring(qRound(0.22 * 255 + 0.78 * 0x0B), qRound(0.22 * 255 + 0.78 * 0x0B),
                      qRound(0.22 * 255 + 0.78 * 0x0D));

    const Drawing d = draw(spec, &shot, 0, 600);

    for (const QPointF dir : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        expectNear(d.at(centre + r * dir), ring, 4, "on the ring");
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
        const bool opaque = qAlpha(d.at({x, y})) > 128;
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
    const double t = 0.009 * 500;

    const Drawing d = draw(spec, nullptr, 0, 500, 20, finish);

    EXPECT_EQ(buttonRuns(d, -t / 2, g.body.height()), c.leftButtons);
    EXPECT_EQ(buttonRuns(d, 500 + t / 2, g.body.height()), c.rightButtons);
    for (const SideButton &b : spec.buttons) {
        const double x = b.edge == SideButton::Edge::left ? -t / 2 : 500 + t / 2;
        const Color top = Color::lerp(finish.rail[2], Color(0xFF000000), 0.35);
        for (const double along : {0.15, 0.5, 0.85}) {
            const QColor expected = Color::lerp(top, finish.rail[2], along).toQColor();
            expectNear(d.at({x, (b.offset + along * b.length) * g.s}), expected, 3, "along the button");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, DeviceFrameButtons,
                         ::testing::Values(ButtonCase{"iphone-17-pro-max", 3, 1},
                                           ButtonCase{"iphone-15", 3, 1}, ButtonCase{"iphone-se", 3, 1},
                                           ButtonCase{"pixel-9-pro", 0, 2},
                                           ButtonCase{"galaxy-s25-ultra", 0, 2},
                                           ButtonCase{"galaxy-s24", 0, 2}, ButtonCase{"ipad-pro-13", 0, 0},
                                           ButtonCase{"ipad-air-11", 0, 0}, ButtonCase{"bare", 0, 0}),
                         [](const auto &info) { return QString(info.param.id).remove('-').toStdString(); });

class DeviceFramePlaceholder : public ::testing::TestWithParam<bool> {};

TEST_P(DeviceFramePlaceholder, DrawsPictureSymbolOnDarkScreenWithoutImage)
{
    const QImage nullImage;
    const QImage *shot = GetParam() ? &nullImage : nullptr;
    const DeviceSpec &spec = DeviceCatalog::byId("ipad-pro-13");
    const Geometry g = geometryOf(spec, 800);
    const QRectF &sc = g.screen;
    const double u = 0.16 * sc.width();
    QRectF icon(0, 0, 1.5 * u, 1.15 * u);
    icon.moveCenter(sc.center());
    const QColor bottomGround = Color::lerp(Color(0xFF2A2C34), Color(0xFF000000), 0.35).toQColor();
    const auto stroke = [](QColor ground) {
        return QColor(qRound(0.3 * 255 + 0.7 * ground.red()), qRound(0.3 * 255 + 0.7 * ground.green()),
                      qRound(0.3 * 255 + 0.7 * ground.blue()));
    };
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
    expectNear(d.at({icon.right() - 0.3 * u, icon.top() + 0.3 * u}), groundAt(icon.top() + 0.3 * u), 2,
               "sky");
}

INSTANTIATE_TEST_SUITE_P(NoImage, DeviceFramePlaceholder, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "NullImage" : "NoPointer"; });

TEST(DeviceFramePainter, LeavesPainterAsItFoundIt)
{
    QImage image(300, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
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
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

} // namespace
} // namespace vellumo

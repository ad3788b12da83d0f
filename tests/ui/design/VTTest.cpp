#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(VT, LiftScalesBothShadowsByItsFactor)
{
    const auto one = VT::lift(1);
    const auto thumb = VT::lift(0.45);

    EXPECT_EQ(one[0].color, QColor(0, 0, 0, 115));
    EXPECT_EQ(one[0].offset, QPointF(0, 14));
    EXPECT_DOUBLE_EQ(one[0].blurRadius, 36);
    EXPECT_EQ(one[1].color, QColor(0, 0, 0, 77));
    EXPECT_EQ(one[1].offset, QPointF(0, 2));
    EXPECT_DOUBLE_EQ(one[1].blurRadius, 6);
    EXPECT_NEAR(thumb[0].color.alphaF(), 0.45 * 0.45, 0.003);
    EXPECT_DOUBLE_EQ(thumb[0].offset.y(), 14 * 0.45);
    EXPECT_DOUBLE_EQ(thumb[1].blurRadius, 6 * 0.45);
}

TEST(VT, LiftOfZeroIsTwoInvisibleShadows)
{
    const auto none = VT::lift(0);

    for (const VT::Shadow &shadow : none) {
        EXPECT_EQ(shadow.color.alpha(), 0);
        EXPECT_EQ(shadow.offset, QPointF(0, 0));
        EXPECT_DOUBLE_EQ(shadow.blurRadius, 0);
    }
    EXPECT_EQ(VT::liftMargins(0), QMargins());
}

// The alpha of the shadow below and around a 100 x 60 box lifted by `k`,
// on a transparent image with the box left out.
QImage liftedBox(double k, QRectF &box)
{
    const QMargins room = VT::liftMargins(1);
    box = QRectF(room.left(), room.top(), 100, 60);
    QImage image(int(box.width()) + room.left() + room.right(),
                 int(box.height()) + room.top() + room.bottom(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    VT::paintLift(painter, shape, k);
    return image;
}

TEST(VT, PaintLiftDrawsASoftShadowFallingBelowTheBox)
{
    QRectF box;

    const QImage image = liftedBox(1, box);

    const int x = int(box.center().x());
    const int below = int(box.bottom());
    const auto alphaAt = [&](int y) { return qAlpha(image.pixel(x, y)); };
    // Falls off gradually below the box, and reaches further below than above.
    EXPECT_GT(alphaAt(below + 4), alphaAt(below + 24));
    EXPECT_GT(alphaAt(below + 24), alphaAt(below + 48));
    EXPECT_GT(alphaAt(below + 24), 0);
    EXPECT_GT(alphaAt(below + 10), alphaAt(int(box.top()) - 10));
    // Nothing reaches past the margins lift(1) asks for.
    EXPECT_EQ(qAlpha(image.pixel(x, image.height() - 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, int(box.center().y()))), 0);
    // The two layers stay below full black.
    EXPECT_LT(alphaAt(below + 2), 200);
}

TEST(VT, WeakerLiftCastsAShorterLighterShadow)
{
    QRectF box;
    const QImage strong = liftedBox(1, box);
    const QImage weak = liftedBox(0.45, box);

    const int x = int(box.center().x());
    const int y = int(box.bottom()) + 16;

    EXPECT_GT(qAlpha(strong.pixel(x, y)), qAlpha(weak.pixel(x, y)));
    EXPECT_EQ(qAlpha(weak.pixel(x, int(box.bottom()) + 40)), 0);
}

// Paints lift(1) under the same box as liftedBox, from its own paint event.
class LiftedWidget final : public QWidget {
public:
    explicit LiftedWidget(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QMargins room = VT::liftMargins(1);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(room.left(), room.top(), 100, 60), 16, 16);
        QPainter painter(this);
        VT::paintLift(painter, shape, 1);
    }
};

// A widget's painter also carries the widget's place in its window; the
// shadow must not be moved by it a second time.
TEST(VT, PaintLiftInAWidgetAwayFromTheWindowOriginFallsUnderItsBox)
{
    QRectF box;
    const QImage expected = liftedBox(1, box);
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(expected.width() + 40, expected.height() + 119);
    auto *child = new LiftedWidget(&window);
    child->setGeometry(40, 119, expected.width(), expected.height());

    const QImage grabbed = window.grab().toImage().copy(child->geometry());

    const int x = int(box.center().x());
    for (int y : {int(box.bottom()) + 4, int(box.bottom()) + 24, int(box.top()) - 6})
        EXPECT_NEAR(qAlpha(grabbed.pixel(x, y)), qAlpha(expected.pixel(x, y)), 2) << "at y " << y;
}

// The shadow under the box of liftedBox(1) drawn by a widget into a picture
// `ratio` device pixels to the unit, read back at the unit's pixels.
class LiftRatio : public ::testing::TestWithParam<double> {};

TEST_P(LiftRatio, AWidgetCastsTheSameSoftShadowAtEveryDevicePixelRatio)
{
    const double ratio = GetParam();
    QRectF box;
    const QImage expected = liftedBox(1, box);
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(expected.width() + 40, expected.height() + 119);
    auto *child = new LiftedWidget(&window);
    child->setGeometry(40, 119, expected.width(), expected.height());
    QImage picture((QSizeF(window.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);

    window.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);

    const QImage units = picture.scaled(window.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .copy(child->geometry());
    const int x = int(box.center().x());
    for (int y : {int(box.bottom()) + 4, int(box.bottom()) + 24, int(box.bottom()) + 44, int(box.top()) - 6})
        EXPECT_NEAR(qAlpha(units.pixel(x, y)), qAlpha(expected.pixel(x, y)), 6) << "at y " << y;
    for (int dx : {-20, -8, 8})
        EXPECT_NEAR(qAlpha(units.pixel(int(box.left()) + dx, int(box.center().y()))),
                    qAlpha(expected.pixel(int(box.left()) + dx, int(box.center().y()))), 6)
            << "at dx " << dx;
}

INSTANTIATE_TEST_SUITE_P(VT, LiftRatio, ::testing::Values(1.0, 1.5, 2.0));

TEST(VT, FontCarriesTheStyleSizeWeightAndTracking)
{
    const QFont overline = VT::font(VT::overline);
    const QFont body = VT::font(VT::body);

    EXPECT_EQ(overline.weight(), QFont::DemiBold);
    EXPECT_NEAR(overline.letterSpacing(), 1.1, 1.0 / 64); // QFont keeps 1/64 steps
    EXPECT_EQ(overline.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(body.pointSizeF() * 96 / 72, 13.5, 0.01);
    EXPECT_DOUBLE_EQ(VT::lineHeight(VT::body), 13.5 * 1.45);
    EXPECT_DOUBLE_EQ(VT::lineHeight(VT::title), 19 * 1.2);
    EXPECT_GT(VT::lineHeight(VT::label), 13);
}

} // namespace
} // namespace vellumo

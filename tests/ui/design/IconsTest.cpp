/*
 * Checks icon pixmaps by their pixels: the tint, the size in device pixels, the empty result for
 * names that are not icons, and painting under a scaled painter. inkOf reduces an image to a count
 * of solid pixels and a flag for their colour, which the tests then judge. No widget is shown, so
 * no Host or theme is needed.
 */
#include "ui/design/Icons.h"

#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// The colours of the visible pixels of an icon, and how many there are.
struct Ink {
    int pixels = 0;
    bool onlyTint = true;
};

// Only fully opaque pixels count, which leaves out the blended edges. The flag stays true for an
// image with no such pixel, so it proves a tint only together with a check on `pixels`.
Ink inkOf(const QImage &image, const QColor &tint)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 255)
                continue;
            ++ink.pixels;
            ink.onlyTint = ink.onlyTint && test::near(c, tint, 2);
        }
    }
    return ink;
}

TEST(Icons, RendersTheMaterialIconTintedAtTheRequestedSize)
{
    const QPixmap icon = Icons::get(QStringLiteral("refresh"), VT::accent, 20, Icons::Style::round, 1.0);

    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(20, 20));
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    const Ink ink = inkOf(image, VT::accent);
    EXPECT_GT(ink.pixels, 20);
    EXPECT_TRUE(ink.onlyTint);
    // The arrow's circle leaves its middle and the corners empty.
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 19).alpha(), 0);
}

TEST(Icons, DrawsSharpAtTheDevicePixelRatio)
{
    // 17 logical pixels at ratio 2.0 make 17 * 2 = 34 device pixels a side.
    const QPixmap icon = Icons::get(QStringLiteral("add"), VT::textPrimary, 17, Icons::Style::outlined, 2.0);

    EXPECT_EQ(icon.size(), QSize(34, 34));
    EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), 2.0);
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(17, 17));
}

TEST(Icons, MissingOrUnsafeNamesGiveNothing)
{
    EXPECT_TRUE(Icons::get(QStringLiteral("no_such_icon"), VT::accent).isNull());
    // "add" alone is a name that other tests load, so the null result here comes from the path
    // around it.
    EXPECT_TRUE(Icons::get(QStringLiteral("../round/add"), VT::accent).isNull());
    EXPECT_TRUE(Icons::get(QString(), VT::accent).isNull());
    EXPECT_FALSE(Icons::exists(QStringLiteral("no_such_icon")));
    EXPECT_TRUE(Icons::exists(QStringLiteral("more_horiz")));
}

TEST(Icons, PaintRendersAtThePainterScaleInsteadOfEnlarging)
{
    QImage canvas(80, 80, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.scale(4, 4);

    Icons::paint(painter, QStringLiteral("add"), VT::danger, QRectF(0, 0, 20, 20));
    painter.end();

    // A 20 unit rectangle under a scale of 4 covers 80 device pixels, so painting must match an
    // icon made at 80 pixel for pixel. An enlarged 20 pixel icon would have blurred edges and
    // fail. Both sides are converted because images of different formats never compare equal.
    const QImage sharp =
        Icons::get(QStringLiteral("add"), VT::danger, 80, Icons::Style::round, 1.0).toImage();
    EXPECT_EQ(canvas.convertToFormat(QImage::Format_ARGB32), sharp.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(inkOf(sharp.convertToFormat(QImage::Format_ARGB32), VT::danger).onlyTint);
}

} // namespace
} // namespace vellumo

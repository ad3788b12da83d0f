// The soft kinds of background are drawn partly at reduced resolution; the
// pictures must stay those of drawing them plainly at full resolution.

#include "render/BackgroundPainter.h"
#include "render/MeshBlobs.h"
#include "render/SeededRandom.h"

#include "PaintedBackground.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace vellumo {
namespace {

using test::ChannelDifference;
using test::channelDifference;

// How a page is seen: its size in user units, the canvas, the painter's
// transform, opacity and clip.
struct View {
    const char *name;
    QSizeF page;
    QSize canvas;
    double scale;
    double opacity;
    QRect clip; // empty: none
};

// The test framework finds this overload by the argument's namespace and prints the view's name in
// place of its raw bytes.
void PrintTo(const View &v, std::ostream *out)
{
    *out << v.name;
}

QImage drawn(const View &view, const std::function<void(QPainter &)> &draw)
{
    QImage image(view.canvas, QImage::Format_ARGB32_Premultiplied);
    // Both drawings start from the same opaque ground, so faint or half-transparent painting shows
    // up in the colour channels.
    image.fill(0xFF202830);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the scaling, so the clip counts in canvas pixels and not in page units.
    if (!view.clip.isEmpty())
        painter.setClipRect(view.clip);
    painter.scale(view.scale, view.scale);
    painter.setOpacity(view.opacity);
    draw(painter);
    return image;
}

// The mesh drawn plainly: blobs mixed in a full-size layer over the ground,
// then the veil.
void paintMeshPlainly(QPainter &painter, const QSizeF &page, const QList<Color> &colors, qint64 seed)
{
    const QRectF rect(QPointF(0, 0), page);
    // From four colours on, the last is the ground and yields no blobs; below that the first is
    // the ground and a blob colour as well. Five colours thus give eight blobs, three give six.
    const bool lastIsGround = colors.size() >= 4;
    painter.fillRect(rect, (lastIsGround ? colors.last() : colors.first()).toQColor());
    const QList<Color> blobs = lastIsGround ? colors.first(colors.size() - 1) : colors;
    QList<MeshBlob> placed;
    // The seed formula and the order of the draws, x, y and radius for one blob after another,
    // have to match the painter under test, or the blobs land elsewhere. Seed 11 becomes 11 * 7919
    // + 13 = 87122.
    SeededRandom random(quint64(seed) * 7919u + 13u);
    for (qsizetype i = 0; i < 2 * blobs.size(); ++i) {
        MeshBlob blob;
        blob.color = blobs[i % blobs.size()];
        // Drawn in statements of their own, because C++ does not fix the order in which function
        // arguments are evaluated, and swapped draws would move the blob.
        const double x = (0.15 + 0.7 * random.next()) * page.width();
        const double y = (0.1 + 0.8 * random.next()) * page.height();
        blob.centre = QPointF(x, y);
        // A draw of 0.5 gives 0.725 of the shorter side, which is 435 units on a page of 600 by
        // 1000.
        blob.radius = (0.45 + 0.55 * random.next()) * std::min(page.width(), page.height());
        placed.append(blob);
    }
    // The layer matches the device in size and takes over the painter's transform, so blobs fall
    // on the same pixels as a direct drawing. Mixing them here first means that opacity and clip
    // act once on the finished mix, not on one blob after another.
    QImage layer(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended into
    // it.
    layer.fill(Qt::transparent);
    {
        // Lives in its own block so that painting on the layer has ended before the layer is
        // drawn.
        QPainter sum(&layer);
        sum.setTransform(painter.transform());
        drawMeshBlobs(sum, placed);
    }
    // The layer is already in device pixels, and drawing it under the page's scale would shrink it
    // twice. The restore brings the transform back for the veil, which is given in page units.
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, layer);
    painter.restore();
    painter.fillRect(rect, QColor::fromRgba(0x1A000000));
}

// The sweep drawn plainly: one conical fill, stops mirrored to run clockwise.
void paintSweepPlainly(QPainter &painter, const QSizeF &page, QList<Color> colors)
{
    // Repeating the first colour closes the circle without a seam. Red, green and blue become four
    // stops at 1, 2/3, 1/3 and 0. The list is taken by value, so the caller's colours stay as they
    // were.
    colors.append(colors.first());
    const QRectF rect(QPointF(0, 0), page);
    QConicalGradient conical(rect.center(), 0.0);
    for (qsizetype i = 0; i < colors.size(); ++i)
        conical.setColorAt(1.0 - double(i) / double(colors.size() - 1), colors[i].toQColor());
    painter.fillRect(rect, conical);
}

const View kExport{"export", {600, 1000}, {600, 1000}, 1.0, 1.0, {}};
// 2796 * 0.3 is 838.8, so the canvas has 839 rows and the page covers the last one only in part.
const View kPreview{"preview", {1290, 2796}, {387, 839}, 0.3, 1.0, {}};
// The clip lies inside the page, over x 50 to 500 and y 80 to 782; outside it both drawings must
// leave the ground untouched.
const View kClippedFaint{"clipped, at 60 % opacity", {700, 1100}, {700, 1100}, 1.0, 0.6, {50, 80, 451, 703}};

class ReducedMeshes : public testing::TestWithParam<View> {};

TEST_P(ReducedMeshes, LookLikeTheirPlainDrawing)
{
    const View &view = GetParam();
    // Three and five colours take both branches of the ground choice in paintMeshPlainly.
    for (const QList<Color> &colors : {QList<Color>{Color(0xFFFF3060), Color(0xFF20E0FF), Color(0xFF9040FF)},
                                       QList<Color>{Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF),
                                                    Color(0xFFFFD000), Color(0xFF120B2E)}}) {
        const MeshBackground mesh{colors, 11};

        const QImage reduced =
            drawn(view, [&](QPainter &p) { BackgroundPainter(mesh, nullptr).paint(p, view.page); });
        const QImage plain = drawn(view, [&](QPainter &p) { paintMeshPlainly(p, view.page, colors, 11); });

        const ChannelDifference d = channelDifference(reduced, plain);
        // The maximum leaves room for small differences at single pixels, while the mean catches a
        // slight shift spread over the whole picture.
        EXPECT_LE(d.max, 4) << colors.size() << " colours";
        EXPECT_LT(d.mean, 0.3) << colors.size() << " colours";
    }
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, ReducedMeshes, testing::Values(kExport, kPreview, kClippedFaint));

class ReducedSweeps : public testing::TestWithParam<View> {};

TEST_P(ReducedSweeps, LookLikeTheirPlainDrawing)
{
    const View &view = GetParam();
    // The second list starts with a half-transparent colour, so blending with the ground beneath
    // is compared too.
    for (const QList<Color> &colors : {QList<Color>{Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)},
                                       QList<Color>{Color(0x80FF8000), Color(0xFF0040FF)}}) {
        const GradientBackground sweep{colors, GradientShape::sweep, 0.0};

        const QImage reduced =
            drawn(view, [&](QPainter &p) { BackgroundPainter(sweep, nullptr).paint(p, view.page); });
        const QImage plain = drawn(view, [&](QPainter &p) { paintSweepPlainly(p, view.page, colors); });

        const ChannelDifference d = channelDifference(reduced, plain);
        EXPECT_LE(d.max, 5) << colors.size() << " colours";
        EXPECT_LT(d.mean, 0.3) << colors.size() << " colours";
    }
}

INSTANTIATE_TEST_SUITE_P(BackgroundPainter, ReducedSweeps, testing::Values(kExport, kPreview, kClippedFaint));

// At full strength the decoration is drawn without a layer of its own.
TEST(BackgroundPainter, FullStrengthDecorationLooksAsThroughALayer)
{
    for (DecorKind kind : {DecorKind::blobs, DecorKind::bands, DecorKind::glow, DecorKind::rings}) {
        DecoratedBackground full = test::decoration(
            GradientBackground{{Color(0xFF102040), Color(0xFF402010)}, GradientShape::linear, 0.3}, kind,
            {Color(0xC0FFAA00), Color(0x9900FFAA)});
        // Flip and shift are set so that both ways of drawing must also agree on where the
        // decoration goes.
        full.flip = true;
        full.shift = {0.1, -0.05};
        DecoratedBackground layered = full;
        // Just below 1, which calls for a layer but changes nothing visible: 0.99999 * 255 is
        // 254.997 and still rounds to 255.
        layered.opacity = 0.99999;

        const ChannelDifference d = channelDifference(test::paintBackground(full, {300, 600}),
                                                      test::paintBackground(layered, {300, 600}));

        EXPECT_LE(d.max, 2) << toString(kind).toStdString();
    }
}

} // namespace
} // namespace vellumo

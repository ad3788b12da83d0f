/*
 * Checks a tile that draws caller-supplied content and, when selected, puts an accent ring around
 * it. The content is a callback that fills the rectangle it is given, so pixel probes can tell
 * ring, gap, content and ground apart. The tests also follow the eased move of the content
 * inwards, the handling of taps, and how seldom the callback runs.
 */
#include "ui/design/SelectionRing.h"

#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

const QColor kSwatch(0xFF, 0x4D, 0x8D);

SelectionRing::ContentPainter solid(const QColor &color)
{
    // The colour is captured by value, since the returned painter is called long after this
    // function has ended.
    return [color](QPainter &painter, const QRectF &rect) { painter.fillRect(rect, color); };
}

class SelectionRingTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
};

TEST_F(SelectionRingTest, UnselectedContentFillsTheTileSelectedSitsFiveInside)
{
    auto *off = new SelectionRing(false, solid(kSwatch), 12, 56);
    auto *on = new SelectionRing(true, solid(kSwatch), 12, 56);
    test::Host hostA(off);
    test::Host hostB(on);

    const QImage offImage = test::grabImage(off);
    const QImage onImage = test::grabImage(on);

    EXPECT_EQ(off->size(), QSize(56, 56));
    EXPECT_EQ(on->size(), QSize(56, 56));
    EXPECT_EQ(off->contentRect(), QRectF(0, 0, 56, 56));
    // The ring's 2 and the gap's 3 take 5 from each side, leaving 56 - 2 * 5 = 46.
    EXPECT_EQ(on->contentRect(), QRectF(5, 5, 46, 46));
    // Across the middle row: ring 2 wide, gap 3, then the content.
    EXPECT_COLOR_NEAR(onImage.pixelColor(0, 28), VT::accent);
    EXPECT_COLOR_NEAR(onImage.pixelColor(1, 28), VT::accent);
    EXPECT_COLOR_NEAR(onImage.pixelColor(3, 28), VT::panel);
    EXPECT_COLOR_NEAR(onImage.pixelColor(5, 28), kSwatch);
    EXPECT_COLOR_NEAR(offImage.pixelColor(0, 28), kSwatch);
    // The content keeps its corner radius: the corner of its box is empty.
    EXPECT_COLOR_NEAR(onImage.pixelColor(6, 6), VT::panel);
    EXPECT_COLOR_NEAR(offImage.pixelColor(0, 0), VT::panel);
}

TEST_F(SelectionRingTest, RoundRadiusMakesACircle)
{
    auto *finish = new SelectionRing(true, solid(kSwatch), VT::radiusPill, 44);
    test::Host host(finish);

    const QImage image = test::grabImage(finish);

    EXPECT_COLOR_NEAR(image.pixelColor(22, 1), VT::accent);
    EXPECT_COLOR_NEAR(image.pixelColor(22, 22), kSwatch);
    // The centre of this pixel is about 23 from the tile's centre at (22, 22), just outside the
    // radius of 22, so a true circle leaves ground here.
    EXPECT_COLOR_NEAR(image.pixelColor(5, 5), VT::panel);
    EXPECT_COLOR_NEAR(image.pixelColor(1, 1), VT::panel);
}

TEST_F(SelectionRingTest, SelectionChangeEasesTheInset)
{
    auto *ring = new SelectionRing(false, solid(kSwatch), 12, 56);
    test::Host host(ring);

    ring->setSelected(true);
    // A third of the way through the motion the inset must lie strictly between 0 and 5; a jump to
    // either end fails.
    test::pump(VT::motionMs / 3);
    const QRectF midway = ring->contentRect();
    test::settle();

    EXPECT_GT(midway.left(), 0);
    EXPECT_LT(midway.left(), 5);
    EXPECT_EQ(ring->contentRect(), QRectF(5, 5, 46, 46));
}

TEST_F(SelectionRingTest, TapReportsWithoutSelectingAndKeyboardReachesIt)
{
    auto *ring = new SelectionRing(false, solid(kSwatch), 12, 56);
    ring->setAccessibleName(QStringLiteral("Sunset"));
    test::Host host(ring);
    QSignalSpy taps(ring, &QAbstractButton::clicked);

    QTest::mouseClick(ring, Qt::LeftButton);
    host.tab();
    QTest::keyClick(ring, Qt::Key_Space);

    EXPECT_EQ(taps.count(), 2);
    // The tap is reported without changing the selection, which is for the owner to set.
    EXPECT_FALSE(ring->isSelected());
    EXPECT_TRUE(ring->hasFocus());
}

TEST_F(SelectionRingTest, PaintsItsContentOnlyForEachRestingSize)
{
    int paints = 0;
    auto *ring = new SelectionRing(
        false,
        [&paints](QPainter &painter, const QRectF &rect) {
            // Counts calls to the content painter, which is how the test sees whether a drawing
            // was reused.
            ++paints;
            painter.fillRect(rect, kSwatch);
        },
        12, 56);
    test::Host host(ring);
    test::grabImage(ring);
    // The second grab must reuse the first drawing, so the count is still 1.
    test::grabImage(ring);
    const int atRest = paints;

    ring->setSelected(true);
    // The content passes through many sizes while it eases, yet the count may rise by one only,
    // for the size at which it comes to rest.
    test::settle();
    test::grabImage(ring);

    EXPECT_EQ(atRest, 1);
    EXPECT_EQ(paints, 2);
}

} // namespace
} // namespace vellumo

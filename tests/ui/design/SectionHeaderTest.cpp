/*
 * Checks the layout and drawing of a section header: a title row, an optional wrapping subtitle
 * and an optional control at the right. Expected positions are computed from the theme's line
 * heights, then compared with the rectangles the header reports and with the rows that hold ink in
 * a grabbed image.
 */
#include "ui/design/SectionHeader.h"

#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

class SectionHeaderTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }

    // Rows of the image that hold something other than the ground.
    static QList<int> inkedRows(const QImage &image)
    {
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!test::near(image.pixelColor(x, y), VT::panel, 6)) {
                    rows.append(y);
                    break;
                }
            }
        }
        return rows;
    }
};

TEST_F(SectionHeaderTest, TitleAloneIsOneLineWithTheStandardSpace)
{
    auto *header = new SectionHeader(QStringLiteral("Caption"));
    test::Host host(header, 320);

    const QList<int> rows = inkedRows(test::grabImage(header));

    const double line = VT::lineHeight(VT::overline);
    // 24 above the title, its line, and 12 below, rounded up because a line height can be
    // fractional while a widget's height is whole.
    EXPECT_EQ(header->height(), int(std::ceil(24 + line + 12)));
    EXPECT_EQ(header->rowRect(), QRectF(0, 24, 320, line));
    EXPECT_TRUE(header->subtitleRect().isNull());
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_GE(rows.first(), 24);
    EXPECT_LE(rows.last(), 24 + line);
}

TEST_F(SectionHeaderTest, TitleIsShownInCapitals)
{
    auto *lower = new SectionHeader(QStringLiteral("caption"));
    auto *upper = new SectionHeader(QStringLiteral("CAPTION"));
    test::Host hostA(lower, 200);
    test::Host hostB(upper, 200);

    EXPECT_EQ(test::grabImage(lower), test::grabImage(upper));
    // The capitals are a matter of drawing; assistive technology still gets the text as it was
    // given.
    EXPECT_EQ(lower->accessibleName(), QStringLiteral("caption"));
}

TEST_F(SectionHeaderTest, SubtitleFollowsEightBelowAndWraps)
{
    const QString subtitle =
        QStringLiteral("The aspect you design against. Every other size is still available at export.");
    auto *header = new SectionHeader(QStringLiteral("Canvas"), nullptr, subtitle);
    test::Host host(header, 240);

    const QList<int> rows = inkedRows(test::grabImage(header));

    const double line = VT::lineHeight(VT::small);
    EXPECT_DOUBLE_EQ(header->subtitleRect().top(), header->rowRect().bottom() + 8);
    EXPECT_GE(header->subtitleRect().height(), 2 * line);
    // A narrower header wraps the subtitle into more lines and so must ask for more height.
    EXPECT_GT(header->heightForWidth(240), header->heightForWidth(800));
    EXPECT_EQ(header->height(), header->heightForWidth(240));
    EXPECT_LE(rows.last(), header->height() - 12);
    // Ink below the first subtitle line proves that the wrapped text is drawn, not merely given
    // room.
    EXPECT_GT(rows.last(), header->subtitleRect().top() + line);
}

TEST_F(SectionHeaderTest, TrailingControlSitsAtTheRightEndOfTheRow)
{
    auto *finish = new QLabel(QStringLiteral("Natural Titanium"));
    auto *header = new SectionHeader(QStringLiteral("Finish"), finish);
    test::Host host(header, 320);

    EXPECT_EQ(finish->parentWidget(), header);
    // QRect::right() is the last pixel inside, so 319 touches the edge of a header 320 wide.
    EXPECT_EQ(finish->geometry().right(), 319);
    // Widget geometry is in whole pixels while the row may not be, hence the tolerance of one.
    EXPECT_NEAR(QRectF(finish->geometry()).center().y(), header->rowRect().center().y(), 1.0);

    header->setTrailing(nullptr);

    EXPECT_EQ(header->trailing(), nullptr);
}

} // namespace
} // namespace vellumo

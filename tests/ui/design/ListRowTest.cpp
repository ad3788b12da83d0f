/*
 * Checks how a list row draws, how tall it is and how it is activated. Rendered rows are judged by
 * counting pixels close to a theme colour, and clicks are counted with a signal spy after mouse
 * and keyboard input.
 */
#include "ui/design/ListRow.h"

#include "ui/design/VT.h"

#include "DesignTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class ListRowTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }

    // Counts pixels within a tolerance of 6. Antialiased glyph edges blend away from the pure
    // colour, so the tests ask for a minimum count where ink is expected and for zero where it is
    // not.
    static int pixelsNear(const QImage &image, const QColor &color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += test::near(image.pixelColor(x, y), color, 6) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ListRowTest, DestructiveRowDrawsIconAndTitleInItsColour)
{
    auto *rows = new QWidget;
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no margins or spacing, each row gets the full 320 width of the host.
    layout->setSpacing(0);
    auto *duplicate = new ListRow(QStringLiteral("content_copy"), QStringLiteral("Duplicate"));
    auto *remove = new ListRow(QStringLiteral("delete_outline"), QStringLiteral("Delete"), {}, VT::danger);
    layout->addWidget(duplicate);
    layout->addWidget(remove);
    test::Host host(rows, 320);

    const QImage plain = test::grabImage(duplicate);
    const QImage destructive = test::grabImage(remove);

    EXPECT_EQ(duplicate->height(), ListRow::kHeight);
    EXPECT_EQ(duplicate->width(), 320);
    EXPECT_EQ(pixelsNear(plain, VT::danger), 0);
    EXPECT_GT(pixelsNear(plain, VT::textSecondary), 10);
    EXPECT_GT(pixelsNear(destructive, VT::danger), 40);
    EXPECT_EQ(pixelsNear(destructive, VT::textSecondary), 0);
}

TEST_F(ListRowTest, TapAndKeyboardActivateIt)
{
    auto *row = new ListRow(QStringLiteral("content_copy"), QStringLiteral("Duplicate page"),
                            QStringLiteral("Right after this one"));
    test::Host host(row, 320);
    QSignalSpy taps(row, &QAbstractButton::clicked);

    // The press at x = 300 of 320 lands near the right end, showing that the row reacts well
    // beyond its icon and title.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(300, 10));
    host.tab();
    QTest::keyClick(row, Qt::Key_Return);

    EXPECT_EQ(taps.count(), 2);
    EXPECT_EQ(row->height(), ListRow::kHeightWithSubtitle);
    EXPECT_EQ(row->accessibleDescription(), QStringLiteral("Right after this one"));
}

} // namespace
} // namespace vellumo

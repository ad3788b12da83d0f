/*
 * Checks the size, stretching, input and colours of GhostButton. Size hints are compared with sums
 * built from the same font metrics, while the other tests place the button in a Host window and
 * then measure it, click it or read its pixels.
 */
#include "ui/design/GhostButton.h"

#include "DesignTestSupport.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

class GhostButtonTest : public ::testing::Test {
protected:
    // The theme comes first because the expected sizes and colours depend on the fonts and palette
    // it sets.
    void SetUp() override { test::applyTheme(); }
};

TEST_F(GhostButtonTest, IsAsLargeAsItsIconLabelAndInsets)
{
    GhostButton withIcon(QStringLiteral("Add screenshots"), QStringLiteral("add_photo_alternate"));
    GhostButton plain(QStringLiteral("Clear"));

    const QFont font = VT::font(VT::label.withWeight(600));
    const double label = QFontMetricsF(font).horizontalAdvance(withIcon.label());
    // The icon and its gap add 17 + 8 = 25 and the two sides 2 * 17 = 34, so a label 100 wide
    // gives 159. Without an icon the 25 falls away, as the plain button shows. Rounding up keeps a
    // fraction of a pixel from cutting the label.
    EXPECT_EQ(withIcon.sizeHint().width(), int(std::ceil(17 + 8 + label + 2 * (16 + 1))));
    // The taller of icon and text line decides the height, with 2 * 14 = 28 added.
    EXPECT_EQ(withIcon.sizeHint().height(),
              int(std::ceil(std::max(17.0, VT::lineHeight(VT::label)) + 2 * (13 + 1))));
    EXPECT_EQ(plain.sizeHint().width(),
              int(std::ceil(QFontMetricsF(font).horizontalAdvance(plain.label()) + 2 * (16 + 1))));
}

TEST_F(GhostButtonTest, ExpandTakesTheWholeWidthOtherwiseTheContentWidth)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *wide = new GhostButton(QStringLiteral("Replace"), QStringLiteral("add_photo_alternate"), true);
    auto *narrow = new GhostButton(QStringLiteral("Clear"), {}, false, VT::textSecondary);
    layout->addWidget(wide);
    layout->addWidget(narrow);
    test::Host host(row, 400);

    EXPECT_EQ(narrow->width(), narrow->sizeHint().width());
    // The expanding button gets all that the gap of 8 and the narrow button leave of the 400.
    EXPECT_EQ(wide->width(), 400 - 8 - narrow->width());
}

TEST_F(GhostButtonTest, MouseAndKeyboardTapButDisabledDoesNot)
{
    auto *button = new GhostButton(QStringLiteral("Append as new pages"), QStringLiteral("library_add"));
    test::Host host(button);
    QSignalSpy taps(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    host.tab();
    QTest::keyClick(button, Qt::Key_Return);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);

    // One click from the mouse and one from Return; the click on the disabled button adds none.
    EXPECT_EQ(taps.count(), 2);
}

TEST_F(GhostButtonTest, DrawsIconAndLabelInTheButtonColourOnARaisedBox)
{
    auto *button = new GhostButton(QStringLiteral("Delete"), QStringLiteral("delete"), false, VT::danger);
    test::Host host(button);

    const QImage image = test::grabImage(button);

    int danger = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            danger += test::near(image.pixelColor(x, y), VT::danger, 8) ? 1 : 0;
    }
    // Only a lower bound, since the exact number of coloured pixels depends on how the glyphs are
    // drawn. Softened edge pixels mostly fall outside the tolerance of 8.
    EXPECT_GT(danger, 40);
    // Column 6 lies in the left inset before the icon, so it shows the bare fill. Column 0 is the
    // outline, whose colour is laid over that fill. Half the height keeps both away from the
    // corners.
    EXPECT_COLOR_NEAR(image.pixelColor(6, image.height() / 2), VT::raised);
    EXPECT_COLOR_NEAR(image.pixelColor(0, image.height() / 2), test::composite(VT::hairline, VT::raised));
}

} // namespace
} // namespace vellumo

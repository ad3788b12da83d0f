/*
 * Pins the size, font and painting of the brand texts, once from a size hint alone and once from
 * the pixels of a hosted widget.
 */
#include "ui/design/BrandText.h"

#include "ui/design/VellumoMark.h"

#include "ui/design/DesignTestSupport.h"

#include <QFontMetricsF>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>

namespace vellumo {
namespace {

TEST(BrandText, WordIsOneLineOfTheWordStyleAsWideAsItsText)
{
    BrandText *word = BrandText::word();
    const QFont font = VT::font(kVellumoWordStyle);

    const QSize hint = word->sizeHint();

    EXPECT_EQ(word->text(), QStringLiteral("Vellumo"));
    EXPECT_NEAR(font.letterSpacing(), -0.9, 0.01);
    EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(hint.height(), 33);
    // The advance counts the -0.9 spacing after the last letter too; adding 0.9 takes that back,
    // so the letter is not cut.
    EXPECT_NEAR(hint.width(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("Vellumo")) + 0.9, 1);
    delete word;
}

TEST(BrandText, PaintsInItsColourAndFadesAsAWhole)
{
    BrandText *tagline = BrandText::tagline();
    test::Host host(tagline);
    test::pump(20);
    // Smoothed edges lie between text and background, so the highest green is the text's own
    // colour, or the panel's once nothing is painted.
    const auto brightest = [&] {
        const QImage image = test::grabImage(tagline);
        int best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, qGreen(image.pixel(x, y)));
        return best;
    };

    const int shown = brightest();
    tagline->setOpacity(0);
    const int hidden = brightest();

    // 13.5 * 1.45 is 19.575, which rounds up to 20.
    EXPECT_EQ(tagline->sizeHint().height(), qCeil(13.5 * 1.45));
    EXPECT_NEAR(shown, VT::textSecondary.green(), 12);
    EXPECT_EQ(hidden, VT::panel.green());
}

} // namespace
} // namespace vellumo

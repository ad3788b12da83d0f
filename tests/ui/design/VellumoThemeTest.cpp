/*
 * Checks the theme from two sides: the values it builds and the pixels that themed widgets show.
 * The first test compares a theme built before Inter is loaded with one built after, so it only
 * means something while the font is not yet ready, and skips otherwise. The fixture tests load the
 * font, apply the theme, host a widget and compare chosen points of its picture with the design
 * tokens.
 */
#include "ui/design/VellumoTheme.h"

#include "render/Typography.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"

#include "DesignTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

const QString kInter = QStringLiteral("Inter");

// Turns the event loop until the load finishes or ten seconds pass. result() is read only after
// isFinished(), because on an unfinished future it would block; a timeout gives false.
bool loadInter()
{
    QFuture<bool> loading = preloadCaptionFont(kInter);
    const QDeadlineTimer deadline(10000);
    while (!loading.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return loading.isFinished() && loading.result();
}

TEST(VellumoTheme, UsesThePlatformFamilyUntilInterIsReadyThenInterEverywhere)
{
    if (isCaptionFontReady(kInter))
        GTEST_SKIP() << "Inter was loaded before this test";
    // Built ahead of the load on purpose: the expectations below hold that a theme keeps the
    // family it was built with.
    const VellumoTheme before = VellumoTheme::build();

    ASSERT_TRUE(loadInter());
    const VellumoTheme after = VellumoTheme::build();
    after.apply(*qApp);
    QPushButton button(QStringLiteral("Create"));
    VellumoStyle::setButtonRole(&button, ButtonRole::filled);
    QLineEdit field;

    EXPECT_EQ(before.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(before.font().family(), before.family());
    EXPECT_EQ(after.family(), kInter);
    EXPECT_EQ(QApplication::font().family(), kInter);
    // QFontInfo tells which face was really matched, where QFont::family() would only repeat the
    // name asked for.
    EXPECT_EQ(QFontInfo(field.font()).family(), kInter);
    EXPECT_EQ(QFontInfo(button.font()).family(), kInter);
    EXPECT_EQ(QFontInfo(VT::font(VT::label)).family(), kInter);
    EXPECT_TRUE(after.styleSheet().contains(QStringLiteral("font-family: \"Inter\"")));
}

TEST(VellumoTheme, PaletteTakesTheTokens)
{
    const QPalette palette = VellumoTheme::build().palette();

    EXPECT_EQ(palette.color(QPalette::Window), VT::window);
    EXPECT_EQ(palette.color(QPalette::WindowText), VT::textPrimary);
    EXPECT_EQ(palette.color(QPalette::Base), VT::raised);
    EXPECT_EQ(palette.color(QPalette::PlaceholderText), VT::textMuted);
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), VT::textMuted);
    // rgb() leaves the alpha out, so only the hue of the highlight is held to the accent.
    EXPECT_EQ(palette.color(QPalette::Highlight).rgb(), VT::accent.rgb());
    EXPECT_EQ(palette.color(QPalette::BrightText), VT::danger);
}

// In the interface's own face: the platform's default face, which stands in
// until Inter is ready, sets lines of another height on every system.
class ThemedWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no widget is measured in
        // another face.
        ASSERT_TRUE(loadInter());
        test::applyTheme();
    }
};

TEST_F(ThemedWidgets, TextFieldIsFilledWithAHairlineThatFocusTurnsAccent)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Project name"));
    test::Host host(field, 280);

    const QImage rest = test::grabImage(field);
    host.tab();
    const QImage focused = test::grabImage(field);

    const int y = field->height() / 2;
    // Column 0 at mid-height is the border line, column 4 the fill before the text margin, and (0,
    // 0) lies outside the rounded corner, where the host shows.
    EXPECT_EQ(field->textMargins(), QMargins(15, 15, 15, 15));
    EXPECT_COLOR_NEAR(rest.pixelColor(0, y), test::composite(VT::hairline, VT::raised));
    EXPECT_COLOR_NEAR(rest.pixelColor(4, y), VT::raised);
    EXPECT_COLOR_NEAR(focused.pixelColor(0, y), VT::accent);
    EXPECT_COLOR_NEAR(rest.pixelColor(0, 0), VT::panel);
}

TEST_F(ThemedWidgets, FilledButtonIsAccentAndRaisedWhenDisabled)
{
    auto *button = new QPushButton(QStringLiteral("Create"));
    VellumoStyle::setButtonRole(button, ButtonRole::filled);
    test::Host host(button, 240);

    const QImage enabled = test::grabImage(button);
    button->setEnabled(false);
    const QImage disabled = test::grabImage(button);

    // One line of 15 at 1.3 is 19.5, rounded up to 20; with 15 above and below the button asks for
    // 50.
    EXPECT_EQ(button->sizeHint().height(), int(std::ceil(15 * 1.3)) + 2 * 15);
    EXPECT_COLOR_NEAR(enabled.pixelColor(12, button->height() / 2), VT::accent);
    EXPECT_COLOR_NEAR(disabled.pixelColor(12, button->height() / 2), VT::raised);
    EXPECT_COLOR_NEAR(enabled.pixelColor(0, 0), VT::panel);
}

TEST_F(ThemedWidgets, PillButtonIsRoundedAtItsEnds)
{
    auto *button = new QPushButton(QStringLiteral("New project"));
    VellumoStyle::setButtonRole(button, ButtonRole::filled, true);
    test::Host host(button);

    const QImage image = test::grabImage(button);

    // At a height of 50 the ends would have a radius of 25 about (25, 25): (3, 6) is about 29 away
    // and so outside, while (25, 3) is 22 away and inside.
    const int h = button->height();
    EXPECT_COLOR_NEAR(image.pixelColor(8, h / 2), VT::accent);
    EXPECT_COLOR_NEAR(image.pixelColor(3, 6), VT::panel);
    EXPECT_COLOR_NEAR(image.pixelColor(h / 2, 3), VT::accent);
}

} // namespace
} // namespace vellumo

/*
 * Pins how an export preset leads to a tablet frame, and how a page is redrawn for that preset.
 * Each suite is a table of rows fed to one parameterised test, so a new case is a new row rather
 * than new code. The first two suites look a preset up and compare the frame reported for it, once
 * for tablet slots alone and once for a canvas of any kind. The last suite builds a page, passes
 * it through TabletSlots::pageAt and checks the device and screenshot that come back, along with
 * everything that must stay as it was.
 */
#include "data/TabletSlots.h"

#include "data/ExportPresets.h"

#include <gtest/gtest.h>

#include <optional>

namespace vellumo {
namespace {

// An empty frame means the preset is no tablet slot, so the one column serves as the expected
// answer for both frameFor and isTabletSlot.
struct FrameCase {
    const char *preset;
    std::optional<QString> frame;
};

class TabletFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TabletFrame, IsTheStoresTabletForTabletSlotsOnly)
{
    // The assertion ends the test on an unknown preset id, before the pointer is dereferenced
    // below.
    const ExportPreset *preset = ExportPresets::find(QString::fromLatin1(GetParam().preset));
    ASSERT_TRUE(preset);

    EXPECT_EQ(TabletSlots::frameFor(*preset), GetParam().frame);
    EXPECT_EQ(TabletSlots::isTabletSlot(*preset), GetParam().frame.has_value());
}

INSTANTIATE_TEST_SUITE_P(TabletSlots, TabletFrame,
                         ::testing::Values(FrameCase{"ipad-13", QStringLiteral("ipad-pro-13")},
                                           FrameCase{"ipad-12-9", QStringLiteral("ipad-pro-13")},
                                           FrameCase{"play-tablet", QStringLiteral("galaxy-tab-s9")},
                                           FrameCase{"iphone-6-9", std::nullopt},
                                           FrameCase{"play-phone", std::nullopt},
                                           FrameCase{"play-feature", std::nullopt},
                                           FrameCase{"social-story", std::nullopt}),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "ipad-12-9" becomes "ipad_12_9". Names must also
                             // stay unique within the suite.
                             return QString::fromLatin1(info.param.preset)
                                 .replace(QLatin1Char('-'), QLatin1Char('_'))
                                 .toStdString();
                         });

// Here the frame is a plain string because every row expects a tablet, even for a canvas that is
// not a tablet slot itself.
struct CanvasCase {
    const char *canvas;
    const char *frame;
};

class CanvasTablet : public ::testing::TestWithParam<CanvasCase> {};

// Differs from frameFor on phone presets: "iphone-6-9" has no frame there but leads to
// "ipad-pro-13" here, and "play-phone" leads to "galaxy-tab-s9". A social canvas gets the iPad.
TEST_P(CanvasTablet, IsTheTabletOfTheCanvasStoresTabletSlot)
{
    const ExportPreset *canvas = ExportPresets::find(QString::fromLatin1(GetParam().canvas));
    ASSERT_TRUE(canvas);

    EXPECT_EQ(TabletSlots::frameForCanvas(*canvas), QString::fromLatin1(GetParam().frame));
}

INSTANTIATE_TEST_SUITE_P(TabletSlots, CanvasTablet,
                         ::testing::Values(CanvasCase{"iphone-6-9", "ipad-pro-13"},
                                           CanvasCase{"ipad-12-9", "ipad-pro-13"},
                                           CanvasCase{"play-phone", "galaxy-tab-s9"},
                                           CanvasCase{"play-tablet", "galaxy-tab-s9"},
                                           CanvasCase{"play-feature", "galaxy-tab-s9"},
                                           CanvasCase{"social-square", "ipad-pro-13"}),
                         [](const auto &info) {
                             return QString::fromLatin1(info.param.canvas)
                                 .replace(QLatin1Char('-'), QLatin1Char('_'))
                                 .toStdString();
                         });

// The device is left at the default of Scene, which the phone-size row expects back as
// "iphone-17-pro". The tablet shot goes in beside the phone shot, so "tab" or "phone" in a result
// tells which of the two was used.
Scene phonePage(bool withTablet)
{
    Scene page;
    page.id = QStringLiteral("p");
    page.shotId = QStringLiteral("phone");
    if (withTablet)
        page.slotShots.insert(ShotSlot::tablet(), QStringLiteral("tab"));
    return page;
}

using Without = TabletSlots::WithoutTabletShot;

// A page at a size: its device and screenshot there, or left out.
struct PageCase {
    const char *name;
    Scene page;
    const char *preset;
    Without without;
    std::optional<std::pair<QString, QString>> drawn; // device, screenshot
};

class PageAtSize : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageAtSize, DrawsTheTabletCounterpartAtTabletSlots)
{
    const PageCase &c = GetParam();

    const std::optional<Scene> drawn =
        TabletSlots::pageAt(c.page, ExportPresets::byId(QString::fromLatin1(c.preset)), c.without);

    // Both sides must agree on whether the page is drawn at all. After this, the early return
    // covers only rows that expect the page to be left out, and c.drawn holds a value wherever it
    // is read below.
    ASSERT_EQ(drawn.has_value(), c.drawn.has_value());
    if (!drawn)
        return;
    EXPECT_EQ(drawn->deviceId, c.drawn->first);
    EXPECT_EQ(drawn->shotId, c.drawn->second);
    // With the two checked fields put back to their input values, the whole scene must equal the
    // original. A change to any other compared field, such as the id or the slot shots, fails
    // here.
    Scene rest = *drawn;
    rest.deviceId = c.page.deviceId;
    rest.shotId = c.page.shotId;
    EXPECT_EQ(rest, c.page);
}

// Takes the page by value and returns the altered copy, so it can wrap phonePage directly inside a
// table row.
Scene inDevice(Scene page, const char *deviceId)
{
    page.deviceId = QString::fromLatin1(deviceId);
    return page;
}

// Two rows differ only by device yet end differently under Without::skip: a page in the default
// phone without a tablet shot is dropped, while one already placed in "ipad-air-11" keeps its
// device and its "phone" screenshot. A "bare" page takes the tablet shot but gains no frame.
INSTANTIATE_TEST_SUITE_P(
    TabletSlots, PageAtSize,
    ::testing::Values(
        PageCase{"TabletShotInTheIpad", phonePage(true), "ipad-13", Without::skip,
                 std::pair(QStringLiteral("ipad-pro-13"), QStringLiteral("tab"))},
        PageCase{"TabletShotInTheAndroidTablet", phonePage(true), "play-tablet", Without::skip,
                 std::pair(QStringLiteral("galaxy-tab-s9"), QStringLiteral("tab"))},
        PageCase{"NoTabletShotLeftOut", phonePage(false), "ipad-12-9", Without::skip, std::nullopt},
        PageCase{"NoTabletShotWithThePhoneShot", phonePage(false), "ipad-12-9", Without::usePhoneShot,
                 std::pair(QStringLiteral("ipad-pro-13"), QStringLiteral("phone"))},
        PageCase{"PhoneSizeUnchanged", phonePage(true), "iphone-6-9", Without::skip,
                 std::pair(QStringLiteral("iphone-17-pro"), QStringLiteral("phone"))},
        PageCase{"FramelessStaysFrameless", inDevice(phonePage(true), "bare"), "ipad-13", Without::skip,
                 std::pair(QStringLiteral("bare"), QStringLiteral("tab"))},
        PageCase{"PageInATabletAsDesigned", inDevice(phonePage(false), "ipad-air-11"), "ipad-13",
                 Without::skip, std::pair(QStringLiteral("ipad-air-11"), QStringLiteral("phone"))}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

/*
 * Checks the device and finish catalogues against fixed expected values. Three parameterised tests
 * run over one table of phones and tablets, whose lengths are in units of a frame 1000 wide. Plain
 * tests then cover list order, lookup by id, the frameless entry, cut-outs and button layouts. Two
 * more feed a made-up device in millimetres and pixels through the conversion to reach its limits.
 * The finishes get similar order and lookup checks at the end.
 */
#include "data/DeviceCatalog.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Frame values are listed rounded to 0.1 unit.
constexpr double kTableRounding = 0.05 + 1e-9;

// Lengths are millimetres times 1000 over the body width: a body 71.9 mm wide and 150 mm high
// gives the 2086.2 listed for iphone-17-pro.
struct ConvertedModel {
    const char *id;
    // Stays in real pixels and feeds only the aspect ratio check.
    QSize screenPx;
    double frameHeight;
    // One value stands for both the left and right margins, as bezelY does for top and bottom,
    // because the screen sits centred in the body.
    double bezelX;
    double bezelY;
    double cornerRadius;
    double screenRadius;
    double cutoutWidth;
    double cutoutHeight;
    // Zero for models without a cut-out, but also for iphone-14, whose notch has a size and no gap
    // above it.
    double cutoutTop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would show the row as raw bytes.
void PrintTo(const ConvertedModel &model, std::ostream *out)
{
    *out << model.id;
}

// The rows are typed by hand, so a device added to the catalogue gets these checks only once it
// has a row in the table too.
class ConvertedModels : public ::testing::TestWithParam<ConvertedModel> {};

TEST_P(ConvertedModels, MatchFrameValueTable)
{
    const ConvertedModel &want = GetParam();

    const DeviceSpec &spec = DeviceCatalog::byId(QString::fromUtf8(want.id));

    // byId answers an unknown id with a fallback device, so this fatal check comes first.
    // Otherwise a mistyped id would be compared with the numbers of iphone-17-pro-max.
    ASSERT_EQ(spec.id, QString::fromUtf8(want.id));
    // The width is the fixed base of the scale, so it is compared exactly, unlike the lengths
    // derived from it.
    EXPECT_EQ(spec.frameSize.width(), 1000.0);
    EXPECT_NEAR(spec.frameSize.height(), want.frameHeight, kTableRounding);
    EXPECT_NEAR(spec.bezel.left(), want.bezelX, kTableRounding);
    EXPECT_NEAR(spec.bezel.right(), want.bezelX, kTableRounding);
    EXPECT_NEAR(spec.bezel.top(), want.bezelY, kTableRounding);
    EXPECT_NEAR(spec.bezel.bottom(), want.bezelY, kTableRounding);
    EXPECT_NEAR(spec.cornerRadius, want.cornerRadius, kTableRounding);
    EXPECT_NEAR(spec.screenRadius, want.screenRadius, kTableRounding);
    EXPECT_NEAR(spec.cutoutSize.width(), want.cutoutWidth, kTableRounding);
    EXPECT_NEAR(spec.cutoutSize.height(), want.cutoutHeight, kTableRounding);
    EXPECT_NEAR(spec.cutoutTop, want.cutoutTop, kTableRounding);
}

TEST_P(ConvertedModels, ScreenHasThePixelAspectRatio)
{
    const ConvertedModel &want = GetParam();

    const QRectF screen = DeviceCatalog::byId(QString::fromUtf8(want.id)).screenRect();

    // The cast avoids integer division, which would turn 1320 / 2868 into 0 instead of about
    // 0.4603. The tolerance can be far tighter than the table's because no rounded table length
    // takes part.
    EXPECT_NEAR(screen.width() / screen.height(), double(want.screenPx.width()) / want.screenPx.height(),
                1e-9);
}

// In the table the screen radius is the corner radius less the side bezel, give or take rounding:
// 173.1 - 32.8 = 140.3 for iphone-17-pro-max. Hence the body radius as upper bound.
TEST_P(ConvertedModels, ScreenRadiusIsWithinTheBodyRadius)
{
    const DeviceSpec &spec = DeviceCatalog::byId(QString::fromUtf8(GetParam().id));

    EXPECT_GE(spec.screenRadius, 0.0);
    EXPECT_LE(spec.screenRadius, spec.cornerRadius);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DeviceCatalog, ConvertedModels, ::testing::Values(
    //              id                   screen px     height  bezel x/y      corner screen  cut-out w × h   top
    ConvertedModel{"iphone-17-pro-max", {1320, 2868}, 2094.9, 32.8, 32.3,  173.1, 140.3,  271.8, 79.5,  56.4},
    ConvertedModel{"iphone-17-pro",     {1206, 2622}, 2086.2, 36.9, 36.3,  180.8, 143.9,  294.9, 86.2,  58.4},
    ConvertedModel{"iphone-16-pro",     {1206, 2622}, 2092.3, 34.3, 33.7,  181.8, 147.5,  296.5, 86.7,  58.7},
    ConvertedModel{"iphone-15",         {1179, 2556}, 2061.5, 45.4, 45.1,  174.6, 129.2,  296.1, 86.6,  58.7},
    ConvertedModel{"iphone-14",         {1170, 2532}, 2051.7, 48.2, 48.2,  167.8, 119.6,  377.6, 83.9,  0},
    ConvertedModel{"iphone-se",         {750,  1334}, 2056.5, 65.9, 256.0, 118.9, 53.0,   0,     0,     0},
    ConvertedModel{"pixel-9-pro",       {1280, 2856}, 2122.2, 43.9, 43.4,  152.8, 108.9,  50.0,  50.0,  44.4},
    ConvertedModel{"galaxy-s25-ultra",  {1440, 3120}, 2097.9, 26.8, 23.6,  96.6,  69.9,   45.1,  45.1,  39.9},
    ConvertedModel{"galaxy-s24",        {1080, 2340}, 2082.2, 33.0, 29.2,  127.5, 94.5,   48.2,  48.2,  42.5},
    ConvertedModel{"ipad-pro-13",       {2064, 2752}, 1306.7, 39.3, 39.0,  60.3,  21.1,   0,     0,     0},
    ConvertedModel{"ipad-air-11",       {1640, 2360}, 1387.1, 58.0, 57.5,  61.6,  3.6,    0,     0,     0},
    ConvertedModel{"galaxy-tab-s9",     {1600, 2560}, 1533.8, 52.7, 51.2,  60.3,  7.6,    0,     0,     0}),
    [](const ::testing::TestParamInfo<ConvertedModel> &info) {
        // GoogleTest rejects hyphens in parameter names, so iphone-15 becomes iphone_15. The
        // results must also stay unique within the suite.
        return QString::fromUtf8(info.param.id).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });
// clang-format on

QStringList idsOf(const QList<DeviceSpec> &devices)
{
    QStringList ids;
    for (const DeviceSpec &device : devices) {
        ids.append(device.id);
    }
    return ids;
}

TEST(DeviceCatalog, ListsBarePhonesAndTabletsInOrder)
{
    const QStringList phones{"iphone-17-pro-max", "iphone-17-pro",    "iphone-16-pro",
                             "iphone-15",         "iphone-14",        "iphone-se",
                             "pixel-9-pro",       "galaxy-s25-ultra", "galaxy-s24"};
    const QStringList tablets{"ipad-pro-13", "ipad-air-11", "galaxy-tab-s9"};

    EXPECT_EQ(idsOf(DeviceCatalog::phones()), phones);
    EXPECT_EQ(idsOf(DeviceCatalog::tablets()), tablets);
    // The frameless entry comes first and belongs to neither sublist, so the full list is one
    // longer than phones and tablets together.
    EXPECT_EQ(idsOf(DeviceCatalog::all()), QStringList{"bare"} + phones + tablets);
    for (const DeviceSpec &phone : DeviceCatalog::phones()) {
        EXPECT_EQ(phone.category, DeviceCategory::phone) << phone.id.toStdString();
    }
    for (const DeviceSpec &tablet : DeviceCatalog::tablets()) {
        EXPECT_EQ(tablet.category, DeviceCategory::tablet) << tablet.id.toStdString();
        EXPECT_TRUE(tablet.buttons.isEmpty());
    }
}

TEST(DeviceCatalog, TabletNamesEndInAnInchMark)
{
    EXPECT_EQ(DeviceCatalog::byId("ipad-pro-13").name, QStringLiteral("iPad Pro 13\""));
    EXPECT_EQ(DeviceCatalog::byId("ipad-air-11").name, QStringLiteral("iPad Air 11\""));
}

TEST(DeviceCatalog, UnknownIdFallsBackToIphone17ProMaxAndFindsNothing)
{
    // Matching is exact: an empty id, an unlisted one, a wrong case and a leading space all miss.
    // byId then still yields a usable device, while find reports the miss with a null pointer.
    for (const QString &id :
         {QString(), QStringLiteral("iphone-99"), QStringLiteral("IPHONE-17-PRO"), QStringLiteral(" bare")}) {
        EXPECT_EQ(DeviceCatalog::byId(id).id, QStringLiteral("iphone-17-pro-max")) << id.toStdString();
        EXPECT_EQ(DeviceCatalog::find(id), nullptr) << id.toStdString();
    }
    for (const QString &id : {QStringLiteral("bare"), QStringLiteral("ipad-air-11")}) {
        const DeviceSpec *found = DeviceCatalog::find(id);
        ASSERT_NE(found, nullptr) << id.toStdString();
        EXPECT_EQ(found->id, id);
    }
}

TEST(DeviceCatalog, DefaultDeviceIsIphone17Pro)
{
    // The default differs from the fallback for unknown ids, which is iphone-17-pro-max, so the
    // two must not be merged.
    EXPECT_EQ(DeviceCatalog::defaultDevice().id, QStringLiteral("iphone-17-pro"));
    EXPECT_EQ(DeviceCatalog::defaultDevice().name, QStringLiteral("iPhone 17 Pro"));
}

TEST(DeviceCatalog, BareScreenIsTheWholeFrame)
{
    const DeviceSpec &bare = DeviceCatalog::byId("bare");

    EXPECT_EQ(bare.name, QStringLiteral("No frame"));
    EXPECT_EQ(bare.category, DeviceCategory::bare);
    // The screen starts at the origin and fills the frame, which means zero bezels on all sides.
    // Body and screen then share the same radius of 70.
    EXPECT_EQ(bare.screenRect(), QRectF(0, 0, 1000, 2166));
    EXPECT_EQ(bare.cornerRadius, 70.0);
    EXPECT_EQ(bare.screenRadius, 70.0);
    EXPECT_EQ(bare.cutout, ScreenCutout::none);
    EXPECT_FALSE(bare.homeButton);
    EXPECT_TRUE(bare.buttons.isEmpty());
}

TEST(DeviceCatalog, IphoneSeLeavesRoomForItsHomeButton)
{
    const DeviceSpec &se = DeviceCatalog::byId("iphone-se");

    EXPECT_NEAR(se.bezel.left(), 65.9, kTableRounding);
    // The top margin is almost four times the side one, and the table expects the same 256.0 at
    // the bottom, where the other phones have nearly even margins.
    EXPECT_NEAR(se.bezel.top(), 256.0, kTableRounding);
    EXPECT_TRUE(se.homeButton);
    EXPECT_EQ(se.cutout, ScreenCutout::none);
}

TEST(DeviceCatalog, AspectRatioIsThatOfTheBody)
{
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");

    // Body width over height in millimetres, about 0.479. The screen's own ratio, 1206 / 2622 or
    // about 0.460, would fail here.
    EXPECT_NEAR(spec.aspectRatio(), 71.9 / 150.0, 1e-12);
}

TEST(DeviceCatalog, CutoutKindsFollowTheModels)
{
    EXPECT_EQ(DeviceCatalog::byId("iphone-15").cutout, ScreenCutout::dynamicIsland);
    EXPECT_EQ(DeviceCatalog::byId("iphone-14").cutout, ScreenCutout::notch);
    EXPECT_EQ(DeviceCatalog::byId("galaxy-s24").cutout, ScreenCutout::punchHole);
    EXPECT_EQ(DeviceCatalog::byId("ipad-air-11").cutout, ScreenCutout::none);
}

TEST(DeviceCatalog, ButtonsAreFractionsOfTheFrameHeight)
{
    // The helpers take body height first, then width. A body of 163.4 by 78 gives a frame about
    // 2094.9 high, so an offset of 0.175 is about 366.6 units from the top.
    const double frameHeight = 163.4 * 1000 / 78;

    const QList<SideButton> apple = DeviceCatalog::applyButtons(163.4, 78);
    const QList<SideButton> android = DeviceCatalog::androidButtons(163.4, 78);

    // Fatal, because the checks after it index up to element 3.
    ASSERT_EQ(apple.size(), 4);
    EXPECT_EQ(apple[0].edge, SideButton::Edge::left);
    EXPECT_NEAR(apple[0].offset, 0.175 * frameHeight, 1e-9);
    EXPECT_NEAR(apple[0].length, 0.035 * frameHeight, 1e-9);
    EXPECT_EQ(apple[3].edge, SideButton::Edge::right);
    EXPECT_NEAR(apple[3].offset, 0.255 * frameHeight, 1e-9);
    EXPECT_NEAR(apple[3].length, 0.085 * frameHeight, 1e-9);
    ASSERT_EQ(android.size(), 2);
    EXPECT_EQ(android[1].edge, SideButton::Edge::right);
    EXPECT_NEAR(android[1].offset, 0.295 * frameHeight, 1e-9);
    EXPECT_NEAR(android[1].length, 0.1 * frameHeight, 1e-9);
}

TEST(DeviceCatalog, ModelsCarryTheirButtonLayout)
{
    EXPECT_EQ(DeviceCatalog::byId("iphone-se").buttons.size(), 4);
    EXPECT_EQ(DeviceCatalog::byId("pixel-9-pro").buttons.size(), 2);
    // A height of 152.8 over a width of 72 scales to about 2122.2 units, and 0.215 of that is
    // about 456.3.
    EXPECT_NEAR(DeviceCatalog::byId("pixel-9-pro").buttons[0].offset, 0.215 * 152.8 * 1000 / 72, 1e-9);
}

// Builds a phone with a fixed 70 by 150 mm body, so that a test varies just the screen pixels and
// the corner radius. Designated initialisers must follow the order in which the struct declares
// its members.
DeviceCatalog::PhysicalDevice measured(QSize screenPx, double cornerRadiusMm)
{
    return {.id = "test",
            .name = "Test",
            .category = DeviceCategory::phone,
            .screenPx = screenPx,
            .bodyHeightMm = 150,
            .cornerRadiusMm = cornerRadiusMm,
            .bodyWidthMm = 70,
            .ppi = 254, // 10 px per millimetre
            .cutout = ScreenCutout::none,
            .cutoutWidthMm = 0,
            .cutoutHeightMm = 0,
            .cutoutTopMm = 0,
            .homeButton = false,
            .buttons = nullptr};
}

TEST(DeviceCatalog, ScreenRadiusIsZeroWhenTheBezelExceedsTheCorner)
{
    // 500 by 1300 px is 50 by 130 mm, which leaves (70 - 50) / 2 = 10 mm at each side. That
    // exceeds the 2 mm corner, so the difference is negative and the radius is held at 0.
    const DeviceSpec spec = DeviceCatalog::fromPhysical(measured({500, 1300}, 2));

    EXPECT_NEAR(spec.bezel.left(), 10.0 * 1000 / 70, 1e-9);
    EXPECT_EQ(spec.screenRadius, 0.0);
}

TEST(DeviceCatalog, BezelsAreClampedToTheirPhysicalRange)
{
    // Frame units per millimetre for the 70 mm body, about 14.29.
    const double k = 1000.0 / 70;

    // An 80 by 160 mm screen is larger than the body, so the raw bezels are -5 mm and both are
    // raised to the 0.2 mm minimum.
    const DeviceSpec oversized = DeviceCatalog::fromPhysical(measured({800, 1600}, 8));
    // A 1 mm screen leaves raw bezels of 34.5 mm at the sides and 74.5 mm above and below. Both
    // are cut to the 30 mm maximum.
    const DeviceSpec tiny = DeviceCatalog::fromPhysical(measured({10, 10}, 8));

    EXPECT_NEAR(oversized.bezel.left(), 0.2 * k, 1e-9);
    EXPECT_NEAR(oversized.bezel.top(), 0.2 * k, 1e-9);
    EXPECT_NEAR(tiny.bezel.left(), 30 * k, 1e-9);
    EXPECT_NEAR(tiny.bezel.bottom(), 30 * k, 1e-9);
    // A null button layout in the measured device produces an empty list.
    EXPECT_TRUE(tiny.buttons.isEmpty());
}

TEST(FinishCatalog, ListsTheEightFinishesInOrder)
{
    QStringList ids;
    for (const DeviceFinish &finish : FinishCatalog::all()) {
        ids.append(finish.id);
        // The finishes differ in their other colours but share one bezel colour.
        EXPECT_EQ(finish.bezelColor, Color(0xFF0B0B0D)) << finish.id.toStdString();
    }

    // The parentheses keep the preprocessor from splitting the braced list at its commas into
    // extra macro arguments.
    EXPECT_EQ(ids, (QStringList{"natural-titanium", "black-titanium", "white-titanium", "desert-titanium",
                                "blue-titanium", "graphite", "silver", "gold"}));
}

TEST(FinishCatalog, KeepsRailStopsLeftToRight)
{
    const DeviceFinish &gold = FinishCatalog::byId("gold");

    EXPECT_EQ(gold.name, QStringLiteral("Gold"));
    // The first and last stops differ, so a reversed rail would fail.
    EXPECT_EQ(gold.rail[0], Color(0xFFB18E4F));
    EXPECT_EQ(gold.rail[2], Color(0xFFD3B378));
    EXPECT_EQ(gold.rail[4], Color(0xFFA9864A));
    EXPECT_EQ(gold.highlight, Color(0xFFFFF3D6));
}

TEST(FinishCatalog, UnknownIdFallsBackToNaturalTitaniumAndFindsNothing)
{
    // The capitalised "Gold" is the display name, not the id, and does not match.
    for (const QString &id : {QString(), QStringLiteral("rose-gold"), QStringLiteral("Gold")}) {
        EXPECT_EQ(FinishCatalog::byId(id).id, QStringLiteral("natural-titanium")) << id.toStdString();
        EXPECT_EQ(FinishCatalog::find(id), nullptr) << id.toStdString();
    }
}

} // namespace
} // namespace vellumo

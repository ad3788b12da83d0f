/*
 * Checks the list of export presets: its order, labels, sizes and grouping by store. Lookup by id
 * comes in two forms, one that falls back to a default preset and one that returns null. A project
 * reaches its preset through the same lookup, and its canvas size then depends on its landscape
 * flag. The expected lists are written out in full, so adding, removing or moving a preset means
 * updating them here.
 */
#include "data/ExportPresets.h"

#include "models/Project.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

QStringList idsOf(const QList<ExportPreset> &presets)
{
    QStringList ids;
    for (const ExportPreset &preset : presets) {
        ids.append(preset.id);
    }
    return ids;
}

// The expected size is the one after any turn, not the stored one. Having internal linkage, this
// type does not clash with a struct of the same name in another test source.
struct SizeCase {
    const char *id;
    bool landscape;
    QSizeF expected;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.id << (c.landscape ? " landscape" : " portrait");
}

class SizeFor : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeFor, TurnsOnlyRotatablePresetsInLandscape)
{
    const SizeCase &c = GetParam();

    // Landscape swaps width and height only where the preset allows it: iphone-6-9 goes from 1290
    // x 2796 to 2796 x 1290, while social-story stays at 1080 x 1920. With the flag off, the
    // stored size comes back as it is, even for play-feature, which is wider than high.
    const QSizeF size = ExportPresets::byId(QString::fromUtf8(c.id)).sizeFor(c.landscape);

    EXPECT_EQ(size, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ExportPreset, SizeFor,
    ::testing::Values(SizeCase{"iphone-6-9", true, {2796, 1290}}, SizeCase{"iphone-6-9", false, {1290, 2796}},
                      SizeCase{"iphone-6-3", false, {1206, 2622}}, SizeCase{"iphone-6-3", true, {2622, 1206}},
                      SizeCase{"ipad-12-9", true, {2732, 2048}}, SizeCase{"play-tablet", true, {2560, 1600}},
                      SizeCase{"social-story", true, {1080, 1920}},
                      SizeCase{"play-feature", true, {1024, 500}},
                      SizeCase{"play-feature", false, {1024, 500}},
                      SizeCase{"social-og", true, {1200, 630}}));

TEST(ExportPresets, ListsThePresetsInOrderWithTheMediumIphoneAfterTheLargeOne)
{
    // The comparison covers order as well as content, and the sublists by store keep this same
    // order.
    EXPECT_EQ(idsOf(ExportPresets::all()),
              (QStringList{"iphone-6-9", "iphone-6-3", "iphone-6-7", "iphone-6-5", "iphone-5-5", "ipad-13",
                           "ipad-12-9", "play-phone", "play-tablet", "play-feature", "social-square",
                           "social-story", "social-og"}));
}

TEST(ExportPresets, LabelsKeepInchMarksAndDashes)
{
    const ExportPreset &ipad = ExportPresets::byId("ipad-12-9");

    EXPECT_EQ(ExportPresets::byId("iphone-6-9").label, QStringLiteral("6.9\""));
    EXPECT_EQ(ExportPresets::byId("iphone-6-3").label, QStringLiteral("6.3\""));
    EXPECT_EQ(ipad.label, QStringLiteral("iPad 12.9\""));
    // The dash is U+2013, an en dash. A plain hyphen in the description would fail.
    EXPECT_EQ(ipad.description, QStringLiteral("iPad Pro (2nd") + QChar(0x2013) + QStringLiteral("6th gen)"));
    EXPECT_EQ(ExportPresets::byId("play-tablet").description, QStringLiteral("Google Play 10\""));
}

TEST(ExportPresets, UnknownIdFallsBackToIphone69)
{
    // Ids match exactly, including case, so each of these gets the default preset in its stored
    // portrait size.
    for (const QString &id : {QString(), QStringLiteral("iphone-7-1"), QStringLiteral("IPHONE-6-9"),
                              QStringLiteral("Social-Square")}) {
        const ExportPreset &preset = ExportPresets::byId(id);

        EXPECT_EQ(preset.id, QStringLiteral("iphone-6-9")) << id.toStdString();
        EXPECT_EQ(preset.size, QSizeF(1290, 2796));
    }
}

TEST(ExportPresets, FindIsExactAndFindsNothingForAnUnknownId)
{
    const ExportPreset *story = ExportPresets::find(QStringLiteral("social-story"));

    ASSERT_NE(story, nullptr);
    // Compares addresses, not contents: both lookups must refer to the same stored entry, so
    // returning a copy from either would fail.
    EXPECT_EQ(story, &ExportPresets::byId(QStringLiteral("social-story")));
    for (const QString &id : {QString(), QStringLiteral("iphone-7-1"), QStringLiteral("IPHONE-6-9"),
                              QStringLiteral(" social-og")}) {
        EXPECT_EQ(ExportPresets::find(id), nullptr) << id.toStdString();
    }
}

TEST(ExportPresets, AProjectsPresetAndCanvasComeFromItsPresetId)
{
    Project project;
    project.presetId = QStringLiteral("ipad-13");
    project.landscape = true;
    // Copied after landscape is set, so the two projects differ only in their preset id.
    Project unknown = project;
    unknown.presetId = QStringLiteral("gone");

    // Address comparison again: the project's preset is the catalogue entry itself.
    EXPECT_EQ(&ExportPresets::of(project), &ExportPresets::byId(project.presetId));
    EXPECT_EQ(ExportPresets::canvasSize(project), QSizeF(2752, 2064));
    EXPECT_EQ(ExportPresets::of(unknown).id, QStringLiteral("iphone-6-9"));
    // The fallback replaces just the preset and keeps the project's orientation, so 1290 x 2796 is
    // still turned to 2796 x 1290.
    EXPECT_EQ(ExportPresets::canvasSize(unknown), QSizeF(2796, 1290));
}

TEST(ExportPresets, ForStoreKeepsListOrder)
{
    // The three groups hold 7, 3 and 3 ids, which together make up the 13 of the full list with no
    // overlap.
    EXPECT_EQ(idsOf(ExportPresets::forStore(PresetStore::appStore)),
              (QStringList{"iphone-6-9", "iphone-6-3", "iphone-6-7", "iphone-6-5", "iphone-5-5", "ipad-13",
                           "ipad-12-9"}));
    EXPECT_EQ(idsOf(ExportPresets::forStore(PresetStore::playStore)),
              (QStringList{"play-phone", "play-tablet", "play-feature"}));
    EXPECT_EQ(idsOf(ExportPresets::forStore(PresetStore::social)),
              (QStringList{"social-square", "social-story", "social-og"}));
}

TEST(ExportPresets, StoresAreListedInOrderUnderTheirHeadings)
{
    QStringList titles;
    // Titles are gathered in the order of stores(), so this checks both that order and the heading
    // of each store.
    for (PresetStore store : ExportPresets::stores())
        titles.append(ExportPresets::storeTitle(store));

    EXPECT_EQ(titles, (QStringList{"App Store", "Google Play", "Social"}));
}

TEST(ExportPresets, CanvasChoicesAreFiveListedPresets)
{
    const QList<ExportPreset> &choices = ExportPresets::canvasChoices();

    EXPECT_EQ(idsOf(choices),
              (QStringList{"iphone-6-9", "iphone-6-5", "ipad-13", "play-phone", "social-square"}));
    // Positions follow the id list just compared: 3 is play-phone and 4 is social-square. The
    // square preset must not be rotatable.
    EXPECT_EQ(choices[3].size, QSizeF(1080, 1920));
    EXPECT_TRUE(choices[3].rotatable);
    EXPECT_FALSE(choices[4].rotatable);
}

} // namespace
} // namespace vellumo

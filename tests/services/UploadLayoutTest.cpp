/*
 * Checks which folder and file name an exported image gets so that upload tools find it, and what
 * is said when a store has no place for it. A table of preset, language and page number feeds one
 * parameterised test, which looks the preset up by id, asks for a placement and compares the path.
 * A placement holds either a path or a reason for leaving the image out, and that rule is tested
 * on each row. The remaining tests fix the wording of those reasons, the slot behind a preset id,
 * and the layout names.
 */
#include "services/UploadLayout.h"

#include "data/ExportPresets.h"
#include "models/ExportPreset.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace vellumo {
namespace {

struct PlaceCase {
    const char *name;
    const char *preset;
    const char *language;
    // Padded to two digits at the front of the file name: 3 gives 03 and 10 gives 10. The
    // play-feature row passes nullopt, and its file is plain featureGraphic.png.
    std::optional<int> number;
    const char *path; // empty: left out
};

// GoogleTest finds this through the namespace of PlaceCase, so the two must stay together; without
// it a failing row could be printed as raw bytes.
void PrintTo(const PlaceCase &row, std::ostream *out)
{
    *out << row.name;
}

// Runs once per table row. The row's name ends the test's name, so it may hold only letters,
// digits and underscores, and no two rows may share one.
class UploadPlace : public ::testing::TestWithParam<PlaceCase> {};

// Folder names depend on the store as well as the language: he stays he for the App Store but
// becomes iw-IL on Play. Both or-IN and fil are tried on both stores, as each has a folder in only
// one of them.
TEST_P(UploadPlace, PutsTheImageWhereItsUploadToolReadsIt)
{
    const PlaceCase &row = GetParam();

    const UploadLayout::Placement place = UploadLayout::place(
        ExportPresets::byId(QString::fromLatin1(row.preset)), QString::fromUtf8(row.language), row.number);

    EXPECT_EQ(place.path, QString::fromLatin1(row.path));
    // Passes only when exactly one of the two is filled: a placement with both a path and a reason
    // fails, and so does one with neither.
    EXPECT_EQ(place.leftOut.isEmpty(), !place.path.isEmpty()) << place.leftOut.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paths, UploadPlace,
    ::testing::Values(
        PlaceCase{"iPhoneFirstPage", "iphone-6-9", "en-US", 1, "fastlane/screenshots/en-US/01_iphone-6-9.png"},
        PlaceCase{"iPhoneTenthPage", "iphone-6-5", "en-US", 10, "fastlane/screenshots/en-US/10_iphone-6-5.png"},
        PlaceCase{"iPad13", "ipad-13", "de-DE", 3, "fastlane/screenshots/de-DE/03_ipad-13_ipadPro129.png"},
        PlaceCase{"iPad129", "ipad-12-9", "ja", 2, "fastlane/screenshots/ja/02_ipad-12-9_ipadPro129.png"},
        PlaceCase{"HebrewOnTheAppStore", "iphone-6-9", "he", 1, "fastlane/screenshots/he/01_iphone-6-9.png"},
        PlaceCase{"HebrewOnPlay", "play-phone", "he", 2,
                  "fastlane/metadata/android/iw-IL/images/phoneScreenshots/02.png"},
        PlaceCase{"SimplifiedChineseOnPlay", "play-tablet", "zh-Hans", 1,
                  "fastlane/metadata/android/zh-CN/images/tenInchScreenshots/01.png"},
        PlaceCase{"LatinAmericanSpanishFeature", "play-feature", "es-MX", std::nullopt,
                  "fastlane/metadata/android/es-419/images/featureGraphic.png"},
        PlaceCase{"SocialByLanguageCode", "social-square", "zh-Hans", 4, "social/zh-Hans/04_social-square.png"},
        PlaceCase{"OdiaHasNoPlayFolder", "play-phone", "or-IN", 1, ""},
        PlaceCase{"OdiaOnTheAppStore", "iphone-6-9", "or-IN", 1, "fastlane/screenshots/or-IN/01_iphone-6-9.png"},
        PlaceCase{"FilipinoHasNoAppStoreFolder", "iphone-6-9", "fil", 1, ""},
        PlaceCase{"FilipinoOnPlay", "play-phone", "fil", 1,
                  "fastlane/metadata/android/fil/images/phoneScreenshots/01.png"}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(UploadLayout, SaysWhichStoreLacksTheLanguageOfAnImageLeftOut)
{
    const UploadLayout::Placement play =
        UploadLayout::place(ExportPresets::byId(QStringLiteral("play-feature")), QStringLiteral("or-IN"), {});
    const UploadLayout::Placement appStore =
        UploadLayout::place(ExportPresets::byId(QStringLiteral("ipad-13")), QStringLiteral("fil"), 1);

    EXPECT_EQ(
        play.leftOut,
        QStringLiteral("Google Play has no listing in Odia (or-IN): its play-feature images are left out"));
    // Only the two ends of this sentence are compared, so the language's display name between them
    // may vary; the Play sentence above is compared whole.
    EXPECT_TRUE(appStore.leftOut.startsWith(QStringLiteral("the App Store has no listing in ")))
        << appStore.leftOut.toStdString();
    EXPECT_TRUE(appStore.leftOut.contains(QStringLiteral("(fil)")));
}

TEST(UploadLayout, NamesTheSlotEveryStorePresetFills)
{
    // Walks the full preset list, so a new store preset without a slot fails here, as does a
    // social preset that has one.
    for (const ExportPreset &preset : ExportPresets::all()) {
        const QString slot = UploadLayout::slotOf(preset.id);
        EXPECT_EQ(slot.isEmpty(), preset.store == PresetStore::social) << preset.id.toStdString();
    }
    // A slot is named by a preset id, and two presets can share one: ipad-12-9 fills the slot of
    // ipad-13, while play-feature fills its own.
    EXPECT_EQ(UploadLayout::slotOf(QStringLiteral("ipad-12-9")), QStringLiteral("ipad-13"));
    EXPECT_EQ(UploadLayout::slotOf(QStringLiteral("iphone-6-7")), QStringLiteral("iphone-6-5"));
    EXPECT_EQ(UploadLayout::slotOf(QStringLiteral("play-feature")), QStringLiteral("play-feature"));
}

TEST(UploadLayout, ReadsItsOwnNamesOnly)
{
    EXPECT_EQ(UploadLayout::fromName(QStringLiteral("upload")), ExportLayout::upload);
    EXPECT_EQ(UploadLayout::fromName(QStringLiteral("dated")), ExportLayout::dated);
    // Matching minds the case, and an unknown name gives nullopt instead of falling back to a
    // layout.
    EXPECT_EQ(UploadLayout::fromName(QStringLiteral("Upload")), std::nullopt);
    EXPECT_EQ(UploadLayout::name(ExportLayout::upload), QStringLiteral("upload"));
}

} // namespace
} // namespace vellumo

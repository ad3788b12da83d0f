/*
 * Checks the table of store upload slots: how many images each takes, its byte limit, which sizes
 * it accepts and which export presets fill it. Two parameterised tests go through the rows and a
 * set of sizes. Plain tests then cover the ratio rule and the lookups by preset, upload folder and
 * store. One test walks the whole preset list against the slots, so a change to either table can
 * make it fail.
 */
#include "data/StoreSlots.h"

#include "data/ExportPresets.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct SlotCase {
    const char *id;
    PresetStore store;
    int minCount;
    int maxCount;
    // Kept in megabytes for reading and held in 64 bits, so the conversion to bytes is done in
    // 64-bit arithmetic.
    qint64 maxMegabytes;
    bool bytesAreFirm;
    // Empty for slots that no export preset fills, such as mac or play-tablet-7.
    QStringList presets;
};

void PrintTo(const SlotCase &c, std::ostream *out)
{
    *out << c.id;
}

class StoreSlotRow : public ::testing::TestWithParam<SlotCase> {};

TEST_P(StoreSlotRow, HoldsTheStoresCountsLimitsAndPresets)
{
    const SlotCase &c = GetParam();

    const StoreSlot *slot = StoreSlots::find(QString::fromLatin1(c.id));

    // find returns null for an id it does not know, so this must stop the test before the pointer
    // is used.
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->store, c.store);
    EXPECT_EQ(slot->minCount, c.minCount);
    EXPECT_EQ(slot->maxCount, c.maxCount);
    // Megabytes are binary here: 8 becomes 8388608 bytes and 15 becomes 15728640.
    EXPECT_EQ(slot->maxBytes, c.maxMegabytes * 1024 * 1024);
    EXPECT_EQ(slot->bytesAreFirm, c.bytesAreFirm);
    EXPECT_EQ(slot->presetIds, c.presets);
}

constexpr auto appStore = PresetStore::appStore;
constexpr auto playStore = PresetStore::playStore;

INSTANTIATE_TEST_SUITE_P(
    StoreSlots, StoreSlotRow,
    ::testing::Values(SlotCase{"iphone-6-9", appStore, 1, 10, 8, false, {"iphone-6-9"}},
                      SlotCase{"iphone-6-3", appStore, 1, 10, 8, false, {"iphone-6-3"}},
                      SlotCase{"iphone-6-5", appStore, 1, 10, 8, false, {"iphone-6-7", "iphone-6-5"}},
                      SlotCase{"iphone-6-1", appStore, 1, 10, 8, false, {}},
                      SlotCase{"iphone-5-5", appStore, 1, 10, 8, false, {"iphone-5-5"}},
                      SlotCase{"ipad-13", appStore, 1, 10, 8, false, {"ipad-13", "ipad-12-9"}},
                      SlotCase{"ipad-11", appStore, 1, 10, 8, false, {}},
                      SlotCase{"mac", appStore, 1, 10, 8, false, {}},
                      SlotCase{"play-phone", playStore, 2, 8, 8, true, {"play-phone"}},
                      SlotCase{"play-tablet-7", playStore, 0, 8, 8, true, {}},
                      SlotCase{"play-tablet-10", playStore, 0, 8, 8, true, {"play-tablet"}},
                      SlotCase{"play-feature", playStore, 1, 1, 15, true, {"play-feature"}}),
    [](const auto &info) {
        std::string name = info.param.id;
        // Hyphens are not accepted in GoogleTest parameter names, so play-tablet-7 is reported as
        // play_tablet_7.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

struct SizeCase {
    const char *slot;
    QSize size;
    bool accepted;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.slot << " " << c.size.width() << "x" << c.size.height();
}

class StoreSlotSize : public ::testing::TestWithParam<SizeCase> {};

// App Store slots match listed sizes in either orientation, so one extra pixel (1290 x 2797) is
// refused. The Play screenshot slots work by limits instead. For play-phone the long side may be
// at most twice the short one: 1080 x 2160 passes and 1080 x 2400 does not. 319 x 600 and 2000 x
// 3841 are within that ratio and fail on side length alone. play-feature takes 1024 x 500 and not
// its turned form.
TEST_P(StoreSlotSize, TakesTheListedSizesInEitherOrientationOrPlaysLimits)
{
    const SizeCase &c = GetParam();

    const bool accepted = StoreSlots::find(QString::fromLatin1(c.slot))->acceptsSize(c.size);

    EXPECT_EQ(accepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    StoreSlots, StoreSlotSize,
    ::testing::Values(
        SizeCase{"iphone-6-9", {1290, 2796}, true}, SizeCase{"iphone-6-9", {2796, 1290}, true},
        SizeCase{"iphone-6-9", {1260, 2736}, true}, SizeCase{"iphone-6-9", {1320, 2868}, true},
        SizeCase{"iphone-6-9", {1290, 2797}, false}, SizeCase{"iphone-6-9", {1206, 2622}, false},
        SizeCase{"iphone-6-3", {1206, 2622}, true}, SizeCase{"iphone-6-3", {1179, 2556}, true},
        SizeCase{"iphone-6-5", {1284, 2778}, true}, SizeCase{"iphone-6-5", {2688, 1242}, true},
        SizeCase{"iphone-6-1", {1080, 2340}, true}, SizeCase{"iphone-5-5", {1242, 2208}, true},
        SizeCase{"ipad-13", {2048, 2732}, true}, SizeCase{"ipad-13", {2752, 2064}, true},
        SizeCase{"ipad-13", {1668, 2388}, false}, SizeCase{"ipad-11", {1668, 2388}, true},
        SizeCase{"mac", {2880, 1800}, true}, SizeCase{"mac", {1800, 2880}, true},
        SizeCase{"play-phone", {1080, 1920}, true}, SizeCase{"play-phone", {320, 640}, true},
        SizeCase{"play-phone", {1080, 2160}, true}, SizeCase{"play-phone", {1080, 2400}, false},
        SizeCase{"play-phone", {319, 600}, false}, SizeCase{"play-phone", {2000, 3841}, false},
        SizeCase{"play-tablet-10", {1600, 2560}, true}, SizeCase{"play-tablet-10", {1079, 1920}, false},
        SizeCase{"play-tablet-10", {4320, 7680}, true}, SizeCase{"play-tablet-7", {4320, 7680}, false},
        SizeCase{"play-feature", {1024, 500}, true}, SizeCase{"play-feature", {500, 1024}, false},
        SizeCase{"play-feature", {1024, 512}, false}));

// The exact ratio is a separate question from acceptsSize: 1600 x 2560 is accepted by
// play-tablet-10 although it is not 16:9.
TEST(StoreSlots, PlaysTabletsAskForSixteenByNine)
{
    const StoreSlot &tablet = *StoreSlots::find(QStringLiteral("play-tablet-10"));

    // 1080 x 1920 and 2560 x 1440 are both 16:9, so orientation does not matter.
    EXPECT_TRUE(tablet.hasExactRatio(QSize(1080, 1920)));
    EXPECT_TRUE(tablet.hasExactRatio(QSize(2560, 1440)));
    EXPECT_FALSE(tablet.hasExactRatio(QSize(1600, 2560)));
    // The size that just failed for the tablet slot passes here, because the phone slot asks for
    // no particular ratio.
    EXPECT_TRUE(StoreSlots::find(QStringLiteral("play-phone"))->hasExactRatio(QSize(1600, 2560)));
}

TEST(StoreSlots, EveryStorePresetFillsOneSlotThatTakesItsSize)
{
    for (const ExportPreset &preset : ExportPresets::all()) {
        // Several presets can share a slot: iphone-6-7 and iphone-6-5 both lead to the slot
        // iphone-6-5.
        const StoreSlot *slot = StoreSlots::forPreset(preset.id);
        if (preset.store == PresetStore::social) {
            EXPECT_EQ(slot, nullptr) << preset.id.toStdString();
            // Social presets have no slot by design of the table, so they must skip the fatal null
            // check that follows.
            continue;
        }

        ASSERT_NE(slot, nullptr) << preset.id.toStdString();
        EXPECT_EQ(slot->store, preset.store) << preset.id.toStdString();
        EXPECT_TRUE(slot->acceptsSize(preset.sizeFor(false).toSize())) << preset.id.toStdString();
        // A preset that cannot be rotated returns its stored size here too. play-feature depends
        // on that, since its slot refuses 500 x 1024.
        EXPECT_TRUE(slot->acceptsSize(preset.sizeFor(true).toSize())) << preset.id.toStdString();
    }
}

TEST(StoreSlots, PlaysUploadFoldersNameTheirSlots)
{
    // The folder names are matched as upload folders and differ from the slot ids they lead to.
    EXPECT_EQ(StoreSlots::forUploadFolder(QStringLiteral("phoneScreenshots"))->id,
              QStringLiteral("play-phone"));
    EXPECT_EQ(StoreSlots::forUploadFolder(QStringLiteral("sevenInchScreenshots"))->id,
              QStringLiteral("play-tablet-7"));
    EXPECT_EQ(StoreSlots::forUploadFolder(QStringLiteral("tenInchScreenshots"))->id,
              QStringLiteral("play-tablet-10"));
    // The slot play-feature exists, yet this name does not lead to it. An empty name likewise
    // gives null rather than the first slot without a folder.
    EXPECT_EQ(StoreSlots::forUploadFolder(QStringLiteral("featureGraphic")), nullptr);
    EXPECT_EQ(StoreSlots::forUploadFolder(QString()), nullptr);
}

TEST(StoreSlots, AcceptingListsTheSlotsOfOneStoreInTableOrder)
{
    QStringList play;
    // The result holds pointers to slots, in table order. play-feature is left out because it
    // takes one fixed size.
    for (const StoreSlot *slot : StoreSlots::accepting(PresetStore::playStore, QSize(1080, 1920)))
        play.append(slot->id);

    EXPECT_EQ(play, (QStringList{"play-phone", "play-tablet-7", "play-tablet-10"}));
    // The same size fits no App Store slot, which shows that the store argument limits the search.
    EXPECT_TRUE(StoreSlots::accepting(PresetStore::appStore, QSize(1080, 1920)).isEmpty());
    // Checks just the first match, so further slots accepting this size would not fail the test.
    EXPECT_EQ(StoreSlots::accepting(PresetStore::appStore, QSize(1206, 2622)).constFirst()->id,
              QStringLiteral("iphone-6-3"));
}

TEST(StoreSlots, SaysWhenTheTableWasChecked)
{
    // EXPECT_STREQ compares the characters, whereas EXPECT_EQ on C strings would compare pointers.
    // The expected text has to change together with the constant.
    EXPECT_STREQ(StoreSlots::kCheckedOn, "2026-11");
}

} // namespace
} // namespace vellumo

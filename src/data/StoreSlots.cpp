/*
 * Answers which store slot an image or preset belongs to, from one table built on the first call
 * of all(). The helpers above the table fill a StoreSlot either with exact sizes or with side and
 * ratio limits, and acceptsSize() picks its test by which of the two is there. The lookups return
 * pointers into that static table, so callers neither free them nor need to copy the slot.
 */
#include "data/StoreSlots.h"

#include "data/CatalogLookup.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr auto appStore = PresetStore::appStore;
constexpr auto playStore = PresetStore::playStore;
// How far a shape may be from 16:9 and still count as it: 1080 x 1920 is
// exact, 1440 x 2560 too; 1600 x 2560 (16:10) is not.
constexpr double kRatioTolerance = 0.01;

// The App Store: 1 to 10 images per slot and language; no documented file
// size limit, so 8 MB, Play's, is advice.
StoreSlot appStoreSlot(const char *id, const char *name, QList<QSize> sizes, QStringList presets)
{
    // The side and ratio limits keep their zero defaults, since a filled `sizes` list makes
    // acceptsSize() return before it reads them. bytesAreFirm stays false, which marks maxBytes as
    // advice.
    StoreSlot slot;
    slot.id = QString::fromUtf8(id);
    slot.name = QString::fromUtf8(name);
    slot.store = appStore;
    slot.sizes = std::move(sizes);
    slot.minCount = 1;
    slot.maxCount = 10;
    slot.maxBytes = 8 * kMegabyte;
    slot.presetIds = std::move(presets);
    return slot;
}

StoreSlot playSlot(const char *id, const char *name, const char *folder, int minSide, int maxSide,
                   double maxRatio, double exactRatio, int minCount, QStringList presets)
{
    // `sizes` stays empty on purpose: one entry there would switch acceptsSize() to exact matching
    // and the limits below would go unread. An exactRatio of 0 turns the 16:9 check off.
    StoreSlot slot;
    slot.id = QString::fromUtf8(id);
    slot.name = QString::fromUtf8(name);
    slot.store = playStore;
    slot.minSide = minSide;
    slot.maxSide = maxSide;
    slot.maxRatio = maxRatio;
    slot.exactRatio = exactRatio;
    slot.minCount = minCount;
    slot.maxCount = 8;
    slot.maxBytes = 8 * kMegabyte;
    slot.bytesAreFirm = true;
    slot.uploadFolder = QString::fromUtf8(folder);
    slot.presetIds = std::move(presets);
    return slot;
}

StoreSlot featureGraphic()
{
    StoreSlot slot;
    slot.id = QStringLiteral("play-feature");
    slot.name = QStringLiteral("Feature graphic");
    slot.store = playStore;
    slot.sizes = {QSize(1024, 500)};
    // 500 x 1024 is refused here. The upright limits of the other Play slots don't take 1024 x 500
    // either: its ratio is 2.048, above 2.0.
    slot.turns = false;
    slot.minCount = 1;
    slot.maxCount = 1;
    slot.maxBytes = 15 * kMegabyte;
    slot.bytesAreFirm = true;
    slot.presetIds = {QStringLiteral("play-feature")};
    return slot;
}

double longToShort(QSize size)
{
    const int shortSide = std::min(size.width(), size.height());
    // The cast comes before the division, or 1920 / 1080 would give 1 instead of 1.78. An empty
    // size yields 0 rather than a division by zero.
    return shortSide > 0 ? double(std::max(size.width(), size.height())) / shortSide : 0;
}

} // namespace

bool StoreSlot::acceptsSize(QSize size) const
{
    if (hasExactSizes()) {
        return std::any_of(sizes.cbegin(), sizes.cend(), [&](QSize listed) {
            return size == listed || (turns && size == listed.transposed());
        });
    }
    // Comparing short and long side instead of width and height lets both orientations pass. For
    // "play-phone", 1080 x 2160 is exactly 2.0 and accepted, while 1080 x 2400 is 2.22 and
    // refused.
    const int shortSide = std::min(size.width(), size.height());
    const int longSide = std::max(size.width(), size.height());
    if (shortSide < minSide || longSide > maxSide)
        return false;
    return maxRatio <= 0 || longToShort(size) <= maxRatio;
}

bool StoreSlot::hasExactRatio(QSize size) const
{
    // The tolerance is relative to the wanted ratio: 1600 x 2560 gives 1.6 / 1.778 = 0.9, which is
    // 0.1 off and fails. A slot without a wanted ratio passes every size.
    return exactRatio <= 0 || std::abs(longToShort(size) / exactRatio - 1) <= kRatioTolerance;
}

namespace StoreSlots {

const QList<StoreSlot> &all()
{
    // Checked 2026-11 against both stores' published specifications (see
    // kCheckedOn). Sizes are portrait, as the stores list them, but the Mac's.
    // Play's limit of a long side at most twice the short one holds for every
    // screenshot; its tablets' 16:9 is checked as advice (hasExactRatio).
    // clang-format off
    static const QList<StoreSlot> slots = {
        appStoreSlot("iphone-6-9", "iPhone, Dynamic Island, large (6.9\")",
                     {{1260, 2736}, {1290, 2796}, {1320, 2868}}, {"iphone-6-9"}),
        appStoreSlot("iphone-6-3", "iPhone, Dynamic Island, medium (6.3\")",
                     {{1179, 2556}, {1206, 2622}}, {"iphone-6-3"}),
        appStoreSlot("iphone-6-5", "iPhone, Face ID, large (6.5\")",
                     {{1284, 2778}, {1242, 2688}}, {"iphone-6-7", "iphone-6-5"}),
        appStoreSlot("iphone-6-1", "iPhone, Face ID, medium (6.1\")",
                     {{1170, 2532}, {1125, 2436}, {1080, 2340}}, {}),
        appStoreSlot("iphone-5-5", "iPhone, Home button (5.5\")",
                     {{1242, 2208}}, {"iphone-5-5"}),
        appStoreSlot("ipad-13", "iPad 13\"",
                     {{2064, 2752}, {2048, 2732}}, {"ipad-13", "ipad-12-9"}),
        appStoreSlot("ipad-11", "iPad 11\"",
                     {{1488, 2266}, {1668, 2420}, {1668, 2388}, {1640, 2360}}, {}),
        appStoreSlot("mac", "Mac",
                     {{1280, 800}, {1440, 900}, {2560, 1600}, {2880, 1800}}, {}),
        //       id                name                         upload folder           sides        long/short  16:9    min  presets
        playSlot("play-phone",     "Phone screenshots",         "phoneScreenshots",     320,  3840,  2.0,        0,      2,   {"play-phone"}),
        playSlot("play-tablet-7",  "7-inch tablet screenshots", "sevenInchScreenshots", 320,  3840,  2.0,        16.0/9, 0,   {}),
        playSlot("play-tablet-10", "10-inch tablet screenshots","tenInchScreenshots",   1080, 7680,  2.0,        16.0/9, 0,   {"play-tablet"}),
        featureGraphic(),
    };
    // clang-format on
    return slots;
}

const StoreSlot *find(const QString &id)
{
    return findById(all(), id);
}

const StoreSlot *forPreset(const QString &presetId)
{
    // The first slot listing the preset wins, so a preset id should stand in one row only. Slot
    // and preset ids may differ: preset "iphone-6-7" fills slot "iphone-6-5".
    const QList<StoreSlot> &slots = all();
    const auto found = std::find_if(slots.cbegin(), slots.cend(),
                                    [&](const StoreSlot &slot) { return slot.presetIds.contains(presetId); });
    return found != slots.cend() ? &*found : nullptr;
}

const StoreSlot *forUploadFolder(const QString &folder)
{
    const QList<StoreSlot> &slots = all();
    const auto found = std::find_if(slots.cbegin(), slots.cend(), [&](const StoreSlot &slot) {
        // Slots without an upload folder are passed over; otherwise an empty `folder` would match
        // the first App Store row.
        return !slot.uploadFolder.isEmpty() && slot.uploadFolder == folder;
    });
    return found != slots.cend() ? &*found : nullptr;
}

QList<const StoreSlot *> accepting(PresetStore store, QSize size)
{
    // A size need not single out a slot: 1080 x 1920 fits the phone and both tablet slots of Play.
    // The list is empty when nothing fits.
    QList<const StoreSlot *> found;
    for (const StoreSlot &slot : all()) {
        if (slot.store == store && slot.acceptsSize(size))
            found.append(&slot);
    }
    return found;
}

} // namespace StoreSlots

} // namespace vellumo

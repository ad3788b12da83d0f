#include "services/UploadLayout.h"

#include "data/ExportPresets.h"
#include "models/ExportPreset.h"
#include "models/StoreLanguage.h"
#include "services/ExportNames.h"

#include <QList>

namespace vellumo::UploadLayout {

namespace {

// Which store slot each preset fills and, on Google Play, which images folder
// holds it. One table for the layout and the manifest, so that a preset
// added to the catalog is one row here.
struct PresetSlot {
    const char *presetId;
    const char *slot;
    const char *playFolder; // Google Play presets only
};

// clang-format off
constexpr PresetSlot kSlots[] = {
    //  preset           slot                    Play images folder
    {"iphone-6-9",    "iphone-6-9",           nullptr},
    {"iphone-6-3",    "iphone-6-3",           nullptr},
    {"iphone-6-7",    "iphone-6-5",           nullptr},
    {"iphone-6-5",    "iphone-6-5",           nullptr},
    {"iphone-5-5",    "iphone-5-5",           nullptr},
    {"ipad-13",       "ipad-13",              nullptr},
    {"ipad-12-9",     "ipad-13",              nullptr},
    {"play-phone",    "play-phone",           "phoneScreenshots"},
    {"play-tablet-7", "play-tablet-7",        "sevenInchScreenshots"},
    {"play-tablet",   "play-tablet-10",       "tenInchScreenshots"},
    {"play-feature",  "play-feature-graphic", nullptr},
};
// clang-format on

const PresetSlot *slotRow(const QString &presetId)
{
    for (const PresetSlot &row : kSlots) {
        if (presetId == QLatin1String(row.presetId))
            return &row;
    }
    return nullptr;
}

bool isNewerIpad(const QString &presetId)
{
    return slotOf(presetId) == QLatin1String("ipad-13");
}

Placement leftOut(const QString &why)
{
    return {QString(), why};
}

} // namespace

Placement place(const ExportPreset &preset, const QString &language, std::optional<int> number)
{
    const StoreLanguage *known = StoreLanguages::find(language);
    const QString numbered = number ? ExportNames::two(*number) : QString();
    switch (preset.store) {
    case PresetStore::appStore: {
        if (!known || known->appStoreCode.isEmpty())
            return leftOut(
                QStringLiteral("the App Store has no listing in %1 (%2): its %3 images are left out")
                    .arg(StoreLanguages::nameOf(language), language, preset.id));
        const QString tail = isNewerIpad(preset.id) ? QStringLiteral("_ipadPro129") : QString();
        return {QStringLiteral("fastlane/screenshots/%1/%2_%3%4.png")
                    .arg(known->appStoreCode, numbered, preset.id, tail),
                {}};
    }
    case PresetStore::playStore: {
        if (!known || known->playCode.isEmpty())
            return leftOut(QStringLiteral("Google Play has no listing in %1 (%2): its %3 images are left out")
                               .arg(StoreLanguages::nameOf(language), language, preset.id));
        const QString images = QStringLiteral("fastlane/metadata/android/%1/images/").arg(known->playCode);
        if (ExportPresets::isFeatureGraphic(preset))
            return {images + QStringLiteral("featureGraphic.png"), {}};
        const PresetSlot *row = slotRow(preset.id);
        if (!row || !row->playFolder)
            return leftOut(QStringLiteral("Google Play has no images folder for %1: its images are left out")
                               .arg(preset.id));
        return {images + QLatin1String(row->playFolder) + QLatin1Char('/') + numbered +
                    QStringLiteral(".png"),
                {}};
    }
    case PresetStore::social:
        return {QStringLiteral("social/%1/%2_%3.png").arg(language, numbered, preset.id), {}};
    }
    return leftOut(QStringLiteral("%1 belongs to no store").arg(preset.id));
}

QString slotOf(const QString &presetId)
{
    const PresetSlot *row = slotRow(presetId);
    return row ? QString::fromLatin1(row->slot) : QString();
}

QString name(ExportLayout layout)
{
    return layout == ExportLayout::upload ? QStringLiteral("upload") : QStringLiteral("dated");
}

std::optional<ExportLayout> fromName(const QString &name)
{
    if (name == QLatin1String("dated"))
        return ExportLayout::dated;
    if (name == QLatin1String("upload"))
        return ExportLayout::upload;
    return std::nullopt;
}

} // namespace vellumo::UploadLayout

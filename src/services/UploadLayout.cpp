/*
 * Turns a preset, a language and an optional page number into the relative path the image gets in
 * the upload layout, or into a sentence saying why it gets none. The preset's store picks the
 * branch; the language table supplies the folder codes and the slot table the Play folders. No
 * file is touched, and an image left out is an ordinary result, not an error.
 */
#include "services/UploadLayout.h"

#include "data/ExportPresets.h"
#include "data/StoreSlots.h"
#include "models/ExportPreset.h"
#include "models/StoreLanguage.h"
#include "services/ExportNames.h"

#include <QList>

namespace vellumo::UploadLayout {

namespace {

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
    // Stays empty without a number; only the feature graphic can do without one, since every other
    // path builds its file name from it.
    const QString numbered = number ? ExportNames::two(*number) : QString();
    switch (preset.store) {
    case PresetStore::appStore: {
        if (!known || known->appStoreCode.isEmpty())
            return leftOut(
                QStringLiteral("the App Store has no listing in %1 (%2): its %3 images are left out")
                    .arg(StoreLanguages::nameOf(language), language, preset.id));
        const QString tail = isNewerIpad(preset.id) ? QStringLiteral("_ipadPro129") : QString();
        // All arguments are filled in one pass, so a percent sign inside one is not expanded
        // again. Code en-US, page 3 and a preset p give fastlane/screenshots/en-US/03_p.png.
        return {QStringLiteral("fastlane/screenshots/%1/%2_%3%4.png")
                    .arg(known->appStoreCode, numbered, preset.id, tail),
                {}};
    }
    case PresetStore::playStore: {
        if (!known || known->playCode.isEmpty())
            return leftOut(QStringLiteral("Google Play has no listing in %1 (%2): its %3 images are left out")
                               .arg(StoreLanguages::nameOf(language), language, preset.id));
        const QString images = QStringLiteral("fastlane/metadata/android/%1/images/").arg(known->playCode);
        // Comes before the slot lookup because the graphic lies directly in images/ and needs
        // neither a slot folder nor a number.
        if (ExportPresets::isFeatureGraphic(preset))
            return {images + QStringLiteral("featureGraphic.png"), {}};
        const StoreSlot *slot = StoreSlots::forPreset(preset.id);
        if (!slot || slot->uploadFolder.isEmpty())
            return leftOut(QStringLiteral("Google Play has no images folder for %1: its images are left out")
                               .arg(preset.id));
        return {images + slot->uploadFolder + QLatin1Char('/') + numbered + QStringLiteral(".png"), {}};
    }
    case PresetStore::social:
        // The language goes in as given, so one the stores do not know still gets a place.
        return {QStringLiteral("social/%1/%2_%3.png").arg(language, numbered, preset.id), {}};
    }
    return leftOut(QStringLiteral("%1 belongs to no store").arg(preset.id));
}

// The slot is the stores' table's (StoreSlots), so the layout, the manifest
// and the preflight name it alike.
QString slotOf(const QString &presetId)
{
    const StoreSlot *slot = StoreSlots::forPreset(presetId);
    return slot ? slot->id : QString();
}

QString name(ExportLayout layout)
{
    return layout == ExportLayout::upload ? QStringLiteral("upload") : QStringLiteral("dated");
}

std::optional<ExportLayout> fromName(const QString &name)
{
    // The match is exact: "Upload" with a capital gives no layout.
    if (name == QLatin1String("dated"))
        return ExportLayout::dated;
    if (name == QLatin1String("upload"))
        return ExportLayout::upload;
    return std::nullopt;
}

} // namespace vellumo::UploadLayout

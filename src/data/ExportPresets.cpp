/*
 * Holds the fixed export sizes and answers which of them a project uses. One static table feeds
 * the lookups, the per-store lists and the short list of canvas choices. A project's preset id is
 * resolved through byId, so canvasSize gets a preset even for an unknown id.
 */
#include "data/ExportPresets.h"

#include "data/CatalogLookup.h"
#include "models/Project.h"

namespace vellumo {

namespace ExportPresets {

namespace {

// Texts are read as UTF-8 because they may go beyond ASCII: the description of "ipad-12-9"
// contains an en dash.
ExportPreset preset(const char *id, const char *label, const char *description, int width, int height,
                    PresetStore store, bool rotatable)
{
    return {QString::fromUtf8(id),
            QString::fromUtf8(label),
            QString::fromUtf8(description),
            QSizeF(width, height),
            store,
            rotatable};
}

constexpr auto appStore = PresetStore::appStore;
constexpr auto playStore = PresetStore::playStore;
constexpr auto social = PresetStore::social;

} // namespace

const QList<ExportPreset> &all()
{
    // clang-format off
    static const QList<ExportPreset> presets = {
        //     id               label               description                     w     h     store      rotatable
        preset("iphone-6-9",    "6.9\"",            "iPhone 16/17 Pro Max",         1290, 2796, appStore,  true),
        preset("iphone-6-3",    "6.3\"",            "iPhone 16/17 Pro",             1206, 2622, appStore,  true),
        preset("iphone-6-7",    "6.7\"",            "iPhone 14/15 Plus",            1284, 2778, appStore,  true),
        preset("iphone-6-5",    "6.5\"",            "iPhone 11 Pro Max",            1242, 2688, appStore,  true),
        preset("iphone-5-5",    "5.5\"",            "iPhone 8 Plus",                1242, 2208, appStore,  true),
        preset("ipad-13",       "iPad 13\"",        "iPad Pro (M4)",                2064, 2752, appStore,  true),
        preset("ipad-12-9",     "iPad 12.9\"",      "iPad Pro (2nd–6th gen)",       2048, 2732, appStore,  true),
        preset("play-phone",    "Play phone",       "Google Play phone",            1080, 1920, playStore, true),
        preset("play-tablet",   "Play tablet",      "Google Play 10\"",             1600, 2560, playStore, true),
        preset("play-feature",  "Feature graphic",  "Google Play banner",           1024,  500, playStore, false),
        preset("social-square", "Square",           "Instagram / LinkedIn",         1080, 1080, social,    false),
        preset("social-story",  "Story",            "Instagram / TikTok",           1080, 1920, social,    false),
        preset("social-og",     "OG image",         "Link preview card",            1200,  630, social,    false),
    };
    // clang-format on
    return presets;
}

const QList<ExportPreset> &canvasChoices()
{
    // These are copies of table rows. byId answers a mistyped id with "iphone-6-9", so a typo here
    // would show up as a repeat of the first choice.
    static const QList<ExportPreset> choices = {
        byId(QStringLiteral("iphone-6-9")), byId(QStringLiteral("iphone-6-5")),
        byId(QStringLiteral("ipad-13")), byId(QStringLiteral("play-phone")),
        byId(QStringLiteral("social-square"))};
    return choices;
}

const ExportPreset *find(const QString &id)
{
    return findById(all(), id);
}

const ExportPreset &byId(const QString &id)
{
    const ExportPreset *found = find(id);
    // The fallback is dereferenced unchecked, so "iphone-6-9" must stay in the table.
    return found ? *found : *find(QStringLiteral("iphone-6-9"));
}

// Returns copies in table order: playStore gives "play-phone", "play-tablet" and "play-feature".
QList<ExportPreset> forStore(PresetStore store)
{
    QList<ExportPreset> result;
    for (const ExportPreset &preset : all()) {
        if (preset.store == store) {
            result.append(preset);
        }
    }
    return result;
}

QList<PresetStore> stores()
{
    // Written by hand and not gathered from the table, so a new store must be added here and in
    // storeTitle.
    return {appStore, playStore, social};
}

QString storeTitle(PresetStore store)
{
    // Leaving out a default case lets the compiler warn when a new store has no title. The empty
    // string below is for values outside the enumerators.
    switch (store) {
    case PresetStore::appStore:
        return QStringLiteral("App Store");
    case PresetStore::playStore:
        return QStringLiteral("Google Play");
    case PresetStore::social:
        return QStringLiteral("Social");
    }
    return {};
}

bool isFeatureGraphic(const QString &presetId)
{
    // Compares the id as it stands, without a lookup. An unknown id gives false, which agrees with
    // byId, as that would resolve it to a phone preset.
    return presetId == QLatin1String("play-feature");
}

bool isFeatureGraphic(const ExportPreset &preset)
{
    return isFeatureGraphic(preset.id);
}

const ExportPreset &of(const Project &project)
{
    return byId(project.presetId);
}

QSizeF canvasSize(const Project &project)
{
    // For an unknown preset id the size comes from the 1290 by 2796 row, with the project's own
    // orientation flag still passed on.
    return of(project).sizeFor(project.landscape);
}

} // namespace ExportPresets

} // namespace vellumo

/*
 * Derives changed copies of a page and answers questions about its screenshots and translations.
 * No method alters the scene it is called on: copyWith() and inLanguage() start from a full copy
 * and overwrite fields in that. Lookups by slot go through shotIn(), which needs both the device
 * class and the language to match and does not fall back to another slot.
 */
#include "models/Scene.h"

namespace vellumo {

Scene Scene::copyWith(const SceneChanges &changes) const
{
    Scene copy = *this;
    // An absent shotId in the changes means "keep", so removing the screenshot needs its own flag.
    if (changes.clearShot)
        copy.shotId.reset();
    else if (changes.shotId)
        copy.shotId = changes.shotId;
    copy.deviceId = changes.deviceId.value_or(deviceId);
    copy.finishId = changes.finishId.value_or(finishId);
    copy.background = changes.background.value_or(background);
    copy.templateSpec = changes.templateSpec.value_or(templateSpec);
    copy.text = changes.text.value_or(text);
    copy.deviceOrientation = changes.deviceOrientation.value_or(deviceOrientation);
    copy.orientationByHand = changes.orientationByHand.value_or(orientationByHand);
    copy.slotShots = changes.slotShots.value_or(slotShots);
    copy.translations = changes.translations.value_or(translations);
    copy.backgroundAcrossRow = changes.backgroundAcrossRow.value_or(backgroundAcrossRow);
    return copy;
}

std::optional<QString> Scene::shotIn(const ShotSlot &slot) const
{
    const auto found = slotShots.constFind(slot);
    return found == slotShots.cend() ? std::nullopt : std::optional(*found);
}

QList<QString> Scene::allShotIds() const
{
    // The page's own screenshot comes first, then the slots in key order. An id used twice is
    // listed twice.
    QList<QString> ids;
    if (shotId)
        ids.append(*shotId);
    for (const QString &id : slotShots)
        ids.append(id);
    return ids;
}

Scene Scene::inLanguage(const QString &language) const
{
    Scene drawn = *this;
    if (const auto words = translations.constFind(language); words != translations.cend()) {
        if (!words->headline.trimmed().isEmpty())
            drawn.text.headline = words->headline;
        if (!words->subhead.trimmed().isEmpty())
            drawn.text.subhead = words->subhead;
    }
    if (const std::optional<QString> phone = shotIn({DeviceClass::phone, language}))
        drawn.shotId = phone;
    // The language's tablet screenshot replaces the one for every language in the copy, so
    // tabletShotId() on the result returns it.
    if (const std::optional<QString> tablet = shotIn({DeviceClass::tablet, language}))
        drawn.slotShots.insert(ShotSlot::tablet(), *tablet);
    return drawn;
}

bool Scene::isTranslatedInto(const QString &language) const
{
    const auto words = translations.constFind(language);
    // A blank field needs no translation, so a page without any words counts as translated even
    // with no entry.
    const bool headline = text.headline.trimmed().isEmpty() ||
                          (words != translations.cend() && !words->headline.trimmed().isEmpty());
    const bool subhead = text.subhead.trimmed().isEmpty() ||
                         (words != translations.cend() && !words->subhead.trimmed().isEmpty());
    return headline && subhead;
}

} // namespace vellumo

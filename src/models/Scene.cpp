#include "models/Scene.h"

namespace vellumo {

Scene Scene::copyWith(const SceneChanges &changes) const
{
    Scene copy = *this;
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
    QList<QString> ids;
    if (shotId)
        ids.append(*shotId);
    for (const QString &id : slotShots)
        ids.append(id);
    return ids;
}

} // namespace vellumo

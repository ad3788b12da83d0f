#pragma once

#include "models/Background.h"
#include "models/Enums.h"
#include "models/ShotSlot.h"
#include "models/TemplateSpec.h"
#include "models/TextBlock.h"

#include <QList>
#include <QString>

#include <optional>

namespace vellumo {

// A page's caption in one of its project's other languages: the words only,
// since the style is the page's in every language.
struct Translation {
    QString headline;
    QString subhead;

    bool operator==(const Translation &) const = default;
};

// A page's translations by language code; only the languages the user gave
// one for. The project's primary language is the page's own caption.
using Translations = QMap<QString, Translation>;

// Arguments of Scene::copyWith; a field left out keeps its value.
struct SceneChanges {
    std::optional<QString> shotId;
    bool clearShot = false; // wins over `shotId`
    std::optional<QString> deviceId;
    std::optional<QString> finishId;
    std::optional<Background> background;
    std::optional<TemplateSpec> templateSpec;
    std::optional<TextBlock> text;
    std::optional<DeviceOrientation> deviceOrientation;
    std::optional<bool> orientationByHand;
    std::optional<SlotShots> slotShots;
    std::optional<Translations> translations;
    std::optional<bool> backgroundAcrossRow;
};

// One page: a screenshot in a device over a background, with a caption.
// (`templateSpec` is the page's template; `template` is a C++ keyword.)
struct Scene {
    QString id;
    std::optional<QString> shotId; // absent: no screenshot yet
    QString deviceId = QStringLiteral("iphone-17-pro");
    QString finishId = QStringLiteral("natural-titanium");
    Background background;
    TemplateSpec templateSpec;
    TextBlock text;
    DeviceOrientation deviceOrientation = DeviceOrientation::portrait;
    // The user turned the device themselves: a new screenshot leaves it as
    // it is, where otherwise the device follows the screenshot's shape.
    bool orientationByHand = false;
    // The page's other screenshots (its tablet screenshot, ...); empty for a
    // page that has only its phone screenshot.
    SlotShots slotShots;
    Translations translations;
    // The background is drawn as one piece across the project's row of pages,
    // and the page shows its slice of it by its place in the row (a kind that
    // cannot continue, such as a solid, is drawn as the page's own). Kept on
    // the page rather than in its background, so that it stays when another
    // background is picked.
    bool backgroundAcrossRow = false;

    Scene copyWith(const SceneChanges &changes) const;

    // The screenshot of `slot`, absent when the page has none there.
    std::optional<QString> shotIn(const ShotSlot &slot) const;
    std::optional<QString> tabletShotId() const { return shotIn(ShotSlot::tablet()); }
    // Every screenshot the page names: its phone screenshot and each slot's.
    QList<QString> allShotIds() const;

    // The page as it draws in `language`, one of its project's other
    // languages: its words in that language where it has them (a field
    // without a translation keeps the page's own words, so a caption is
    // never empty), and that language's screenshots where it has its own.
    // Every other field is shared by all languages.
    Scene inLanguage(const QString &language) const;
    // True when every field of the caption that has words has them in
    // `language` too.
    bool isTranslatedInto(const QString &language) const;

    bool operator==(const Scene &) const = default;
};

} // namespace vellumo

#pragma once

#include "models/Background.h"
#include "models/Enums.h"
#include "models/TemplateSpec.h"
#include "models/TextBlock.h"

#include <QString>

#include <optional>

namespace vellumo {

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

    Scene copyWith(const SceneChanges &changes) const;

    bool operator==(const Scene &) const = default;
};

} // namespace vellumo

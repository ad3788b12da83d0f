#pragma once

#include "models/Enums.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace vellumo {

// Arguments of TemplateSpec::copyWith; a field left out keeps its value.
struct TemplateSpecChanges {
    std::optional<CaptionPlacement> placement;
    std::optional<double> deviceWidthFactor;
    std::optional<double> deviceHeightFactor;
    std::optional<QPointF> deviceOffset;
    std::optional<double> rotationZ;
    std::optional<double> tiltX;
    std::optional<double> tiltY;
    std::optional<double> captionFlex;
    std::optional<double> padding;
    std::optional<double> shadow;
    std::optional<bool> bleed;
};

// The layout of a page. Lengths are fractions of the canvas, angles turns.
struct TemplateSpec {
    QString id = QStringLiteral("custom");
    QString name = QStringLiteral("Custom");
    CaptionPlacement placement = CaptionPlacement::above;
    double deviceWidthFactor = 0.72;          // of the canvas width
    std::optional<double> deviceHeightFactor; // of the canvas height; wins when present
    QPointF deviceOffset;                     // dx of the width, dy of the height
    double rotationZ = 0.0;
    double tiltX = 0.0;
    double tiltY = 0.0;
    double captionFlex = 0.26;         // caption band height, of the canvas height
    double headlineSizeFactor = 0.068; // of the canvas width
    double subheadSizeFactor = 0.034;  // of the canvas width
    double padding = 0.09;             // outer margin, of the canvas width
    double shadow = 0.5;
    bool bleed = false;
    bool showDevice = true;

    // `id`, `name`, the two size factors and `showDevice` are always kept;
    // a height factor can be replaced but never removed here.
    TemplateSpec copyWith(const TemplateSpecChanges &changes) const;

    bool operator==(const TemplateSpec &) const = default;
};

} // namespace vellumo

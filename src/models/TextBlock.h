#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QString>

#include <optional>

namespace vellumo {

// Arguments of TextBlock::copyWith; a field left out keeps its value.
struct TextBlockChanges {
    std::optional<QString> headline;
    std::optional<QString> subhead;
    std::optional<CaptionPlacement> placement;
    std::optional<TextAlignment> align;
    std::optional<QString> fontFamily;
    std::optional<int> weight;
    std::optional<Color> color;
    bool clearSubheadColor = false;
    std::optional<double> sizeScale;
    std::optional<double> letterSpacing;
    std::optional<double> lineHeight;
};

// The caption of a page: a headline and a supporting line.
struct TextBlock {
    QString headline;
    QString subhead;
    CaptionPlacement placement = CaptionPlacement::above;
    TextAlignment align = TextAlignment::center;
    QString fontFamily = QStringLiteral("Inter"); // "System" is the platform's font
    int weight = 700;                             // headline weight, 100 to 900
    Color color{0xFFFFFFFF};
    std::optional<Color> subheadColor; // absent: derived from `color`
    double sizeScale = 1.0;
    double letterSpacing = -0.02; // fraction of the font size
    double lineHeight = 1.12;     // multiple of the font size

    // True when hidden, or when both lines are blank.
    bool isEmpty() const;
    // `subheadColor`, or `color` at 72 % alpha (0xB8) when there is none.
    Color effectiveSubheadColor() const;

    // A subhead colour cannot be set here, only kept or cleared; a caption
    // with a chosen subhead colour is built directly.
    TextBlock copyWith(const TextBlockChanges &changes) const;

    bool operator==(const TextBlock &) const = default;
};

} // namespace vellumo

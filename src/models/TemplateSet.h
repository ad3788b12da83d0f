#pragma once

#include "models/Background.h"
#include "models/Color.h"
#include "models/Enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace vellumo {

// One page of a template set: its layout, background, sample copy and colours.
struct SetPage {
    QString templateId;
    Background background;
    QString headline;
    QString subhead; // may be empty
    Color color;
    std::optional<Color> subheadColor;  // absent: derived from `color`
    std::optional<TextAlignment> align; // absent: the set's alignment
    double sizeScale = 1.0;
};

// A styled five-page listing that restyles every page of a project at once.
struct TemplateSet {
    QString id;
    QString name;
    QString description; // one sentence; read out by the card's accessible name
    QString fontFamily;
    int weight = 700;
    double letterSpacing = -0.02;
    double lineHeight = 1.1;
    TextAlignment align = TextAlignment::center;
    QList<SetPage> pages; // exactly five
    // The pages' backgrounds run on from page to page, drawn as one piece
    // across the row; off for sets whose pages were drawn as mirrored halves.
    bool backgroundAcrossRow = false;
};

} // namespace vellumo

#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

namespace vellumo {

// The group a preset belongs to, titled "App Store", "Google Play", "Social".
enum class PresetStore { appStore, playStore, social };

// One output image size that a store or a social network asks for.
struct ExportPreset {
    QString id;
    QString label;       // shown on chips and used in exported file names
    QString description; // the devices or use the size is meant for
    QSizeF size;         // whole pixels, in the preset's own orientation
    PresetStore store = PresetStore::appStore;
    bool rotatable = false;

    // Width and height exchanged when landscape and the preset can turn.
    QSizeF sizeFor(bool landscape) const;
};

} // namespace vellumo

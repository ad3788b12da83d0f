#pragma once

#include "models/ExportPreset.h"

#include <QList>
#include <QSizeF>
#include <QString>

namespace vellumo {

struct Project;

// The fixed list of output sizes, built once.
namespace ExportPresets {
const QList<ExportPreset> &all();
// The five sizes offered as a new project's canvas.
const QList<ExportPreset> &canvasChoices();
// Exact, case-sensitive lookup; null when the id is unknown.
const ExportPreset *find(const QString &id);
// Exact, case-sensitive lookup; "iphone-6-9" when the id is unknown.
const ExportPreset &byId(const QString &id);
QList<ExportPreset> forStore(PresetStore store);
// The stores in the order their presets are listed: App Store, Google Play,
// Social.
QList<PresetStore> stores();
// The heading a store's presets are grouped under: "App Store", "Google
// Play", "Social".
QString storeTitle(PresetStore store);

// Google Play's feature graphic: one banner per listing, not one image per
// page, so a project exports one of it, composed as a banner.
bool isFeatureGraphic(const ExportPreset &preset);
bool isFeatureGraphic(const QString &presetId);

// The preset that sizes a project's canvas ("iphone-6-9" when unknown).
const ExportPreset &of(const Project &project);
// The size every page of `project` is designed, previewed and exported at.
QSizeF canvasSize(const Project &project);
} // namespace ExportPresets

} // namespace vellumo

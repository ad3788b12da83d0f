#pragma once

#include "models/ExportPreset.h"
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// What the stores refuse, or hold against a listing, that the preflight of a
// project checks: how many images each slot takes, which sizes it accepts,
// and the words Google Play does not want on its graphics. Each group names
// the date it was checked; the stores change them every year.
namespace vellumo::PreflightRules {

// The slots were checked in late 2026 (App Store Connect's screenshot
// specifications, Play Console's graphic assets). The counts stand here
// until the stores' slots are one table beside the presets.
inline constexpr const char *kSlotsChecked = "2026-11";

// One store slot our presets fill: the presets that go up in it, the images
// it takes per language, and whether the count holds the feature graphic.
struct SlotCount {
    QString name;          // as the message names it: "App Store 6.5\""
    QStringList presetIds; // every chosen one of them adds its images
    int least = 1;
    int most = 10;
};

// Every slot a chosen preset fills; social sizes fill none.
const QList<SlotCount> &slotCounts();
// The slot `presetId` goes up in, or null.
const SlotCount *slotOf(const QString &presetId);

// Why no slot of `preset`'s store takes an image of `size` pixels, or none
// when one does (social sizes go to no store and pass).
std::optional<QString> sizeRefusal(const ExportPreset &preset, QSizeF size);

// Play's words against calls to action and claims of rank, price or
// promotion, in the languages listed, each group with the date it was
// checked. Matched as whole words, ignoring case.
inline constexpr const char *kPlayWordsChecked = "2026-11";
struct PlayWords {
    QString language; // a language's prefix ("de"), or empty for every language
    QStringList phrases;
};
const QList<PlayWords> &playWords();

// The first of Play's phrases `text` holds in `language` (a store code),
// as it stands in the list; empty when none.
QString playWordIn(const QString &text, const QString &language);

} // namespace vellumo::PreflightRules

#pragma once

#include "models/ExportPreset.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vellumo {

// One place of a store listing that takes a kind of image, with what the
// store accepts there. An App Store slot takes exact pixel sizes; a Google
// Play slot takes any size within its side and ratio limits (the feature
// graphic's limits leave one size).
struct StoreSlot {
    QString id;   // stable, short: "iphone-6-9", "play-phone"
    QString name; // the store's own name for it
    PresetStore store = PresetStore::appStore;
    // The accepted sizes as the store lists them; the pair turned is taken
    // too when `turns`. Empty: any size within the side and ratio limits.
    QList<QSize> sizes;
    bool turns = true;
    int minSide = 0; // Play: each side at least this, and at most maxSide
    int maxSide = 0;
    double maxRatio = 0;   // Play: the long side at most this many short sides
    double exactRatio = 0; // Play's tablets: long / short should be this (16:9)
    int minCount = 0;      // images per language
    int maxCount = 0;
    qint64 maxBytes = 0;
    bool bytesAreFirm = false; // the store refuses a larger file (else it is advice)
    QString uploadFolder;      // Play's upload layout: "phoneScreenshots"
    QStringList presetIds;     // our presets whose images fill it

    // Whether the store takes an image of `size` here: one of the exact
    // sizes, or sides within the limits and the long side within maxRatio.
    // The 16:9 that Play names for tablets is checked apart (`hasExactRatio`):
    // the upload takes other shapes, and the listing shows them letterboxed.
    bool acceptsSize(QSize size) const;
    bool hasExactRatio(QSize size) const;
    bool hasExactSizes() const { return !sizes.isEmpty(); }
};

// The screenshot slots of the App Store and Google Play, as they stood when
// last checked: next year's change is an edit of the table.
namespace StoreSlots {

inline constexpr const char *kCheckedOn = "2026-11";

// Every slot: the App Store's, then Google Play's.
const QList<StoreSlot> &all();
const StoreSlot *find(const QString &id);
// The slot the images of preset `presetId` go to; null for a social size.
const StoreSlot *forPreset(const QString &presetId);
// The Play slot whose upload folder is `folder` ("tenInchScreenshots").
const StoreSlot *forUploadFolder(const QString &folder);
// The slots of `store` that take an image of `size`, in table order.
QList<const StoreSlot *> accepting(PresetStore store, QSize size);

} // namespace StoreSlots

} // namespace vellumo

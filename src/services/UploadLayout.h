#pragma once

#include <QString>

#include <optional>

namespace vellumo {

struct ExportPreset;

// How an export lays out its files: a dated folder of named images, or the
// folders the stores' upload tools read.
enum class ExportLayout { dated, upload };

// Where the upload layout puts each image, relative to the folder it goes
// into:
//   fastlane/screenshots/<App Store code>/<NN>_<preset id>.png
//   fastlane/metadata/android/<Play code>/images/<kind>Screenshots/<NN>.png
//   fastlane/metadata/android/<Play code>/images/featureGraphic.png
//   social/<language code>/<NN>_<preset id>.png
// The upload tool takes the App Store slot from the pixel size and the order
// from the names, so NN is zero-padded; the 13" and 12.9" iPad files carry
// "ipadPro129", which is how the tool tells the newer iPad slot.
namespace UploadLayout {

// Where an image goes, or why it has no place.
struct Placement {
    QString path;    // relative; empty when the image is left out
    QString leftOut; // why, when it is
};

// The place of page `number` (none: the feature graphic) of `preset` in the
// language the project names `language`. A language one store lacks is left
// out of that store.
Placement place(const ExportPreset &preset, const QString &language, std::optional<int> number);

// The store slot a preset's images fill, by a short stable name
// ("iphone-6-9", "ipad-13", "play-phone"); empty for the social presets.
QString slotOf(const QString &presetId);

// "dated" or "upload".
QString name(ExportLayout layout);
std::optional<ExportLayout> fromName(const QString &name);

} // namespace UploadLayout

} // namespace vellumo

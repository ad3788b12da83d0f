#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace vellumo {

// The upright faces of a family: standard weight (100 ... 900) -> style name.
using FaceWeights = QMap<int, QString>;

// Registers a caption family's shipped faces with the application font
// database: every "{family without spaces}_*.ttf" in `fontsDirectory`. A file
// is registered once per process however often its family is loaded. Runs on
// the GUI thread only. Gives the family's upright faces, or nothing when the
// family has no files there, a file cannot be registered, or a file does not
// hold that family.
std::optional<FaceWeights> registerCaptionFamily(const QString &fontsDirectory, const QString &family);

// The face weight nearest to `weight`; ties go to the lighter face up to 500
// and to the heavier one above. `faces` must not be empty.
int nearestFaceWeight(const FaceWeights &faces, int weight);

// The standard weight a style name stands for ("ExtraLight" -> 200, "Bold
// Italic" -> 700), or 0 when the name is not one of the standard ones.
int weightOfStyleName(const QString &style);

} // namespace vellumo

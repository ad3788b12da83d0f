#pragma once

#include "models/Problem.h"

#include <QList>
#include <QSize>
#include <QString>

// Checks a folder of images as the App Store and Google Play will at upload:
// any images, not only ours. Folders are understood by their names:
//   fastlane/screenshots/<App Store code>/NN_<name>.png  (slot by pixel size)
//   fastlane/metadata/android/<Play code>/images/<phoneScreenshots|
//     sevenInchScreenshots|tenInchScreenshots>/NN.png, …/images/featureGraphic.png
//   <project>-<yyyyMMdd>-<HHmmss>[/<code>]/<name>_<label>[_NN].png  (our
//     dated export folders; slot by the preset the label names)
// Any other image is checked against every slot, and one that fits none is
// an error. Counts are checked where the folders say what a listing holds.
//
// Files are read as the user's: regular files only, each through
// readRegularFile with the screenshot size cap. Links inside the folder are
// never followed, wherever they point: a link is a problem of its own, and
// what it points at is not checked (the folder named may be a link). Hidden files and folders (".git") are
// passed over, and so are files that are no images (manifest.json, the upload tool's text files) and the
// upload layout's images for other places (the app icon). Safe on any thread.

namespace vellumo {

// A problem with the short, stable id of the rule that found it: "alpha",
// "size", "count". `problem.where.file` is the path relative to the folder
// checked ("" for the folder itself).
struct FileProblem {
    QString rule;
    Problem problem;
};

// An image that was read: its slot id ("" when it fills none, as a social
// size does, or could not be read), pixel size and bytes.
struct CheckedFile {
    QString path;
    QString slot;
    QSize size;
    qint64 bytes = 0;
};

struct FilePreflightReport {
    QList<CheckedFile> files;
    QList<FileProblem> problems;

    bool hasErrors() const;
    qsizetype count(Problem::Severity severity) const;
};

// The rules, each with what it checks, for the README and `--help`.
struct FileRule {
    const char *id;
    const char *checks;
};
const QList<FileRule> &filePreflightRules();

// Checks every image in `root` (a folder, or one file), in path order.
FilePreflightReport preflightFiles(const QString &root);

} // namespace vellumo

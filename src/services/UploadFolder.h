#pragma once

#include "services/ExportManifest.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The file work of an export in the upload layout, whose names are fixed by
// the upload tools: a re-export must write over its own earlier files and
// take away those of pages deleted since. What the program may touch there
// is only what the previous manifest lists as its own, byte for byte as
// recorded (the SHA-256 proves it); a file a user added or changed is never
// written over or removed. Nothing here goes through a link: every folder
// below the chosen one must be a real folder, and every file a regular
// file. Blocking; run off the UI thread.

namespace vellumo {

struct PreparedUploadFolder {
    QString error;                          // empty when the run may write
    std::optional<ExportManifest> previous; // the last export's, when there was one
};

// Makes the folders that `paths` (relative to `root`) go into, clears the
// temporaries killed writes left there, and checks that each path is free
// or holds our own unchanged file. The error names the first file in the
// way and how many more there are.
PreparedUploadFolder prepareUploadFolder(const QString &root, const QStringList &paths);

struct UploadCleanUp {
    QStringList removed;  // relative paths, in the previous manifest's order
    QStringList warnings; // files kept, and why
};

// Removes the files of `previous` that this run did not write (`written`,
// relative paths) where they are still as recorded; names the rest in
// warnings, with any other file in the folders the run wrote into (the
// upload tool would upload it too).
UploadCleanUp cleanUpUploadFolder(const QString &root, const QList<ManifestFile> &previous,
                                  const QSet<QString> &written);

// True when every folder from `root` down to the one holding `relative` is a
// real folder, not a link.
bool isInsideWithoutLinks(const QString &root, const QString &relative);

} // namespace vellumo

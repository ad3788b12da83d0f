#pragma once

#include "models/Problem.h"
#include "services/CaptionStrings.h"

#include <QList>
#include <QString>
#include <QStringList>

// Strings files on disk: the writes of an export and the reads of an import.
// Blocking file I/O: call them off the UI thread. Safe on any thread.

namespace vellumo {

// What is read of a strings file at most: a project's captions in every
// store language stay far below it.
inline constexpr qint64 kMaxStringsFileBytes = 64LL * 1024 * 1024;

// Whether an export may write over a file of the same name.
enum class ExistingFiles { refuse, replace };

// Writes the captions of `project` in the primary language and `targets`
// (see CaptionStrings::targetLanguages): as CSV, the one file `path`; as
// XLIFF, "<code>.xlf" per target into the folder `path`, made when missing.
// Gives the files written. Every file is checked before the first is
// written: a file already there is refused unless `existing` says replace
// ("strings.csv: already there"), and anything but a regular file always is;
// XLIFF without a target language is refused. Each file is written durably.
Result<QStringList> writeStrings(const Project &project, StringsFormat format, const QStringList &targets,
                                 const QString &path, ExistingFiles existing = ExistingFiles::refuse);

// Reads the strings files at `paths`, each CSV or XLIFF by its extension
// (see CaptionStrings::formatOf), into sheets for CaptionStrings::apply, in
// order. A problem names the file by its name.
Result<QList<StringsSheet>> readStrings(const QStringList &paths);

} // namespace vellumo

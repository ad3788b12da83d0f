#pragma once

#include <QString>

// The rules that turn screenshot ids and picked extensions into file names.
// Ids come from project files, which anyone can edit, so only the UUID form
// is ever made into a path: "../../x" must never name a file.

namespace vellumo::ShotNames {

// True for the 36-character UUID text form: 8-4-4-4-12 hexadecimal digits
// (either case) separated by hyphens.
bool isShotId(const QString &id);

// The extension a stored source file gets: the ASCII letters and digits of
// the picked file's extension, case kept, at most 10 of them; "png" when none
// remain.
QString storedExtension(const QString &extension);

// The id a stored file belongs to: its name up to the first ".".
QString idOfFileName(const QString &fileName);

} // namespace vellumo::ShotNames

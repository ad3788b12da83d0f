#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The rules that turn screenshot ids and picked extensions into file names.
// Ids come from project files, which anyone can edit, so only the UUID form
// is ever made into a path: "../../x" must never name a file.
//
// Ids are accepted in either case and mean the same shot in either: the bank
// keys everything by `normalizedId`, and files are matched to ids that way.

namespace vellumo::ShotNames {

// True for the 36-character UUID text form: 8-4-4-4-12 hexadecimal digits
// (either case) separated by hyphens.
bool isShotId(const QString &id);

// The one spelling of an id that keys and comparisons use: lower case.
QString normalizedId(const QString &id);

// The extension a stored source file gets: the ASCII letters and digits of
// the picked file's extension, case kept, at most 10 of them; "png" when none
// remain.
QString storedExtension(const QString &extension);

// The id a stored file belongs to: its name up to the first ".".
QString idOfFileName(const QString &fileName);

// Names exactly as the bank gives them, the only ones a prune may delete:
// a shot is "<id>.<extension>" with an extension `storedExtension` can give,
// a thumbnail "<id>.png".
bool isShotFileName(const QString &fileName);
bool isThumbFileName(const QString &fileName);

// Every id, normalised, that `text` spells: each run of characters in the
// UUID form, and each JSON string that decodes to one ("\u0061..."), so a
// projects file that no longer parses still names its shots.
QSet<QString> idsNamedIn(const QByteArray &text);

} // namespace vellumo::ShotNames

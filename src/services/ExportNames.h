#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The names exported images and their dated folders get. Project names are
// anyone's text, so a name keeps the letters and digits of every script
// (normalised to NFC) and nothing a file system or a shell reads as
// structure: no separators, no control characters, no leading dots, so ".."
// can never name a parent or a hidden file. Every name fits in
// kMaxNameBytes; a long project name is cut at a character boundary, the
// label, page number, copy number and extension kept.
//
// A name taken already, in the run or on disk, is not written over: the run
// asks for the next copy, and copy n >= 2 adds "-n" ("My_App_6-9-_01-2.png",
// "my-app-20250314-093005-2").

namespace vellumo::ExportNames {

// The longest name of one folder entry, in UTF-8 bytes, on the file systems
// exports go to.
inline constexpr qsizetype kMaxNameBytes = 255;

// "{name}_{label}_{number}[-{copy}].png". The name keeps letters and digits
// of any script, spaces, underscores and hyphens; it is trimmed and its runs
// of spaces become "_" ("Vellumo" when nothing is left). Every character of
// the label other than an ASCII letter or digit becomes "-". The number has
// at least two digits. An image that is one per project (the feature
// graphic) has no number: "{name}_{label}[-{copy}].png".
QString fileName(const QString &projectName, const QString &presetLabel, std::optional<int> number,
                 int copy = 1);

// "{slug}-{yyyyMMdd}-{HHmmss}[-{copy}]" for an export at `localTime`.
QString folderName(const QString &projectName, const QDateTime &localTime, int copy = 1);

// Letters and digits of any script, lower-cased; every other run a single
// "-", none at the ends; "project" when nothing is left.
QString slug(const QString &text);

// n in decimal with at least two digits.
QString two(int n);

} // namespace vellumo::ExportNames

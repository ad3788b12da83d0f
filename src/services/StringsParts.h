#pragma once

#include "services/CaptionStrings.h"

#include <QString>

#include <optional>

// What the strings readers and writers share; not for use elsewhere.

namespace vellumo::strings_parts {

// "headline", "subhead".
QString fieldName(StringsField field);
// The field a file names; absent for any other name.
std::optional<StringsField> fieldNamed(const QString &name);
// "unknown field \"title\"; the fields are headline and subhead"
QString unknownField(const QString &name);

// The page's own words in `field`.
const QString &ownText(const Scene &scene, StringsField field);
// The page's words in `field` in `language`; empty when it has none.
QString translatedText(const Scene &scene, const QString &language, StringsField field);

// `text` as a strings file can carry it, for comparing words that went out
// in one and came back: every line end a line feed, and no character that
// XML cannot hold (control characters but the tab and the line feed,
// noncharacters U+FFFE and U+FFFF, lone surrogates).
QString comparableText(const QString &text);

// An error in `file` at `place`, said as "place: what".
Problem problemAt(const QString &file, const QString &place, const QString &what);

// "line 3, column 9"
QString lineAndColumn(qint64 line, qint64 column);

// Why `code` cannot name a file's next language: it is not a store code,
// or it names a language of `seen`, the codes before it, again; empty when
// it can.
QString languageRefusal(const QString &code, const QStringList &seen);

} // namespace vellumo::strings_parts

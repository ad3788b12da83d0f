#pragma once

#include "models/Problem.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>

// Turning the bytes of a file into a JSON value without trusting them: the
// parse never throws, never recurses deeper than kMaxJsonNesting and reads
// the whole input, and strings come out exactly as written.

namespace vellumo {

// Deeper than anything the system writes (a page's decorated backgrounds
// nest at most 64 levels inside five of the file's own), shallow enough that
// the recursive copies and reads of a value stay far from the stack's end.
inline constexpr int kMaxJsonNesting = 128;

// The one JSON value that `utf8` holds as a whole. Refused ("not valid
// JSON: ..."), with the line and column where it shows: text that is not JSON, a NUL byte anywhere
// (the parser would stop there and ignore the rest), arrays and objects
// nested deeper than kMaxJsonNesting, a number beyond the range of a double
// and an object that holds one key twice (only one of the two values could
// be kept).
Result<nlohmann::ordered_json> parseCheckedJson(const QByteArray &utf8);

// The text of a JSON string, every character kept: a leading U+FEFF is part
// of the string, not a byte order mark to drop as QString::fromUtf8 does.
QString qStringFromJson(const std::string &utf8);

} // namespace vellumo

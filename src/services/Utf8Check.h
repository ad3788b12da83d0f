#pragma once

#include <QByteArray>

#include <optional>

namespace vellumo {

// Where bytes stop being UTF-8: the line (counted from 1 at each LF) and the
// column (in characters, from 1) of the first byte that is not part of a
// well-formed sequence.
struct Utf8Error {
    qint64 line = 1;
    qint64 column = 1;
};

// The first place where `bytes` is not well-formed UTF-8 (an overlong form,
// a surrogate or a code point past U+10FFFF included); absent when it all is.
std::optional<Utf8Error> firstUtf8Error(const QByteArray &bytes);

} // namespace vellumo

#pragma once

#include <QByteArray>

namespace vellumo {

// Whether encoded image data stops before its format's end marker. The JPEG
// decoder fills a cut-off file with grey and reports success, so a truncated
// screenshot has to be caught from its bytes: PNG must reach its IEND chunk,
// JPEG its end-of-image marker, WebP the length its RIFF header gives. Other
// formats are left to their decoders (false). `format` is the name
// QImageReader::format() reports ("png", "jpeg", "webp", ...).
bool endsEarly(const QByteArray &bytes, const QByteArray &format);

} // namespace vellumo

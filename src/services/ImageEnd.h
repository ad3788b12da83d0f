#pragma once

#include <QByteArray>

namespace vellumo {

// Whether encoded image data stops before its format's end marker. The JPEG,
// BMP, GIF and TIFF decoders fill a cut-off file with grey or black and
// report success, so a truncated screenshot has to be caught from its bytes:
// PNG must reach its IEND chunk, JPEG its end-of-image marker, WebP the
// length its RIFF header gives, BMP the rows its header promises, GIF its
// trailer, TIFF the strips or tiles of its first directory. Other formats
// are left to their decoders (false). `format` is the name
// QImageReader::format() reports ("png", "jpeg", "webp", ...).
bool endsEarly(const QByteArray &bytes, const QByteArray &format);

// Whether a PNG chunk up to IEND has a type that is not four letters, or is
// critical (its type starts with a capital) and fails its checksum. libpng
// stops at such a chunk, and prints why on stderr before Qt can say so.
bool hasDamagedPngChunk(const QByteArray &bytes);

} // namespace vellumo

#pragma once

class QByteArray;
class QImage;

namespace vellumo::PngDecoder {

// Decodes the PNG files that screenshots nearly always are (8-bit RGB or RGBA,
// not interlaced, no transparent colour, no orientation) with libdeflate,
// several times faster than libpng with zlib, into the pixels and format Qt's
// reader makes of them: RGB32 for RGB, ARGB32 for RGBA, with the colour space
// of an iCCP profile or an sRGB chunk (none for an untagged file). Any other
// PNG (gamma and primaries alone describe its colours, say), and any data
// this decoder cannot read to the end, gives a null image: the caller then
// decodes with Qt, which also says what is wrong. Safe on any thread.
QImage decode(const QByteArray &bytes);

} // namespace vellumo::PngDecoder

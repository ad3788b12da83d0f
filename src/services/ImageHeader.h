#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// What a store's upload reads of an image file before it looks at a pixel:
// the container by its first bytes (never by the name), the pixel size, the
// bits per channel, the colour model and whether an alpha channel is there.
// Read from the headers alone, so a folder of large screenshots is checked
// without decoding any. Safe on any thread.

namespace vellumo {

struct ImageHeader {
    enum class Container { unknown, png, jpeg };
    enum class Colour { rgb, grey, palette, cmyk, other };

    Container container = Container::unknown;
    QSize size;
    int bitsPerChannel = 0;
    Colour colour = Colour::other;
    // A PNG of colour type 4 or 6, or one with a tRNS chunk: the stores
    // refuse the channel even when every pixel is opaque.
    bool hasAlpha = false;
    // Why the file cannot be read as its container says ("ends before its
    // IEND chunk"); empty when it reads to the end.
    QString damage;

    bool readable() const { return container != Container::unknown && damage.isEmpty(); }
};

ImageHeader readImageHeader(const QByteArray &bytes);

// "PNG", "JPEG"; "unknown" for neither.
QString containerName(ImageHeader::Container container);
// "RGB", "greyscale", "a palette", "CMYK".
QString colourName(ImageHeader::Colour colour);

} // namespace vellumo

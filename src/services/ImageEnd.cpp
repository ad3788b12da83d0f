#include "services/ImageEnd.h"

namespace vellumo {

namespace {

quint32 bigEndian32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 littleEndian32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Signature, then chunks of length, type, data and CRC up to IEND.
bool pngEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kSignatureLength = 8;
    constexpr qsizetype kChunkOverhead = 12;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = kSignatureLength;
    while (at + kChunkOverhead <= size) {
        const qsizetype length = bigEndian32(data + at);
        const bool isEnd = bytes.mid(at + 4, 4) == "IEND";
        if (length > size - at - kChunkOverhead)
            return true;
        if (isEnd)
            return false;
        at += kChunkOverhead + length;
    }
    return true;
}

bool isStandaloneJpegMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Marker segments from the start-of-image marker; after each start-of-scan
// the entropy-coded data runs to the next marker that is neither a stuffed
// 0xFF00 nor a restart marker. Stray bytes between segments are skipped, as
// the decoder skips them.
bool jpegEndsEarly(const QByteArray &bytes)
{
    constexpr uchar kEndOfImage = 0xD9;
    constexpr uchar kStartOfScan = 0xDA;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const uchar marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == kEndOfImage)
            return false;
        if (isStandaloneJpegMarker(marker)) {
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            return true;
        at += 2 + ((qsizetype(data[at + 2]) << 8) | data[at + 3]);
        if (marker != kStartOfScan)
            continue;
        while (at + 1 < size) {
            const uchar next = data[at + 1];
            if (data[at] == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
    }
    return true;
}

bool webpEndsEarly(const QByteArray &bytes)
{
    constexpr qsizetype kRiffHeaderLength = 8;
    if (bytes.size() < kRiffHeaderLength)
        return true;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    return qsizetype(littleEndian32(data + 4)) > bytes.size() - kRiffHeaderLength;
}

} // namespace

bool endsEarly(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "png")
        return pngEndsEarly(bytes);
    if (format == "jpeg")
        return jpegEndsEarly(bytes);
    if (format == "webp")
        return webpEndsEarly(bytes);
    return false;
}

} // namespace vellumo

/*
 * Finds where a byte array stops being well-formed UTF-8 by hopping from one whole sequence to the
 * next, moving line and column along, until a sequence length comes back as 0.
 */
#include "services/Utf8Check.h"

namespace vellumo {

namespace {

// The length of the well-formed sequence that starts at `at`, or 0.
qsizetype sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, and 80 to BF are continuation bytes, so
    // none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong below
        if (lead == 0xED)
            high = 0x9F; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF above
    } else {
        return 0;
    }
    // Must precede the reads below, which would run past the end when the last sequence is cut
    // short.
    if (at + length > bytes.size())
        return 0;
    // For ED A0 80, a surrogate, the second byte A0 is above the limit 9F, so the result is 0.
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

std::optional<Utf8Error> firstUtf8Error(const QByteArray &bytes)
{
    Utf8Error place;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0)
            return place;
        if (bytes.at(at) == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace vellumo

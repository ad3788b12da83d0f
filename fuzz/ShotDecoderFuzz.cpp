// Any bytes given as a screenshot decode to an image no larger than asked
// for, in a paintable format, or to a refusal with a reason; never both,
// never neither, never a crash.

#include "services/ShotDecoder.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The image plug-ins' warnings would drown libFuzzer's own lines.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false\nqt.imageformats*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vellumo;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const DecodedImage decoded = ShotDecoder::decode(bytes, ShotDecoder::kPreviewSide);
    if (decoded.image.isNull() == decoded.error.isEmpty())
        finding(decoded.image.isNull() ? "no image and no reason" : "an image and a reason");
    if (decoded.image.isNull())
        return 0;
    if (std::max(decoded.image.width(), decoded.image.height()) > ShotDecoder::kPreviewSide)
        finding("an image larger than asked for");
    if (decoded.image.format() != QImage::Format_RGB32 &&
        decoded.image.format() != QImage::Format_ARGB32_Premultiplied)
        finding("an image in a format the painters do not expect");
    return 0;
}

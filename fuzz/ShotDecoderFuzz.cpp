// Any bytes given as a screenshot decode to an image no larger than asked
// for, in a paintable format, or to a refusal with a reason; never both,
// never neither, never a crash. Whatever our own PNG reader reads, Qt's
// reads to the same pixels and colour space.

#include "services/ImageEnd.h"
#include "services/PngDecoder.h"
#include "services/ShotDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Our reader against Qt's, on files both would be given: the shot decoder
// refuses damaged and cut-off files before either reads them.
void compareWithQt(const QByteArray &bytes)
{
    using namespace vellumo;
    if (!overreachingStructure(bytes, "png").isEmpty() || hasDamagedPngChunk(bytes) ||
        endsEarly(bytes, "png"))
        return;
    const QImage ours = PngDecoder::decode(bytes);
    if (ours.isNull())
        return;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage qt = QImageReader(&buffer, "png").read();
    if (qt.size() != ours.size() || qt.format() != ours.format())
        finding("our PNG reader and Qt's give different images");
    if (qt.colorSpace() != ours.colorSpace())
        finding("our PNG reader and Qt's give different colour spaces");
    for (int y = 0; y < ours.height(); ++y) {
        if (std::memcmp(ours.constScanLine(y), qt.constScanLine(y), size_t(ours.width()) * 4) != 0)
            finding("our PNG reader and Qt's give different pixels");
    }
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

    compareWithQt(bytes);
    const DecodedImage decoded = ShotDecoder::decode(bytes, ShotDecoder::kPreviewSide);
    const QImage image = decoded.valueOr(QImage());
    if (bool(decoded) == !decoded.errorText().isEmpty() || (decoded && image.isNull()))
        finding(decoded ? "an image and a reason, or a null image" : "no image and no reason");
    if (image.isNull())
        return 0;
    if (std::max(image.width(), image.height()) > ShotDecoder::kPreviewSide)
        finding("an image larger than asked for");
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        finding("an image in a format the painters do not expect");
    return 0;
}

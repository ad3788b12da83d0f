/*
 * Draws one page to a PNG file. runRender checks the options, reads and decodes the page, decodes
 * the screenshot if one is given, loads the caption font, renders, and writes the result. Each
 * step that fails ends the run with its own message, so the output file is touched only after all
 * the earlier steps have worked. The path printed on stdout is the sign of success.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "models/ProjectJson.h"
#include "render/Typography.h"
#include "services/DurableWrite.h"
#include "services/PageRender.h"
#include "services/ShotDecoder.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kCommand = "render";

const char *const kHelp = R"(usage: vellumo-cli render PAGE.json --size WxH [--shot IMAGE] --out FILE.png

Draws one page, given as the page object a projects file stores (one
element of a project's "scenes"), at a size in pixels, as Vellumo exports
it, and writes it as a PNG file.

  --size WxH      width and height in pixels, e.g. 1290x2796
  --shot IMAGE    the screenshot to show on the page's device (default:
                  the empty screen); decoded as Vellumo imports it
  --out FILE.png  the file to write

Exit status: 0 done, 1 a file could not be read or written, 2 a wrong
option.
)";

// Limits each side, not the area: the largest page accepted is 16384x16384, which takes 1 GiB at
// four bytes a pixel.
constexpr int kMaxSide = 16384;

std::optional<QSize> parseSize(const QString &text)
{
    // Digits and a small x only, so signs, spaces and "1290X2796" do not match. Five digits at
    // most keep toInt from overflowing.
    static const QRegularExpression kSize(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = kSize.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // The pattern still lets "0x100" and "99999x100" through; both are refused here.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide)
        return std::nullopt;
    return size;
}

} // namespace

int runRender(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("size"), QString(), QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("shot"), QString(), QStringLiteral("IMAGE")});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("FILE.png")});
    parser.addPositionalArgument(QStringLiteral("PAGE.json"), QString());
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    // A missing argument prints the whole help, while a malformed --size below gets a message
    // about that value.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("size")) ||
        !parser.isSet(QStringLiteral("out"))) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    const std::optional<QSize> size = parseSize(parser.value(QStringLiteral("size")));
    if (!size)
        return fail(kCommand,
                    QStringLiteral("--size takes WIDTHxHEIGHT in whole pixels from 1 to %1, not \"%2\"")
                        .arg(kMaxSide)
                        .arg(printable(parser.value(QStringLiteral("size")))),
                    2);

    const QString pagePath = parser.positionalArguments().constFirst();
    const FileBytes page = readFile(pagePath);
    if (!page)
        return fail(kCommand, printable(page.errorText()));
    // decodeScene sees only the bytes, so the path is put in front of its error here. The
    // screenshot's decoder is treated the same way.
    const Result<Scene> scene = ProjectJson::decodeScene(page.value());
    if (!scene)
        return fail(kCommand,
                    QStringLiteral("%1: %2").arg(printable(pagePath), printable(scene.errorText())));

    // Stays a null image without --shot, and the page is then drawn with the empty screen.
    QImage shot;
    if (parser.isSet(QStringLiteral("shot"))) {
        const QString shotPath = parser.value(QStringLiteral("shot"));
        const FileBytes encoded = readFile(shotPath);
        if (!encoded)
            return fail(kCommand, printable(encoded.errorText()));
        const DecodedImage decoded = ShotDecoder::decode(encoded.value(), ShotDecoder::kFullSide);
        if (!decoded)
            return fail(kCommand, QStringLiteral("%1: %2").arg(printable(shotPath), decoded.errorText()));
        shot = decoded.value();
    }

    // Waited for, because the drawing follows at once and has to find the caption's font loaded.
    await(preloadCaptionFont(scene.value().text.fontFamily));
    const EncodedPng png = renderPagePng(scene.value(), shot, QSizeF(*size));
    if (!png)
        return fail(kCommand, png.errorText());
    const QString out = parser.value(QStringLiteral("out"));
    // writeDurably answers with an error text, and an empty one means the file was written.
    if (const QString error = writeDurably(out, png.value()); !error.isEmpty())
        return fail(kCommand, QStringLiteral("could not write \"%1\": %2").arg(printable(out), error));
    std::printf("%s\n", qPrintable(printable(out)));
    return 0;
}

} // namespace vellumo::cli

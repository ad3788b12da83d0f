/*
 * Turns an icon name into a tinted square image at device resolution. A name becomes a path under
 * the assets, the path a parsed SVG, and the SVG an image in the wanted colour. Parsed files and
 * finished images sit in two static maps that nothing empties, so a repeated request costs only
 * lookups. Both get and paint take their image from the same cache and differ in how they work out
 * its pixel size.
 */
#include "ui/design/Icons.h"

#include "render/AssetPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace vellumo::Icons {

namespace {

QString styleFolder(Style style)
{
    return style == Style::outlined ? QStringLiteral("outlined") : QStringLiteral("round");
}

QString iconPath(const QString &name, Style style)
{
    // An empty path means no icon. Names with a slash are refused, so a lookup stays inside the
    // style's own folder.
    const QString assets = assetsDirectory();
    if (assets.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    return assets + QStringLiteral("/icons/") + styleFolder(style) + QLatin1Char('/') + name +
           QStringLiteral(".svg");
}

// Parsed icons by path; a path that failed to parse maps to null.
QSvgRenderer *renderer(const QString &name, Style style)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QString path = iconPath(name, style);
    if (path.isEmpty())
        return nullptr;
    auto found = renderers.constFind(path);
    if (found == renderers.constEnd()) {
        std::shared_ptr<QSvgRenderer> parsed;
        if (QFile::exists(path)) {
            parsed = std::make_shared<QSvgRenderer>(path);
            if (!parsed->isValid())
                parsed.reset();
        }
        // Failures are stored too, so a missing file is looked for once; one added later is not
        // noticed while the program runs.
        found = renderers.insert(path, parsed);
    }
    // The map keeps ownership, and as entries are never removed the pointer stays valid.
    return found->get();
}

QImage render(QSvgRenderer &svg, const QColor &color, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, pixels, pixels));
    // The shapes are black; only their coverage is kept, in `color`.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// Tinted renderings by style, name, colour and pixel size. Images rather
// than pixmaps, so the cache may outlive the application object.
QImage cachedImage(const QString &name, const QColor &color, int pixels, Style style)
{
    QSvgRenderer *svg = renderer(name, style);
    if (!svg || pixels <= 0)
        return {};
    // The colour goes in with its alpha, so two opacities of one colour are cached apart. Opaque
    // white "refresh" at 40 pixels gives "round/refresh/4294967295/40".
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(styleFolder(style), name).arg(color.rgba()).arg(pixels);
    static QHash<QString, QImage> cache;
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, render(*svg, color, pixels));
    return *found;
}

} // namespace

bool exists(const QString &name, Style style)
{
    return renderer(name, style) != nullptr;
}

QPixmap get(const QString &name, const QColor &color, int size, Style style, double devicePixelRatio)
{
    if (size <= 0)
        return {};
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A size of 20 at ratio 1.5 is rendered 30 pixels wide; setting the ratio on the pixmap below
    // makes it measure 20 again.
    const QImage image = cachedImage(name, color, std::max(1, int(std::lround(size * dpr))), style);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

QPixmap get(const QString &name, const QColor &color, int size, Style style)
{
    // Without an application object there is no ratio to ask for, so 1 is used.
    return get(name, color, size, style, qApp ? qApp->devicePixelRatio() : 1.0);
}

void paint(QPainter &painter, const QString &name, const QColor &color, const QRectF &target, Style style)
{
    if (target.isEmpty())
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The root of the determinant is the transform's mean scale, which rotation leaves alone; abs
    // covers mirroring. A 20-unit target under a scale of 2 at ratio 1.5 needs 60 pixels.
    const double scale = dpr * std::sqrt(std::abs(painter.worldTransform().determinant()));
    const int pixels = std::max(1, int(std::ceil(std::max(target.width(), target.height()) * scale)));
    const QImage image = cachedImage(name, color, pixels, style);
    if (image.isNull())
        return;
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image, QRectF(image.rect()));
    // The caller's painter gets its own smoothing setting back.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace vellumo::Icons

/*
 * Paints backgrounds as swatches, keeping the finished images in one cache shared by all callers.
 * paint shows a placeholder for a blurred shot without an image; otherwise it looks the drawing up
 * by key and calls draw on a miss. The JSON text from jsonOf identifies a background both in that
 * key and in same. The cache and the draw counter are unlocked statics, so calls belong on one
 * thread.
 */
#include "ui/panels/BackgroundSwatch.h"

#include "models/Background.h"
#include "models/ProjectJson.h"
#include "render/BackgroundPainter.h"
#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo::BackgroundSwatch {

namespace {

constexpr int kBlurIconSize = 20;
// Room for every rail of the panel at two sizes and a ratio of 2, a few
// times over: about 12 MB.
constexpr qsizetype kCacheBytes = 12 * 1024 * 1024;

int g_drawCount = 0;

QCache<QString, QImage> &drawings()
{
    // Cost is counted in bytes, as paint passes it on insertion. A 56 by 56 swatch at ratio 2
    // takes 112 x 112 x 4 = 50,176 bytes, so about 250 of them fit before the least recently used
    // go.
    static QCache<QString, QImage> cache(kCacheBytes);
    return cache;
}

void paintBlurTile(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, VT::raised);
    const QRectF icon(rect.center() - QPointF(kBlurIconSize / 2.0, kBlurIconSize / 2.0),
                      QSizeF(kBlurIconSize, kBlurIconSize));
    Icons::paint(painter, QStringLiteral("blur_on"), VT::textSecondary, icon);
}

QImage draw(const Background &background, const QImage *shot, QSize pixels)
{
    ++g_drawCount;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show through wherever the background is
    // not opaque.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRect(QPoint(0, 0), pixels));
    BackgroundPainter(background, shot).paint(painter, QSizeF(pixels));
    return image;
}

} // namespace

void paint(QPainter &painter, const QRectF &rect, const Background &background, const QString &json,
           const Shot &shot)
{
    const bool followsShot = background.is<BlurredShotBackground>();
    if (followsShot && (!shot.image || shot.image->isNull())) {
        paintBlurTile(painter, rect);
        return;
    }
    // The painter may be scaled to a device pixel ratio; the drawing is made
    // at the pixels it will cover.
    const double ratio = std::max(1.0, std::abs(painter.worldTransform().m11()));
    // A 56-unit side at a scale of 1.5 is drawn at 84 pixels. A rect that rounds to no pixels
    // paints nothing.
    const QSize pixels = (rect.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    QString key = json + QStringLiteral("@%1x%2").arg(pixels.width()).arg(pixels.height());
    // The shot's key is added for blurred shots alone, so other backgrounds reuse one drawing
    // whatever the page's screenshot is.
    if (followsShot)
        key += QLatin1Char('|') + shot.key;
    QCache<QString, QImage> &cache = drawings();
    const PainterStateGuard guard(painter);
    if (const QImage *kept = cache.object(key)) {
        painter.drawImage(rect, *kept);
        return;
    }
    const QImage made = draw(background, followsShot ? shot.image : nullptr, pixels);
    painter.drawImage(rect, made);
    // QCache owns what it is given and may delete it at once if it costs more than the whole
    // cache, so painting uses `made`, which shares its pixels with the cached copy.
    cache.insert(key, new QImage(made), qsizetype(made.sizeInBytes()));
}

void paintEdge(QPainter &painter, const QRectF &rect, double radius)
{
    const PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kEdgeColor, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a unit of inset keeps the 1-wide stroke inside the rect, and the radius shrinks with it
    // so the corners stay concentric: 12 becomes 11.5.
    painter.drawPath(ControlPaint::roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
}

int drawCount()
{
    return g_drawCount;
}

void forgetDrawings()
{
    drawings().clear();
}

QString jsonOf(const Background &background)
{
    return QString::fromUtf8(ProjectJson::encodeBackground(background));
}

// The kinds are compared first, which is cheap and settles most mismatches without reading the
// texts.
bool same(const Background &a, const QString &aJson, const Background &b, const QString &bJson)
{
    return a.kind().index() == b.kind().index() && aJson == bJson;
}

bool same(const Background &a, const Background &b)
{
    return same(a, jsonOf(a), b, jsonOf(b));
}

} // namespace vellumo::BackgroundSwatch

#include "render/BackgroundPainter.h"

#include "models/Overloaded.h"
#include "render/CoverRect.h"
#include "render/DecorPainter.h"
#include "render/DeviceSpace.h"
#include "render/DitheredLayer.h"
#include "render/ImageFill.h"
#include "render/LayerScope.h"
#include "render/MeshBlobs.h"
#include "render/OrnamentPlacement.h"
#include "render/PainterStateGuard.h"
#include "render/PatternPainter.h"
#include "render/RowDecor.h"
#include "render/ScaledImageCache.h"
#include "render/SeededRandom.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellumo {

namespace {

// Drawn where a file left a colour list empty.
constexpr Color kFallbackGround{0xFF111111};
// A blurred shot without a decoded screenshot.
constexpr Color kMissingShotGround{0xFF15161A};

// The blur beyond which a screenshot is a flat wash anyway, as a fraction of
// the width; it bounds the blur layer, which reaches 3 sigma past the canvas.
constexpr double kMaxBlurSigma = 0.2;

// The blobs of a mesh are soft radial gradients at least 0.45 of the shorter
// side across, so their layer is drawn at reduced resolution: one reduced
// pixel per this many device pixels of the smallest radius, at most 1/4.
constexpr double kMeshRadiusPerReducedPixel = 48.0;
constexpr int kMaxMeshReduction = 4;

int meshReduction(const QPainter &painter, const QRectF &rect)
{
    const double radius =
        0.45 * std::min(rect.width(), rect.height()) * deviceScaleAt(userToDevice(painter), rect.center());
    return std::clamp(int(radius / kMeshRadiusPerReducedPixel), 1, kMaxMeshReduction);
}

// A sweep's colour follows the angle alone, smoothly everywhere but at the
// centre, where all colours meet; the engine computes an arc tangent per
// pixel. So the whole device pixels inside the rectangle are drawn at reduced
// resolution, except for a square about the centre, and that square and the
// rectangle's partly covered edge pixels at full resolution. Each pixel is
// drawn once, as by a single fill.
constexpr double kSweepSidePerReducedPixel = 96.0;
constexpr int kMaxSweepReduction = 4;
constexpr int kSweepCentreHalfSide = 48; // device pixels

void paintSweep(QPainter &painter, const QRectF &rect, const QConicalGradient &sweep)
{
    const QTransform device = userToDevice(painter);
    const double scale = deviceScaleAt(device, rect.center());
    const double side = std::min(rect.width(), rect.height()) * scale;
    const int reduction = std::clamp(int(side / kSweepSidePerReducedPixel), 1, kMaxSweepReduction);
    const QRectF area = device.mapRect(rect);
    const QRect whole(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                      QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    if (reduction == 1 || whole.isEmpty() || device.type() > QTransform::TxScale ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter.fillRect(rect, sweep);
        return;
    }
    const QPoint centre = device.map(sweep.center()).toPoint();
    const QRect middle = QRect(centre - QPoint(kSweepCentreHalfSide, kSweepCentreHalfSide),
                               QSize(2 * kSweepCentreHalfSide, 2 * kSweepCentreHalfSide)) &
                         whole;
    // A hair inside the device pixel edges, so that mapping back and forth
    // cannot round them outwards.
    const QTransform toUser = device.inverted();
    auto userRect = [&toUser](const QRect &pixels) {
        constexpr double kHair = 1e-4;
        return toUser.mapRect(QRectF(pixels).adjusted(kHair, kHair, -kHair, -kHair));
    };
    const QRectF inner = userRect(whole);
    {
        PainterStateGuard guard(painter);
        const QTransform world = painter.worldTransform();
        painter.setWorldTransform(deviceCompositingTransform(painter));
        painter.setClipRegion(QRegion(whole) - QRegion(middle), Qt::IntersectClip);
        painter.setWorldTransform(world);
        // The enlargement samples a reduced pixel past the inner rectangle.
        const double margin = 2.0 * reduction / scale;
        LayerScope layer(painter, inner, {.reduction = reduction});
        layer.painter().fillRect(inner.adjusted(-margin, -margin, margin, margin), sweep);
    }
    QPainterPath fullResolution;
    fullResolution.setFillRule(Qt::OddEvenFill);
    fullResolution.addRect(rect);
    fullResolution.addRect(inner);
    if (!middle.isEmpty())
        fullResolution.addRect(userRect(middle));
    painter.fillPath(fullResolution, sweep);
}

// Where a decoration is drawn from: shifted and mirrored as the background
// says, within a rectangle of `size`.
QTransform decorationPlace(QSizeF size, const DecoratedBackground &decorated)
{
    QTransform place;
    place.translate(decorated.shift.x() * size.width(), decorated.shift.y() * size.height());
    if (decorated.flip) {
        place.translate(size.width(), 0.0);
        place.scale(-1.0, 1.0);
    }
    return place;
}

// The keep-clear areas of the canvas in a decoration's own coordinates.
QList<QRectF> decorationKeepOut(const QList<QRectF> &keepClear, const QTransform &place)
{
    if (keepClear.isEmpty())
        return {};
    const QTransform toDecoration = place.inverted();
    QList<QRectF> areas;
    areas.reserve(keepClear.size());
    for (const QRectF &rect : keepClear)
        areas.append(toDecoration.mapRect(rect));
    return areas;
}

// The decoration `depth` levels down a page's background, shifted from its
// outermost decoration; none when the page has no decoration there.
std::optional<RowDecoration> decorationAt(const std::optional<Background> &page, int depth)
{
    const DecoratedBackground *outer = page ? page->as<DecoratedBackground>() : nullptr;
    const DecoratedBackground *level = outer;
    for (int d = 0; d < depth && level; ++d)
        level = level->base.as<DecoratedBackground>();
    if (!level)
        return std::nullopt;
    return RowDecoration{level->kind, level->colors, level->seed, level->scale, level->shift - outer->shift};
}

// The decoration, shifted and mirrored as the background says, into a
// painter already clipped to the rectangle.
void drawDecoration(QPainter &painter, const QRectF &rect, const DecoratedBackground &decorated,
                    const QList<QRectF> &keepClear)
{
    painter.setPen(Qt::NoPen);
    painter.translate(decorated.shift.x() * rect.width(), decorated.shift.y() * rect.height());
    if (decorated.flip) {
        painter.translate(rect.width(), 0.0);
        painter.scale(-1.0, 1.0);
    }
    paintDecor(painter, rect, decorated.kind, decorated.colors, decorated.seed, decorated.scale,
               decorationKeepOut(keepClear, decorationPlace(rect.size(), decorated)));
}

// Whether the background draws a field smooth enough to band when it is
// taken to 8 bits: a gradient, a mesh, a glow, or anything drawn over one.
bool drawsSmoothField(const Background &background)
{
    return std::visit(Overloaded{
                          [](const GradientBackground &) { return true; },
                          [](const MeshBackground &) { return true; },
                          [](const DecoratedBackground &decorated) {
                              return decorated.kind == DecorKind::glow || drawsSmoothField(decorated.base);
                          },
                          [](const auto &) { return false; },
                      },
                      background.kind());
}

// `colors` at the even stops i / (n - 1); n must be at least 2.
void setEvenStops(QGradient &gradient, const QList<Color> &colors)
{
    const qsizetype last = colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(double(i) / double(last), colors[i].toQColor());
}

} // namespace

BackgroundPainter::BackgroundPainter(const Background &background, const QImage *image,
                                     QList<QRectF> keepClear)
    : m_background(background), m_image(image), m_keepClear(std::move(keepClear))
{}

QList<QPainterPath> BackgroundPainter::ornaments(QSizeF size) const
{
    const DecoratedBackground *decorated = m_background.as<DecoratedBackground>();
    if (!decorated || !(size.width() > 0.0) || !(size.height() > 0.0))
        return {};
    QList<QPainterPath> areas = BackgroundPainter(decorated->base, m_image, m_keepClear).ornaments(size);
    if (!placesOrnaments(decorated->kind) || decorated->opacity <= 0.0)
        return areas;
    const QTransform place = decorationPlace(size, *decorated);
    const QRectF rect(QPointF(0.0, 0.0), size);
    for (const QPainterPath &area : decorOrnaments(rect, decorated->kind, decorated->colors, decorated->seed,
                                                   decorated->scale, decorationKeepOut(m_keepClear, place)))
        areas.append(place.map(area));
    return areas;
}

bool BackgroundPainter::hasOrnaments(const Background &background)
{
    const DecoratedBackground *decorated = background.as<DecoratedBackground>();
    return decorated && (placesOrnaments(decorated->kind) || hasOrnaments(decorated->base));
}

BackgroundPainter BackgroundPainter::acrossRow(RowSlice slice) const
{
    BackgroundPainter placed = *this;
    placed.m_slice = slice;
    return placed;
}

bool BackgroundPainter::canContinue(const Background &background)
{
    return background.is<MeshBackground>() || background.is<PatternBackground>() ||
           background.is<DecoratedBackground>();
}

bool BackgroundPainter::shouldRepaint(const BackgroundPainter &previous) const
{
    if (!m_background.sharesValueWith(previous.m_background))
        return true;
    if (!m_image || !previous.m_image)
        return m_image != previous.m_image;
    return m_image->cacheKey() != previous.m_image->cacheKey();
}

QPointF BackgroundPainter::alignmentFor(double turns)
{
    const double radians = 2.0 * std::numbers::pi * turns;
    return {std::cos(radians), std::sin(radians)};
}

QPointF alignedPoint(const QRectF &rect, QPointF alignment)
{
    const QPointF centre = rect.center();
    return {centre.x() + alignment.x() * rect.width() / 2.0,
            centre.y() + alignment.y() * rect.height() / 2.0};
}

void BackgroundPainter::paint(QPainter &painter, QSizeF size) const
{
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF rect(QPointF(0.0, 0.0), size);
    const auto draw = [&](QPainter &onto) {
        if (m_slice && m_slice->count > 1 && canContinue(m_background))
            paintAcrossRow(onto, size);
        else
            paintKind(onto, rect);
    };
    if (m_dithered && drawsSmoothField(m_background)) {
        DitheredLayer layer(painter, rect);
        draw(layer.painter());
        return;
    }
    draw(painter);
}

BackgroundPainter BackgroundPainter::dithered(bool on) const
{
    BackgroundPainter painter = *this;
    painter.m_dithered = on;
    return painter;
}

// The row is drawn in the page's units, shifted so that the page's slice
// falls on the canvas, and only that slice is drawn: the clip keeps every
// layer the size of the page.
void BackgroundPainter::paintAcrossRow(QPainter &painter, QSizeF size) const
{
    const QRectF page(QPointF(0.0, 0.0), size);
    const int count = m_slice->count;
    const QRectF row(-m_slice->index * size.width(), 0.0, count * size.width(), size.height());
    painter.setClipRect(page, Qt::IntersectClip);
    std::visit(
        Overloaded{
            [&](const MeshBackground &mesh) { paintMesh(painter, row, mesh.colors, mesh.seed, count); },
            [&](const PatternBackground &pattern) {
                painter.fillRect(page, pattern.color.toQColor());
                paintPattern(painter, row, pattern.ink, pattern.kind, pattern.scale, size.width());
            },
            [&](const DecoratedBackground &decorated) {
                // The row is one piece, the same under every page that
                // continues it: a page's own mirroring and shift of the whole
                // decoration play no part.
                const QPointF reference = m_rowReference.value_or(decorated.shift);
                BackgroundPainter base = BackgroundPainter(decorated.base, m_image).acrossRow(*m_slice);
                base.m_rowReference = reference;
                base.m_rowDepth = m_rowDepth + 1;
                base.paint(painter, size);
                const RowDecoration own{decorated.kind, decorated.colors, decorated.seed, decorated.scale,
                                        decorated.shift - reference};
                // The row is drawn in the page's own coordinates, so the
                // page's caption lines keep clear as they are.
                RowPlacement placement{
                    .count = count, .pageWidth = size.width(), .pages = {}, .keepClear = m_keepClear};
                for (const std::optional<Background> &neighbour : m_slice->pages)
                    placement.pages.append(decorationAt(neighbour, m_rowDepth));
                const auto draw = [&](QPainter &onto) { paintRowDecor(onto, row, own, placement); };
                const double opacity = std::clamp(decorated.opacity, 0.0, 1.0);
                if (opacity >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
                    draw(painter);
                    return;
                }
                LayerScope layer(painter, page, {.opacity = opacity});
                if (!layer.isEmpty())
                    draw(layer.painter());
            },
            [&](const auto &) { paintKind(painter, page); },
        },
        m_background.kind());
}

void BackgroundPainter::paintKind(QPainter &painter, const QRectF &rect) const
{
    std::visit(
        Overloaded{
            [&](const SolidBackground &solid) { painter.fillRect(rect, solid.color.toQColor()); },
            [&](const GradientBackground &gradient) {
                paintGradient(painter, rect, gradient.colors, gradient.shape, gradient.angle);
            },
            [&](const MeshBackground &mesh) { paintMesh(painter, rect, mesh.colors, mesh.seed); },
            [&](const PatternBackground &pattern) {
                painter.fillRect(rect, pattern.color.toQColor());
                paintPattern(painter, rect, pattern.ink, pattern.kind, pattern.scale);
            },
            [&](const BlurredShotBackground &shot) { paintBlurredShot(painter, rect, shot.tint, shot.blur); },
            [&](const DecoratedBackground &decorated) { paintDecorated(painter, rect, decorated); },
        },
        m_background.kind());
}

void BackgroundPainter::paintDecorated(QPainter &painter, const QRectF &rect,
                                       const DecoratedBackground &decorated) const
{
    BackgroundPainter(decorated.base, m_image, m_keepClear).paint(painter, rect.size());

    // At full strength, blended normally, the layer would only add a
    // composite of the whole canvas: drawn straight onto it, the decoration
    // looks the same.
    const double opacity = std::clamp(decorated.opacity, 0.0, 1.0);
    if (opacity >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        PainterStateGuard guard(painter);
        painter.setClipRect(rect, Qt::IntersectClip);
        drawDecoration(painter, rect, decorated, m_keepClear);
        return;
    }
    LayerScope layer(painter, rect, {.opacity = opacity});
    if (layer.isEmpty())
        return;
    layer.painter().setClipRect(rect);
    drawDecoration(layer.painter(), rect, decorated, m_keepClear);
}

void BackgroundPainter::paintGradient(QPainter &painter, const QRectF &rect, const QList<Color> &colors,
                                      GradientShape shape, double angle)
{
    if (colors.isEmpty()) {
        painter.fillRect(rect, kFallbackGround.toQColor());
        return;
    }
    QList<Color> stops = colors;
    if (stops.size() < 2)
        stops.append(stops.first());

    switch (shape) {
    case GradientShape::linear: {
        QLinearGradient linear(alignedPoint(rect, alignmentFor(angle)),
                               alignedPoint(rect, alignmentFor(angle + 0.5)));
        setEvenStops(linear, stops);
        painter.fillRect(rect, linear);
        return;
    }
    case GradientShape::radial: {
        QRadialGradient radial(alignedPoint(rect, {-0.2, -0.45}),
                               1.15 * std::min(rect.width(), rect.height()));
        setEvenStops(radial, stops);
        painter.fillRect(rect, radial);
        return;
    }
    case GradientShape::sweep: {
        // Qt's conical gradient runs counter-clockwise on screen; the sweep
        // runs clockwise from angle 0, so the stops are mirrored.
        stops.append(stops.first());
        QConicalGradient conical(rect.center(), 0.0);
        const qsizetype last = stops.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            conical.setColorAt(1.0 - double(i) / double(last), stops[i].toQColor());
        paintSweep(painter, rect, conical);
        return;
    }
    }
}

void BackgroundPainter::paintMesh(QPainter &painter, const QRectF &rect, const QList<Color> &colors,
                                  qint64 seed, int pages)
{
    if (colors.isEmpty()) {
        painter.fillRect(rect, kFallbackGround.toQColor());
        return;
    }
    const bool lastIsGround = colors.size() >= 4;
    painter.fillRect(rect, (lastIsGround ? colors.last() : colors.first()).toQColor());
    const QList<Color> blobs = lastIsGround ? colors.first(colors.size() - 1) : colors;
    const qsizetype m = blobs.size();

    const double w = rect.width() / pages;
    const double h = rect.height();
    QList<MeshBlob> placed;
    for (int page = 0; page < pages; ++page) {
        // Unsigned, so that any seed wraps instead of overflowing; the first
        // page of a row is placed as the page on its own.
        SeededRandom random(quint64(seed) * 7919u + 13u + quint64(page));
        const double left = rect.left() + page * w;
        for (qsizetype i = 0; i < 2 * m; ++i) {
            MeshBlob blob;
            blob.color = blobs[i % m];
            const double x = left + (0.15 + 0.7 * random.next()) * w;
            const double y = rect.top() + (0.1 + 0.8 * random.next()) * h;
            blob.centre = QPointF(x, y);
            blob.radius = (0.45 + 0.55 * random.next()) * std::min(w, h);
            placed.append(blob);
        }
    }
    {
        const QRectF cell(rect.topLeft(), QSizeF(w, h));
        LayerScope layer(painter, rect, {.reduction = meshReduction(painter, cell)});
        if (!layer.isEmpty())
            drawMeshBlobs(layer.painter(), placed);
    }
    painter.fillRect(rect, MeshBackground::kVeil.toQColor());
}

void BackgroundPainter::paintBlurredShot(QPainter &painter, const QRectF &rect, Color tint, double blur) const
{
    if (!m_image || m_image->isNull()) {
        painter.fillRect(rect, kMissingShotGround.toQColor());
        return;
    }
    const double sigma = std::clamp(blur / 1000.0, 0.0, kMaxBlurSigma) * rect.width();

    PainterStateGuard guard(painter);
    painter.setClipRect(rect, Qt::IntersectClip);
    {
        LayerScope layer(painter, rect, {.blurSigma = sigma});
        QPainter &shot = layer.painter();
        const double margin = 2.5 * sigma;
        const QRectF target = coverRect(m_image->size(), rect.adjusted(-margin, -margin, margin, margin));
        shot.setRenderHint(QPainter::SmoothPixmapTransform);
        shot.drawImage(target, prescaledImage(*m_image, drawnDeviceSize(shot, target)));
    }
    painter.fillRect(rect, tint.toQColor());
}

} // namespace vellumo

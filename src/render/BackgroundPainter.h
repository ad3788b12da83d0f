#pragma once

#include "models/Background.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class QImage;
class QPainter;
class QPainterPath;
class QSizeF;

namespace vellumo {

// A page's place in the row of pages a background runs across.
struct RowSlice {
    int index = 0; // from 0
    int count = 1;
    // The background of each page of the row that runs across it too, by
    // place; none for a page drawn on its own. Empty: every page of the row
    // runs this one.
    QList<std::optional<Background>> pages;

    bool operator==(const RowSlice &) const = default;
};

// Draws one page background of any kind so that it fills a canvas of any
// size: every measure is a fraction of the canvas. A throw-away value built
// for one frame or one export; it borrows the screenshot (used only by the
// blurred-shot kind) for the duration of the drawing.
class BackgroundPainter final {
public:
    // A decoration's ornaments keep clear of `keepClear` (canvas pixels: the
    // page's caption lines with their margin, see ornamentKeepOut).
    BackgroundPainter(const Background &background, const QImage *image, QList<QRectF> keepClear = {});

    // This painter, drawing the background as one piece across a row of
    // pages of the canvas's size, side by side, and showing the slice of
    // page `slice.index`. Kinds that cannot continue draw as the page's own.
    BackgroundPainter acrossRow(RowSlice slice) const;

    // Whether a background can be drawn across a row: meshes, patterns and
    // decorations can; a solid, a gradient (it would only stretch) and the
    // blurred screenshot (the page's own) cannot.
    static bool canContinue(const Background &background);

    // Draws into the rectangle from (0, 0) to `size`. The decorated and
    // blurred-shot kinds clip themselves to it; mesh blobs, diagonal lines and
    // waves may reach past it, so a caller that needs a hard edge clips.
    void paint(QPainter &painter, QSizeF size) const;

    // The area every ornament of the background's decorations covers when
    // painted at `size`, in canvas pixels before the canvas's clip, bottom
    // decoration first.
    QList<QPainterPath> ornaments(QSizeF size) const;
    // This painter, dithering the smooth fields it draws (gradients, meshes
    // and glows, with whatever they lie on) as they are taken to 8 bits when
    // `on`, so that they do not band; the other kinds draw as they do without.
    BackgroundPainter dithered(bool on) const;

    // True when the background or the image differs by identity.
    bool shouldRepaint(const BackgroundPainter &previous) const;

    // Whether any of the background's decorations draws ornaments, which
    // keep clear of the caption.
    static bool hasOrnaments(const Background &background);

    // The alignment (cos 2πt, sin 2πt) for a direction of `turns`.
    static QPointF alignmentFor(double turns);

private:
    void paintKind(QPainter &painter, const QRectF &rect) const;
    void paintAcrossRow(QPainter &painter, QSizeF size) const;
    void paintDecorated(QPainter &painter, const QRectF &rect, const DecoratedBackground &decorated) const;
    void paintBlurredShot(QPainter &painter, const QRectF &rect, Color tint, double blur) const;
    static void paintGradient(QPainter &painter, const QRectF &rect, const QList<Color> &colors,
                              GradientShape shape, double angle);
    // `rect` holds `pages` page-wide cells side by side, each with blobs of
    // its own.
    static void paintMesh(QPainter &painter, const QRectF &rect, const QList<Color> &colors, qint64 seed,
                          int pages = 1);

    Background m_background;
    const QImage *m_image;
    QList<QRectF> m_keepClear;
    bool m_dithered = false;
    std::optional<RowSlice> m_slice;
    // Across a row, the shift of the outermost decoration: the layers of a
    // stacked decoration keep their shifts from it, while the page's own
    // shift of the whole stack plays no part.
    std::optional<QPointF> m_rowReference;
    // How many decorations down the page's own background this one lies.
    int m_rowDepth = 0;
};

// The point named by `alignment` (each component in [-1, 1]) of `rect`:
// (-1, -1) is its top-left corner, (1, 1) its bottom-right.
QPointF alignedPoint(const QRectF &rect, QPointF alignment);

} // namespace vellumo

#pragma once

class QImage;
class QPainter;
class QPainterPath;
class QPoint;
class QRectF;
class QSizeF;

namespace vellumo {

// Fills `path` with `image` stretched over `target` (user units) as one
// anti-aliased fill with smooth sampling: the path's edge is cut cleanly even
// under perspective, which a clip plus drawImage does not do. Outside
// `target` the path stays empty. The texture comes from the shared
// ScaledImageCache: area-averaged first when drawn much smaller, and with a
// repeated edge so the brush never samples the opposite side.
void fillImageInPath(QPainter &painter, const QPainterPath &path, const QImage &image, const QRectF &target);

// Fills `path` with `texture` laid on the device pixel for pixel, its pixel
// (0, 0) at `topLeft` (device pixels), without resampling: for a layer laid
// out at the texture's scale. The texture's outer `margin` pixels stay out.
void fillTextureAtDevicePixels(QPainter &painter, const QPainterPath &path, const QImage &texture,
                               QPoint topLeft, int margin);

// The size in device pixels at which `target` (user units) appears: the
// longer of each pair of opposite edges of its mapped quadrilateral.
QSizeF drawnDeviceSize(const QPainter &painter, const QRectF &target);

} // namespace vellumo

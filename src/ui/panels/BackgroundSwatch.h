#pragma once

#include "ui/design/VT.h"

#include <QColor>
#include <QString>

class QImage;
class QPainter;
class QRectF;

namespace vellumo {

class Background;

// How the backdrop panel shows a background in its rails.
namespace BackgroundSwatch {

// The page's screenshot, for the backgrounds drawn from it: its image (null
// when there is none) and a key that changes whenever the image does.
struct Shot {
    const QImage *image = nullptr;
    QString key;
};

// The line just inside every swatch's edge: light enough to outline a swatch
// as dark as the panel, faint enough to vanish on a light one.
inline constexpr QColor kEdgeColor = VT::hairlineStrong;

// Paints `background` into `rect` with the background painter at the rect's
// size; a blurred-shot background is drawn from `shot`, and without one
// shows as a `raised` tile with the blur icon. Drawings are kept by `json`
// (the background's JSON text), pixel size and, for a background drawn from
// the screenshot, the shot's key, so a swatch is drawn once however often its
// rail is rebuilt.
void paint(QPainter &painter, const QRectF &rect, const Background &background, const QString &json,
           const Shot &shot = {});
// Strokes the swatch's edge in `kEdgeColor` just inside `rect`, whose
// corners are rounded at `radius`.
void paintEdge(QPainter &painter, const QRectF &rect, double radius);

// How many drawings were made rather than reused, since the start.
int drawCount();
// Forgets every kept drawing.
void forgetDrawings();

// Whether `a` and `b` count as the same choice: the same kind with the same
// JSON text, so separately built equal values match.
bool same(const Background &a, const Background &b);
bool same(const Background &a, const QString &aJson, const Background &b, const QString &bJson);

// The background's JSON text, as `same` compares it.
QString jsonOf(const Background &background);

} // namespace BackgroundSwatch

} // namespace vellumo

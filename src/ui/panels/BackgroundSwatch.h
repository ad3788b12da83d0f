#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace vellumo {

class Background;

// How the backdrop panel shows a background in its rails.
namespace BackgroundSwatch {

// Paints `background` into `rect`. A blurred-shot background depends on the
// page's screenshot, so it shows as a `raised` tile with the blur icon;
// every other kind is drawn by the background painter at the rect's size.
// Drawings are kept by `json` (the background's JSON text) and pixel size, so
// a swatch is drawn once however often its rail is rebuilt.
void paint(QPainter &painter, const QRectF &rect, const Background &background, const QString &json);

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

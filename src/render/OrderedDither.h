#pragma once

#include <QPoint>

class QImage;

namespace vellumo {

// Takes a premultiplied image of 16 bits a channel down to premultiplied
// ARGB32 of the same size, adding to every channel a threshold of under one
// 8-bit level from a fixed small pattern before truncating: a smooth field
// keeps its mean, and no output value is a level or more from the exact one.
// The pattern is indexed by the pixel's place less `phase`, so the pixels a
// field gets do not depend on where its image sits in the device, nor on the
// thread. `deep` must be Format_RGBA64_Premultiplied and `out`
// Format_ARGB32_Premultiplied of the same size; `out` may be a view of
// `deep`'s own memory with its stride, each row written over the first half
// of its own.
void ditherTo8Bit(const QImage &deep, QPoint phase, QImage &out);

} // namespace vellumo

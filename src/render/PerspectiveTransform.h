#pragma once

#include "render/Matrix4.h"

#include <QTransform>

namespace vellumo {

// The eye sits this many canvas widths in front of the page.
inline constexpr double kPerspectiveDepth = 1.6;

// The device's turn and tilt about the origin for angles in turns, on a canvas
// `canvasWidth` pixels wide: P x Rx(2 pi tiltX) x Ry(2 pi tiltY) x Rz(2 pi
// rotationZ), where P adds z / (kPerspectiveDepth x canvasWidth) to w and is
// present only when tilted. A point is first turned in its plane, then about
// the vertical axis, then about the horizontal one, then divided by w.
// Positive rotationZ turns clockwise; positive tiltX makes the lower half
// recede, positive tiltY the left half. All angles 0 give the identity.
Matrix4 perspectiveMatrix(double canvasWidth, double tiltX, double tiltY, double rotationZ);

// The matrix acting on the plane z = 0 (rows and columns 0, 1 and 3) as a
// QTransform, which takes row vectors and so gets that 3 x 3 transposed.
QTransform planeTransform(const Matrix4 &matrix);

// perspectiveMatrix as a QTransform: projective when tilted, a rotation when
// only rotated, the identity when all angles are 0.
QTransform perspectiveTransform(double canvasWidth, double tiltX, double tiltY, double rotationZ);

} // namespace vellumo

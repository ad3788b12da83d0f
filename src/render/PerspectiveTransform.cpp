/*
 * Turns tilt and rotation angles, given in turns, into a 4 x 4 matrix and flattens that to the
 * QTransform a painter can use.
 */
#include "render/PerspectiveTransform.h"

#include <numbers>

namespace vellumo {

Matrix4 perspectiveMatrix(double canvasWidth, double tiltX, double tiltY, double rotationZ)
{
    // So an angle of 0.25 becomes pi / 2.
    constexpr double kTurn = 2.0 * std::numbers::pi;
    Matrix4 m;
    if (tiltX != 0.0 || tiltY != 0.0) {
        // Without a positive width the division is skipped: the tilt still foreshortens, but w
        // stays 1 and nothing converges.
        if (canvasWidth > 0.0)
            m.set(3, 2, 1.0 / (kPerspectiveDepth * canvasWidth));
        m = m * Matrix4::rotationX(kTurn * tiltX);
        m = m * Matrix4::rotationY(kTurn * tiltY);
    }
    if (rotationZ != 0.0)
        m = m * Matrix4::rotationZ(kTurn * rotationZ);
    return m;
}

QTransform planeTransform(const Matrix4 &m)
{
    return QTransform(m.at(0, 0), m.at(1, 0), m.at(3, 0), m.at(0, 1), m.at(1, 1), m.at(3, 1), m.at(0, 3),
                      m.at(1, 3), m.at(3, 3));
}

QTransform perspectiveTransform(double canvasWidth, double tiltX, double tiltY, double rotationZ)
{
    if (tiltX == 0.0 && tiltY == 0.0 && rotationZ == 0.0)
        return {};
    return planeTransform(perspectiveMatrix(canvasWidth, tiltX, tiltY, rotationZ));
}

} // namespace vellumo

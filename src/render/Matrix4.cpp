/*
 * Builds each rotation by overwriting four entries of the identity, and forms products row by
 * column, so in a * b the right-hand matrix acts on a vector first.
 */
#include "render/Matrix4.h"

#include <cmath>

namespace vellumo {

Matrix4 Matrix4::rotationX(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Matrix4 m;
    m.set(1, 1, c);
    m.set(1, 2, -s);
    m.set(2, 1, s);
    m.set(2, 2, c);
    return m;
}

// The minus sign sits below the diagonal here, unlike in the other two rotations: a quarter turn
// takes +z to +x and +x to -z.
Matrix4 Matrix4::rotationY(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Matrix4 m;
    m.set(0, 0, c);
    m.set(0, 2, s);
    m.set(2, 0, -s);
    m.set(2, 2, c);
    return m;
}

Matrix4 Matrix4::rotationZ(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Matrix4 m;
    m.set(0, 0, c);
    m.set(0, 1, -s);
    m.set(1, 0, s);
    m.set(1, 1, c);
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4 &right) const
{
    Matrix4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * right.at(k, c);
            product.set(r, c, sum);
        }
    return product;
}

// The resulting w is returned as computed; x, y and z are not divided by it.
Matrix4::Vector Matrix4::map(const Vector &v) const
{
    Vector out{};
    for (int r = 0; r < 4; ++r)
        out[std::size_t(r)] = at(r, 0) * v[0] + at(r, 1) * v[1] + at(r, 2) * v[2] + at(r, 3) * v[3];
    return out;
}

} // namespace vellumo

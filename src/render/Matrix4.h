#pragma once

#include <array>

namespace vellumo {

// A 4 x 4 matrix in double precision acting on column vectors (x, y, z, w),
// stored row by row. With x to the right and y down, a positive rotation
// about z turns clockwise on screen.
class Matrix4 final {
public:
    using Vector = std::array<double, 4>;

    constexpr Matrix4() : m_entries{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static Matrix4 rotationX(double radians);
    static Matrix4 rotationY(double radians);
    static Matrix4 rotationZ(double radians);

    // 0-based row and column.
    double at(int row, int column) const { return m_entries[std::size_t(row * 4 + column)]; }
    void set(int row, int column, double value) { m_entries[std::size_t(row * 4 + column)] = value; }

    Matrix4 operator*(const Matrix4 &right) const;
    Vector map(const Vector &v) const;

    bool operator==(const Matrix4 &) const = default;

private:
    std::array<double, 16> m_entries;
};

} // namespace vellumo

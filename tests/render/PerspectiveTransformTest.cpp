/*
 * Checks perspectiveMatrix and perspectiveTransform against a product of four 4x4 matrices
 * multiplied out in plain doubles. Angles are given in turns, so 0.05 means 18 degrees, and the
 * page width sets how strong the perspective is. Random points are mapped both ways and back
 * through the inverse, and the other tests pin the special cases: zero angles, rotation alone,
 * tilt alone and the direction of each positive angle.
 */
#include "render/PerspectiveTransform.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace vellumo {
namespace {

constexpr double kWidth = 1290.0;

// The perspective written out by hand for column vectors: P Rx Ry Rz.
struct Reference {
    double m[4][4];

    // Multiplies left to right, ((P Rx) Ry) Rz, so a column vector meets Rz first and P last.
    // Matrix products do not commute, so this order has to stay.
    Reference(double tiltX, double tiltY, double rotationZ)
    {
        const double a = 2 * std::numbers::pi * tiltX;
        const double b = 2 * std::numbers::pi * tiltY;
        const double c = 2 * std::numbers::pi * rotationZ;
        const double p[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1 / (1.6 * kWidth), 1}};
        const double rx[4][4] = {
            {1, 0, 0, 0}, {0, std::cos(a), -std::sin(a), 0}, {0, std::sin(a), std::cos(a), 0}, {0, 0, 0, 1}};
        const double ry[4][4] = {
            {std::cos(b), 0, std::sin(b), 0}, {0, 1, 0, 0}, {-std::sin(b), 0, std::cos(b), 0}, {0, 0, 0, 1}};
        const double rz[4][4] = {
            {std::cos(c), -std::sin(c), 0, 0}, {std::sin(c), std::cos(c), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        double t1[4][4];
        double t2[4][4];
        multiply(p, rx, t1);
        multiply(t1, ry, t2);
        multiply(t2, rz, m);
    }

    static void multiply(const double a[4][4], const double b[4][4], double out[4][4])
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                out[r][c] = 0;
                for (int k = 0; k < 4; ++k)
                    out[r][c] += a[r][k] * b[k][c];
            }
    }

    QPointF map(QPointF point) const
    {
        const double v[4] = {point.x(), point.y(), 0, 1};
        double out[4] = {0, 0, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                out[r] += m[r][k] * v[k];
        // The division by w makes far points shrink. With z = 0 on input, w is 1 + z' / 2064 after
        // the rotations, and the test points lie at most about 990 from the origin, so w stays
        // above 0.5.
        return {out[0] / out[3], out[1] / out[3]};
    }
};

TEST(PerspectiveTransform, MatchesFourByFourMathOnRandomPoints)
{
    const double angles[][3] = {{0.028, -0.061, 0.008}, {0.1, 0.1, -0.12}, {-0.1, 0.03, 0.12}, {0.05, 0, 0}};
    // The fixed seed gives each run the same points.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-700.0, 700.0);
    for (const auto &a : angles) {
        const Reference reference(a[0], a[1], a[2]);
        const Matrix4 matrix = perspectiveMatrix(kWidth, a[0], a[1], a[2]);
        const QTransform transform = perspectiveTransform(kWidth, a[0], a[1], a[2]);
        double worst = 0.0;
        double worstRoundTrip = 0.0;

        for (int i = 0; i < 2000; ++i) {
            const QPointF point(coordinate(random), coordinate(random));
            const QPointF mapped = transform.map(point);
            worst = std::max(worst, QLineF(mapped, reference.map(point)).length());
            worstRoundTrip =
                std::max(worstRoundTrip, QLineF(transform.inverted().map(mapped), point).length());
        }

        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(matrix.at(r, c), reference.m[r][c], 1e-15);
        EXPECT_EQ(transform.type(), QTransform::TxProject);
        EXPECT_LT(worst, 1e-9);
        EXPECT_LT(worstRoundTrip, 1e-8);
    }
}

TEST(PerspectiveTransform, ZeroAnglesBuildNoMatrixAtAll)
{
    // P by itself would still leave 1 / (1.6 W) in row 3, column 2, so zero angles have to skip
    // the whole product, not just the rotations.
    EXPECT_EQ(perspectiveMatrix(kWidth, 0, 0, 0), Matrix4());
    EXPECT_TRUE(perspectiveTransform(kWidth, 0, 0, 0).isIdentity());
}

TEST(PerspectiveTransform, RotationAloneHasNoPerspectiveEntry)
{
    const Matrix4 matrix = perspectiveMatrix(kWidth, 0, 0, 0.1);

    EXPECT_EQ(matrix.at(3, 0), 0.0);
    EXPECT_EQ(matrix.at(3, 1), 0.0);
    EXPECT_EQ(matrix.at(3, 2), 0.0);
    EXPECT_EQ(perspectiveTransform(kWidth, 0, 0, 0.1).type(), QTransform::TxRotate);
}

TEST(PerspectiveTransform, TiltAloneSetsThePerspectiveEntry)
{
    // Before the rotations act, P adds z / (1.6 W) to w.
    const Matrix4 matrix = perspectiveMatrix(kWidth, 0.0, 0.02, 0);

    // A direction along z with w = 0 picks out the third column. Ry leaves cos(7.2 degrees) =
    // 0.992 of it in z, and P turns that into 0.992 / 2064 = 0.00048 in w.
    const Matrix4::Vector depth = matrix.map({0, 0, 1, 0});

    EXPECT_NEAR(depth[3], std::cos(2 * std::numbers::pi * 0.02) / (1.6 * kWidth), 1e-15);
    EXPECT_EQ(perspectiveTransform(kWidth, 0.0, 0.02, 0).type(), QTransform::TxProject);
}

double mappedLength(const QTransform &t, QPointF a, QPointF b)
{
    return QLineF(t.map(a), t.map(b)).length();
}

TEST(PerspectiveTransform, PositiveAnglesTurnClockwiseAndRecedeLowerAndLeftHalves)
{
    const QTransform turned = perspectiveTransform(kWidth, 0, 0, 0.05);
    const QTransform tiltedX = perspectiveTransform(kWidth, 0.05, 0, 0);
    const QTransform tiltedY = perspectiveTransform(kWidth, 0, 0.05, 0);

    // Right of the centre moves down: clockwise with y pointing down.
    EXPECT_GT(turned.map(QPointF(300, 0)).y(), 0.0);
    // A shorter mapped edge is a farther one. At y = 300 an 18 degree tilt gives z = 92.7 and w =
    // 1.045, so the 400 wide edge shrinks to about 383, while the one at y = -300 grows to about
    // 419.
    EXPECT_LT(mappedLength(tiltedX, {-200, 300}, {200, 300}),
              mappedLength(tiltedX, {-200, -300}, {200, -300}));
    EXPECT_LT(mappedLength(tiltedY, {-300, -200}, {-300, 200}),
              mappedLength(tiltedY, {300, -200}, {300, 200}));
}

} // namespace
} // namespace vellumo

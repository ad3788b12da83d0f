/*
 * Checks the easing curves against a separate calculation of their cubic Béziers, the mapping of a
 * curve onto part of an animation, and the ways less motion can be asked for. The configuration
 * tests write settings into a temporary folder and pass its path in, so the user's own desktop
 * settings play no part. The override is shared state and has to be cleared after use.
 */
#include "ui/shell/Motion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace vellumo {
namespace {

struct Bezier {
    const char *name;
    QEasingCurve (*curve)();
    double x1, y1, x2, y2;
};

// The curve's y at x, from the cubic's own formula: x(s) rises from 0 to 1,
// so bisection finds the parameter s.
double bezierAt(const Bezier &b, double x)
{
    const auto cubic = [](double p1, double p2, double s) {
        // The end points are fixed at 0 and 1, so the first point's term vanishes and the last is
        // plain s cubed.
        return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1;
    // Sixty halvings narrow s to the limits of a double. For easeInOutCubic at x = 0.5 the search
    // settles on s = 0.5, where y is 0.375 * (0.045 + 1) + 0.125, about 0.517.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (cubic(b.x1, b.x2, mid) < x ? lo : hi) = mid;
    }
    return cubic(b.y1, b.y2, (lo + hi) / 2);
}

// GoogleTest finds this by its name and argument types and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Bezier &b, std::ostream *out)
{
    *out << b.name;
}

class MotionCurve : public ::testing::TestWithParam<Bezier> {};

TEST_P(MotionCurve, FollowsItsCubicBezier)
{
    const Bezier b = GetParam();
    const QEasingCurve curve = b.curve();

    ASSERT_EQ(curve.type(), QEasingCurve::BezierSpline);
    // Forty steps include both ends, x = 0 and x = 1, exactly.
    for (int i = 0; i <= 40; ++i) {
        const double x = i / 40.0;
        EXPECT_NEAR(curve.valueForProgress(x), bezierAt(b, x), 2e-3) << b.name << " at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, MotionCurve,
    ::testing::Values(Bezier{"easeOut", motion::easeOut, 0, 0, 0.58, 1},
                      Bezier{"easeInOutCubic", motion::easeInOutCubic, 0.645, 0.045, 0.355, 1},
                      Bezier{"easeOutCubic", motion::easeOutCubic, 0.215, 0.61, 0.355, 1},
                      Bezier{"easeOutBack", motion::easeOutBack, 0.175, 0.885, 0.32, 1.275},
                      Bezier{"fastOutSlowIn", motion::fastOutSlowIn, 0.4, 0, 0.2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Motion, EaseOutBackOvershootsToAboutOnePointZeroNine)
{
    const QEasingCurve curve = motion::easeOutBack();
    double peak = 0, peakAt = 0;

    for (int i = 0; i <= 1000; ++i) {
        const double value = curve.valueForProgress(i / 1000.0);
        if (value > peak) {
            peak = value;
            peakAt = i / 1000.0;
        }
    }

    EXPECT_NEAR(peak, 1.087, 0.005);
    EXPECT_NEAR(peakAt, 0.63, 0.03);
    // The overshoot must be gone at the end, so the curve lands on 1 exactly.
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
}

TEST(Motion, IntervalHoldsBeforeAndAfterItsPart)
{
    const QEasingCurve curve = motion::easeOutCubic();

    EXPECT_EQ(motion::interval(curve, 0.37, 0.55, 0.2), 0);
    EXPECT_EQ(motion::interval(curve, 0.37, 0.55, 0.37), 0);
    EXPECT_EQ(motion::interval(curve, 0.37, 0.55, 0.8), 1);
    // 0.5 lies 0.13 into a part 0.18 long, so the curve is read at about 0.72.
    EXPECT_DOUBLE_EQ(motion::interval(curve, 0.37, 0.55, 0.5), curve.valueForProgress(0.13 / 0.18));
    EXPECT_NEAR(motion::interval(curve, 0.37, 0.55, 0.5), 0.97, 0.01);
}

struct DesktopCase {
    const char *name;
    const char *file;
    const char *text;
    bool reduced;
};

void PrintTo(const DesktopCase &c, std::ostream *out)
{
    *out << c.name;
}

class DesktopConfig : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopConfig, ReadsTheWishForLessMotion)
{
    const DesktopCase c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString path = home.filePath(QString::fromUtf8(c.file));
    // Some cases name a file in a subfolder, which must exist before the file can be opened for
    // writing.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.text);
    // Closing flushes the text to disk before configAsksReduced reads it.
    file.close();

    EXPECT_EQ(motion::configAsksReduced(home.path()), c.reduced);
}

// The group counts as well as the key: a GTK key under [Other] is ignored, and KDE's factor is
// taken from [KDE], not [General]. A factor of 0 asks for less motion but 0.5 does not, and an
// empty value must not pass for 0.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopConfig,
    ::testing::Values(
        DesktopCase{"Gtk3Off", "gtk-3.0/settings.ini",
                    "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=false\n", true},
        DesktopCase{"Gtk4OffAsZero", "gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations = 0\n", true},
        DesktopCase{"GtkOn", "gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n", false},
        DesktopCase{"GtkOtherGroup", "gtk-3.0/settings.ini", "[Other]\ngtk-enable-animations=false\n", false},
        DesktopCase{"KdeInstant", "kdeglobals",
                    "[General]\nAnimationDurationFactor=1\n[KDE]\nAnimationDurationFactor=0\n", true},
        DesktopCase{"KdeSlower", "kdeglobals", "[KDE]\nAnimationDurationFactor=0.5\n", false},
        DesktopCase{"KdeUnreadable", "kdeglobals", "[KDE]\nAnimationDurationFactor=\n", false},
        DesktopCase{"Nothing", "unrelated.ini", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Neither a FIFO nor a device in a settings file's place is waited on.
TEST(Motion, SettingsThatAreNoFilesAreSkippedAtOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("gtk-3.0"))));
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero below never
    // reaches an end, so reading either like a plain file could hang.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(home.filePath(QStringLiteral("gtk-3.0/settings.ini"))).constData(), 0600),
        0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), home.filePath(QStringLiteral("kdeglobals"))));
    QElapsedTimer timer;
    timer.start();

    EXPECT_FALSE(motion::configAsksReduced(home.path()));
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(Motion, OverrideDecidesUntilCleared)
{
    motion::setReducedOverride(true);
    const bool pinnedOn = motion::reduced();
    motion::setReducedOverride(false);
    const bool pinnedOff = motion::reduced();
    // Cleared before the checks, since the override would otherwise last into later tests; the two
    // answers were saved for that reason.
    motion::setReducedOverride(std::nullopt);

    EXPECT_TRUE(pinnedOn);
    EXPECT_FALSE(pinnedOff);
}

} // namespace
} // namespace vellumo

/*
 * Builds the easing curves from single Bézier segments and answers whether the desktop asks for
 * less motion. reduced() looks at the pinned override first; without one it lets warmUp() start a
 * background read and returns whatever answer is stored so far. That read tries the GTK and KDE
 * settings files, then the gsettings tool. The user-interface thread and the pool thread share the
 * state through atomics, and a generation counter ties each read to the reset it belongs to.
 */
#include "ui/shell/Motion.h"

#include "ui/design/VT.h"

#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace vellumo::motion {

namespace {

QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// The value of `key` in `[group]` of an INI-style file, if the file has it.
std::optional<QString> iniValue(const QString &path, const QString &group, const QString &key)
{
    // A desktop settings file is a few kilobytes; a FIFO or a device in its
    // place would hold the reading thread, and with it the exit, for good.
    constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
    if (const QFileInfo info(path); !info.isFile() || info.size() > kMaxSettingsBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A header must match `[group]` exactly, case included; any other header ends the group,
        // so the same key elsewhere is ignored.
        if (line.startsWith(u'[')) {
            inGroup = line == u'[' + group + u']';
            continue;
        }
        // `eq > 0` drops lines without an equals sign (-1) and lines with an empty key (0). The
        // first match in the group wins.
        const qsizetype eq = line.indexOf(u'=');
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

bool isOff(const QString &value)
{
    const QString v = value.toLower();
    return v == u"false" || v == u"0" || v == u"no";
}

// GNOME keeps the wish in its settings database rather than in a file.
bool gnomeAsksReduced()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return false;
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("enable-animations")});
    // This also returns false when the process could not start. A hung tool costs the pool thread
    // at most about two seconds: 1500 ms here and 500 ms after the kill.
    if (!process.waitForFinished(1500)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    return process.exitCode() == 0 && isOff(QString::fromUtf8(process.readAllStandardOutput()).trimmed());
}

bool desktopAsksReduced()
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The files come first because a yes from them saves starting a process.
    return configAsksReduced(configHome) || gnomeAsksReduced();
}

// -1 while unknown (or not pinned), else 0 or 1.
std::atomic<int> s_desktop{-1};
std::atomic<int> s_override{-1};
std::atomic<bool> s_started{false};
// A read that started before the answer was reset must not publish.
std::atomic<unsigned> s_generation{0};

} // namespace

QEasingCurve easeOut()
{
    return bezier(0, 0, 0.58, 1);
}
QEasingCurve easeInOutCubic()
{
    return bezier(0.645, 0.045, 0.355, 1);
}
QEasingCurve easeOutCubic()
{
    return VT::motionCurve();
}
QEasingCurve easeOutBack()
{
    return bezier(0.175, 0.885, 0.32, 1.275);
}
QEasingCurve fastOutSlowIn()
{
    return bezier(0.4, 0, 0.2, 1);
}

double interval(const QEasingCurve &curve, double begin, double end, double p)
{
    // These two returns also cover begin == end, so the division below never sees a zero width.
    // With begin 0.2, end 0.6 and p 0.3, the curve is asked for 0.25.
    if (p <= begin)
        return 0;
    if (p >= end)
        return 1;
    return curve.valueForProgress(std::clamp((p - begin) / (end - begin), 0.0, 1.0));
}

bool configAsksReduced(const QString &configHome)
{
    for (const char *gtk : {"gtk-4.0", "gtk-3.0"}) {
        const auto value = iniValue(configHome + u'/' + QLatin1String(gtk) + QStringLiteral("/settings.ini"),
                                    QStringLiteral("Settings"), QStringLiteral("gtk-enable-animations"));
        // A value that is not off does not settle the matter: the other GTK version's file and
        // KDE's are still consulted.
        if (value && isOff(*value))
            return true;
    }
    const auto factor = iniValue(configHome + QStringLiteral("/kdeglobals"), QStringLiteral("KDE"),
                                 QStringLiteral("AnimationDurationFactor"));
    bool ok = false;
    return factor && factor->toDouble(&ok) == 0 && ok;
}

void warmUp()
{
    // The exchange lets one caller through, however many threads ask at once; later calls return
    // until a reset clears the flag.
    if (s_started.exchange(true))
        return;
    const unsigned generation = s_generation.load();
    QThreadPool::globalInstance()->start([generation] {
        const bool asks = desktopAsksReduced();
        if (s_generation.load() == generation)
            s_desktop.store(asks ? 1 : 0);
    });
}

bool reduced()
{
    const int pinned = s_override.load();
    if (pinned >= 0)
        return pinned == 1;
    warmUp();
    return s_desktop.load() == 1;
}

void setReducedOverride(std::optional<bool> reduced)
{
    if (reduced) {
        s_override.store(*reduced ? 1 : 0);
        return;
    }
    s_override.store(-1);
    // The generation moves on before `s_started` is cleared, so a read started afterwards carries
    // the new number and its answer is accepted.
    ++s_generation;
    s_desktop.store(-1);
    s_started.store(false);
}

} // namespace vellumo::motion

#pragma once

#include <QEasingCurve>

#include <optional>

class QString;

// The easing curves the screens name, and the desktop's wish for less motion.
namespace vellumo::motion {

// The standard curves as cubic Béziers from (0, 0) to (1, 1).
QEasingCurve easeOut();        // (0, 0) (0.58, 1)
QEasingCurve easeInOutCubic(); // (0.645, 0.045) (0.355, 1)
QEasingCurve easeOutCubic();   // (0.215, 0.61) (0.355, 1)
QEasingCurve easeOutBack();    // (0.175, 0.885) (0.32, 1.275), overshoots 1
// Quick start, long landing: the flight of shared elements.
QEasingCurve fastOutSlowIn(); // (0.4, 0) (0.2, 1)

// `curve` over the part [begin, end] of a progress p: 0 before `begin`, 1
// after `end`.
double interval(const QEasingCurve &curve, double begin, double end, double p);

// True when the desktop asks for reduced animations (read once, where the
// desktop makes it readable; false otherwise). The desktop is read off the
// user-interface thread, so the answer stays false until that read is done.
bool reduced();

// Starts reading the desktop's wish ahead of the first reduced().
void warmUp();

// Tests and screenshots pin the answer; nullopt reads the desktop again.
void setReducedOverride(std::optional<bool> reduced);

// The desktop's own files under the configuration folder `configHome`:
// gtk-enable-animations in gtk-3.0/ or gtk-4.0/settings.ini, or KDE's
// AnimationDurationFactor of 0 in kdeglobals. Blocks on file reads.
bool configAsksReduced(const QString &configHome);

} // namespace vellumo::motion

#pragma once

#include <QEasingCurve>

#include <optional>

// The easing curves the screens name, and the desktop's wish for less motion.
namespace vellumo::motion {

// The standard curves as cubic Béziers from (0, 0) to (1, 1).
QEasingCurve easeOut();        // (0, 0) (0.58, 1)
QEasingCurve easeInOutCubic(); // (0.645, 0.045) (0.355, 1)
QEasingCurve easeOutCubic();   // (0.215, 0.61) (0.355, 1)
QEasingCurve easeOutBack();    // (0.175, 0.885) (0.32, 1.275), overshoots 1

// True when the desktop asks for reduced animations (read once, where the
// desktop makes it readable; false otherwise).
bool reduced();

// Tests and screenshots pin the answer; nullopt reads the desktop again.
void setReducedOverride(std::optional<bool> reduced);

} // namespace vellumo::motion

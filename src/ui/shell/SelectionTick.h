#pragma once

namespace vellumo {

// The haptic tick of a selection change. Desktops have no haptics: this is
// the one place that would drive them, and it does nothing.
inline void selectionTick() {}

} // namespace vellumo

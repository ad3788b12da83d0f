#pragma once

#include "models/Color.h"

// Colour adjustments in the HSL model, used to derive backgrounds from a
// screenshot's palette. Channels are rounded to the nearest byte on the way
// back; alpha is carried through unchanged.

namespace vellumo {

// The colour with its HSL saturation raised by `amount` (the sum clamped to 0
// to 1); hue, lightness and alpha unchanged. A grey has hue 0, so raising its
// saturation tints it red.
Color vivid(Color color, double amount = 0.15);

// The colour with its HSL lightness replaced by `lightness` (clamped to 0 to
// 1); hue, saturation and alpha unchanged.
Color shiftLightness(Color color, double lightness);

} // namespace vellumo

#pragma once

#include <QString>

namespace vellumo::Readouts {

// v x 100 rounded to a whole number, halves away from zero, then "%":
// 0.74 reads "74%", -0.1 reads "-10%".
QString percent(double v);
// A turn as degrees with one decimal, then "°": 0.03 reads "10.8°".
QString degrees(double v);
// v x 100 with one decimal and no unit: -0.02 reads "-2.0".
QString hundredths(double v);

} // namespace vellumo::Readouts
